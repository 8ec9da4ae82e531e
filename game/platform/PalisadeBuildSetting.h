#pragma once
// Which publisher game id and store channel this build belongs to (resource "AndroidBuild").
#include <memory>
#include <string>

#include "engine/core/Asset.h"
#include "engine/core/Reflect.h"

enum class AndroidChannel { TapTap = 0, HaoYou = 1, Migumigu = 2 };

class PalisadeBuildSetting : public engine::ScriptableObject {
public:
    static constexpr const char* RESOURCE_PATH = "AndroidBuild";

    std::string gameId;
    AndroidChannel androidChannel = AndroidChannel::TapTap;
    bool isShowRate = true;

    // The channel's enumerator name, as the native side expects it ("TapTap", ...).
    std::string ChannelName() const;
    // Copies the three fields.
    static void Clone(const PalisadeBuildSetting& oriData, PalisadeBuildSetting& newData);
    // The build's setting; a default one (with a log line) when the resource is missing or broken.
    static std::shared_ptr<PalisadeBuildSetting> Load();
};
