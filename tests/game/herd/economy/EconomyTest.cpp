// Coins, power-ups and skin perks: the balance and its store keys, what a purchase changes and
// announces, the card queue thrown one card at a time, and the perks each skin brings.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "game/herd/Loadout.h"
#include "game/herd/MoneyBlocks.h"
#include "game/herd/PowerUpManager.h"
#include "game/platform/AdSDK.h"
#include "game/platform/AdsModify.h"
#include "game/play/CardCatcher.h"
#include "game/play/ThrowObject.h"

using engine::Engine;
using engine::PlayerPrefs;
using engine::Vector3;
using P = PowerUpManager::POWER_UP;

namespace {

constexpr double kDt = 1.0 / 60.0;

// Turns a kind into text so that a whole sequence of events can be compared as strings; a value
// without a case reads "?".
std::string Name(P p) {
    switch (p) {
        case P::INCREASE_HORDE:
            return "INCREASE_HORDE";
        case P::BOOST:
            return "BOOST";
        case P::FLAME_ON:
            return "FLAME_ON";
        case P::BERSERKER:
            return "BERSERKER";
        default:
            return "?";
    }
}

// A level scene with a power-up manager and a log of everything the economy announces.
class EconomyTest : public testing::Test {
protected:
    // One log for every event source, so the tests can check the order between coins, uses and
    // refreshes as well as the events themselves.
    std::vector<std::string> log;
    // The subscriptions live as long as this vector holds them; clearing it detaches the
    // listeners, which one test uses to play a level with nobody listening.
    std::vector<engine::Subscription> subs;

    void SetUp() override { Listen(); }

    void Listen() {
        subs.push_back(MoneyBlocks::OnChanged.Attach(
            [this](int b) { log.push_back("OnChanged " + std::to_string(b)); }));
        subs.push_back(PowerUpManager::PowerUpUsed.Attach([this](P p) { log.push_back("Used " + Name(p)); }));
        subs.push_back(PowerUpManager::OnPowerUpsChanged.Attach([this] { log.push_back("Changed"); }));
        subs.push_back(AdsModify::OnPause.Attach([this] { log.push_back("Pause"); }));
    }

    // With step false the manager is left before its first frame, for tests of what it does on
    // creation and of its refusal to answer until it has stepped.
    PowerUpManager* MakeManager(bool step = true) {
        auto* m = engine::GameObject::Create("PowerUps")->AddComponent<PowerUpManager>();
        if (step) Engine::Frame(kDt);
        return m;
    }

