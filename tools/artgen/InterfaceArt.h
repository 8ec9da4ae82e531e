#pragma once
// Menus and the on-screen display: logo, buttons, panels, flags, marks, bubbles,
// digits, hint pictures and the tap-area arrows.

#include <cairo.h>

#include <string>

#include "tools/artgen/SpriteSheet.h"

namespace artgen {

class InterfaceArt {
public:
    static void AddButtonSheet(SpriteSheet& sheet);  // "UI": buttons, marks, bubbles, arrows, icons
    static void AddPanelSheet(SpriteSheet& sheet);   // "Panels": logo, panels, banner, poles
    static void AddFlagSheet(SpriteSheet& sheet);    // "Flags": the ten language buttons
    static void AddDigitSheet(SpriteSheet& sheet);   // "Digits": counters
    static void AddHintSheet(SpriteSheet& sheet);    // "Hints": the six loading-screen hints

    // Languages in the order of the language menu's buttons.
    static constexpr const char* Languages[10] = {"English", "Russian", "Spanish", "French",     "German",
                                                  "Dutch",   "Italian", "Chinese", "Portuguese", "Korean"};
    // Round buttons, each also drawn pressed ("<name>Pressed").
    static constexpr const char* RoundButtons[21] = {
        "Play",     "Pause",     "Resume", "Restart",  "MainMenu", "SoundOn",   "SoundOff",
        "Language", "Back",      "Next",   "Previous", "Skin",     "Go",        "FreeCoins",
        "Video",    "UnlockAll", "Close",  "Yes",      "No",       "MoreGames", "BiggerHerd"};
};

}  // namespace artgen
