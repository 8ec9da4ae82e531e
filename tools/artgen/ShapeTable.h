#pragma once
// Template names of the 46 cell shapes, in shape order; the shape sheet has one frame per name.

#include <array>
#include <string_view>

namespace artgen {

inline constexpr std::array<std::string_view, 46> ShapeTemplateNames = {
    "Circle",     "Hexagon",      "Pyramid",      "Square",  "Star",      "Splitter",     "Virus01",
    "Virus02",    "Virus03",      "Virus04",      "Virus05", "Virus06",   "Virus07",      "Fish1",
    "Fish2",      "Fish3",        "Fish4",        "Fish5",   "Fish6",     "Zombie1_1",    "Money",
    "SkinCircle", "Pirate1Sword", "Pirate2Sword", "Pirate3", "Pirate4",   "Pirate5Sword", "Pirate6",
    "Zombie1",    "Zombie2",      "Zombie3",      "Zombie4", "Zombie1_2", "Zombie1_3",    "Zombie1_4",
    "Zombie1_5",  "Zombie1_6",    "Pirate1",      "Pirate2", "Pirate5",   "Zombie1_7",    "Zombie1_8",
    "Zombie1_9",  "Chicken",      "Pig",          "Fire"};

}  // namespace artgen
