#include "game/platform/AdsModify.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Timers.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/platform/AdSDK.h"
#include "game/platform/SkinUnlocks.h"

static engine::ResetHook g_reset(&AdsModify::ResetStatics);

namespace {
bool AllSkinsUnlocked() {
    // A level started without the menu (editor, --scene) has never loaded the table.
    if (SkinUnlocks::Unlocked.empty() && SkinUnlocks::Load) SkinUnlocks::Load();
    return SkinUnlocks::AllUnlocked();
}
}  // namespace

void AdsModify::ResetStatics() {
    _lowerUserInterval = 0;
    OnPause.Clear();
    OnResume.Clear();
}

int AdsModify::PlayVideoCount() {
    return engine::PlayerPrefs::GetInt(VIDEO_COUNT_KEY, 0);
}

void AdsModify::SetPlayVideoCount(int count) {
    engine::PlayerPrefs::SetInt(VIDEO_COUNT_KEY, count);
}

int AdsModify::LowerUserCount() {
    return engine::PlayerPrefs::GetInt(LOWER_USER_COUNT_KEY, 0);
}

void AdsModify::SetLowerUserCount(int count) {
    engine::PlayerPrefs::SetInt(LOWER_USER_COUNT_KEY, count);
}

bool AdsModify::IsVideoReady() {
    return AdSDK::IsVideoAvailable("");
}

void AdsModify::PlayVideos(std::function<void()> complete, std::function<void()> skip,
                           const engine::Object* owner) {
    OnPause.Invoke();
    // The caller's handlers may belong to a scene that ends before the answer comes; the
    // counters and the resume of whoever listens then still run.
    std::shared_ptr<engine::detail::Life> life = owner ? owner->LifeToken() : nullptr;
    auto ownerAlive = [life] { return !life || life->alive; };
    auto completion = [complete = std::move(complete), ownerAlive] {
        if (complete && ownerAlive()) complete();
        OnResume.Invoke();
        SetPlayVideoCount(PlayVideoCount() + 1);
        SetLowerUserCount(VIDEO_FREE_LEVELS);
    };
    auto skipped = [skip = std::move(skip), ownerAlive] {
        if (skip && ownerAlive()) skip();
        OnResume.Invoke();
    };
    engine::Timers::NextFrame(nullptr, [completion = std::move(completion), skipped = std::move(skipped)] {
        // Offline by now: no video, no answer; the level must not stay paused for it.
        if (!AdSDK::ShowVideo("", completion, skipped)) OnResume.Invoke();
    });
}

void AdsModify::ShowInstal() {
    if (AllSkinsUnlocked()) return;
    _lowerUserInterval += 1;
    if (LowerUserCount() > 0) return;
    _lowerUserInterval = 0;
    AdSDK::ShowInterstitial("");
}