    int Count(P p) { return PowerUpManager::PowerUpCount(p); }
};

TEST_F(EconomyTest, FreshInstallShowsFiftyAndABoostLeavesThirty) {
    EXPECT_EQ(MoneyBlocks::Blocks(), 50);
    MakeManager();
    EXPECT_EQ(PowerUpManager::Cost(P::BOOST), 20);
    EXPECT_EQ(PowerUpManager::Cost(P::INCREASE_HORDE), 0);

    // The boost costs 20, so 50 becomes 30 and the spent total becomes 20. The log below also
    // fixes the order: the balance is announced first, then the use, then the refresh.
    EXPECT_TRUE(PowerUpManager::UsePowerUp(static_cast<int>(P::BOOST)));
    EXPECT_EQ(MoneyBlocks::Blocks(), 30);
    EXPECT_EQ(MoneyBlocks::MoneyHasSpend(), 20);
    EXPECT_EQ(PlayerPrefs::GetInt("MONEY_BLOCKS"), 30);
    EXPECT_EQ(PlayerPrefs::GetInt("MoneyHasSpend"), 20);
    EXPECT_EQ(log, (std::vector<std::string>{"OnChanged 30", "Used BOOST", "Changed"}));
    EXPECT_EQ(Count(P::BOOST), 0);

    log.clear();
    EXPECT_FALSE(PowerUpManager::UsePowerUp(static_cast<int>(P::BOOST))) << "one boost per level";
    EXPECT_TRUE(log.empty()) << "no uses left: nothing raised";
    EXPECT_EQ(MoneyBlocks::Blocks(), 30);
}

TEST_F(EconomyTest, TooFewCoinsChangesNothingButStillAsksForARefresh) {
    PlayerPrefs::SetInt("MONEY_BLOCKS", 19);
    MakeManager();
    EXPECT_FALSE(PowerUpManager::UsePowerUp(static_cast<int>(P::FLAME_ON)));
    EXPECT_EQ(MoneyBlocks::Blocks(), 19);
    EXPECT_EQ(Count(P::FLAME_ON), 1);
    EXPECT_EQ(MoneyBlocks::MoneyHasSpend(), 0);
    // A refusal for lack of coins still raises the refresh, unlike a refusal for lack of uses,
    // which raises nothing.
    EXPECT_EQ(log, (std::vector<std::string>{"Changed"}));
}

TEST_F(EconomyTest, SpendBlocksCases) {
    struct Case {
        int balance, amount;
        bool ok;
        int after, spent;
        bool raised;
    };
    const Case cases[] = {
        {50, 0, true, 50, 0, true},     // free: succeeds with any balance, announces the same balance
        {50, 50, true, 0, 50, true},    // exactly enough
        {50, 51, false, 50, 0, false},  // one short
        {50, -5, false, 50, 0, false},  // a negative price must not add coins or lower the spent total
        {0, 0, true, 0, 0, true},
    };
    for (const Case& c : cases) {
        // Clears the spent total left by the previous case, so each expected value counts from
        // zero.
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetInt("MONEY_BLOCKS", c.balance);
        log.clear();
        SCOPED_TRACE("balance " + std::to_string(c.balance) + " amount " + std::to_string(c.amount));
        EXPECT_EQ(MoneyBlocks::SpendBlocks(c.amount), c.ok);
        EXPECT_EQ(MoneyBlocks::Blocks(), c.after);
        EXPECT_EQ(MoneyBlocks::MoneyHasSpend(), c.spent);
        // A successful purchase raises one event even at price 0, while a refused one raises none.
        EXPECT_EQ(log.size(), c.raised ? 1u : 0u);
        if (c.raised) {
            EXPECT_EQ(log[0], "OnChanged " + std::to_string(c.after));
        }
    }
}

TEST_F(EconomyTest, LevelPickupCapIsCrossedWhole) {
    // 199 stays below the cap, and the next 5 are added in full although they cross it: 199 + 5 =
    // 204, with nothing trimmed. The balance follows from the starting 50, giving 249 and then
    // 254.
    MoneyBlocks::AddBlocks(199);
    EXPECT_FALSE(MoneyBlocks::IsLimit());
    MoneyBlocks::AddBlocks(5);
    EXPECT_EQ(MoneyBlocks::CurrentLevelGetMoney(), 204);
    EXPECT_TRUE(MoneyBlocks::IsLimit());
    EXPECT_EQ(MoneyBlocks::Blocks(), 50 + 204);
    EXPECT_EQ(log, (std::vector<std::string>{"OnChanged 249", "OnChanged 254"}));
    MoneyBlocks::SetCurrentLevelGetMoney(0);
    EXPECT_FALSE(MoneyBlocks::IsLimit());
    EXPECT_EQ(MoneyBlocks::Blocks(), 254) << "the reset touches only the level's counter";
}

TEST_F(EconomyTest, ABalanceAtTheLimitStopsThereInsteadOfTurningNegative) {
    // Adding 10000 would give 2147493000, which is 9353 more than a 32-bit int can hold, so the
    // balance has to stop at 2147483647.
    PlayerPrefs::SetInt("MONEY_BLOCKS", 2147483000);
    MoneyBlocks::AddBlocks(10000);
    EXPECT_EQ(MoneyBlocks::Blocks(), 2147483647);
}

TEST_F(EconomyTest, IosRatedIsStoredAsOneOrZero) {
    EXPECT_FALSE(MoneyBlocks::IsIosRated());
    PlayerPrefs::SetInt("IsIosRated", 2);
    EXPECT_FALSE(MoneyBlocks::IsIosRated()) << "only 1 reads as true";
    MoneyBlocks::SetIsIosRated(true);
    EXPECT_EQ(PlayerPrefs::GetInt("IsIosRated"), 1);
    MoneyBlocks::SetIsIosRated(false);
    // The default of 7 shows that a 0 was really written; a missing key would read as 7.
    EXPECT_EQ(PlayerPrefs::GetInt("IsIosRated", 7), 0);
}

TEST_F(EconomyTest, NeutralAnswersWithoutAManagerAndForIndicesOutsideTheTables) {
    // Requested before any manager exists. The pending count checked further down shows that it is
    // not kept for a manager created later.
    PowerUpManager::RequestPowerUp(Vector3{});
    EXPECT_EQ(PowerUpManager::Cost(P::BOOST), 0);
    EXPECT_EQ(PowerUpManager::PowerUpCount(P::BOOST), 0);
    EXPECT_FALSE(PowerUpManager::UsePowerUp(1));

    PowerUpManager* m = MakeManager(false);
    EXPECT_FALSE(PowerUpManager::UsePowerUp(1)) << "before its first frame step the manager does not answer";
    Engine::Frame(kDt);
    EXPECT_EQ(m->PendingRequests(), 0u) << "the request made without a manager was dropped";

    for (int index : {-1, 4, 5, 1000, -1000}) {
        SCOPED_TRACE(index);
        EXPECT_FALSE(PowerUpManager::UsePowerUp(index));
        EXPECT_EQ(PowerUpManager::Cost(static_cast<P>(index)), 0);
        EXPECT_EQ(PowerUpManager::PowerUpCount(static_cast<P>(index)), 0);
        EXPECT_EQ(PowerUpManager::Background(static_cast<P>(index)), nullptr);
    }
    // Refused and out-of-range calls must be silent as well as harmless, so neither an event nor a
    // coin may have moved.
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(MoneyBlocks::Blocks(), 50);
}

TEST_F(EconomyTest, SkinPerksTable) {
    struct Case {
        int skin, herdIncrease;
        std::vector<P> queued;
        float boost;
    };
    const std::vector<Case> cases = {
        {0, 0, {}, 0.0f},
        {1, 1, {}, 0.0f},
        {2, 1, {P::BERSERKER}, 0.0f},
        {3, 1, {P::BOOST}, 1.2f},
        {4, 2, {P::BOOST}, 1.3f},
        {5, 2, {P::BOOST, P::BERSERKER}, 1.4f},
        {6, 3, {P::BOOST, P::BERSERKER}, 1.5f},
        {7, 4, {P::BOOST, P::BERSERKER}, 1.5f},
        {8, 0, {}, 0.0f},
        {-1, 0, {}, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("skin " + std::to_string(c.skin));
        // Each skin starts from a fresh engine, so the manager of the previous case cannot affect
        // this one.
        Engine::Reset();
        Loadout::SetSkin(c.skin);
        Loadout::SetHerdStartSize(3);  // perks add to what is already owed
        // No frame is run: the perks must already be in place once the component has been added.
        // For skin 4 the herd size is then 3 + 2 = 5, with one boost queued.
        MakeManager(false);
        EXPECT_EQ(Loadout::HerdStartSize(), 3 + c.herdIncrease);
        EXPECT_EQ(std::vector<P>(PowerUpManager::_skinInitPowerUpQueue.begin(),
                                 PowerUpManager::_skinInitPowerUpQueue.end()),
                  c.queued);
        EXPECT_FLOAT_EQ(PowerUpManager::StartBoostScale(), c.boost);
        PlayerPrefs::DeleteAll();
    }
}

TEST_F(EconomyTest, SkinFreePowerUpsFireInOrderForFreeAndAreDroppedWithoutListeners) {
    Loadout::SetSkin(7);
    MakeManager();
    PowerUpManager::InitSkinsPowerUp();
    EXPECT_EQ(log, (std::vector<std::string>{"Used BOOST", "Used BERSERKER"}));
    EXPECT_EQ(MoneyBlocks::Blocks(), 50);
    // The free use takes neither a coin nor one of the level's uses, so both counts still stand at
    // 1.
    EXPECT_EQ(Count(P::BOOST), 1);
    EXPECT_EQ(Count(P::BERSERKER), 1);

    // The next level start queues them again; with nobody listening they are drained unheard.
    MakeManager();
    subs.clear();
    PowerUpManager::InitSkinsPowerUp();
    EXPECT_TRUE(PowerUpManager::_skinInitPowerUpQueue.empty());
    // Listening again before another call shows that the queue was emptied, not held back until
    // someone attached.
    Listen();
    log.clear();
    PowerUpManager::InitSkinsPowerUp();
    EXPECT_TRUE(log.empty());
}

TEST_F(EconomyTest, BiggerHordeChecksItsCountBeforeStartingAVideo) {
    // Desktop on a network: a video is ready.
    MakeManager();
    // Two uses are available and the price is 0, so each grant announces an unchanged balance of
    // 50. Pause comes first because the video starts before the purchase is announced.
    EXPECT_TRUE(PowerUpManager::UsePowerUp(0));
    EXPECT_TRUE(PowerUpManager::UsePowerUp(0));
    EXPECT_EQ(log, (std::vector<std::string>{"Pause", "OnChanged 50", "Used INCREASE_HORDE", "Changed",
                                             "Pause", "OnChanged 50", "Used INCREASE_HORDE", "Changed"}))
        << "granted at once, without waiting for the video";
    log.clear();
    // The third call finds no uses left. The count has to be checked before the video, or this
    // refusal would still log Pause.
    EXPECT_FALSE(PowerUpManager::UsePowerUp(0));
    EXPECT_TRUE(log.empty()) << "a spent bigger horde must not pause the level for a video";
}

TEST_F(EconomyTest, BiggerHordeWithoutAVideoIsRefusedSilently) {
    engine::Application::internetReachability = engine::NetworkReachability::NotReachable;
    // Being offline is not enough for this case: the desktop's offline videos are switched off
    // too, so that no video is on offer.
    AdSDK::SetDesktopOfflineVideos(false);
    MakeManager();
    EXPECT_FALSE(PowerUpManager::UsePowerUp(0));
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(Count(P::INCREASE_HORDE), 2);
    // The reachability is a static that outlives the test, so it is put back for the tests that
    // follow. The checks above are EXPECTs, which do not return early and skip this line.
    engine::Application::internetReachability = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
}

// A card counter with both cameras, so cards really fly.
struct CardCounter {
    CardCatcher* catcher = nullptr;
    std::shared_ptr<engine::Prefab> card;

    explicit CardCounter(bool withThrowObject = true) {
        auto* worldCam = engine::GameObject::Create("World Camera")->AddComponent<engine::Camera>();
        worldCam->transform()->SetPosition({0, 0, -10});
        worldCam->MirrorX = true;
        auto* uiCam = engine::GameObject::Create("UI Camera")->AddComponent<engine::Camera>();
        uiCam->transform()->SetPosition({0, 0, -10});
        auto* target = engine::GameObject::Create("Counter");
        target->transform()->SetPosition({3, 2, 0});
        engine::GameObject* root = engine::World::NewObject("Card", true);
        // Leaving this part out gives a card that can be copied but not thrown, which is the
        // failure one test needs.
        if (withThrowObject) root->AddComponent<ThrowObject>();
        card = std::make_shared<engine::Prefab>(root);
        catcher = engine::GameObject::Create("Cards")->AddComponent<CardCatcher>();
        catcher->Template = card;
        catcher->UICamera = uiCam;
        catcher->WorldCamera = worldCam;
        catcher->Target = target->transform();
    }
};

TEST_F(EconomyTest, CardsAreThrownOneAtATimeAndGrantOnlyBoostOrBerserker) {
    CardCounter counter;
    PowerUpManager* m = MakeManager();
    PowerUpManager::RequestPowerUp({1, 0, 0});
    PowerUpManager::RequestPowerUp({2, 0, 0});
    Engine::Frame(kDt);
    EXPECT_EQ(m->State(), PowerUpManager::STATE::WAITING_FOR_CARD);
    EXPECT_EQ(m->PendingRequests(), 1u) << "the second card waits while the first is in the air";

    // The log is empty until the first grant raises Changed, so the loop ends on the arrival
    // frame. The limit of 120 frames, two seconds at 60 per second, keeps a lost card from hanging
    // the test.
    int frames = 0;
    while (log.empty() && frames++ < 120) Engine::Frame(kDt);
    ASSERT_EQ(log, (std::vector<std::string>{"Changed"})) << "the first card arrived and was granted";
    EXPECT_GT(frames, 20) << "it flew for about half a second first";
    // Boost and berserker start with one use each, so one card makes the sum 2 + 1 = 3. The sum is
    // compared because a card may grant either kind.
    EXPECT_EQ(Count(P::BOOST) + Count(P::BERSERKER), 3);
    EXPECT_EQ(m->PendingRequests(), 1u);
    // The second card is still queued on the frame in which the first arrives; it takes one more
    // step to leave the queue.
    Engine::Frame(kDt);
    EXPECT_EQ(m->PendingRequests(), 0u) << "then the second is thrown";
    for (int i = 0; i < 120; ++i) Engine::Frame(kDt);
    EXPECT_EQ(Count(P::BOOST) + Count(P::BERSERKER), 4);
    EXPECT_EQ(Count(P::INCREASE_HORDE), 2);
    EXPECT_EQ(Count(P::FLAME_ON), 1);
}

TEST_F(EconomyTest, CardsWithoutACounterAreGrantedAtOnceAndNeverAnotherKind) {
    PowerUpManager* m = MakeManager();
    std::set<P> seen;
    for (int i = 0; i < 40; ++i) {
        const int before = Count(P::BOOST) + Count(P::BERSERKER);
        PowerUpManager::RequestPowerUp({});
        // Without a counter there is no flight to wait for, so one frame both takes the request
        // and grants it, and the state is READY again.
        Engine::Frame(kDt);
        ASSERT_EQ(m->State(), PowerUpManager::STATE::READY) << "never left waiting";
        ASSERT_EQ(Count(P::BOOST) + Count(P::BERSERKER), before + 1);
    }
    EXPECT_EQ(Count(P::INCREASE_HORDE), 2);
    EXPECT_EQ(Count(P::FLAME_ON), 1);
    // Each kind starts at 1, so a count above 1 proves that at least one of the 40 cards granted
    // it.
    EXPECT_GT(Count(P::BOOST), 1);
    EXPECT_GT(Count(P::BERSERKER), 1) << "both kinds come up";
}

TEST_F(EconomyTest, ACardThatCannotBeMadeCountsAsArrivedAndLeavesNoCopy) {
    CardCounter counter(false);
    PowerUpManager* m = MakeManager();
    PowerUpManager::RequestPowerUp({});
    PowerUpManager::RequestPowerUp({});
    // Far fewer frames than two flights would need, yet enough here because a card that cannot fly
    // is granted without waiting.
    for (int i = 0; i < 30; ++i) Engine::Frame(kDt);
    EXPECT_EQ(m->State(), PowerUpManager::STATE::READY);
    EXPECT_EQ(m->PendingRequests(), 0u);
    EXPECT_EQ(Count(P::BOOST) + Count(P::BERSERKER), 4) << "both cards granted";
    EXPECT_EQ(engine::GameObject::Find("Card(Clone)"), nullptr);
    EXPECT_EQ(engine::GameObject::Find("Card"), nullptr) << "the copy without a flying part was destroyed";
}

TEST_F(EconomyTest, ACounterDestroyedWithItsCardInTheAirDoesNotStallTheQueue) {
    CardCounter counter;
    PowerUpManager* m = MakeManager();
    PowerUpManager::RequestPowerUp({});
    PowerUpManager::RequestPowerUp({});
    Engine::Frame(kDt);
    Engine::Frame(kDt);
    ASSERT_EQ(m->State(), PowerUpManager::STATE::WAITING_FOR_CARD);
    // Destroyed while the manager still waits for this counter's card. The wait must end by
    // itself, and the second request, now without a counter, is granted as well: 2 + 2 = 4.
    engine::Destroy(counter.catcher->gameObject());
    for (int i = 0; i < 5; ++i) Engine::Frame(kDt);
    EXPECT_EQ(m->State(), PowerUpManager::STATE::READY);
    EXPECT_EQ(Count(P::BOOST) + Count(P::BERSERKER), 4);
}

}  // namespace
