/*
 * Ties each clip key to a file name and the recipe that makes its sound, in one static table.
 * ClipsJson turns the keys and names into JSON without making any sound. Finish is separate: it
 * takes a raw sound, such as a Make function returns, and evens out its offset, ends and level.
 */
#include "Catalog.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "Recipes.h"

namespace sfxgen {

const std::vector<CatalogEntry>& Catalog::Entries() {
    using namespace recipes;
    static const std::vector<CatalogEntry> entries = {
        {"1", false, "RockHit", RockHit},
        {"2", false, "WoodHit", WoodHit},
        {"3", false, "Gunshot", Gunshot},
        {"4", false, "SwordOnObstacle", SwordOnObstacle},
        {"5", false, "AttackSwing", AttackSwing},
        {"6", false, "SwordSwing", SwordSwing},
        {"9", false, "Hit", Hit},
        {"12", false, "BombBlast", BombBlast},
        {"13", false, "OpponentDeath", OpponentDeath},
        {"14", false, "ZombieDeath", ZombieDeath},
        {"15", false, "CardCarrierDeath", CardCarrierDeath},
        {"16", false, "CardsThrown", CardsThrown},
        {"17", false, "Coin", Coin},
        {"18", false, "Boost", Boost},
        {"19", false, "Berserker", Berserker},
        {"20", false, "BiggerHorde", BiggerHorde},
        {"21", false, "GameOver", GameOver},
        {"22", false, "TargetReached", TargetReached},
        {"23", false, "LevelComplete", LevelComplete},
        {"ButtonDown", true, "ButtonDown", ButtonDown},
        {"ButtonUp", true, "ButtonUp", ButtonUp},
        {"CoinThrow", true, "CoinThrow", CoinThrow},
        // The menu scene plays its clip 1 when a skin is bought; this is the sound meant for that slot.
        {"Purchase", true, "Purchase", Purchase},
    };
    return entries;
}

Sound Catalog::Finish(Sound raw) {
    // The offset goes first, since shifting the samples after the fades would lift the silent ends
    // off zero.
    raw.RemoveDc();
    raw.FadeIn(0.001);
    raw.FadeOut(0.02);
    // Comes last because the steps before it can change the peak.
    raw.Normalise(-1.0);
    return raw;
}

std::string Catalog::ClipsJson() {
    auto section = [](bool extra) {
        // Pointers are enough, as the table they point into lives until exit.
        std::vector<const CatalogEntry*> list;
        for (const CatalogEntry& e : Entries())
            if (e.Extra == extra) list.push_back(&e);
        // Clip numbers in numeric order, so the file reads like the clip list it describes.
        if (!extra)
            std::stable_sort(list.begin(), list.end(), [](const CatalogEntry* a, const CatalogEntry* b) {
                // Compared as numbers because text order would put "12" before "2".
                return std::atoi(a->Key.c_str()) < std::atoi(b->Key.c_str());
            });
        std::ostringstream out;
        // The last entry gets no comma, which JSON forbids.
        for (std::size_t i = 0; i < list.size(); ++i)
            out << "    \"" << list[i]->Key << "\": \"Sounds/" << list[i]->Name << "\""
                << (i + 1 < list.size() ? ",\n" : "\n");
        return out.str();
    };
    return "{\n  \"clips\": {\n" + section(false) + "  },\n  \"extra\": {\n" + section(true) + "  }\n}\n";
}

}  // namespace sfxgen
