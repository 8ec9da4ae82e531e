#pragma once
// Keys of the wall-clock timers. The names are also the remote configuration's member names and
// part of the stored field names, so they never change.
#include <string>

enum class TimeCtrlKey : int { FreeGetMoneyCount = 0, FreeGetMoneySeconds = 1 };

inline std::string TimeCtrlKeyName(TimeCtrlKey key) {
    switch (key) {
        case TimeCtrlKey::FreeGetMoneyCount:
            return "FreeGetMoneyCount";
        case TimeCtrlKey::FreeGetMoneySeconds:
            return "FreeGetMoneySeconds";
    }
    return std::to_string(static_cast<int>(key));
}
