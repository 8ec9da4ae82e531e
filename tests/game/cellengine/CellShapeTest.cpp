// The shape catalogue, the real shape and cell templates, the shape holder that forwards the
// shape's contacts, and the mass tint and skins of a shape.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "game/cellengine/CellCollider.h"
#include "game/cellengine/CellColor.h"
#include "game/cellengine/CellContentCheck.h"
#include "game/cellengine/CellFixture.h"
#include "game/cellengine/CellShape.h"
#include "game/cellengine/CellShapeList.h"
#include "game/cellengine/CellSkin.h"

using namespace Kestrum::CellEngine;
using SHAPE = CellShapeList::SHAPE;
using SET = CellShapeList::SHAPE_SET;
using FN = CellShapeList::FUNCTION;

namespace {

class CellShapes : public CellTest {};

// Paths come from a lookup and not from the enumerator's spelling: PIRATE_3_GUN drops its weapon
// and becomes Pirate3, while VIRUS_1 gains a zero and becomes Virus01. A number without a template
// yields an empty path, so callers have to cope with that result.
TEST_F(CellShapes, TemplatePaths) {
    EXPECT_EQ(CellShapeList::ShapeTemplate(SHAPE::PIRATE_3_GUN), "Prefabs/BaseCells/Pirate3");
    EXPECT_EQ(CellShapeList::ShapeTemplate(SHAPE::PIRATE_6_GUN), "Prefabs/BaseCells/Pirate6");
    EXPECT_EQ(CellShapeList::ShapeTemplate(SHAPE::ZOMBIE_1_1), "Prefabs/BaseCells/Zombie1_1");
    EXPECT_EQ(CellShapeList::ShapeTemplate(SHAPE::VIRUS_1), "Prefabs/BaseCells/Virus01");
    EXPECT_EQ(CellShapeList::ShapeTemplate(SHAPE::FIRE), "Prefabs/BaseCells/Fire");
    EXPECT_EQ(CellShapeList::ShapeTemplate(static_cast<SHAPE>(46)), "");
}

TEST_F(CellShapes, RandomShapesComeFromTheRolesList) {
    struct Case {
        SET set;
        FN function;
        std::set<SHAPE> allowed;
    };
    // Several roles have exactly one shape, so those rows fix the answer whatever the random draw.
    // The larger rows check a real choice, and the pirate herd row allows five shapes with no
    // fourth pirate among them.
    const Case cases[] = {
        {SET::FISH, FN::SPLIT, {SHAPE::FISH_6}},
        {SET::VIRUS, FN::PAY, {SHAPE::MONEY}},
        {SET::GEO, FN::HIT, {SHAPE::SPLITTER}},
        {SET::PIRATE,
         FN::HERD,
         {SHAPE::PIRATE_1_SWORD, SHAPE::PIRATE_2_SWORD, SHAPE::PIRATE_3_GUN, SHAPE::PIRATE_5_SWORD,
          SHAPE::PIRATE_6_GUN}},
        {SET::VIRUS,
         FN::NONE,
         {SHAPE::VIRUS_1, SHAPE::VIRUS_2, SHAPE::VIRUS_3, SHAPE::VIRUS_4, SHAPE::VIRUS_5, SHAPE::VIRUS_6,
          SHAPE::VIRUS_7}},
    };
    for (const auto& c : cases) {
        std::set<SHAPE> seen;
        // The set of seen shapes must equal the allowed set, so a missing shape fails as surely as
        // a foreign one. If the seven virus shapes are drawn evenly, the chance that 400 draws
        // miss a given one is (6/7)^400, about 1e-27, so the test does not fail by bad luck.
        for (int i = 0; i < 400; ++i) seen.insert(CellShapeList::GetRandomShape(c.set, c.function));
        EXPECT_EQ(seen, c.allowed) << "every allowed shape turns up, nothing else";
    }
}

TEST_F(CellShapes, EveryTemplateCarriesWhatTheCodeReads) {
    auto problems = CheckCellTemplates();
    // Each problem becomes a failure of its own, so one run names every broken template instead of
    // stopping at the first.
    for (auto& p : problems) ADD_FAILURE() << p;
}

TEST_F(CellShapes, ContentCheckReportsABrokenShape) {
    // One template breaks several rules at once: its CellCollider has no box beside it, its
    // animator lists one animation, no AttackMode is present, and the sword's trigger is enabled
    // on layer 21. The check must go on after its first finding for all of them to be reported.
    Write("Prefabs/BaseCells/Pirate1Sword.prefab.json", R"({"name": "Pirate1Sword", "components": [
        {"type": "CellCollider"}],
        "children": [{"name": "Graphic", "components": [{"type": "SpriteRenderer"},
            {"type": "SpriteAnimator", "Animations": ["PIRATE_1_SWORD_IDLE"]}],
            "children": [{"name": "Sword", "layer": 21, "components": [{"type": "BoxCollider", "isTrigger": true}]}]}]})");
    auto problems = CheckCellTemplates();
    std::string all;
    // The messages are joined into one text so that the searches below do not depend on the order
    // in which the check reports them.
    for (auto& p : problems) all += p + "\n";
    EXPECT_NE(all.find("Pirate1Sword: the CellCollider has no trigger box"), std::string::npos) << all;
    EXPECT_NE(all.find("Pirate1Sword: the animator has 1 slots, needs 6"), std::string::npos) << all;
    EXPECT_NE(all.find("Pirate1Sword: a pirate shape without an AttackMode"), std::string::npos) << all;
    EXPECT_NE(all.find("is on layer 21, needs 13"), std::string::npos) << all;
    EXPECT_NE(all.find("is live at start"), std::string::npos) << all;
}

