/*
 * Fills the shared table that maps a caught victim's shape to its zombie shape, and answers
 * lookups from row 0.
 */
#include "game/level/pirates/ReincarnationList.h"

using SHAPE = ReincarnationList::SHAPE;

ReincarnationList::ReincarnationList() {
    // Clears both rows first, so row 1 and every unlisted shape end up as CIRCLE.
    for (auto& row : ReincarnatedShape) row.fill(SHAPE::CIRCLE);
    auto& herd = ReincarnatedShape[0];
    herd[static_cast<int>(SHAPE::PIRATE_1_SWORD)] = SHAPE::ZOMBIE_1_2;
    herd[static_cast<int>(SHAPE::PIRATE_2_SWORD)] = SHAPE::ZOMBIE_1_3;
    herd[static_cast<int>(SHAPE::PIRATE_3_GUN)] = SHAPE::ZOMBIE_1_4;
    herd[static_cast<int>(SHAPE::PIRATE_4)] = SHAPE::ZOMBIE_1_1;
    herd[static_cast<int>(SHAPE::PIRATE_5_SWORD)] = SHAPE::ZOMBIE_1_9;
    herd[static_cast<int>(SHAPE::PIRATE_6_GUN)] = SHAPE::ZOMBIE_1_6;
    herd[static_cast<int>(SHAPE::PIRATE_1)] = SHAPE::ZOMBIE_1_7;
    herd[static_cast<int>(SHAPE::PIRATE_2)] = SHAPE::ZOMBIE_1_8;
    herd[static_cast<int>(SHAPE::PIRATE_5)] = SHAPE::ZOMBIE_1_5;
}

// Reads the static table without needing an instance, but a list must have been built first: until
// then the entries are zero-valued shapes, not the mapping.
SHAPE ReincarnationList::For(SHAPE victim) {
    int index = static_cast<int>(victim);
    if (index < 0 || index >= TOTAL_SHAPES) return SHAPE::CIRCLE;
    return ReincarnatedShape[0][index];
}
