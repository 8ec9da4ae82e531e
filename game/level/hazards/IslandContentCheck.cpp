/*
 * Gathers faults in the island's content as lines of text and carries on after each one, so a
 * single run lists them all. A static object hands two entry points to ContentCheck: Run, for the
 * whole content, and CheckEvents, for one component at a time. Run goes from the shared templates
 * to the kind table, then to the hazards' spawn points and the level scenes. The order matters in
 * one place: the set of kinds read from the table is what the spawn points are checked against.
 */
#include "game/level/hazards/IslandContentCheck.h"

#include <memory>
#include <set>

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/content/ContentCheck.h"
#include "engine/content/ProjectSettings.h"
#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Registry.h"
#include "engine/physics2d/Collider2D.h"
#include "game/animation/SpriteAnimator.h"
#include "game/cellengine/Cell.h"
#include "game/cellengine/CellAI.h"
#include "game/level/animals/AnimalAI.h"
#include "game/level/files/Hazards.h"
#include "game/level/hazards/Bomb.h"
#include "game/level/hazards/Bullet.h"
#include "game/level/hazards/DestructableObject.h"
#include "game/level/pirates/PirateList.h"
#include "game/level/pirates/PirateSpawnPoint.h"
#include "game/level/progress/Difficulty.h"

using namespace engine;
using Kestrum::Animation::ANIMATION_ID;
using Kestrum::Animation::SpriteAnimator;
using Kestrum::CellEngine::Cell;
using Kestrum::CellEngine::CellAI;
using SHAPE = Kestrum::CellEngine::CellShapeList::SHAPE;

namespace {

// The constructor of the one global instance does the registering during static initialisation, so
// no other code has to call it. The lambda appends Run's list to the shared one, leaving entries
// from other validators in place.
struct Registration {
    Registration() {
        ContentCheck::AddValidator("island content", [](std::vector<std::string>& problems) {
            auto found = IslandContentCheck::Run();
            problems.insert(problems.end(), found.begin(), found.end());
        });
        ContentCheck::AddComponentCheck(&IslandContentCheck::CheckEvents);
    }
} g_registration;

// Reports a failed load here and returns the pointer anyway; callers must expect null and skip
// their own checks, so that one missing file gives one line.
std::shared_ptr<Prefab> Load(const std::string& path, std::vector<std::string>& problems) {
    auto prefab = Resources::TryLoad<Prefab>(path);
    if (!prefab) problems.push_back(prefab.error);
    return prefab.value;
}

// A null prefab passes, since Load has already reported it. The part must sit on the root itself;
// one on a child does not count.
template <class T>
void Require(const std::shared_ptr<Prefab>& prefab, const std::string& path, const char* what,
             std::vector<std::string>& problems) {
    if (prefab && !prefab->root()->GetComponent<T>())
        problems.push_back(path + ".prefab.json: the root has no " + what + ", which the game reads from it");
}

// Starts at each component's runtime type and climbs its registered bases, so a method registered
// on a base class counts for the derived one. A type missing from the registry receives nothing.
// Parents and children of the object are not searched.
bool ReceivesEvent(const GameObject& go, const std::string& method) {
    for (const auto& c : go.components()) {
        const TypeInfo* t = Registry::FindComponent(std::type_index(typeid(*c)));
        for (; t; t = Registry::Base(*t))
            if (t->methods.count(method)) return true;
    }
    return false;
}

// An empty clip slot is no problem. Otherwise each event without a receiver gets its own line,
// even when two events call the same method.
void CheckClip(const std::shared_ptr<AnimationClip>& clip, const GameObject& go, const std::string& where,
               std::vector<std::string>& problems) {
    if (!clip) return;
    for (const AnimationEvent& e : clip->events)
        if (!ReceivesEvent(go, e.functionName))
            problems.push_back(where + ": clip " + clip->path + " calls \"" + e.functionName +
                               "\", but no component of this object receives it");
}

}  // namespace

void IslandContentCheck::CheckEvents(const Component& component, const std::string& where,
                                     std::vector<std::string>& problems) {
    // Events are looked up on the object that carries the animator or animation, so the component
    // has to be attached to one.
    const GameObject* go = component.gameObject();
    if (!go) return;
    // For an Animator the clips come from the controller's states; without a controller there is
    // nothing to check.
    if (auto* animator = dynamic_cast<const Animator*>(&component)) {
        if (animator->controller)
            for (const AnimatorState& state : animator->controller->states)
                CheckClip(state.clip, *go, where, problems);
    } else if (auto* animation = dynamic_cast<const Animation*>(&component)) {
        CheckClip(animation->clip, *go, where, problems);
        for (const auto& clip : animation->clips) CheckClip(clip, *go, where, problems);
    }
}

