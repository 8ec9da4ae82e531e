// The herd's formation tree: how places are made and linked, the offsets of every formation,
// following with capped steps, hole fixing and the root target.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Transform.h"
#include "game/herd/formation/HerdFixture.h"

using FORMATION = Herd::FORMATION;
using STATE = Kestrum::CellEngine::Cell::STATE;

namespace {

// MakeHerd places the lead, so 29 more make 30: rows of 1, 2 and 3 hold 6, and six rows of 4 hold
// the other 24.
TEST_F(HerdTest, ThirtyPlacesInRowsOfOneTwoThreeThenFour) {
    MakeHerd(false);
    AddZombies(29);
    auto rows = Rows();
    std::vector<size_t> sizes;
    for (auto& r : rows) sizes.push_back(r.size());
    EXPECT_EQ(sizes, (std::vector<size_t>{1, 2, 3, 4, 4, 4, 4, 4, 4}));
    EXPECT_EQ(herd->Size(), 30);
    HerdNode* root = herd->Root();
    EXPECT_EQ(root->Pyramid.LeftChild, herd->Node(1));
    EXPECT_EQ(root->Pyramid.RightChild, herd->Node(2));
    for (auto& row : rows)
        for (HerdNode* n : row) {
            // The right child of a place is also the left child of its right neighbour. Places
            // without a right neighbour or without a right child, such as those of the last row,
            // are skipped.
            if (n->Pyramid.Right && n->Pyramid.RightChild)
                EXPECT_EQ(n->Pyramid.RightChild, n->Pyramid.Right->Pyramid.LeftChild)
                    << "neighbours share a child";
            if (n->Pyramid.Right) EXPECT_EQ(n->Pyramid.Right->Pyramid.Left, n);
        }
    EXPECT_EQ(herd->AddNode(), nullptr) << "full";
    // Deleting a zombie empties its place but keeps the place in the tree: Size drops to 29 while
    // NodeCount stays 30. The next AddNode fills that hole, which is why it succeeds although a
    // full herd has just refused one.
    Cell* gone = herd->Node(7)->Zombie.Get();
    herd->DeleteCell(gone);
    engine::Destroy(gone->gameObject());
    EXPECT_EQ(herd->Size(), 29);
    Cell* refill = herd->AddNode();
    EXPECT_NE(refill, nullptr) << "a hole is filled again";
    EXPECT_EQ(herd->Node(7)->Zombie.Get(), refill);
    EXPECT_EQ(herd->NodeCount(), 30);
}

TEST_F(HerdTest, PyramidRowOffsets) {
    MakeHerd(false);
    AddZombies(29);
    // Each place lies 0.7 above or below one in the row before. Row 3 starts at 0.7 + 0.7 = 1.4
    // and row 4 at 2.1; row 5 then steps down to 2.1 - 0.7 = 1.4 and row 6 up again to 2.1, so the
    // wide rows alternate between two sets of heights.
    const std::vector<std::vector<float>> expected = {{0},
                                                      {0.7f, -0.7f},
                                                      {1.4f, 0, -1.4f},
                                                      {2.1f, 0.7f, -0.7f, -2.1f},
                                                      {1.4f, 0, -1.4f, -2.8f},
                                                      {2.1f, 0.7f, -0.7f, -2.1f},
                                                      {1.4f, 0, -1.4f, -2.8f}};
    auto rows = Rows();
    for (size_t r = 0; r < expected.size(); ++r)
        for (size_t i = 0; i < expected[r].size(); ++i) {
            EXPECT_NEAR(RelativeY(rows[r][i]), expected[r][i], 1e-5) << "row " << r + 1 << " place " << i;
            // The root is left out because it follows no other place.
            if (r > 0) EXPECT_FLOAT_EQ(rows[r][i]->Offset.x, 0.7f);
        }
    // The 11th zombie starts row 5 and follows row 4's top place at (0.7, -0.7).
    HerdNode* eleventh = herd->Node(10);
    EXPECT_EQ(eleventh, rows[4][0]);
    EXPECT_EQ(eleventh->Pyramid.RightParent, rows[3][0]);
    EXPECT_NEAR(eleventh->Offset.y, -0.7f, 1e-6);
    EXPECT_EQ(eleventh->Zombie->Instinct()->Target(), rows[3][0]->Zombie->transform());
    EXPECT_EQ(rows[0][0]->Zombie->gameObject()->layer, 12) << "the lead zombie";
    EXPECT_EQ(rows[1][0]->Zombie->gameObject()->layer, 11);
}

TEST_F(HerdTest, FollowersSettleBehindTheRootAboveAndBelow) {
    MakeHerd(false);
    AddZombies(2);
    WakeAll();
    // Steps are capped, so the followers need many frames to reach their places. The template has
    // WakeOnStart off, hence WakeAll first.
    Frames(900);
    auto root = herd->Root()->Zombie->transform()->position();
    auto up = herd->Node(1)->Zombie->transform()->position();
    auto down = herd->Node(2)->Zombie->transform()->position();
    EXPECT_NEAR(root.x, herd->RootStartX, 0.02f);
    EXPECT_NEAR(up.x - root.x, 0.7f, 0.02f);
    EXPECT_NEAR(up.y - root.y, 0.7f, 0.02f);
    EXPECT_NEAR(down.x - root.x, 0.7f, 0.02f);
    EXPECT_NEAR(down.y - root.y, -0.7f, 0.02f);
}

TEST_F(HerdTest, StepsAreCappedAndFormationChangesNeverTeleport) {
    MakeHerd(false);
    AddZombies(9);
    WakeAll();
    Frames(100);
    std::vector<engine::Vector3> before;
    for (int i = 0; i < herd->NodeCount(); ++i)
        before.push_back(herd->Node(i)->Zombie->transform()->position());
    // Changing the formation sets new offsets and targets but moves nobody: the positions must be
    // exactly equal until a frame runs.
    herd->ChangeFormation(FORMATION::SINGLE_FILE_MERGED);
    for (int i = 0; i < herd->NodeCount(); ++i)
        EXPECT_EQ(herd->Node(i)->Zombie->transform()->position(), before[static_cast<size_t>(i)]);
    for (int step = 0; step < 50; ++step) {
        Frames(1);
        for (int i = 0; i < herd->NodeCount(); ++i) {
            auto p = herd->Node(i)->Zombie->transform()->position();
            // Forward is towards negative x, so the lower bound on d.x is the forward cap and the
            // upper one the backward cap.
            auto d = p - before[static_cast<size_t>(i)];
            EXPECT_LE(d.x, 0.01f + 1e-5f) << "backward cap";
            EXPECT_GE(d.x, -0.025f - 1e-5f) << "forward cap";
            EXPECT_LE(std::fabs(d.y), 0.025f + 1e-5f) << "vertical cap";
            // Compare with the previous step, not with the start; otherwise the caps would be
            // tested against the sum of up to 50 steps.
            before[static_cast<size_t>(i)] = p;
        }
    }
    for (int i = 1; i < herd->NodeCount(); ++i)
        EXPECT_EQ(herd->Node(i)->Offset.y, 0.0f) << "merged into one file";
}

TEST_F(HerdTest, SingleFileFollowsTheFirstZombieToTheLeftAcrossRows) {
    MakeHerd(false);
    // With the lead this fills rows 1 to 3 exactly, six zombies in all.
    AddZombies(5);
    herd->ChangeFormation(FORMATION::SINGLE_FILE);
    auto rows = Rows();
    auto targetOf = [](HerdNode* n) { return n->Zombie->Instinct()->Target(); };
    EXPECT_EQ(targetOf(rows[2][0]), rows[1][1]->Zombie->transform()) << "row 3's first follows row 2's last";
    EXPECT_EQ(targetOf(rows[2][1]), rows[2][0]->Zombie->transform());
    EXPECT_EQ(targetOf(rows[1][0]), rows[0][0]->Zombie->transform());
    // A hole is skipped: with row 2's last place empty row 3's first follows row 2's first.
    Cell* gone = rows[1][1]->Zombie.Get();
    herd->DeleteCell(gone);
    engine::Destroy(gone->gameObject());
    Frames(1);  // nothing is active, so no hole is fixed
    // The same formation is set once more, and the targets read after it must pass over the
    // emptied place.
    herd->ChangeFormation(FORMATION::SINGLE_FILE);
    EXPECT_EQ(targetOf(rows[2][0]), rows[1][0]->Zombie->transform());

    // At a row's start a place goes on in the row of its own RightParent: row 2's last place has
    // none (it hangs only under the root's right), so with row 2's first place empty it follows
    // nobody, rather than the root through its neighbour's parent.
    AddZombies(1);  // back into row 2's last place
    // The refill must have landed in row 2's last place, or the checks below would run on a
    // different hole.
    ASSERT_NE(rows[1][1]->Zombie.Get(), nullptr);
    Cell* first = rows[1][0]->Zombie.Get();
    herd->DeleteCell(first);
    engine::Destroy(first->gameObject());
    Frames(1);
    herd->ChangeFormation(FORMATION::SINGLE_FILE);
    // Makes sure the frame before did not move another zombie into the hole; the targets below
    // only mean something while it is empty.
    ASSERT_EQ(rows[1][0]->Zombie.Get(), nullptr);
    EXPECT_EQ(targetOf(rows[1][1]), nullptr);
    EXPECT_EQ(targetOf(rows[2][0]), rows[1][1]->Zombie->transform()) << "row 3 still follows row 2's last";
}

TEST_F(HerdTest, HoleFixingMovesActiveZombiesUpPastSleepingOnes) {
    MakeHerd(false);
    AddZombies(5);
    // Hole fixing moves active zombies, so the herd has to be awake, unlike in the single file
    // test.
    WakeAll();
    // Rows returns places, not zombies. These pointers stay good while zombies move between
    // places, so the zombies are fetched separately before the hole is made.
    auto rows = Rows();
    Cell* row3first = rows[2][0]->Zombie.Get();
    Cell* gone = rows[1][0]->Zombie.Get();
    herd->DeleteCell(gone);
    engine::Destroy(gone->gameObject());
    Frames(1);
    EXPECT_EQ(rows[1][0]->Zombie.Get(), row3first) << "the first zombie below moves up";
    EXPECT_EQ(row3first->Instinct()->Target(), rows[0][0]->Zombie->transform()) << "re-targeted";
    EXPECT_EQ(rows[2][0]->Zombie.Get(), nullptr);

    Cell* sleeper = rows[1][1]->Zombie.Get();
    sleeper->Sleep();
    // Sleep needs frames to take effect. The state is asserted first, and one further frame then
    // gives the herd time to swap.
    Frames(2);
    ASSERT_FALSE(sleeper->IsActive());
    Frames(1);
    EXPECT_NE(rows[1][1]->Zombie.Get(), sleeper)
        << "an active zombie below swaps with the one that is not active";
    bool movedDown = false;
    // Being gone from row 2 is not enough, as the sleeper could have been dropped from the tree.
    // It must sit somewhere in row 3; which place it takes is left open.
    for (auto& row : Rows())
        for (HerdNode* n : row) movedDown = movedDown || (n->Zombie.Get() == sleeper && n->Depth() == 3);
    EXPECT_TRUE(movedDown);
}

TEST_F(HerdTest, DeeperHerdsMoveTheRootTargetForward) {
    MakeHerd(false);
    std::vector<int> depths;
    auto sub = herd->OnDepthChange.Attach([&](int d) { depths.push_back(d); });
    struct Case {
        int zombies, depth;
        float rootX;
    };
    // Each count just fills its last row. From row 3 on, every further row moves the target 0.7
    // forward: depth 3 gives -3 - 0.7 = -3.7, depth 5 gives -3 - 3 * 0.7 = -5.1.
    const Case cases[] = {{1, 1, -3}, {3, 2, -3}, {6, 3, -3.7f}, {10, 4, -4.4f}, {14, 5, -5.1f}};
    // The lead is already there, so the first case adds nobody.
    int have = 1;
    for (const auto& c : cases) {
        AddZombies(c.zombies - have);
        have = c.zombies;
        EXPECT_EQ(herd->Depth(), c.depth);
        EXPECT_NEAR(herd->RootTargetPos.x, c.rootX, 1e-5) << c.depth;
        EXPECT_NEAR(herd->Root()->Zombie->Instinct()->TargetOffset().x, c.rootX, 1e-5);
    }
    EXPECT_EQ(depths.back(), 5);

    // A front limit (the view's edge) holds the root target back, and re-targets the root at once.
    herd->SetRootFrontLimit(-4.3f);
    // -4.3 is less far forward than the -5.1 that depth 5 asks for, so the limit wins. With -6.0
    // below, the depth's own target holds again.
    EXPECT_NEAR(herd->RootTargetPos.x, -4.3f, 1e-5);
    EXPECT_NEAR(herd->Root()->Zombie->Instinct()->TargetOffset().x, -4.3f, 1e-5);
    herd->SetRootFrontLimit(-6.0f);
    EXPECT_NEAR(herd->RootTargetPos.x, -5.1f, 1e-5) << "a limit beyond the target changes nothing";
}

TEST_F(HerdTest, AHerdWhoseLeadCannotBeMadeSaysSoAndStaysEmpty) {
    // Built by hand because MakeHerd asserts that the herd becomes ready, which must not happen
    // here.
    auto* go = engine::GameObject::Create("Player");
    herd = go->AddComponent<Herd>();
    herd->ZombieTemplatePath = "Prefabs/Test/NoSuchZombie";
    player = go->AddComponent<Player>();
    Frames(5);
    EXPECT_FALSE(herd->IsReady());
    EXPECT_EQ(herd->Root(), nullptr);
    EXPECT_TRUE(Logged("the lead zombie could not be made"));
    EXPECT_EQ(player->State(), Player::STATE::INITIALIZING) << "the player waits for a herd";
    // With no root to act on, these calls must pass without a crash, and so must the frames after
    // them, in which a recorded request could still be carried out.
    player->Push(true);
    player->IncreaseHerd();
    player->DoubleRootSize();
    EXPECT_FALSE(player->BurnNext());
    Frames(2);
}

}  // namespace
