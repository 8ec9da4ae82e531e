#pragma once
// Writes the sprite animation templates and the index of every sheet and frame.

#include <memory>
#include <string>
#include <vector>

#include "tools/artgen/SpriteSheet.h"

namespace artgen {

class TemplateWriter {
public:
    // Sheet and clip a template path (below "Animations/") shows; false when no sheet draws it.
    static bool Resolve(const std::string& templatePath, std::string& sheet, std::string& clip);

    // Writes Animations/<path>.prefab.json for every identifier, every skin redirection and
    // every other clip, then Sprites/index.json. Returns the problems found (empty when all went well).
    static std::vector<std::string> WriteAll(const std::string& outDir,
                                             const std::vector<std::unique_ptr<SpriteSheet>>& sheets);
};

}  // namespace artgen
