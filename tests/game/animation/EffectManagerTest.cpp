/*
 * Drives the effect manager one frame at a time over small temporary templates and checks when its
 * pools load, what a request creates and how long the result lives. A request goes through a
 * static call that plays the sound at once and queues the effect; the object appears on a later
 * frame, in a slot of the pool for its kind. A manager therefore has to be created and stepped
 * before requests count: one frame registers it, and five more load one pool each. Results are
 * mostly read by counting live objects whose names start with "Fx", the prefix given to the
 * templates here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/animation/EffectManager.h"
#include "support/TempContent.h"
#include "support/TestSounds.h"

using testsupport::TempContent;

using Kestrum::Animation::EffectManager;
using EFFECT = EffectManager::EFFECT;
using engine::Engine;
using engine::Vector3;

namespace {

// Plain templates for every kind but the shield, whose template is broken on purpose (it
// shadows the real one).
struct EffectContent : TempContent {
    EffectContent() {
        for (const char* p : {"Prefabs/Coins", "Prefabs/ZombieDeath", "Prefabs/Hollowtide/RockHit",
                              "Prefabs/Hollowtide/WoodHit"}) {
            // Keeps the part after the last slash, so "Prefabs/Hollowtide/RockHit" makes an object
            // named "FxRockHit".
            std::string name = std::string(p).substr(std::string(p).rfind('/') + 1);
            Write(std::string(p) + ".prefab.json", "{\"name\": \"Fx" + name + "\"}");
        }
        // The JSON stops after a comma, so it cannot be parsed.
        Write("Prefabs/Hollowtide/ShieldDestroyed.prefab.json", "{\"name\": \"FxShieldDestroyed\", ");
    }
};

// Matches the start of the name only, since rfind with position 0 can succeed nowhere else;
// anything appended to the name does no harm. Objects already marked for destruction may still be
// visited, so they are left out of the count.
int LiveCount(const std::string& name) {
    int n = 0;
    engine::World::ForEachLiveObject([&](engine::GameObject* go) {
        if (!go->IsDestroying() && go->name.rfind(name, 0) == 0) ++n;
    });
    return n;
}

// Six frames take the manager to READY: one to register and five to load the pools. The steps are
// short, so only 0.06 seconds of game time pass.
EffectManager* ReadyManager() {
    auto* m = engine::GameObject::Create("Effects")->AddComponent<EffectManager>();
    Engine::RunFrames(6, 0.01);
    return m;
}

}  // namespace

// The sink keeps everything above INFO, so the single expected error also proves that the four
// good templates load without complaint.
TEST(EffectManager, LoadsOnePoolPerStepAfterRegistering) {
    EffectContent content;
    std::vector<std::string> errors;
    engine::Debug::SetSink([&](engine::LogLevel l, const std::string& m) {
        if (l != engine::LogLevel::INFO) errors.push_back(m);
    });
    auto* m = engine::GameObject::Create("Effects")->AddComponent<EffectManager>();
    EXPECT_EQ(EffectManager::Instance(), nullptr) << "registered on its first frame step";
    Engine::Frame(0.01);
    EXPECT_EQ(EffectManager::Instance(), m);
    EXPECT_EQ(m->State(), EffectManager::STATE::LOADING);
    // Checking each pool both before and after its frame pins the pace and the order: one pool per
    // frame, by the number of the kind.
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(m->Pool(static_cast<EFFECT>(k)), nullptr);
        Engine::Frame(0.01);
        ASSERT_NE(m->Pool(static_cast<EFFECT>(k)), nullptr);
    }
    EXPECT_EQ(m->State(), EffectManager::STATE::READY);
    EXPECT_TRUE(m->Pool(EFFECT::ROCK_HIT)->HasTemplate());
    // The pool exists even though its template failed to load, so a pool that is not null does not
    // mean it can create anything.
    EXPECT_FALSE(m->Pool(EFFECT::SHIELD_DESTROYED)->HasTemplate());
    engine::Debug::SetSink({});
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Prefabs/Hollowtide/ShieldDestroyed.prefab.json"), std::string::npos)
        << errors[0];
}

// The ten slots are reused in a ring. Requests 0 to 9 fill them, request 10 replaces slot 0 and
// request 11 replaces slot 1, so the next slot is 12 mod 10 = 2. Each request carries its own
// number as x, which shows who holds a slot: slot 2 still has x = 2.
TEST(EffectManager, TwelveRequestsLeaveTheTenNewest) {
    EffectContent content;
    auto* sounds = testsounds::MakeSoundPlayer(3, 5.0);
    auto* m = ReadyManager();
    for (int i = 0; i < 12; ++i)
        EffectManager::RequestSpawn(EFFECT::ROCK_HIT, Vector3{float(i), 0, 0}, nullptr);
    EXPECT_EQ(testsounds::PoolClips(sounds), (std::vector<int>{1, 1, 1}))
        << "every request plays clip 1 at once";
    EXPECT_EQ(sounds->CurrentSource(), 0) << "twelve plays through three sources";
    EXPECT_EQ(LiveCount("FxRockHit"), 0) << "queued until the next step";
    Engine::Frame(0.01);
    EXPECT_EQ(LiveCount("FxRockHit"), 10);
    auto* pool = m->Pool(EFFECT::ROCK_HIT);
    EXPECT_EQ(pool->CurrentEffect(), 2);
    // Slots 0 and 1 hold the eleventh and twelfth; the first two are gone.
    EXPECT_EQ(pool->Slot(0)->transform()->position().x, 10.0f);
    EXPECT_EQ(pool->Slot(1)->transform()->position().x, 11.0f);
    EXPECT_EQ(pool->Slot(2)->transform()->position().x, 2.0f);
}

// Coins and deaths make no sound here, so the source index has not moved after them. Wood and
// shield hits each play clip 2 on the next source, and -1 marks the third as unused. The shield is
// heard although it has no template, because the sound does not depend on the spawn.
TEST(EffectManager, SoundsByKind) {
    EffectContent content;
    auto* sounds = testsounds::MakeSoundPlayer(3, 5.0);
    ReadyManager();
    EffectManager::RequestSpawn(EFFECT::COIN, {}, nullptr);
    EffectManager::RequestSpawn(EFFECT::DEATH, {}, nullptr);
    EXPECT_EQ(sounds->CurrentSource(), 0);
    EffectManager::RequestSpawn(EFFECT::WOOD_HIT, {}, nullptr);
    EffectManager::RequestSpawn(EFFECT::SHIELD_DESTROYED, {}, nullptr);
    EXPECT_EQ(testsounds::PoolClips(sounds), (std::vector<int>{2, 2, -1}));
    Engine::Frame(0.01);
    EXPECT_EQ(LiveCount("FxShieldDestroyed"), 0) << "no template: nothing is created";
    EXPECT_EQ(LiveCount("FxWoodHit"), 1);
}

// The requested point is in world space even when a parent is given. With the parent at (5, 1) and
// the effect at (2, 3) the offset is (-3, 2), so moving the parent to (6, 1) carries the effect to
// (3, 3).
TEST(EffectManager, ParentedEffectStartsAtTheRequestedPointAndFollows) {
    EffectContent content;
    auto* m = ReadyManager();
    auto* parent = engine::GameObject::Create("Crate");
    parent->transform()->SetPosition({5, 1, 0});
    EffectManager::RequestSpawn(EFFECT::WOOD_HIT, Vector3{2, 3, 0}, parent->transform());
    Engine::Frame(0.01);
    engine::GameObject* fx = m->Pool(EFFECT::WOOD_HIT)->Slot(0);
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->transform()->parent(), parent->transform());
    EXPECT_EQ(fx->transform()->position(), (Vector3{2, 3, 0}));
    parent->transform()->SetPosition({6, 1, 0});
    EXPECT_EQ(fx->transform()->position(), (Vector3{3, 3, 0}));
}

TEST(EffectManager, EffectsLiveTenSecondsOfGameTime) {
    EffectContent content;
    ReadyManager();
    EffectManager::RequestSpawn(EFFECT::DEATH, Vector3{5.5f, 0, 0}, nullptr);
    Engine::Frame(0.25);
    EXPECT_EQ(LiveCount("FxZombieDeath"), 1);
    engine::Time::timeScale = 0.0f;
    // These frames would add up to 50 seconds, five times the lifetime, if paused time counted.
    Engine::RunFrames(200, 0.25);  // paused: the clock stands still
    EXPECT_EQ(LiveCount("FxZombieDeath"), 1);
    engine::Time::timeScale = 1.0f;
    // 38 frames of 0.25 add 9.5 seconds, which is still within the ten; the three after them bring
    // it to 10.25, which is past it.
    Engine::RunFrames(38, 0.25);
    EXPECT_EQ(LiveCount("FxZombieDeath"), 1);
    Engine::RunFrames(3, 0.25);
    EXPECT_EQ(LiveCount("FxZombieDeath"), 0);
}

// Covers the three states without a registered manager: none created, created but not yet stepped,
// and destroyed.
TEST(EffectManager, RequestsWithoutALiveManagerAreDropped) {
    EffectContent content;
    EffectManager::RequestSpawn(EFFECT::COIN, {}, nullptr);  // no manager at all
    auto* m = engine::GameObject::Create("Effects")->AddComponent<EffectManager>();
    EffectManager::RequestSpawn(EFFECT::COIN, {}, nullptr);  // before its first step
    // Six frames make the manager ready and the seventh would spawn anything still queued, so a
    // count of zero means the early requests were dropped, not merely delayed.
    Engine::RunFrames(7, 0.01);
    EXPECT_EQ(LiveCount("FxCoins"), 0);
    EXPECT_EQ(m->Pool(EFFECT::COIN)->PendingRequests(), 0);
    engine::Destroy(m->gameObject());
    Engine::Frame(0.01);
    EXPECT_EQ(EffectManager::Instance(), nullptr);
    EffectManager::RequestSpawn(EFFECT::COIN, {}, nullptr);
    Engine::Frame(0.01);
    EXPECT_EQ(LiveCount("FxCoins"), 0);
}

// Once the manager is registered a request is kept, even though no pool exists yet. The shield is
// asked for first and has no template, so this also shows that a request which can create nothing
// does not hold up the coin.
TEST(EffectManager, RequestDuringLoadingWaitsForItsPool) {
    EffectContent content;
    engine::GameObject::Create("Effects")->AddComponent<EffectManager>();
    Engine::Frame(0.01);  // registered, no pool yet
    EffectManager::RequestSpawn(EFFECT::SHIELD_DESTROYED, {}, nullptr);
    EffectManager::RequestSpawn(EFFECT::COIN, {1, 0, 0}, nullptr);
    Engine::RunFrames(6, 0.01);
    EXPECT_EQ(LiveCount("FxCoins"), 1);
}

// Tries a number past the end, a negative one and TOTAL, which is 5 and so one past the last kind.
// The last goes straight to Spawn, so that path must check the range as well. The sink takes every
// level, so exactly three lines may be logged in all.
TEST(EffectManager, UnknownKindIsDroppedWithAMessage) {
    EffectContent content;
    auto* m = ReadyManager();
    std::vector<std::string> lines;
    engine::Debug::SetSink([&](engine::LogLevel, const std::string& s) { lines.push_back(s); });
    EffectManager::RequestSpawn(static_cast<EFFECT>(9), {}, nullptr);
    EffectManager::RequestSpawn(static_cast<EFFECT>(-1), {}, nullptr);
    m->Spawn(EFFECT::TOTAL, {}, nullptr);
    Engine::Frame(0.01);
    // The sink refers to the local list, so it is removed before the ASSERT below, which leaves
    // the test on failure.
    engine::Debug::SetSink({});
    ASSERT_EQ(lines.size(), 3u);
    // The trailing space ends the number, so "effect 5 " cannot match a longer one such as 50.
    for (const char* kind : {"effect 9 ", "effect -1 ", "effect 5 "})
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                                [&](const std::string& l) { return l.find(kind) != std::string::npos; }))
            << "no message for " << kind;
    for (const char* fx : {"FxCoins", "FxZombieDeath", "FxRockHit", "FxWoodHit"})
        EXPECT_EQ(LiveCount(fx), 0) << fx;
}
