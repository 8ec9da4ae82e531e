#pragma once
// `hollowtide --check-content`: loads every resource under the search roots and runs the
// game's own validators, collecting every problem instead of stopping at the first.
#include <functional>
#include <string>
#include <typeindex>
#include <vector>

namespace engine {

class ContentCheck {
public:
    using Validator = std::function<void(std::vector<std::string>& problems)>;
    static void AddValidator(const std::string& name, Validator validator);
    // Files ending in `extension` are loaded as `type` (sprite sheets, sounds ...).
    static void AddKind(const std::string& extension, std::type_index type);
    static std::vector<std::string> Run();
};

}  // namespace engine
