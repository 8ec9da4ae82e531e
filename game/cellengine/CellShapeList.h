#pragma once

#include <array>
#include <string>
#include <vector>

namespace Kestrum::CellEngine {

// The catalogue of cell looks: every shape's template path and, per shape set, the shapes a
// cell of a given role may draw at random. Built once, never changes.
class CellShapeList {
public:
    enum class SHAPE {
        CIRCLE = 0,
        HEXAGON = 1,
        PYRAMID = 2,
        SQUARE = 3,
        STAR = 4,
        SPLITTER = 5,
        VIRUS_1 = 6,
        VIRUS_2 = 7,
        VIRUS_3 = 8,
        VIRUS_4 = 9,
        VIRUS_5 = 10,
        VIRUS_6 = 11,
        VIRUS_7 = 12,
        FISH_1 = 13,
        FISH_2 = 14,
        FISH_3 = 15,
        FISH_4 = 16,
        FISH_5 = 17,
        FISH_6 = 18,
        ZOMBIE_1_1 = 19,
        MONEY = 20,
        SKIN_CIRCLE = 21,
        PIRATE_1_SWORD = 22,
        PIRATE_2_SWORD = 23,
        PIRATE_3_GUN = 24,
        PIRATE_4 = 25,
        PIRATE_5_SWORD = 26,
        PIRATE_6_GUN = 27,
        ZOMBIE_1 = 28,
        ZOMBIE_2 = 29,
        ZOMBIE_3 = 30,
        ZOMBIE_4 = 31,
        ZOMBIE_1_2 = 32,
        ZOMBIE_1_3 = 33,
        ZOMBIE_1_4 = 34,
        ZOMBIE_1_5 = 35,
        ZOMBIE_1_6 = 36,
        PIRATE_1 = 37,
        PIRATE_2 = 38,
        PIRATE_5 = 39,
        ZOMBIE_1_7 = 40,
        ZOMBIE_1_8 = 41,
        ZOMBIE_1_9 = 42,
        CHICKEN = 43,
        PIG = 44,
        FIRE = 45,
    };
    static constexpr int SHAPE_COUNT = 46;
    enum class SHAPE_SET { GEO = 0, VIRUS = 1, FISH = 2, ZOMBIE = 3, PIRATE = 4 };
    static constexpr int SHAPE_SET_COUNT = 5;
    // The role a cell plays when touched; the herd's zombies are HERD.
    enum class FUNCTION { EAT = 0, SPLIT = 1, PAY = 2, NONE = 3, HERD = 4, HIT = 5, BONUS = 6 };

    // "Prefabs/BaseCells/" + the shape's template name. A value outside the enumeration
    // gives an empty path (the shape load then reports it).
    static std::string ShapeTemplate(SHAPE shape);
    // The bare template name ("Pirate3" for PIRATE_3_GUN); empty for an unknown value.
    static const std::string& TemplateName(SHAPE shape);
    // Uniform draw from the set's list for the role: eat list for EAT, NONE and HERD, money
    // list for PAY, split list for the rest. Uses the shared random generator.
    static SHAPE GetRandomShape(SHAPE_SET set, FUNCTION function);
    // The list GetRandomShape draws from.
    static const std::vector<SHAPE>& ShapesFor(SHAPE_SET set, FUNCTION function);

    static inline const char* const TemplatePath = "Prefabs/BaseCells/";
};

}  // namespace Kestrum::CellEngine
