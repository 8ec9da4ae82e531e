#pragma once
// Ad policy on top of the bridge: pauses and resumes the level around a rewarded video, counts
// finished videos, and decides when an interstitial is shown as the player leaves a level
// (a finished video buys five level starts without one).
#include <functional>
#include <string>

#include "engine/core/Callback.h"

namespace engine {
class Object;
}

class AdsModify {
public:
    static constexpr const char* VIDEO_COUNT_KEY = "VideoCount";
    static constexpr const char* LOWER_USER_COUNT_KEY = "LowerUserCount";
    // Level starts without interstitials bought by one finished video.
    static constexpr int VIDEO_FREE_LEVELS = 5;

    // Run just before a rewarded video is requested / after it finished or was skipped. Scene
    // handlers hold their subscriptions, so a handler of a scene that has ended is never called.
    static inline engine::Callback<> OnPause;
    static inline engine::Callback<> OnResume;

    // Rewarded videos watched to the end, ever.
    static int PlayVideoCount();
    static void SetPlayVideoCount(int count);
    // Level starts left without interstitials (no lower limit).
    static int LowerUserCount();
    static void SetLowerUserCount(int count);
    // Level exits since the last interstitial (memory only).
    static int LowerUserInterval() { return _lowerUserInterval; }
    static void SetLowerUserInterval(int value) { _lowerUserInterval = value; }

    // AdSDK::IsVideoAvailable("").
    static bool IsVideoReady();
    // Runs OnPause, then one frame later shows a video. Finished: complete, OnResume,
    // PlayVideoCount + 1 and LowerUserCount = 5, audio restore. Skipped: skip, OnResume, audio
    // restore. With an owner, complete and skip run only while it lives (the counters always do).
    static void PlayVideos(std::function<void()> complete, std::function<void()> skip,
                           const engine::Object* owner = nullptr);
    // The interstitial decision at the end of a level (nothing once every skin is unlocked).
    static void ShowInstal();

    // A fresh process (tests).
    static void ResetStatics();

private:
    static inline int _lowerUserInterval = 0;
};
