#pragma once
// What `--check-content` verifies of the island's content beyond loading it: the templates the
// pirate list and the spawn points create carry the parts the code reads from them, the kind
// table and the spawn settings cover every difficulty, the animal is a card carrier, and every
// animation event has a component on its object to receive it.
#include <string>
#include <vector>

namespace engine {
class Component;
}

class IslandContentCheck {
public:
    // Every problem, one line each, naming the file and what is wrong.
    static std::vector<std::string> Run();
    // The event check for one Animator or Animation (other components pass).
    static void CheckEvents(const engine::Component& component, const std::string& where,
                            std::vector<std::string>& problems);

    static constexpr const char* KIND_TABLE_PATH = "Prefabs/Hollowtide/PirateList";
    // The group the animal template must have: caught animals drop a power-up card.
    static constexpr int ANIMAL_GROUP = 3;
    // The areas every level scene needs, and the template that holds them.
    static constexpr int ATTACK_RELEASE_LAYER = 26;
    static constexpr int OPPONENT_REMOVAL_LAYER = 29;
    static constexpr int REMOVAL_LAYER = 20;
    static const char* IslandAreasPath() { return "Prefabs/Hollowtide/IslandAreas"; }
};