TEST_F(CellShapes, ReplacingTheShapeLeavesOneShapeAndCutsOldContacts) {
    Cell* cell = MakeCell("Cell", R"("_gravityMode": "OFF")");
    Frames(1);
    CellShape* holder = cell->Shape();
    ASSERT_NE(holder, nullptr);
    int contacts = 0;
    // The listener is attached to the holder before either shape is set. It is never attached
    // again, so the holder has to reconnect its own event to each new shape.
    auto sub = holder->CellEnter.Attach([&](engine::GameObject*) { ++contacts; });
    // A cell scale other than 1 is needed to tell the shape's local scale from its world scale in
    // the last checks.
    cell->transform()->SetLocalScale({2, 2, 2});
    holder->TemplateString = CellShapeList::ShapeTemplate(SHAPE::STAR);
    ASSERT_TRUE(holder->SetShape(false, 0));
    auto* first = holder->ShapeObject()->GetComponentInChildren<CellCollider>();
    engine::Ref<engine::GameObject> firstShape = holder->ShapeObject();
    holder->TemplateString = CellShapeList::ShapeTemplate(SHAPE::HEXAGON);
    ASSERT_TRUE(holder->SetShape(false, 0));
    // This must run before the next frame. The replaced shape is still there until then, so its
    // collider can still raise a contact, and the holder must already have let go of it.
    first->OnCellEnter.Invoke(cell->gameObject());  // the old shape, on its way out
    EXPECT_EQ(contacts, 0) << "contacts of the replaced shape no longer reach the cell";
    holder->ShapeObject()->GetComponentInChildren<CellCollider>()->OnCellEnter.Invoke(cell->gameObject());
    EXPECT_EQ(contacts, 1);
    Frames(1);
    // The reference turns false once its object is gone. It is read only after a frame has passed,
    // because the removal is not finished when SetShape returns.
    EXPECT_FALSE(firstShape);
    EXPECT_EQ(cell->transform()->childCount(), 1);
    EXPECT_EQ(holder->ShapeObject()->name, "Hexagon");
    // The shape keeps its template's scale (0.5) relative to the cell, so its world scale is twice that.
    EXPECT_FLOAT_EQ(holder->ShapeObject()->transform()->localScale().x, 0.5f);
    // The template's 0.5 times the cell's 2 gives 1.0. Had the shape kept its world scale on being
    // attached, the local value would have been 0.25 instead.
    EXPECT_FLOAT_EQ(holder->ShapeObject()->transform()->lossyScale().x, 1.0f);
    EXPECT_FLOAT_EQ(cell->transform()->localScale().x, 2.0f);
}

