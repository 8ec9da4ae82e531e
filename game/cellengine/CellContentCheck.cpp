/*
 * Loads the shape and cell templates as prefabs and reads their components in place, without
 * making copies, adding a line of text for each mismatch. CheckCellTemplates runs the SHAPE values
 * through CheckShape, then five named cell prefabs through CheckCellTemplate. The helpers share
 * one problems vector and append to it, so a fault in one template does not stop the checks of the
 * next. A static object at the end of the anonymous namespace registers the same pass with the
 * engine's content check.
 */
#include "game/cellengine/CellContentCheck.h"

#include "engine/content/ContentCheck.h"
#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "game/animation/SpriteAnimator.h"
#include "game/cellengine/Cell.h"
#include "game/cellengine/CellAI.h"
#include "game/cellengine/CellCollider.h"
#include "game/cellengine/CellLayers.h"
#include "game/cellengine/CellShape.h"
#include "game/cellengine/CellShapeList.h"
#include "game/herd/HerdInstinct.h"
#include "game/level/hazards/Flammable.h"
#include "game/level/pirates/AttackDrive.h"
#include "game/level/pirates/AttackMode.h"

namespace Kestrum::CellEngine {

namespace {

using SHAPE = CellShapeList::SHAPE;

// Pirates sit in two runs of SHAPE: 22 to 27, which takes in PIRATE_4 (25), and the separately
// named 37 to 39. The range test depends on the enum's order, so a new value placed inside the
// first run would count as a pirate.
bool IsPirate(SHAPE s) {
    int v = static_cast<int>(s);
    return (v >= static_cast<int>(SHAPE::PIRATE_1_SWORD) && v <= static_cast<int>(SHAPE::PIRATE_6_GUN)) ||
           s == SHAPE::PIRATE_1 || s == SHAPE::PIRATE_2 || s == SHAPE::PIRATE_5;
}
// ZOMBIE_1 to ZOMBIE_4 (28 to 31) are left out, so they need neither an animator nor an
// AttackMode. The two ranges cover 32 to 36 and 40 to 42, because 37 to 39 between them are
// pirates. SKIN_CIRCLE is held to the same demands as a zombie.
bool IsAnimatedZombie(SHAPE s) {
    int v = static_cast<int>(s);
    return s == SHAPE::ZOMBIE_1_1 || s == SHAPE::SKIN_CIRCLE ||
           (v >= static_cast<int>(SHAPE::ZOMBIE_1_2) && v <= static_cast<int>(SHAPE::ZOMBIE_1_6)) ||
           (v >= static_cast<int>(SHAPE::ZOMBIE_1_7) && v <= static_cast<int>(SHAPE::ZOMBIE_1_9));
}
bool IsSword(SHAPE s) {
    return s == SHAPE::PIRATE_1_SWORD || s == SHAPE::PIRATE_2_SWORD || s == SHAPE::PIRATE_5_SWORD;
}

// A failed load is reported here and comes back as a null pointer, so callers just return on null
// and add no line of their own.
std::shared_ptr<engine::Prefab> Load(const std::string& path, std::vector<std::string>& problems) {
    auto prefab = engine::Resources::TryLoad<engine::Prefab>(path);
    if (!prefab) problems.push_back(path + ": cannot be loaded: " + prefab.error);
    return prefab.value;
}

// Apart from a failed load, findings do not end the check, so one run can list several faults of
// the same shape.
void CheckShape(SHAPE shape, std::vector<std::string>& problems) {
    const std::string path = CellShapeList::ShapeTemplate(shape);
    auto prefab = Load(path, problems);
    if (!prefab) return;
    engine::GameObject* root = prefab->root();
    auto problem = [&](const std::string& what) { problems.push_back(path + ": " + what); };
    auto* collider = root->GetComponentInChildren<CellCollider>(true);
    if (!collider)
        problem("no CellCollider: contacts would never reach the cell");
    else if (auto* box = collider->gameObject()->GetComponent<engine::BoxCollider>(); !box || !box->isTrigger)
        problem("the CellCollider has no trigger box beside it");
    if (!root->GetComponentInChildren<engine::SpriteRenderer>(true)) problem("no sprite renderer");

    const bool pirate = IsPirate(shape), zombie = IsAnimatedZombie(shape);
    const bool animal = shape == SHAPE::CHICKEN || shape == SHAPE::PIG;
    auto* animator = root->GetComponentInChildren<Kestrum::Animation::SpriteAnimator>(true);
    if (pirate || zombie || animal) {
        // A count, not an index: slot 5 needs six entries and slot 3 needs four. A pirate with 5
        // slots is reported, while a chicken with 4 passes.
        size_t need = pirate ? 6 : 4;  // 0 idle, 1 walk, 2 attack, 3 die (and 5 swim for pirates)
        if (!animator)
            problem("no sprite animator (slots 0 idle, 1 walk, 2 attack, 3 die)");
        else if (animator->Animations.size() < need)
            problem("the animator has " + std::to_string(animator->Animations.size()) + " slots, needs " +
                    std::to_string(need));
    }
    auto* mode = root->GetComponentInChildren<AttackMode>(true);
    if (pirate && !mode) problem("a pirate shape without an AttackMode");
    if (zombie && !mode) problem("a zombie shape without an AttackMode");
    // -1 means there is no weapon box to check. PIRATE_1_SWORD gives 13 and ZOMBIE_1_3 gives 21,
    // while PIRATE_1 and the gun pirates give -1 and skip the block below.
    int weaponLayer = IsSword(shape) ? CellLayers::SWORDS : zombie ? CellLayers::HERD_CLAWS : -1;
    if (weaponLayer >= 0) {
        // The weapon box is the first box under the animator (the AI and the attack drive look there).
        auto* weapon =
            animator ? animator->gameObject()->GetComponentInChildren<engine::BoxCollider>(true) : nullptr;
        // A missing animator also leaves weapon null, so such a shape gets two lines: one for the
        // animator above and one here.
        if (!weapon)
            problem("no weapon box under the animator");
        else {
            // Layer and enabled state are tested separately, so one box can produce both lines.
            if (weapon->gameObject()->layer != weaponLayer)
                problem("weapon box \"" + weapon->gameObject()->name + "\" is on layer " +
                        std::to_string(weapon->gameObject()->layer) + ", needs " +
                        std::to_string(weaponLayer));
            if (weapon->enabled())
                problem("weapon box \"" + weapon->gameObject()->name + "\" is live at start");
        }
    }
}

// The basic checks apply to every template passed in; `spawned` adds the CellAI demand and
// `zombie` adds the herd settings and parts.
void CheckCellTemplate(const std::string& path, bool zombie, bool spawned,
                       std::vector<std::string>& problems) {
    auto prefab = Load(path, problems);
    if (!prefab) return;
    engine::GameObject* root = prefab->root();
    auto problem = [&](const std::string& what) { problems.push_back(path + ": " + what); };
    auto* cell = root->GetComponent<Cell>();
    // The later checks read through cell, so a template without one has to stop here.
    if (!cell) {
        problem("no Cell on the root");
        return;
    }
    if (!cell->Body()) problem("the Cell has no _body");
    if (!root->GetComponent<CellShape>()) problem("no CellShape beside the Cell");
    if (!root->GetComponent<engine::Collider2D>())
        problem("no 2D collider of its own (areas would not reach it)");
    if (spawned && !root->GetComponent<CellAI>()) problem("spawned cells need a CellAI");
    if (!zombie) return;
    if (cell->Function() != CellShapeList::FUNCTION::HERD)
        problem("_function must be HERD (victims are converted by it)");
    if (cell->WakeOnStart) problem("WakeOnStart must be false (the herd wakes its zombies)");
    if (cell->GravityMode() != CellBase::GRAVITY_MODE::OFF) problem("_gravityMode must be OFF");
    if (!cell->Instinct()) problem("no _herdInstinct");
    if (!cell->Drive()) problem("no _attackDrive");
    if (!cell->Ignitable()) problem("no _ignitable (flame-on could not burn it)");
    if (!cell->TauntPart()) problem("no _taunt");
}

// The constructor runs during static initialization of g_registration, so no other code has to
// call it. The lambda appends to the list it is given and keeps the lines already there.
struct Registration {
    Registration() {
        engine::ContentCheck::AddValidator("cell templates", [](std::vector<std::string>& problems) {
            auto more = CheckCellTemplates();
            problems.insert(problems.end(), more.begin(), more.end());
        });
    }
} g_registration;

}  // namespace

std::vector<std::string> CheckCellTemplates() {
    std::vector<std::string> problems;
    // Relies on SHAPE running from 0 to 45 without gaps. SHAPE_COUNT must grow with the enum, or
    // the added shapes are not checked.
    for (int s = 0; s < CellShapeList::SHAPE_COUNT; ++s) CheckShape(static_cast<SHAPE>(s), problems);
    CheckCellTemplate("Prefabs/AICell", false, true, problems);
    CheckCellTemplate("Prefabs/Splitter", false, true, problems);
    CheckCellTemplate("Prefabs/MoneyBox", false, true, problems);
    CheckCellTemplate("Prefabs/PlayerCell", false, false, problems);
    // The one call with zombie set: it gets the herd checks, and with spawned false it may lack a
    // CellAI.
    CheckCellTemplate("Prefabs/Hollowtide/ZombieCell", true, false, problems);
    return problems;
}

}  // namespace Kestrum::CellEngine
