/*
 * Checks two counters that spell an integer in child slots, one with sprites and one with meshes,
 * by reading what the slots show and where they sit. A display is configured on an inactive
 * object, activating it creates the slots, and a frame is run between SetNumber and reading the
 * result. The two differ on a repeated value: the sprite display leaves its slots alone, while the
 * mesh display lays them out again. Expected positions are worked out from the widths of the test
 * digits, so changing those sizes means changing the numbers in the assertions too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/ui/MeshNumber.h"
#include "game/ui/SpriteNumber.h"

using engine::Engine;
using engine::Vector3;
using Kestrum::UI::MeshNumber;
using Kestrum::UI::SpriteNumber;

namespace {

// Digit sprites 0.4 units wide, except "1" which is 0.2; the prefix is 0.3.
struct Digits {
    std::array<std::shared_ptr<engine::Sprite>, 10> numbers;
    std::shared_ptr<engine::Sprite> prefix;
    Digits() {
        for (int i = 0; i < 10; ++i) {
            // A rect 40 pixels wide gives a sprite of 0.4 units, so 100 pixels make one unit. The
            // narrower 1 lets a layout with unequal widths be checked.
            numbers[static_cast<size_t>(i)] =
                engine::Sprite::Create(nullptr, {0, 0, i == 1 ? 20.0f : 40.0f, 50});
            // Shown reports sprites by name, so each digit is named after its own figure.
            numbers[static_cast<size_t>(i)]->name = std::to_string(i);
        }
        prefix = engine::Sprite::Create(nullptr, {0, 0, 30, 50});
        prefix->name = "coin";
    }
};

// The display is built inactive so its settings are in place before its slots are made.
SpriteNumber* MakeSpriteNumber(const Digits& d, int maxDigits, SpriteNumber::ALIGNMENT alignment,
                               float spacing = 0.0f, bool prefix = false) {
    auto* go = engine::GameObject::Create("Counter");
    go->SetActive(false);
    auto* n = go->AddComponent<SpriteNumber>();
    n->Numbers = d.numbers;
    n->MaxDigits = maxDigits;
    n->Spacing = spacing;
    n->SetAlignment(alignment);
    // Without a prefix the member is left alone and the first digit goes into slot 0.
    if (prefix) n->Prefix = d.prefix;
    go->SetActive(true);
    return n;
}

// Lists the slots in order, with the sprite's name for a filled slot and "-" for one without a
// sprite, so 42 in four slots reads 4, 2, -, -. Blank slots stay in the list, which keeps its
// length equal to the slot count.
std::vector<std::string> Shown(const SpriteNumber* n) {
    std::vector<std::string> out;
    for (int i = 0; i < n->SlotCount(); ++i) {
        auto* r = n->SlotRenderer(i);
        out.push_back(r->sprite ? r->sprite->name : "-");
    }
    return out;
}

// Local x, measured from the display itself, so the result does not depend on where the display
// stands.
float X(const SpriteNumber* n, int slot) {
    return n->Slot(slot)->transform()->localPosition().x;
}

constexpr auto LEFT = SpriteNumber::ALIGNMENT::LEFT;
constexpr auto CENTER = SpriteNumber::ALIGNMENT::CENTER;

}  // namespace

TEST(SpriteNumber, BuildsOneSlotPerDigitAtCreation) {
    Digits d;
    auto* go = engine::GameObject::Create("Counter");
    go->layer = 5;
    go->SetActive(false);
    go->transform()->SetPosition({1, 2, 0});
    // The parent is scaled by 2, yet the slots must end at a world scale of 0.5, which takes a
    // local scale of 0.25.
    go->transform()->SetLocalScale({2, 2, 2});
    auto* n = go->AddComponent<SpriteNumber>();
    n->MaxDigits = 4;
    n->Scale = {0.5f, 0.5f, 1};
    n->SetOrderInLayer(3);
    // No frame is run after this: the slots and the READY state must be there as soon as
    // activation returns.
    go->SetActive(true);
    ASSERT_EQ(n->SlotCount(), 4);
    EXPECT_EQ(n->State(), SpriteNumber::STATE::READY);
    for (int i = 0; i < 4; ++i) {
        auto* slot = n->Slot(i);
        EXPECT_EQ(slot->name, std::to_string(i));
        EXPECT_EQ(slot->layer, 5);
        EXPECT_EQ(slot->transform()->parent(), go->transform());
        EXPECT_EQ(slot->transform()->position(), (Vector3{1, 2, 0}));
        EXPECT_EQ(slot->transform()->lossyScale(), (Vector3{0.5f, 0.5f, 1})) << "world scale is Scale";
        EXPECT_EQ(n->SlotRenderer(i)->sortingOrder, 3);
    }
}

// A value is written from its highest digit and cut where the slots end, so 12345 in three slots
// gives 1, 2, 3 and loses the low digits. A prefix takes one of those slots: 905 in three becomes
// coin, 9, 0. Zero still shows one digit, and -42 shows 4, 2 without a sign.
TEST(SpriteNumber, DigitsPrefixAndTruncation) {
    struct Case {
        int maxDigits;
        bool prefix;
        int value;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {3, false, 12345, {"1", "2", "3"}},    {5, false, 0, {"0", "-", "-", "-", "-"}},
        {4, true, 7, {"coin", "7", "-", "-"}}, {3, true, 905, {"coin", "9", "0"}},
        {4, false, -42, {"4", "2", "-", "-"}},
    };
    Digits d;
    for (const auto& c : cases) {
        // Has to come before the display is made, so that each case builds its display in a
        // freshly reset engine.
        Engine::Reset();
        auto* n = MakeSpriteNumber(d, c.maxDigits, LEFT, 0.0f, c.prefix);
        n->SetNumber(c.value);
        Engine::Frame(0.01);
        EXPECT_EQ(Shown(n), c.shown) << c.value;
    }
}

TEST(SpriteNumber, LayoutLeftAndCentered) {
    Digits d;
    // "12": widths 0.2 and 0.4 with 0.1 spacing: the centres are (0.2 + 0.4) / 2 + 0.1 apart.
    auto* left = MakeSpriteNumber(d, 3, LEFT, 0.1f);
    // Slot 0 sits on the origin and slot 1 stands 0.1 + 0.1 + 0.2 = 0.4 to its right: half the 1,
    // the spacing, half the 2.
    left->SetNumber(12);
    auto* center = MakeSpriteNumber(d, 3, CENTER, 0.1f);
    // Centring moves the row by -0.1 and keeps the step of 0.4. With unequal widths the slot
    // positions are not mirrored around the origin, which is why -0.1 pairs with 0.3.
    center->SetNumber(12);
    Engine::Frame(0.01);
    EXPECT_NEAR(X(left, 0), 0.0f, 1e-5f);
    EXPECT_NEAR(X(left, 1), 0.4f, 1e-5f);
    EXPECT_NEAR(X(center, 0), -0.1f, 1e-5f);
    EXPECT_NEAR(X(center, 1), 0.3f, 1e-5f);
    // Equal widths put the middle between the first and last shown digit on the origin.
    center->SetNumber(888);
    Engine::Frame(0.01);
    // Three digits of 0.4 with 0.1 between them stand 0.5 apart, so the slots lie near -0.5, 0 and
    // 0.5.
    EXPECT_NEAR(X(center, 0) + X(center, 2), 0.0f, 1e-5f);
    EXPECT_NEAR(X(center, 1), 0.0f, 1e-5f);
}

TEST(SpriteNumber, AFollowingDisplayStaysRightAfterTheLastShownDigit) {
    Digits d;
    // "5" then "/14": however many digits the first shows, no gap opens before the second.
    auto* value = MakeSpriteNumber(d, 4, LEFT, 0.0f, true);
    auto* total = MakeSpriteNumber(d, 4, LEFT, 0.0f, true);
    total->transform()->SetPosition({3, 0, 0});
    // The follower was placed at x = 3, well beyond the last digit of the other display, so a gap
    // of zero can only come from FollowAfter moving it.
    total->FollowAfter(value);
    total->SetNumber(14);
    // World distance from the right edge of the last shown sprite to the left edge of the
    // follower's prefix. Slots without a sprite are skipped so that a blank one cannot count as
    // the edge, and -1e9 merely starts the maximum below any edge met here.
    auto gap = [&] {
        float edge = -1e9f;
        for (int i = 0; i < value->SlotCount(); ++i)
            if (value->SlotRenderer(i)->sprite)
                edge = std::max(edge, value->SlotRenderer(i)->bounds().max().x);
        return total->SlotRenderer(0)->bounds().min().x - edge;
    };
    // With the prefix, 123 fills all four slots; the 7 after it checks that the follower also
    // comes back when slots go blank.
    for (int shown : {5, 123, 7}) {
        value->SetNumber(shown);
        // Two frames allow the follower to move one step later than the display it follows.
        Engine::RunFrames(2, 0.01);
        EXPECT_NEAR(gap(), 0.0f, 1e-4f) << shown;
    }
}

// Spacing is not set here, so the step is the digit width alone: 0.4 times the scale of 2 gives
// 0.8 in world units. An unscaled step of 0.4 would make the doubled digits overlap.
TEST(SpriteNumber, ScaleWidensTheSpacing) {
    Digits d;
    auto* go = engine::GameObject::Create("Counter");
    go->SetActive(false);
    auto* n = go->AddComponent<SpriteNumber>();
    n->Numbers = d.numbers;
    n->MaxDigits = 2;
    n->Scale = {2, 2, 1};
    n->SetAlignment(LEFT);
    go->SetActive(true);
    n->SetNumber(88);
    Engine::Frame(0.01);
    EXPECT_NEAR(n->Slot(1)->transform()->position().x, 0.8f, 1e-5f);
}

// Going from three digits to one must clear the sprites left in slots 1 and 2. Centring has to
// count the one digit shown and not the three slots, or the 5 would stay left of the origin.
TEST(SpriteNumber, ShrinkingBlanksSlotsAndRecentres) {
    Digits d;
    auto* n = MakeSpriteNumber(d, 3, CENTER);
    n->SetNumber(100);
    Engine::Frame(0.01);
    n->SetNumber(5);
    Engine::Frame(0.01);
    EXPECT_EQ(Shown(n), (std::vector<std::string>{"5", "-", "-"}));
    EXPECT_NEAR(X(n, 0), 0.0f, 1e-5f);
}

TEST(SpriteNumber, SameValueRedoesNothing) {
    Digits d;
    auto* n = MakeSpriteNumber(d, 3, LEFT);
    n->SetNumber(42);
    Engine::Frame(0.01);
    n->Slot(1)->transform()->SetLocalPosition({5, 5, 5});  // a layout would put it back
    // The slot keeps (5, 5, 5) because an unchanged value starts no layout. Code that moves a slot
    // by hand cannot count on a repeated SetNumber to restore it.
    n->SetNumber(42);
    Engine::Frame(0.01);
    EXPECT_EQ(n->Slot(1)->transform()->localPosition(), (Vector3{5, 5, 5}));
}

TEST(SpriteNumber, ColourRefreshAndLayoutShareASteps) {
    Digits d;
    auto* n = MakeSpriteNumber(d, 2, LEFT);
    Engine::Frame(0.01);
    const engine::Color grey{0.5f, 0.5f, 0.5f, 1};
    // Assigning Colour only stores the value; the slots turn grey after UpdateColour and a frame.
    n->Colour = grey;
    EXPECT_EQ(n->SlotRenderer(0)->color, engine::Color::white()) << "nothing before UpdateColour";
    n->UpdateColour();
    Engine::Frame(0.01);
    EXPECT_EQ(n->SlotRenderer(0)->color, grey);
    EXPECT_EQ(n->SlotRenderer(1)->color, grey);
    // A layout pending in the same step applies the colour itself; the refresh waits a step.
    const engine::Color red = engine::Color::red();
    n->Colour = red;
    n->UpdateColour();
    n->SetNumber(9);
    // Painted after both calls: had either of them coloured the slot at once, the black would
    // remain. Red therefore shows that the colour is written during the step.
    n->SlotRenderer(0)->color = engine::Color::black();
    Engine::Frame(0.01);
    EXPECT_EQ(n->SlotRenderer(0)->color, red);
}

// A digit without an image still takes its place, so the last 4 of 434 stays in slot 2 and does
// not move up.
TEST(SpriteNumber, EmptyDigitImageLeavesTheSlotBlank) {
    Digits d;
    d.numbers[3] = nullptr;
    auto* n = MakeSpriteNumber(d, 3, LEFT);
    n->SetNumber(434);
    Engine::Frame(0.01);
    EXPECT_EQ(Shown(n), (std::vector<std::string>{"4", "-", "4"}));
}

// ---- MeshNumber ------------------------------------------------------------------------------

namespace {

// A w by h rectangle with one corner on the origin, made of two triangles that share a diagonal.
// The bounds are computed last because they are derived from the vertices.
std::shared_ptr<engine::Mesh> Quad(float w, float h) {
    auto m = std::make_shared<engine::Mesh>();
    m->vertices = {{0, 0, 0}, {w, 0, 0}, {w, h, 0}, {0, h, 0}};
    m->triangles = {0, 1, 2, 0, 2, 3};
    m->RecalculateBounds();
    return m;
}

struct MeshDigits {
    std::array<std::shared_ptr<engine::Mesh>, 10> numbers;
    MeshDigits() {
        // The meshes have equal sizes but are separate objects, which lets the tests tell digits
        // apart by pointer.
        for (auto& n : numbers) n = Quad(0.4f, 0.6f);
    }
};

MeshNumber* MakeMeshNumber(const MeshDigits& d, MeshNumber::ALIGNMENT alignment, MeshNumber::AXIS axis,
                           bool reverse, int maxDigits = 3) {
    auto* go = engine::GameObject::Create("MeshCounter");
    go->SetActive(false);
    auto* n = go->AddComponent<MeshNumber>();
    n->Numbers = d.numbers;
    // The spacing is not set in this helper, so the expected positions rest on the 0.1 that the
    // display brings itself.
    n->MaxDigits = maxDigits;
    n->ReverseDirection = reverse;
    n->SetAlignment(alignment);
    n->SetTranslationAxis(axis);
    go->SetActive(true);
    return n;
}

}  // namespace

// LEFT puts the first slot half a step before the origin, at -0.25, and the second 0.5 further on
// at 0.25, or at -0.75 when reversed. CENTER uses the places -0.5 and 0 for two digits, and
// reversing swaps which slot gets which.
TEST(MeshNumber, LayoutAlongEachAxisAndDirection) {
    // Width 0.4 plus spacing 0.1: a = 0.5 per digit.
    struct Case {
        MeshNumber::ALIGNMENT alignment;
        MeshNumber::AXIS axis;
        bool reverse;
        float first, second;
    };
    const Case cases[] = {
        {MeshNumber::ALIGNMENT::LEFT, MeshNumber::AXIS::X, false, -0.25f, 0.25f},
        {MeshNumber::ALIGNMENT::LEFT, MeshNumber::AXIS::X, true, -0.25f, -0.75f},
        {MeshNumber::ALIGNMENT::CENTER, MeshNumber::AXIS::X, false, -0.5f, 0.0f},
        {MeshNumber::ALIGNMENT::CENTER, MeshNumber::AXIS::X, true, 0.0f, -0.5f},
    };
    MeshDigits d;
    for (const auto& c : cases) {
        Engine::Reset();
        auto* n = MakeMeshNumber(d, c.alignment, c.axis, c.reverse, 2);
        n->SetNumber(77);
        Engine::Frame(0.01);
        EXPECT_NEAR(n->Slot(0)->transform()->localPosition().x, c.first, 1e-5f)
            << int(c.alignment) << c.reverse;
        EXPECT_NEAR(n->Slot(1)->transform()->localPosition().x, c.second, 1e-5f)
            << int(c.alignment) << c.reverse;
    }
    // Along y the digit height counts: 0.6 + 0.1.
    auto* y = MakeMeshNumber(d, MeshNumber::ALIGNMENT::LEFT, MeshNumber::AXIS::Y, false, 2);
    y->SetNumber(77);
    Engine::Frame(0.01);
    // One step is 0.7 here, and half of it puts the second slot at 0.35, just as 0.25 is half of
    // 0.5 along x. The other axis must stay at 0.
    EXPECT_NEAR(y->Slot(1)->transform()->localPosition().y, 0.35f, 1e-5f);
    EXPECT_NEAR(y->Slot(1)->transform()->localPosition().x, 0.0f, 1e-5f);
}

TEST(MeshNumber, AbsoluteValueTruncationAndBlankSlots) {
    MeshDigits d;
    d.numbers[4] = Quad(0.2f, 0.6f);
    auto* n = MakeMeshNumber(d, MeshNumber::ALIGNMENT::LEFT, MeshNumber::AXIS::X, false, 3);
    n->SetNumber(-42);
    Engine::Frame(0.01);
    EXPECT_EQ(n->SlotMesh(0)->mesh, d.numbers[4]);
    EXPECT_EQ(n->SlotMesh(1)->mesh, d.numbers[2]);
    EXPECT_EQ(n->SlotMesh(2)->mesh, nullptr);
    n->SetNumber(12345);
    Engine::Frame(0.01);
    // Only 1, 2 and 3 fit. Slot 2 was blank for -42, so this also checks that a cleared slot is
    // filled again.
    EXPECT_EQ(n->SlotMesh(2)->mesh, d.numbers[3]);
    // The prefix takes slot 0 without using a digit: 0.3 + 0.1 wide, so the 7 sits at 0.4 - 0.25.
    n->Prefix = Quad(0.3f, 0.6f);
    // The prefix was assigned after the slots were made; it shows up once a number is set and a
    // frame has run.
    n->SetNumber(7);
    Engine::Frame(0.01);
    EXPECT_EQ(n->SlotMesh(0)->mesh, n->Prefix);
    EXPECT_EQ(n->SlotMesh(1)->mesh, d.numbers[7]);
    EXPECT_EQ(n->SlotMesh(2)->mesh, nullptr);
    EXPECT_NEAR(n->Slot(1)->transform()->localPosition().x, 0.15f, 1e-5f);
}

TEST(MeshNumber, SameValueIsLaidOutAgainAndSlotsShareTheMaterial) {
    MeshDigits d;
    auto material = std::make_shared<engine::Material>();
    auto* go = engine::GameObject::Create("MeshCounter");
    go->SetActive(false);
    auto* n = go->AddComponent<MeshNumber>();
    n->Numbers = d.numbers;
    n->Material = material;
    n->MaxDigits = 2;
    n->MeshRotation = {0, 0, 90};
    go->SetActive(true);
    // Compares pointers: the slot must hold the given material itself and not a copy of it.
    EXPECT_EQ(n->Slot(1)->GetComponent<engine::MeshRenderer>()->sharedMaterial, material);
    EXPECT_NEAR(n->Slot(0)->transform()->eulerAngles().z, 90.0f, 1e-3f);
    n->SetNumber(5);
    Engine::Frame(0.01);
    const Vector3 placed = n->Slot(0)->transform()->localPosition();
    // A place no layout would choose. Setting the same 5 must bring back the position read above,
    // so a slot moved by hand does not survive SetNumber here.
    n->Slot(0)->transform()->SetLocalPosition({9, 9, 9});
    n->SetNumber(5);
    Engine::Frame(0.01);
    EXPECT_EQ(n->Slot(0)->transform()->localPosition(), placed);
}
