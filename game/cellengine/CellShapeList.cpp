/*
 * Answers two questions about cell looks: which template belongs to a shape, and which shapes a
 * set and role allow. Both answers come from tables built on first use and kept for the rest of
 * the run, so the references handed out stay valid. GetRandomShape picks from the list ShapesFor
 * selects, and ShapeTemplate can turn the result into a path. The macros at the end pair the
 * enumerators with their text names.
 */
#include "game/cellengine/CellShapeList.h"

#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "game/cellengine/CellShapeNames.h"

namespace Kestrum::CellEngine {

namespace {

using SHAPE = CellShapeList::SHAPE;
using SET = CellShapeList::SHAPE_SET;

// Only the count is checked, not the order: entry 24 must stay Pirate3 because PIRATE_3_GUN is 24.
static_assert(CellShapeNames.size() == CellShapeList::SHAPE_COUNT, "one template name per shape");

// Copies the string views into strings once, because TemplateName returns a reference to a
// std::string.
const std::array<std::string, CellShapeList::SHAPE_COUNT>& Names() {
    static const auto names = [] {
        std::array<std::string, CellShapeList::SHAPE_COUNT> out;
        for (size_t i = 0; i < out.size(); ++i) out[i] = std::string(CellShapeNames[i]);
        return out;
    }();
    return names;
}

struct Lists {
    std::array<std::vector<SHAPE>, CellShapeList::SHAPE_SET_COUNT> eat, split, money;
};

const Lists& ShapeLists() {
    static const Lists lists = [] {
        Lists l;
        l.eat[int(SET::GEO)] = {SHAPE::CIRCLE, SHAPE::HEXAGON, SHAPE::PYRAMID, SHAPE::SQUARE, SHAPE::STAR};
        l.eat[int(SET::VIRUS)] = {SHAPE::VIRUS_1, SHAPE::VIRUS_2, SHAPE::VIRUS_3, SHAPE::VIRUS_4,
                                  SHAPE::VIRUS_5, SHAPE::VIRUS_6, SHAPE::VIRUS_7};
        l.eat[int(SET::FISH)] = {SHAPE::FISH_1, SHAPE::FISH_2, SHAPE::FISH_3, SHAPE::FISH_4, SHAPE::FISH_5};
        l.eat[int(SET::ZOMBIE)] = {SHAPE::ZOMBIE_1_1, SHAPE::ZOMBIE_1, SHAPE::ZOMBIE_2, SHAPE::ZOMBIE_3,
                                   SHAPE::ZOMBIE_4};
        l.eat[int(SET::PIRATE)] = {SHAPE::PIRATE_1_SWORD, SHAPE::PIRATE_2_SWORD, SHAPE::PIRATE_3_GUN,
                                   SHAPE::PIRATE_5_SWORD, SHAPE::PIRATE_6_GUN};
        // Splitter and money lists hold one shape each, so a draw from them is fixed: FISH_6 for
        // splitters of the FISH set, SPLITTER for the other sets, MONEY for all.
        for (int s = 0; s < CellShapeList::SHAPE_SET_COUNT; ++s) {
            l.split[s] = {s == int(SET::FISH) ? SHAPE::FISH_6 : SHAPE::SPLITTER};
            l.money[s] = {SHAPE::MONEY};
        }
        return l;
    }();
    return lists;
}

}  // namespace

const std::string& CellShapeList::TemplateName(SHAPE shape) {
    // Gives the out-of-range case something lasting to refer to; returning a temporary would
    // dangle.
    static const std::string none;
    int i = static_cast<int>(shape);
    return (i >= 0 && i < SHAPE_COUNT) ? Names()[i] : none;
}

std::string CellShapeList::ShapeTemplate(SHAPE shape) {
    const std::string& name = TemplateName(shape);
    // An empty name gives an empty path rather than the bare prefix, and CellShape::SetShape
    // treats an empty path as a failed load.
    return name.empty() ? std::string() : std::string(TemplatePath) + name;
}

const std::vector<CellShapeList::SHAPE>& CellShapeList::ShapesFor(SHAPE_SET set, FUNCTION function) {
    const Lists& l = ShapeLists();
    int s = static_cast<int>(set);
    if (s < 0 || s >= SHAPE_SET_COUNT) s = 0;  // an unknown set draws from the first
    switch (function) {
        case FUNCTION::EAT:
        case FUNCTION::NONE:
        case FUNCTION::HERD:
            return l.eat[s];
        case FUNCTION::PAY:
            return l.money[s];
        // SPLIT, HIT and BONUS arrive here, and so would a number outside the enumeration.
        default:
            return l.split[s];
    }
}

CellShapeList::SHAPE CellShapeList::GetRandomShape(SHAPE_SET set, FUNCTION function) {
    const auto& list = ShapesFor(set, function);
    // Needs a non-empty list and an upper bound that is excluded: five GEO shapes give indexes 0
    // to 4. Each list built above has at least one entry.
    return list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
}

// A new shape needs an entry here as well as an enumerator, a higher SHAPE_COUNT and a template
// name; the static_assert covers only the last two.
HT_ENUM(CellShapeList::SHAPE, {"CIRCLE", SHAPE::CIRCLE}, {"HEXAGON", SHAPE::HEXAGON},
        {"PYRAMID", SHAPE::PYRAMID}, {"SQUARE", SHAPE::SQUARE}, {"STAR", SHAPE::STAR},
        {"SPLITTER", SHAPE::SPLITTER}, {"VIRUS_1", SHAPE::VIRUS_1}, {"VIRUS_2", SHAPE::VIRUS_2},
        {"VIRUS_3", SHAPE::VIRUS_3}, {"VIRUS_4", SHAPE::VIRUS_4}, {"VIRUS_5", SHAPE::VIRUS_5},
        {"VIRUS_6", SHAPE::VIRUS_6}, {"VIRUS_7", SHAPE::VIRUS_7}, {"FISH_1", SHAPE::FISH_1},
        {"FISH_2", SHAPE::FISH_2}, {"FISH_3", SHAPE::FISH_3}, {"FISH_4", SHAPE::FISH_4},
        {"FISH_5", SHAPE::FISH_5}, {"FISH_6", SHAPE::FISH_6}, {"ZOMBIE_1_1", SHAPE::ZOMBIE_1_1},
        {"MONEY", SHAPE::MONEY}, {"SKIN_CIRCLE", SHAPE::SKIN_CIRCLE},
        {"PIRATE_1_SWORD", SHAPE::PIRATE_1_SWORD}, {"PIRATE_2_SWORD", SHAPE::PIRATE_2_SWORD},
        {"PIRATE_3_GUN", SHAPE::PIRATE_3_GUN}, {"PIRATE_4", SHAPE::PIRATE_4},
        {"PIRATE_5_SWORD", SHAPE::PIRATE_5_SWORD}, {"PIRATE_6_GUN", SHAPE::PIRATE_6_GUN},
        {"ZOMBIE_1", SHAPE::ZOMBIE_1}, {"ZOMBIE_2", SHAPE::ZOMBIE_2}, {"ZOMBIE_3", SHAPE::ZOMBIE_3},
        {"ZOMBIE_4", SHAPE::ZOMBIE_4}, {"ZOMBIE_1_2", SHAPE::ZOMBIE_1_2}, {"ZOMBIE_1_3", SHAPE::ZOMBIE_1_3},
        {"ZOMBIE_1_4", SHAPE::ZOMBIE_1_4}, {"ZOMBIE_1_5", SHAPE::ZOMBIE_1_5},
        {"ZOMBIE_1_6", SHAPE::ZOMBIE_1_6}, {"PIRATE_1", SHAPE::PIRATE_1}, {"PIRATE_2", SHAPE::PIRATE_2},
        {"PIRATE_5", SHAPE::PIRATE_5}, {"ZOMBIE_1_7", SHAPE::ZOMBIE_1_7}, {"ZOMBIE_1_8", SHAPE::ZOMBIE_1_8},
        {"ZOMBIE_1_9", SHAPE::ZOMBIE_1_9}, {"CHICKEN", SHAPE::CHICKEN}, {"PIG", SHAPE::PIG},
        {"FIRE", SHAPE::FIRE});
HT_ENUM(CellShapeList::SHAPE_SET, {"GEO", SET::GEO}, {"VIRUS", SET::VIRUS}, {"FISH", SET::FISH},
        {"ZOMBIE", SET::ZOMBIE}, {"PIRATE", SET::PIRATE});
HT_ENUM(CellShapeList::FUNCTION, {"EAT", CellShapeList::FUNCTION::EAT},
        {"SPLIT", CellShapeList::FUNCTION::SPLIT}, {"PAY", CellShapeList::FUNCTION::PAY},
        {"NONE", CellShapeList::FUNCTION::NONE}, {"HERD", CellShapeList::FUNCTION::HERD},
        {"HIT", CellShapeList::FUNCTION::HIT}, {"BONUS", CellShapeList::FUNCTION::BONUS});

}  // namespace Kestrum::CellEngine
