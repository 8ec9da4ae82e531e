// Thrown rewards: requests in world coordinates become pictures flying from the screen point
// where their source is seen to the counter, one at a time and at least 0.1 s apart, on game time.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "game/play/CardCatcher.h"
#include "game/play/Coin.h"
#include "game/play/CoinCatcher.h"

using engine::Engine;
using engine::Vector3;

namespace {

// Drives the coin and card catchers frame by frame and checks when, where and whether their throws
// land. A test builds the cameras and counter, makes a catcher, wires the two together, asks for
// throws through static calls or the catcher itself, then steps the engine in sixtieths of a
// second. Results are read from the flying objects, the pending queue and the arrival events. The
// catcher has to exist before a static throw, since a request without one is dropped.
constexpr double kDt = 1.0 / 60.0;

// A world camera (mirrored, as in the level) and a display camera that frames a different area.
struct Cameras {
    engine::Camera* world = nullptr;
    engine::Camera* ui = nullptr;
    engine::Transform* counter = nullptr;
    Cameras() {
        world = engine::GameObject::Create("World Camera")->AddComponent<engine::Camera>();
        // The two cameras differ in position, size and mirroring, so a throw that skipped the
        // conversion through screen space would start visibly in the wrong place.
        world->transform()->SetPosition({5, 0, -10});
        world->orthographicSize = 4.0f;
        world->MirrorX = true;
        ui = engine::GameObject::Create("UI Camera")->AddComponent<engine::Camera>();
        ui->transform()->SetPosition({100, 50, -20});
        ui->orthographicSize = 2.7f;
        counter = engine::GameObject::Create("Counter")->transform();
        counter->SetPosition({103, 52, -5});
    }
    // Kept apart from the constructor so that a test can leave a catcher without cameras and see
    // its requests wait.
    template <class C>
    void Wire(C* catcher) {
        catcher->UICamera = ui;
        catcher->WorldCamera = world;
        catcher->Target = counter;
    }
};

template <class C>
C* MakeCatcher(const char* templatePath) {
    auto* c = engine::GameObject::Create("Catcher")->AddComponent<C>();
    // A null path leaves Template unset, for tests that supply their own prefab or throw nothing.
    if (templatePath) c->Template = engine::Resources::Load<engine::Prefab>(templatePath);
    return c;
}

std::vector<ThrowObject*> Flying() {
    std::vector<ThrowObject*> out;
    for (ThrowObject* t : engine::FindObjectsOfType<ThrowObject>())
        if (t->Flying()) out.push_back(t);
    return out;
}

TEST(CatchersTest, TenCoinsAreSpawnedOneByOneAtLeastATenthApartAndAllArrive) {
    Cameras cams;
    CoinCatcher* catcher = MakeCatcher<CoinCatcher>("Prefabs/Economy/Coin");
    cams.Wire(catcher);
    int arrivals = 0;
    auto sub = catcher->OnArrived.Attach([&] { ++arrivals; });
    CoinCatcher::ThrowCoins(10, {2, 1, 0});

    std::vector<float> spawnTimes;
    // Arrived coins are destroyed while this loop runs, and a later coin could be given the same
    // address. Plain pointers could then mistake a new coin for a known one.
    std::vector<engine::Ref<ThrowObject>> seen;
    // 240 frames are 4 s. Nine gaps of at most about 0.117 s take just over 1 s, which leaves
    // ample time for the last flight.
    for (int frame = 0; frame < 240; ++frame) {
        Engine::Frame(kDt);
        for (ThrowObject* t : engine::FindObjectsOfType<ThrowObject>()) {
            bool known = false;
            for (auto& r : seen) known = known || r.Get() == t;
            if (known) continue;
            seen.emplace_back(t);
            spawnTimes.push_back(engine::Time::timeSinceLevelLoad);
            EXPECT_NE(dynamic_cast<Coin*>(t), nullptr) << "the coin template flies a Coin";
        }
    }
    ASSERT_EQ(spawnTimes.size(), 10u);
    for (size_t i = 1; i < spawnTimes.size(); ++i) {
        EXPECT_GE(spawnTimes[i] - spawnTimes[i - 1], 0.1f - 1e-4f) << i;
        // A coin can only appear on a frame. 0.1 s is exactly six frames of 1/60 s, so rounding
        // may push a spawn to the seventh, about 0.117 s; hence one extra frame in the upper
        // bound.
        EXPECT_LT(spawnTimes[i] - spawnTimes[i - 1], 0.1f + kDt + 1e-4f) << i;
    }
    EXPECT_EQ(arrivals, 10);
    EXPECT_TRUE(engine::FindObjectsOfType<ThrowObject>().empty()) << "arrived objects destroy themselves";
}

TEST(CatchersTest, AThrowStartsWhereTheSourceIsSeenAndEndsExactlyOnTheCounter) {
    Cameras cams;
    CoinCatcher* catcher = MakeCatcher<CoinCatcher>("Prefabs/Economy/Coin");
    cams.Wire(catcher);
    const Vector3 source{7.5f, 1.5f, 0};
    CoinCatcher::ThrowCoins(1, source);
    // Three frames turn the request into a flying coin, yet leave it within a pixel of its start,
    // as the checks below need.
    Engine::Frame(kDt);
    Engine::Frame(kDt);
    Engine::Frame(kDt);
    auto flying = Flying();
    ASSERT_EQ(flying.size(), 1u);
    // Its first frame put it at the start of the path.
    const Vector3 seenAt = cams.world->WorldToScreenPoint(source);
    // The source and the coin are placed for different cameras, so their world positions can't be
    // compared. Screen pixels are the common measure.
    const Vector3 startOnScreen = cams.ui->WorldToScreenPoint(flying[0]->transform()->position());
    // The source at x 7.5 is 2.5 units to the right of the camera at x 5, so without mirroring it
    // would fall in the right half.
    EXPECT_LT(seenAt.x, cams.world->pixelWidth() / 2.0f) << "the mirrored camera shows +x on the left";
    EXPECT_NEAR(startOnScreen.x, seenAt.x, 1.0f);
    EXPECT_NEAR(startOnScreen.y, seenAt.y, 1.0f);
    EXPECT_NEAR(flying[0]->transform()->position().z, cams.counter->position().z, 1e-3f)
        << "at the counter's depth in front of the display camera";

    ThrowObject* coin = flying[0];
    Vector3 arrivedAt;
    int arrivals = 0;
    // The position is taken inside the callback because the coin destroys itself after arriving;
    // the pointer must not be used once the loop below has run.
    auto sub = coin->OnArrived.Attach([&] {
        arrivedAt = coin->transform()->position();
        ++arrivals;
    });
    for (int i = 0; i < 60; ++i) Engine::Frame(kDt);
    ASSERT_EQ(arrivals, 1);
    EXPECT_NEAR(arrivedAt.x, 103.0f, 1e-4f);
    EXPECT_NEAR(arrivedAt.y, 52.0f, 1e-4f);
}

TEST(CatchersTest, RequestsWaitForTheCamerasAndAPauseFreezesEverything) {
    Cameras cams;
    CoinCatcher* catcher = MakeCatcher<CoinCatcher>("Prefabs/Economy/Coin");
    int arrivals = 0;
    auto sub = catcher->OnArrived.Attach([&] { ++arrivals; });
    CoinCatcher::ThrowCoins(3, {});
    // Half a second spans several 0.1 s intervals, so the queue is held back by the unset cameras
    // and not by the spacing.
    for (int i = 0; i < 30; ++i) Engine::Frame(kDt);
    EXPECT_EQ(catcher->State(), ObjectCatcher::STATE::LIMBO);
    EXPECT_EQ(catcher->PendingThrows(), 3u);

    cams.Wire(catcher);
    // 0.2 s is enough for a first coin to take off but too short for one to arrive, which the zero
    // arrivals checked after the pause rely on.
    for (int i = 0; i < 12; ++i) Engine::Frame(kDt);
    ASSERT_FALSE(Flying().empty()) << "thrown as soon as the cameras are set";
    const size_t pendingBefore = catcher->PendingThrows();
    ThrowObject* first = Flying()[0];
    const float progress = first->Percentage();

    engine::Time::timeScale = 0.0f;
    // Frames still receive their normal step here, 2 s in all. The same number of frames lands all
    // three coins after the pause, so anything running on unscaled time would show.
    for (int i = 0; i < 120; ++i) Engine::Frame(kDt);
    EXPECT_FLOAT_EQ(first->Percentage(), progress) << "flights stand still";
    EXPECT_EQ(catcher->PendingThrows(), pendingBefore) << "and so does the queue";
    EXPECT_EQ(arrivals, 0);

    engine::Time::timeScale = 1.0f;
    for (int i = 0; i < 120; ++i) Engine::Frame(kDt);
    EXPECT_EQ(arrivals, 3);
}

TEST(CatchersTest, WithoutACatcherThrowsAreDropped) {
    CoinCatcher::ThrowCoins(3, {});
    EXPECT_FALSE(CardCatcher::ThrowCard(1, {}));
    CardCatcher* dead = MakeCatcher<CardCatcher>(nullptr);
    engine::Destroy(dead->gameObject());
    // A frame runs after Destroy so that the removal has taken effect before the next throw.
    Engine::Frame(kDt);
    EXPECT_FALSE(CardCatcher::ThrowCard(1, {})) << "a destroyed card catcher counts as absent";
    EXPECT_EQ(CoinCatcher::Instance(), nullptr);
}

TEST(CatchersTest, ATemplateWithoutAFlyingPartIsConsumedAndDestroyed) {
    Cameras cams;
    engine::GameObject* root = engine::World::NewObject("Still", true);
    auto still = std::make_shared<engine::Prefab>(root);

    CoinCatcher* coins = MakeCatcher<CoinCatcher>(nullptr);
    // The template is a bare object with no ThrowObject on it, so instances of it can't fly. Both
    // catchers share it.
    coins->Template = still;
    cams.Wire(coins);
    int coinArrivals = 0;
    auto coinSub = coins->OnArrived.Attach([&] { ++coinArrivals; });
    coins->ThrowCoin();  // three from the origin

    CardCatcher* cards = MakeCatcher<CardCatcher>(nullptr);
    cards->Template = still;
    cams.Wire(cards);
    int cardArrivals = 0;
    // Card arrivals are announced through a static event, while coins use the event of their own
    // catcher.
    auto cardSub = CardCatcher::OnCardArrived.Attach([&] { ++cardArrivals; });
    cards->ThrowC();

    for (int i = 0; i < 60; ++i) Engine::Frame(kDt);
    // A request that yields no flying object still leaves the queue; otherwise it would block the
    // ones behind it.
    EXPECT_EQ(coins->PendingThrows(), 0u);
    EXPECT_EQ(coinArrivals, 0) << "a coin that was never made never arrives";
    EXPECT_EQ(cardArrivals, 1) << "a card that was never made counts as arrived, so nobody waits for it";
    EXPECT_EQ(engine::GameObject::Find("Still"), nullptr);
    // Both names are looked up, so neither the template's root nor a useless copy may be left in
    // the world.
    EXPECT_EQ(engine::GameObject::Find("Still(Clone)"), nullptr);
}

TEST(CatchersTest, EveryCardThatReachesTheCounterIsAnnounced) {
    Cameras cams;
    CardCatcher* cards = MakeCatcher<CardCatcher>("Prefabs/Economy/Card");
    cams.Wire(cards);
    int arrivals = 0;
    auto sub = CardCatcher::OnCardArrived.Attach([&] { ++arrivals; });
    // True means a catcher took the request. Both cards must then raise the event, one call for
    // each.
    EXPECT_TRUE(CardCatcher::ThrowCard(2, {1, 1, 0}));
    for (int i = 0; i < 120; ++i) Engine::Frame(kDt);
    EXPECT_EQ(arrivals, 2);
}

}  // namespace
