#pragma once
// Where saves are not written straight to a disk (the browser keeps the data folder in memory and
// copies it to its persistent storage), the platform is told after every change, so a commit is
// on its way to lasting storage before the next frame. On the desktop only the observer hears it.
#include <functional>

namespace engine {

class SaveSync {
public:
    // A save file or the preference store changed.
    static void Changed();
    // Whether changes are still on their way (always false on the desktop).
    static bool Pending();
    // Called on every Changed (tests count them); empty to stop.
    static void SetObserver(std::function<void()> observer);
};

}  // namespace engine
