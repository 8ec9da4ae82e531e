#pragma once
// The animation identifiers with their default template paths, and the skin
// redirections of the herd's 34 zombie animations. The generator writes one
// template per path listed here; the art tests walk the same tables.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace artgen {

struct AnimationEntry {
    int Id;
    std::string_view Name;  // ANIMATION_ID name as written in templates
    std::string_view Path;  // below "Animations/"
};

inline constexpr std::array<AnimationEntry, 83> AnimationTable = {{
    {0, "CHICKEN_WALK", "ChickenWalk"},
    {1, "CHICKEN_DIE", "ChickenDie"},
    {2, "CHICKEN_IDLE", "ChickenIdle"},
    {3, "CAMPFIRE", "Campfire"},
    {4, "PIG_WALK", "PigWalk"},
    {5, "PIG_DIE", "PigDie"},
    {6, "PIG_IDLE", "PigIdle"},
    {7, "ZOMBIE1_1_IDLE", "Zombie1_1/Zombie1_1Idle"},
    {8, "ZOMBIE1_1_WALK", "Zombie1_1/Zombie1_1Walk"},
    {9, "ZOMBIE1_1_ATTACK", "Zombie1_1/Zombie1_1Attack"},
    {10, "ZOMBIE1_1_DIE", "Zombie1_1/Zombie1_1Die"},
    {11, "ZOMBIE1_2_IDLE", "Zombie1_2/Zombie1_2Idle"},
    {12, "ZOMBIE1_2_WALK", "Zombie1_2/Zombie1_2Walk"},
    {13, "ZOMBIE1_2_ATTACK", "Zombie1_2/Zombie1_2Attack"},
    {14, "ZOMBIE1_2_DIE", "Zombie1_2/Zombie1_2Die"},
    {15, "ZOMBIE1_3_IDLE", "Zombie1_3/Zombie1_3Idle"},
    {16, "ZOMBIE1_3_WALK", "Zombie1_3/Zombie1_3Walk"},
    {17, "ZOMBIE1_3_ATTACK", "Zombie1_3/Zombie1_3Attack"},
    {18, "ZOMBIE1_3_DIE", "Zombie1_3/Zombie1_3Die"},
    {19, "ZOMBIE1_4_IDLE", "Zombie1_4/Zombie1_4Idle"},
    {20, "ZOMBIE1_4_WALK", "Zombie1_4/Zombie1_4Walk"},
    {21, "ZOMBIE1_4_ATTACK", "Zombie1_4/Zombie1_4Attack"},
    {22, "ZOMBIE1_4_DIE", "Zombie1_4/Zombie1_4Die"},
    {23, "ZOMBIE1_5_IDLE", "Zombie1_5/Zombie1_5Idle"},
    {24, "ZOMBIE1_5_WALK", "Zombie1_5/Zombie1_5Walk"},
    {25, "ZOMBIE1_5_ATTACK", "Zombie1_5/Zombie1_5Attack"},
    {26, "ZOMBIE1_5_DIE", "Zombie1_5/Zombie1_5Die"},
    {27, "ZOMBIE1_6_IDLE", "Zombie1_6/Zombie1_6Idle"},
    {28, "ZOMBIE1_6_WALK", "Zombie1_6/Zombie1_6Walk"},
    {29, "ZOMBIE1_6_ATTACK", "Zombie1_6/Zombie1_6Attack"},
    {30, "ZOMBIE1_6_DIE", "Zombie1_6/Zombie1_6Die"},
    {31, "ZOMBIE1_7_IDLE", "Zombie1_7/Zombie1_7Idle"},
    {32, "ZOMBIE1_7_WALK", "Zombie1_7/Zombie1_7Walk"},
    {33, "ZOMBIE1_7_ATTACK", "Zombie1_7/Zombie1_7Attack"},
    {34, "ZOMBIE1_8_IDLE", "Zombie1_8/Zombie1_8Idle"},
    {35, "ZOMBIE1_8_WALK", "Zombie1_8/Zombie1_8Walk"},
    {36, "ZOMBIE1_8_ATTACK", "Zombie1_8/Zombie1_8Attack"},
    {37, "ZOMBIE1_9_IDLE", "Zombie1_9/Zombie1_9Idle"},
    {38, "ZOMBIE1_9_WALK", "Zombie1_9/Zombie1_9Walk"},
    {39, "ZOMBIE1_9_ATTACK", "Zombie1_9/Zombie1_9Attack"},
    {40, "ZOMBIE1_9_DIE", "Zombie1_9/Zombie1_9Die"},
    {41, "PIRATE_1_IDLE", "Pirate1/Pirate1_Idle"},
    {42, "PIRATE_1_WALK", "Pirate1/Pirate1_Walk"},
    {43, "PIRATE_1_DIE", "Pirate1/Pirate1_Die"},
    {44, "PIRATE_1_SWIM", "Pirate1/Pirate1_Swim"},
    {45, "PIRATE_1_STILL", "Pirate1/Pirate1_Still"},
    {46, "PIRATE_1_SWORD_IDLE", "Pirate1_Sword/Pirate1_SwordIdle"},
    {47, "PIRATE_1_SWORD_WALK", "Pirate1_Sword/Pirate1_SwordWalk"},
    {48, "PIRATE_1_SWORD_ATTACK", "Pirate1_Sword/Pirate1_SwordAttack"},
    {49, "PIRATE_1_SWORD_STILL", "Pirate1_Sword/Pirate1_SwordStill"},
    {50, "PIRATE_2_IDLE", "Pirate2/Pirate2_Idle"},
    {51, "PIRATE_2_WALK", "Pirate2/Pirate2_Walk"},
    {52, "PIRATE_2_DIE", "Pirate2/Pirate2_Die"},
    {53, "PIRATE_2_SWIM", "Pirate2/Pirate2_Swim"},
    {54, "PIRATE_2_STILL", "Pirate2/Pirate2_Still"},
    {55, "PIRATE_2_SWORD_IDLE", "Pirate2_Sword/Pirate2_SwordIdle"},
    {56, "PIRATE_2_SWORD_WALK", "Pirate2_Sword/Pirate2_SwordWalk"},
    {57, "PIRATE_2_SWORD_ATTACK", "Pirate2_Sword/Pirate2_SwordAttack"},
    {58, "PIRATE_2_SWORD_STILL", "Pirate2_Sword/Pirate2_SwordStill"},
    {59, "PIRATE_3_IDLE", "Pirate3/Pirate3_Idle"},
    {60, "PIRATE_3_WALK", "Pirate3/Pirate3_Walk"},
    {61, "PIRATE_3_DIE", "Pirate3/Pirate3_Die"},
    {62, "PIRATE_3_SWIM", "Pirate3/Pirate3_Swim"},
    {63, "PIRATE_3_STILL", "Pirate3/Pirate3_Still"},
    {64, "PIRATE_4_IDLE", "Pirate4/Pirate4_Idle"},
    {65, "PIRATE_4_WALK", "Pirate4/Pirate4_Walk"},
    {66, "PIRATE_4_DIE", "Pirate4/Pirate4_Die"},
    {67, "PIRATE_4_SWIM", "Pirate4/Pirate4_Swim"},
    {68, "PIRATE_4_STILL", "Pirate4/Pirate4_Still"},
    {69, "PIRATE_5_IDLE", "Pirate5/Pirate5_Idle"},
    {70, "PIRATE_5_WALK", "Pirate5/Pirate5_Walk"},
    {71, "PIRATE_5_DIE", "Pirate5/Pirate5_Die"},
    {72, "PIRATE_5_SWIM", "Pirate5/Pirate5_Swim"},
    {73, "PIRATE_5_STILL", "Pirate5/Pirate5_Still"},
    {74, "PIRATE_5_SWORD_IDLE", "Pirate5_Sword/Pirate5_SwordIdle"},
    {75, "PIRATE_5_SWORD_WALK", "Pirate5_Sword/Pirate5_SwordWalk"},
    {76, "PIRATE_5_SWORD_ATTACK", "Pirate5_Sword/Pirate5_SwordAttack"},
    {77, "PIRATE_5_SWORD_STILL", "Pirate5_Sword/Pirate5_SwordStill"},
    {78, "PIRATE_6_IDLE", "Pirate6/Pirate6_Idle"},
    {79, "PIRATE_6_WALK", "Pirate6/Pirate6_Walk"},
    {80, "PIRATE_6_DIE", "Pirate6/Pirate6_Die"},
    {81, "PIRATE_6_SWIM", "Pirate6/Pirate6_Swim"},
    {82, "PIRATE_6_STILL", "Pirate6/Pirate6_Still"},
}};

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