std::vector<std::string> IslandContentCheck::Run() {
    std::vector<std::string> problems;

    // The six shared templates and the parts the game reads from them.
    auto pirate = Load(PirateList::PIRATE_PATH, problems);
    Require<Cell>(pirate, PirateList::PIRATE_PATH, "Cell", problems);
    Require<CellAI>(pirate, PirateList::PIRATE_PATH, "CellAI", problems);
    auto animal = Load(PirateList::ANIMAL_PATH, problems);
    Require<Cell>(animal, PirateList::ANIMAL_PATH, "Cell", problems);
    Require<AnimalAI>(animal, PirateList::ANIMAL_PATH, "AnimalAI", problems);
    // Compared only when both the template and its cell exist; a missing one was reported just
    // above.
    if (animal)
        if (auto* cell = animal->root()->GetComponent<Cell>(); cell && cell->Group != ANIMAL_GROUP)
            problems.push_back(std::string(PirateList::ANIMAL_PATH) +
                               ".prefab.json: the animal's cell is in group " + std::to_string(cell->Group) +
                               "; it must be " + std::to_string(ANIMAL_GROUP) +
                               " (a card carrier), since no zombie shape is made from an animal");
    // The animal plays its death in slot 2 and waits for it to finish; the cell waits for slot 3.
    for (SHAPE shape : {SHAPE::CHICKEN, SHAPE::PIG}) {
        const std::string path = Kestrum::CellEngine::CellShapeList::ShapeTemplate(shape);
        auto prefab = Load(path, problems);
        // A template that loads but has no sprite animator is not skipped: the null pointer makes
        // both slots below fail and be reported.
        auto* animator = prefab ? prefab->root()->GetComponentInChildren<SpriteAnimator>(true) : nullptr;
        if (!prefab) continue;
        const ANIMATION_ID death =
            shape == SHAPE::CHICKEN ? ANIMATION_ID::CHICKEN_DIE : ANIMATION_ID::PIG_DIE;
        // The size is tested before the slot is read, so a short list is reported and not read
        // past its end. With three animations, slot 2 is compared and slot 3 is reported as wrong.
        for (size_t slot : {size_t{2}, size_t{3}})
            if (!animator || animator->Animations.size() <= slot || animator->Animations[slot] != death)
                problems.push_back(path + ".prefab.json: slot " + std::to_string(slot) +
                                   " of the sprite animator must be " +
                                   Kestrum::Animation::AnimationIdName(death) +
                                   " (the animal and its cell both wait for the death animation there)");
    }
    // Fire only has to load; no part is required on its root.
    Load(PirateList::FIRE_PATH, problems);
    Require<Cell>(Load(PirateList::ZOMBIE_PATH, problems), PirateList::ZOMBIE_PATH, "Cell", problems);
    Require<Bullet>(Load(PirateList::BULLET_PATH, problems), PirateList::BULLET_PATH, "Bullet", problems);
    Require<Bomb>(Load(PirateList::BOMB_PATH, problems), PirateList::BOMB_PATH, "Bomb", problems);

    // The kind table.
    const std::string table = std::string(KIND_TABLE_PATH) + ".prefab.json";
    auto listPrefab = Load(KIND_TABLE_PATH, problems);
    // Points into the loaded prefab, so listPrefab must stay alive as long as the list is used. It
    // is null when the file or the component is missing, and the later checks test for that.
    const PirateList* list = listPrefab ? listPrefab->root()->GetComponent<PirateList>() : nullptr;
    if (listPrefab && !list) problems.push_back(table + ": the root has no PirateList");
    std::set<PirateProperties::NAME> kinds;
    bool shielded = false;
    if (list) {
        for (const PirateProperties& kind : list->Kinds()) {
            const std::string who = table + ": kind " + PirateProperties::Name(kind.PirateName);
            // The insert fails for a kind already in the set, which is how a repeat is noticed.
            // The set also serves the spawn point check further down.
            if (!kinds.insert(kind.PirateName).second)
                problems.push_back(who + " is listed twice; only the first counts");
            shielded = shielded || kind.Shield;
            for (SHAPE s : kind.Pirates)
                if (Kestrum::CellEngine::CellShapeList::TemplateName(s).empty())
                    problems.push_back(who + ": shape " + std::to_string(static_cast<int>(s)) +
                                       " has no template");
            // Chicken, pig and fire are special, every other shape is plain. A kind of chicken and
            // pig passes, a chicken beside a pirate shape is reported, and an empty list sets
            // neither flag.
            bool special = false, plain = false;
            for (SHAPE s : kind.Pirates)
                (s == SHAPE::CHICKEN || s == SHAPE::PIG || s == SHAPE::FIRE ? special : plain) = true;
            if (special && plain) problems.push_back(who + " mixes pirates with animals or fire");
        }
    }
    // The shield may sit anywhere below the pirate's root, and is demanded only if at least one
    // kind in the table uses it.
    if (pirate && shielded && !pirate->root()->GetComponentInChildren<DestructableObject>(true))
        problems.push_back(
            std::string(PirateList::PIRATE_PATH) +
            ".prefab.json: shielded kinds exist, but the pirate has no DestructableObject shield");

    // Every spawn point of every hazard template covers every difficulty and names known kinds.
    Difficulty::Load();
    // Read after the load above, so that the count compared with the spawn settings is the one
    // from the difficulty file.
    const int difficulties = Difficulty::DifficultyLevels;
    for (int h = 0; h < Hazards::TemplateCount; ++h) {
        const std::string path(Hazards::TemplatePath(static_cast<Hazards::HAZARD>(h)));
        auto prefab = Resources::TryLoad<Prefab>(path);
        if (!prefab) continue;  // the level check reports missing templates
        const std::string file = path + ".prefab.json";
        for (PirateSpawnPoint* point :
             prefab.value->root()->GetComponentsInChildren<PirateSpawnPoint>(true)) {
            const std::string who = file + ": spawn point " + point->gameObject()->name;
            // Too few settings is a problem, extra ones are not: with five difficulties, four
            // entries are reported and six pass. The loop below still checks the extra entries.
            if (static_cast<int>(point->SpawnSettings.size()) < difficulties)
                problems.push_back(who + " has settings for " + std::to_string(point->SpawnSettings.size()) +
                                   " difficulties, the difficulty file has " + std::to_string(difficulties));
            for (size_t d = 0; d < point->SpawnSettings.size(); ++d) {
                const auto& s = point->SpawnSettings[d];
                // Counted from 1 in the message, so index 0 reads as difficulty 1.
                const std::string at = who + ", difficulty " + std::to_string(d + 1);
                // Weights and kinds are parallel lists, so their lengths must agree.
                if (s.ChanceForPirateType.size() != s.Pirate.size())
                    problems.push_back(at + ": " + std::to_string(s.ChanceForPirateType.size()) +
                                       " weights for " + std::to_string(s.Pirate.size()) + " kinds");
                // Names are checked only when the table was read; otherwise every kind would look
                // unknown and bury the one real problem.
                for (PirateProperties::NAME name : s.Pirate)
                    if (list && !kinds.count(name))
                        problems.push_back(at + ": kind " + PirateProperties::Name(name) + " is not in " +
                                           table);
            }
        }
    }
    // A level scene (one with a pirate list) needs the scene-wide areas: without a release area no
    // pirate ever attacks, and without removal areas what the island carries past the herd stays.
    for (const std::string& name : ProjectSettings::Scenes()) {
        auto scene = Resources::TryLoad<SceneAsset>("Scenes/" + name);
        if (!scene) continue;  // the scene check reports it
        GameObject* root = scene.value->container();
        if (root->GetComponentsInChildren<PirateList>(true).empty()) continue;
        // Collects the layers of trigger colliders in the whole scene. A solid collider on one of
        // the wanted layers does not count as an area.
        std::set<int> layers;
        for (Collider2D* area : root->GetComponentsInChildren<Collider2D>(true))
            if (area->isTrigger) layers.insert(area->gameObject()->layer);
        // Each absent area gets its own line: a scene with triggers on layers 20 and 26 is told
        // only about 29.
        for (auto [layer, what] : {std::pair{ATTACK_RELEASE_LAYER, "an attack-release area"},
                                   std::pair{OPPONENT_REMOVAL_LAYER, "a removal area for pirates"},
                                   std::pair{REMOVAL_LAYER, "a removal area for animals"}})
            if (!layers.count(layer))
                problems.push_back("Scenes/" + name + ".scene.json: a level scene needs " + what +
                                   " (layer " + std::to_string(layer) + "); \"" + IslandAreasPath() +
                                   "\" holds all three");
    }
    return problems;
}
