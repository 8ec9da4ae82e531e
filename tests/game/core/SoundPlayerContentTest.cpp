// The real sound-player templates against the generated clip table.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/GameObject.h"
#include "engine/Prefab.h"
#include "engine/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "game/core/SoundManager.h"

using Kestrum::Core::SoundManager;

namespace {

std::map<std::string, std::string> ClipTable() {
    std::ifstream in(std::string(HT_GENERATED_DIR) + "/Sounds/clips.json");
    EXPECT_TRUE(in) << "the sound generator's clips.json is missing";
    std::map<std::string, std::string> out;
    if (!in) return out;
    nlohmann::json j = nlohmann::json::parse(in);
    for (auto& [k, v] : j.at("clips").items()) out[k] = v.get<std::string>();
    for (auto& [k, v] : j.at("extra").items()) out[k] = v.get<std::string>();
    return out;
}

SoundManager* Instantiate(const std::string& path) {
    std::string error;
    auto prefab = engine::Resources::TryLoad<engine::Prefab>(path, error);
    EXPECT_TRUE(prefab) << error;
    if (!prefab) return nullptr;
    return engine::Instantiate(*prefab)->GetComponent<SoundManager>();
}

std::string PathOf(const SoundManager* sm, int clip) {
    const auto& c = sm->Clips()[static_cast<size_t>(clip)];
    return c ? c->path : "";
}

}  // namespace

TEST(SoundPlayerContent, LevelPlayerHoldsEveryNamedClipAtItsNumber) {
    auto table = ClipTable();
    auto* sm = Instantiate("Prefabs/Core/LevelSoundPlayer");
    ASSERT_NE(sm, nullptr);
    for (int n : {1, 2, 3, 4, 5, 6, 9, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23})
        EXPECT_EQ(PathOf(sm, n), table[std::to_string(n)]) << "clip " << n;
    EXPECT_EQ(PathOf(sm, 7), table["ButtonDown"]);
    EXPECT_EQ(PathOf(sm, 8), table["ButtonUp"]);
    EXPECT_EQ(PathOf(sm, 10), table["CoinThrow"]);
    EXPECT_EQ(sm->PoolSize(), sm->ClipCount());
}

TEST(SoundPlayerContent, MenuPlayerPlaysThePurchaseAsClipOne) {
    auto table = ClipTable();
    auto* sm = Instantiate("Prefabs/Core/MenuSoundPlayer");
    ASSERT_NE(sm, nullptr);
    EXPECT_EQ(PathOf(sm, 1), table["Purchase"]);
    EXPECT_EQ(PathOf(sm, 7), table["ButtonDown"]) << "buttons use the same numbers in every scene";
    EXPECT_EQ(PathOf(sm, 8), table["ButtonUp"]);
    SoundManager::PlaySound(1, false);
    EXPECT_TRUE(sm->Source(0)->isPlaying());
}
