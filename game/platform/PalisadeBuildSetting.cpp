/*
 * Loads the build's setting asset and registers its fields and channel names for reflection. Load
 * returns an object with the defaults when the resource cannot be read, so callers need no failure
 * branch of their own.
 */
#include "game/platform/PalisadeBuildSetting.h"

#include "engine/content/Resources.h"
#include "engine/core/Debug.h"
#include "engine/core/Registry.h"

std::string PalisadeBuildSetting::ChannelName() const {
    switch (androidChannel) {
        case AndroidChannel::TapTap:
            return "TapTap";
        case AndroidChannel::HaoYou:
            return "HaoYou";
        case AndroidChannel::Migumigu:
            return "Migumigu";
    }
    // Reached only by a value outside the enumerators, for example 7 cast to AndroidChannel, which
    // reads as TapTap.
    return "TapTap";
}

void PalisadeBuildSetting::Clone(const PalisadeBuildSetting& oriData, PalisadeBuildSetting& newData) {
    newData.gameId = oriData.gameId;
    newData.androidChannel = oriData.androidChannel;
    newData.isShowRate = oriData.isShowRate;
}

std::shared_ptr<PalisadeBuildSetting> PalisadeBuildSetting::Load() {
    auto setting = engine::Resources::TryLoad<PalisadeBuildSetting>(RESOURCE_PATH);
    if (setting) return setting.value;
    engine::Debug::LogWarning(std::string("build setting ") + RESOURCE_PATH + " not loaded (" +
                              setting.error + "); using an empty game id and the TapTap channel");
    // Each failed load makes a new object, so changes to one are not seen by the next caller.
    return std::make_shared<PalisadeBuildSetting>();
}

// These names repeat the strings in ChannelName, so a new channel has to be added in both places.
HT_ENUM(AndroidChannel, {"TapTap", AndroidChannel::TapTap}, {"HaoYou", AndroidChannel::HaoYou},
        {"Migumigu", AndroidChannel::Migumigu});

HT_ASSET(PalisadeBuildSetting) {
    t.Field("gameId", &PalisadeBuildSetting::gameId)
        .Field("androidChannel", &PalisadeBuildSetting::androidChannel)
        .Field("isShowRate", &PalisadeBuildSetting::isShowRate);
}
