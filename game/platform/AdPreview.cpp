/*
 * Start ties the time scale to the ad pause and resume events, then waits on a timer before asking
 * AdsModify for a video. Each outcome rewrites the one status line together with the current
 * counters.
 */
#include "game/platform/AdPreview.h"

#include <string>

#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/Timers.h"
#include "engine/render/TextMesh.h"
#include "game/platform/AdsModify.h"

void AdPreview::Start() {
    _pause = AdsModify::OnPause.Attach([] { engine::Time::timeScale = 0.0f; });
    _resume = AdsModify::OnResume.Attach([] { engine::Time::timeScale = 1.0f; });
    Show("waiting");
    // Unscaled time lets the delay run out even if the time scale is 0.
    engine::Timers::After(
        this, Delay,
        [this] {
            if (!AdsModify::IsVideoReady()) {
                Show("no video available");
                return;
            }
            // Passing this as the owner keeps both handlers from running once the stand is
            // destroyed.
            AdsModify::PlayVideos([this] { Show("finished"); }, [this] { Show("skipped"); }, this);
        },
        engine::TimeKind::UNSCALED);
}

void AdPreview::Show(const char* answer) {
    engine::TextMesh* text = Status.Get();
    if (!text) return;
    text->text = std::string(answer) + "   videos watched: " + std::to_string(AdsModify::PlayVideoCount()) +
                 "   level starts without interstitials: " + std::to_string(AdsModify::LowerUserCount());
}

HT_COMPONENT(AdPreview) {
    t.Field("Delay", &AdPreview::Delay).Field("Status", &AdPreview::Status);
}
