// The world fingerprint sees every state it promises to cover, down to one bit of a float.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/WorldHash.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

TEST(WorldHash, SeesNamesPlacesActivityAndComponents) {
    GameObject* a = GameObject::Create("A");
    GameObject::Create("B");
    // The baseline for the checks below. Each change is undone before the next one, so a differing
    // hash can be blamed on a single field.
    const auto start = WorldStateHash();
    EXPECT_EQ(WorldStateHash(), start) << "reading the world changes nothing";
    EXPECT_EQ(WorldStateHashText().size(), 16u);

    const Vector3 p = a->transform()->position();
    // nextafter gives the neighbouring float, the smallest change x can make.
    a->transform()->SetPosition({std::nextafter(p.x, 1.0f), p.y, p.z});
    const auto moved = WorldStateHash();
    EXPECT_NE(moved, start) << "one bit of x";
    // Restoring the value must restore the hash, so it depends on the present state and not on how
    // the world got there.
    a->transform()->SetPosition(p);
    EXPECT_EQ(WorldStateHash(), start) << "back where it was";

    a->name = "A2";
    EXPECT_NE(WorldStateHash(), start);
    a->name = "A";
    a->SetActive(false);
    EXPECT_NE(WorldStateHash(), start);
    a->SetActive(true);
    a->layer = 3;
    EXPECT_NE(WorldStateHash(), start);
    a->layer = 0;
    EXPECT_EQ(WorldStateHash(), start);

    auto* picture = a->AddComponent<SpriteRenderer>();
    // Adding the component already changes the hash, so its field is compared with this new
    // baseline.
    const auto withPicture = WorldStateHash();
    EXPECT_NE(withPicture, start);
    picture->sortingOrder += 1;
    EXPECT_NE(WorldStateHash(), withPicture) << "a component's field";
}
