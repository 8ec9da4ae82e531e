#pragma once
// Template names of the cell shapes, in SHAPE order: the game loads Prefabs/BaseCells/<name>,
// and the art generator's tests check that the shape sheet has a frame for every name. Header
// only, so the tools can read it without linking the game.
#include <array>
#include <string_view>

namespace Kestrum::CellEngine {

inline constexpr std::array<std::string_view, 46> CellShapeNames = {
    "Circle",     "Hexagon",      "Pyramid",      "Square",  "Star",      "Splitter",     "Virus01",
    "Virus02",    "Virus03",      "Virus04",      "Virus05", "Virus06",   "Virus07",      "Fish1",
    "Fish2",      "Fish3",        "Fish4",        "Fish5",   "Fish6",     "Zombie1_1",    "Money",
    "SkinCircle", "Pirate1Sword", "Pirate2Sword", "Pirate3", "Pirate4",   "Pirate5Sword", "Pirate6",
    "Zombie1",    "Zombie2",      "Zombie3",      "Zombie4", "Zombie1_2", "Zombie1_3",    "Zombie1_4",
    "Zombie1_5",  "Zombie1_6",    "Pirate1",      "Pirate2", "Pirate5",   "Zombie1_7",    "Zombie1_8",
    "Zombie1_9",  "Chicken",      "Pig",          "Fire"};

}  // namespace Kestrum::CellEngine
