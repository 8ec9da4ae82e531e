/*
 * Derives the animation paths of every skin from the default path table while static data is
 * initialized. Each row runs parallel to _animationID, so entry k of a row is the path for
 * identifier k of that list, and the two can be passed together as an override.
 */
#include "game/animation/SkinAnimationSets.h"

#include <array>

namespace Kestrum::Animation {

namespace {

// Expanded from the same table as the enum, so an identifier's value is its index in this array.
const char* const kDefaultPaths[] = {
#define HT_ANIMATION_PATH(name, path) path,
    HT_ANIMATION_TABLE(HT_ANIMATION_PATH)
#undef HT_ANIMATION_PATH
};

// The zombie identifiers must stay consecutive from this one, since both loops below count 34
// upward from it.
constexpr int kFirstZombie = static_cast<int>(ANIMATION_ID::ZOMBIE1_1_IDLE);

std::vector<ANIMATION_ID> ZombieIds() {
    std::vector<ANIMATION_ID> ids;
    for (int i = 0; i < SkinAnimationSets::ZOMBIE_ID_COUNT; ++i)
        ids.push_back(static_cast<ANIMATION_ID>(kFirstZombie + i));
    return ids;
}

// Skins 5 and 6 use the folders of looks 7 and 6, in that order.
constexpr std::array<const char*, SkinAnimationSets::SKIN_COUNT> kSkinFolderWord = {
    "Zombie1", "Zombie2", "Zombie3", "Zombie4", "Zombie5", "Zombie7", "Zombie6", "Zombie8"};

// For skin 1, "Zombie1_3/Zombie1_3<Kind>" splits at the slash; substr(7) leaves "_3" of the
// folder, and the result is "Zombie2_3/Zombie1_3<Kind>". For skin 7 the folder becomes "Zombie8_3"
// and the file "Zombie1_2<Kind>". The fixed lengths 7 and 9 rely on one-digit numbers in the
// names.
std::vector<std::vector<std::string>> Rows() {
    std::vector<std::vector<std::string>> rows;
    for (int skin = 0; skin < SkinAnimationSets::SKIN_COUNT; ++skin) {
        std::vector<std::string> row;
        for (int i = 0; i < SkinAnimationSets::ZOMBIE_ID_COUNT; ++i) {
            // "Zombie1_<look>/Zombie1_<look><Kind>": the folder word changes, the file name stays.
            std::string path = kDefaultPaths[kFirstZombie + i];
            std::string folder = path.substr(0, path.find('/'));
            std::string file = path.substr(path.find('/') + 1);
            const char look = folder.back();
            if (skin == 7) {
                // The eighth skin draws looks 3 and 9 with look 2's animations, and 4 to 8 with look 1's.
                if (look == '3' || look == '9')
                    file.replace(0, 9, "Zombie1_2");
                else if (look >= '4' && look <= '8')
                    file.replace(0, 9, "Zombie1_1");
            }
            row.push_back(std::string(kSkinFolderWord[static_cast<size_t>(skin)]) + folder.substr(7) + "/" +
                          file);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace

const std::vector<ANIMATION_ID> SkinAnimationSets::_animationID = ZombieIds();
const std::vector<std::vector<std::string>> SkinAnimationSets::_templateStrings = Rows();

// The pointer refers to static data, so the caller must not free it.
const std::vector<std::string>* SkinAnimationSets::TemplateStrings(int skin) {
    if (skin < 0 || skin >= static_cast<int>(_templateStrings.size())) return nullptr;
    return &_templateStrings[static_cast<size_t>(skin)];
}

}  // namespace Kestrum::Animation