TEST_F(CellShapes, AShapeThatCannotLoadIsReported) {
    Cell* cell = MakeCell("Cell", R"("_gravityMode": "OFF")");
    Frames(1);
    cell->Shape()->TemplateString = "Prefabs/BaseCells/Nowhere";
    // A failed load gives false, leaves the holder without a shape object and logs the path, so a
    // caller must check the result before using ShapeObject.
    EXPECT_FALSE(cell->Shape()->SetShape(false, 0));
    EXPECT_EQ(cell->Shape()->ShapeObject(), nullptr);
    EXPECT_TRUE(Logged("cell shape \"Prefabs/BaseCells/Nowhere\" cannot be loaded"));
}

TEST_F(CellShapes, MassTint) {
    CellColor color;
    struct Case {
        float mass;
        engine::Color expected;
    };
    // Between neighbouring anchors a single colour channel moves: blue rises from 0 to 150, green
    // falls until 1400, red rises until 2650, and blue falls until 10000. Mass 75 is halfway
    // through the first stretch, so blue is 0.5 there.
    const Case cases[] = {{0, {0, 1, 0}},    {75, {0, 1, 0.5f}}, {150, {0, 1, 1}},
                          {1400, {0, 0, 1}}, {2650, {1, 0, 1}},  {10000, {1, 0, 0}}};
    for (const auto& c : cases) {
        engine::Color got = color.ColorFor(c.mass);
        EXPECT_NEAR(got.r, c.expected.r, 1e-5) << c.mass;
        EXPECT_NEAR(got.g, c.expected.g, 1e-5) << c.mass;
        EXPECT_NEAR(got.b, c.expected.b, 1e-5) << c.mass;
        EXPECT_EQ(got.a, 1.0f);
    }
}

TEST_F(CellShapes, CellTintsItsShapeByMassAndSkinsIgnoreBadIndices) {
    Cell* cell = MakeCell("Cell", R"("_gravityMode": "OFF", "SetShapeOnWake": true, "_shape": "CIRCLE")");
    // The cell sets its own shape on waking and needs some frames to become active, so the mass is
    // changed only after that.
    ASSERT_TRUE(RunUntil([cell] { return cell->IsActive(); }, 5));
    cell->SetMass(1400);
    // The tint is read after one more frame, which gives the cell the chance to carry the new mass
    // over to its renderer.
    Frames(1);
    auto* r = cell->gameObject()->GetComponentInChildren<engine::SpriteRenderer>();
    ASSERT_NE(r, nullptr);
    engine::Color tint = r->material()->color;
    EXPECT_NEAR(tint.b, 1.0f, 1e-5);
    EXPECT_NEAR(tint.g, 0.0f, 1e-5);

    auto* skinned = Spawn("Prefabs/BaseCells/SkinCircle");
    auto* skin = skinned->GetComponentInChildren<CellSkin>();
    auto* sr = skinned->GetComponentInChildren<engine::SpriteRenderer>();
    ASSERT_TRUE(skin && sr);
    skin->SetSkin(2);
    auto chosen = sr->sharedMaterial;
    ASSERT_NE(chosen, nullptr);
    // The three indices lie just below the range, on the first place past its end, and far beyond
    // it. Each must leave the material chosen by index 2 in place, neither clearing it nor falling
    // back to the first skin.
    for (int bad : {-1, skin->SkinCount(), 99}) {
        skin->SetSkin(bad);
        EXPECT_EQ(sr->sharedMaterial, chosen) << bad;
    }
}

}  // namespace
