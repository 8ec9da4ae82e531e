#pragma once
// `hollowtide --check-content`: loads every resource under the search roots and runs the
// game's own validators, collecting every problem instead of stopping at the first.
#include <functional>
#include <string>
#include <typeindex>
#include <vector>

namespace engine {

class Component;

class ContentCheck {
public:
    using Validator = std::function<void(std::vector<std::string>& problems)>;
    static void AddValidator(const std::string& name, Validator validator);
    // Runs on every component of every template and scene the check loads. `where` names the
    // file and the object ("Prefabs/Pirate.prefab.json: Pirate/Sword"); a check adds one line per
    // problem, starting with `where`. Checks cast to the component kinds they know.
    using ComponentCheck = std::function<void(const Component& component, const std::string& where,
                                              std::vector<std::string>& problems)>;
    static void AddComponentCheck(ComponentCheck check);
    // Files ending in `extension` are loaded as `type` (sprite sheets, sounds ...).
    static void AddKind(const std::string& extension, std::type_index type);
    static std::vector<std::string> Run();
    // True while Run() loads the content: loaders may then check what play never needs (a
    // whole image file, not just its header).
    static bool Running();
};

}  // namespace engine
