#pragma once
// A herd (and optionally its player) on a small zombie template of the test's own: a cell with
// a herd instinct and nothing that jitters, so places and steps can be checked exactly.
#include "game/cellengine/CellFixture.h"
#include "game/herd/Herd.h"
#include "game/herd/HerdInstinct.h"
#include "game/herd/Player.h"

class HerdTest : public CellTest {
protected:
    engine::GameObject* herdObject = nullptr;
    Herd* herd = nullptr;
    Player* player = nullptr;

    void SetUp() override {
        CellTest::SetUp();
        Write("Prefabs/Test/Zombie.prefab.json", R"({"name": "Zombie", "components": [
            {"type": "Rigidbody2D", "gravityScale": 0, "freezeRotation": true},
            {"type": "CircleCollider2D", "isTrigger": true, "radius": 0.2},
            {"type": "Cell", "_body": "", "SetShapeOnWake": false, "WakeOnStart": false, "_gravityMode": "OFF",
             "_function": "HERD", "_herdInstinct": "", "_ignitable": ""},
            {"type": "CellShape"}, {"type": "HerdInstinct"}, {"type": "Flammable"}]})");
    }
    // The herd's object at the origin; with a player beside the herd when asked.
    void MakeHerd(bool withPlayer) {
        herdObject = engine::GameObject::Create("Player");
        herd = herdObject->AddComponent<Herd>();
        herd->ZombieTemplatePath = "Prefabs/Test/Zombie";
        if (withPlayer) player = herdObject->AddComponent<Player>();
        Frames(1);
        ASSERT_TRUE(herd->IsReady() || RunUntil([this] { return herd->IsReady(); }, 3));
    }
    void AddZombies(int count) {
        for (int i = 0; i < count; ++i) ASSERT_NE(herd->AddNode(), nullptr) << i;
    }
    void WakeAll() {
        herd->ResumeWalking();
        Frames(2);
    }
    // A place's height relative to the root, summed along the places it follows.
    static float RelativeY(const HerdNode* n) {
        float y = 0;
        while (n && (n->Pyramid.RightParent || n->Pyramid.LeftParent)) {
            y += n->Offset.y;
            n = n->Pyramid.RightParent ? n->Pyramid.RightParent : n->Pyramid.LeftParent;
        }
        return y;
    }
    // The places of each row, leftmost first.
    std::vector<std::vector<HerdNode*>> Rows() const {
        std::vector<std::vector<HerdNode*>> rows;
        for (HerdNode* r = herd->Root(); r; r = r->Pyramid.LeftChild) {
            rows.emplace_back();
            for (HerdNode* n = r; n; n = n->Pyramid.Right) rows.back().push_back(n);
        }
        return rows;
    }
};
