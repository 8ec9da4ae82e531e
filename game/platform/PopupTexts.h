#pragma once
// The texts of the reward popups, the offline-reward tip and the more-games panel. In Chinese the
// popups are the game's own messages, exactly; the other nine languages get translations, so a
// player who chose English can read what a reward popup says. The tip and the coin message carry
// {0}, {1}, {2}.
#include <string>
#include <vector>

namespace engine {
class TextMesh;
}

enum class PopupText {
    CLAIM_FAILED,
    DAILY_LIMIT,
    AD_NOT_READY,
    CLAIM_OK,
    GOT_200,
    GOT_COINS,
    OK,
    OFFLINE_TIP,
    MORE_GAMES_OFFLINE,  // the more-games panel without a connection
    MORE_GAMES_OPENED,   // the more-games page went to the browser
    TOTAL
};

class PopupTexts {
public:
    // In the current text language.
    static const std::string& Get(PopupText text);
    // In a given language (a TextLanguage value 0..9; anything else reads as English).
    static const std::string& Get(PopupText text, int language);
    // Fills {0}, {1}, ... with the values in order.
    static std::string Format(const std::string& pattern, const std::vector<std::string>& values);
    // Puts text on a label in the font the current language reads in (menu-label fonts).
    static void Show(engine::TextMesh* label, const std::string& text);
};
