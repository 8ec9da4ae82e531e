// The real sound-player templates against the generated clip table.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "game/core/SoundManager.h"
#include "support/Unwrap.h"

using Kestrum::Core::SoundManager;

namespace {

// Merges the "clips" and "extra" objects into one map, so a key found in both keeps its value from
// "extra". Without the file the map comes back empty, and the Expected lookups then fail one by
// one with the key they wanted.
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

// An EXPECT in a helper records the failure but does not end the test, so a prefab that fails to
// load comes back as null and the callers must stop on it with ASSERT_NE.
SoundManager* Instantiate(const std::string& path) {
    std::string error;
    auto prefab = Unwrap(engine::Resources::TryLoad<engine::Prefab>(path), error);
    EXPECT_TRUE(prefab) << error;
    if (!prefab) return nullptr;
    return engine::Instantiate(*prefab)->GetComponent<SoundManager>();
}

// An index out of range and an empty slot each give their own text in brackets instead of a path,
// so a failed comparison shows which of the two it met.
std::string PathOf(const SoundManager* sm, int clip) {
    if (clip < 0 || clip >= sm->ClipCount()) return "(no clip " + std::to_string(clip) + ")";
    const auto& c = sm->Clips()[static_cast<size_t>(clip)];
    return c ? c->path : "(empty clip " + std::to_string(clip) + ")";
}

// A name the table lacks must fail, not compare an empty path with an empty slot.
std::string Expected(const std::map<std::string, std::string>& table, const std::string& key) {
    const auto it = table.find(key);
    EXPECT_TRUE(it != table.end() && !it->second.empty()) << "clips.json names no " << key;
    return it == table.end() ? "(not in clips.json: " + key + ")" : it->second;
}

}  // namespace

TEST(SoundPlayerContent, LevelPlayerHoldsEveryNamedClipAtItsNumber) {
    auto table = ClipTable();
    auto* sm = Instantiate("Prefabs/Core/LevelSoundPlayer");
    ASSERT_NE(sm, nullptr);
    // 7, 8 and 10 are left out because the table is asked for them by name below.
    for (int n : {1, 2, 3, 4, 5, 6, 9, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23})
        EXPECT_EQ(PathOf(sm, n), Expected(table, std::to_string(n))) << "clip " << n;
    EXPECT_EQ(PathOf(sm, 7), Expected(table, "ButtonDown"));
    EXPECT_EQ(PathOf(sm, 8), Expected(table, "ButtonUp"));
    EXPECT_EQ(PathOf(sm, 10), Expected(table, "CoinThrow"));
    EXPECT_EQ(sm->PoolSize(), sm->ClipCount());
}

TEST(SoundPlayerContent, MenuPlayerPlaysThePurchaseAsClipOne) {
    auto table = ClipTable();
    auto* sm = Instantiate("Prefabs/Core/MenuSoundPlayer");
    ASSERT_NE(sm, nullptr);
    EXPECT_EQ(PathOf(sm, 1), Expected(table, "Purchase"));
    EXPECT_EQ(PathOf(sm, 7), Expected(table, "ButtonDown")) << "buttons use the same numbers in every scene";
    EXPECT_EQ(PathOf(sm, 8), Expected(table, "ButtonUp"));
    // The call is static, so it has to reach the player made above. Nothing has played yet, so the
    // sound is expected on source 0, not on a source numbered like the clip.
    SoundManager::PlaySound(1, false);
    EXPECT_TRUE(sm->Source(0)->isPlaying());
}
