#pragma once
// The animation identifiers with their default template paths (the game's own table, so the
// two cannot drift apart), and the skin redirections of the herd's 34 zombie animations. The
// generator writes one template per path listed here; the art tests walk the same tables.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "game/animation/AnimationTable.h"

namespace artgen {

struct AnimationEntry {
    int Id;
    std::string_view Name;  // ANIMATION_ID name as written in templates
    std::string_view Path;  // below "Animations/"
};

namespace detail {
inline constexpr AnimationEntry UnnumberedAnimations[] = {
#define HT_ARTGEN_ANIMATION(name, path) {0, #name, path},
    HT_ANIMATION_TABLE(HT_ARTGEN_ANIMATION)
#undef HT_ARTGEN_ANIMATION
};

constexpr auto NumberAnimations() {
    std::array<AnimationEntry, std::size(UnnumberedAnimations)> table{};
    for (std::size_t i = 0; i < table.size(); ++i) {
        table[i] = UnnumberedAnimations[i];
        table[i].Id = static_cast<int>(i);
    }
    return table;
}
}  // namespace detail

// The game's table (game/animation/AnimationTable.h), numbered: identifier = position.
inline constexpr auto AnimationTable = detail::NumberAnimations();
static_assert(AnimationTable.size() == 83);

// The herd's animations: identifiers 7 to 40, redirected per skin.
inline constexpr int FirstZombieId = 7;
inline constexpr int ZombieIdCount = 34;
inline constexpr int SkinCount = 8;

// Folder word of each skin index; skins 5 and 6 use folders 7 and 6 in that order.
inline constexpr std::array<std::string_view, SkinCount> SkinFolderWord = {
    "Zombie1", "Zombie2", "Zombie3", "Zombie4", "Zombie5", "Zombie7", "Zombie6", "Zombie8"};

// Folder number (1..8) the art of a skin index lives in.
inline int SkinFolderNumber(int skin) {
    return SkinFolderWord.at(static_cast<std::size_t>(skin)).back() - '0';
}

// Template path of a zombie animation for a skin: the default path with its folder
// word replaced by the skin's. The last skin reuses the art of looks 1 and 2 under
// the other looks' folders, so its file names differ from the rule.
inline std::string SkinTemplatePath(int skin, int id) {
    const std::string_view def = AnimationTable.at(static_cast<std::size_t>(id)).Path;
    const std::size_t slash = def.find('/');
    const std::string_view folder = def.substr(0, slash);  // "Zombie1_<look>"
    std::string_view file = def.substr(slash + 1);         // "Zombie1_<look><Kind>"
    const int look = folder.back() - '0';
    const std::string_view kind = file.substr(folder.size());  // "Idle", "Walk", ...
    std::string out =
        std::string(SkinFolderWord.at(static_cast<std::size_t>(skin))) + "_" + std::to_string(look) + "/";
    if (skin == 7 && look >= 3) {
        const int fileLook = (look == 3 || look == 9) ? 2 : 1;
        out += "Zombie1_" + std::to_string(fileLook) + std::string(kind);
    } else {
        out += std::string(file);
    }
    return out;
}

}  // namespace artgen
