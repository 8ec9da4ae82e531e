/*
 * Ties each clip key to a recipe, a file name and a target loudness, and builds the JSON clip list
 * from that same table, so the two cannot drift apart. The table is built on first use and only
 * read afterwards. Finish knows nothing of the table: whoever renders an entry with Make must pass
 * its LoudnessDb along.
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
        {"1", false, "RockHit", RockHit, -17.0},
        {"2", false, "WoodHit", WoodHit, -17.0},
        {"3", false, "Gunshot", Gunshot, -15.0},
        {"4", false, "SwordOnObstacle", SwordOnObstacle, -17.0},
        {"5", false, "AttackSwing", AttackSwing, -18.0},
        {"6", false, "SwordSwing", SwordSwing, -19.0},
        {"9", false, "Hit", Hit, -19.0},
        {"12", false, "BombBlast", BombBlast, -11.0},
        {"13", false, "OpponentDeath", OpponentDeath, -16.0},
        {"14", false, "ZombieDeath", ZombieDeath, -15.0},
        {"15", false, "CardCarrierDeath", CardCarrierDeath, -15.0},
        {"16", false, "CardsThrown", CardsThrown, -18.0},
        {"17", false, "Coin", Coin, -18.0},
        {"18", false, "Boost", Boost, -14.0},
        {"19", false, "Berserker", Berserker, -14.0},
        {"20", false, "BiggerHorde", BiggerHorde, -14.0},
        {"21", false, "GameOver", GameOver, -12.0},
        {"22", false, "TargetReached", TargetReached, -12.0},
        {"23", false, "LevelComplete", LevelComplete, -12.0},
        {"ButtonDown", true, "ButtonDown", ButtonDown, -18.0},
        {"ButtonUp", true, "ButtonUp", ButtonUp, -18.0},
        {"CoinThrow", true, "CoinThrow", CoinThrow, -19.0},
        // The menu scene plays its clip 1 when a skin is bought; this is the sound meant for that slot.
        {"Purchase", true, "Purchase", Purchase, -14.0},
    };
    return entries;
}

// Works on its own copy of the sound. Loudness comes last because a fade or release applied after
// it would change the level it had just set.
Sound Catalog::Finish(Sound raw, double loudnessDb) {
    raw.RemoveDc();
    raw.FadeIn(0.001);
    // The release scales with short sounds and is capped for long ones: 0.3 s gives 0.12 s, while
    // 0.45 s would give 0.18 s and gets 0.15 s.
    raw.Release(std::min(0.15, 0.4 * raw.Seconds()));
    raw.FadeOut(0.01);
    raw.NormaliseLoudness(loudnessDb);
    return raw;
}

std::string Catalog::ClipsJson() {
    auto section = [](bool extra) {
        std::vector<const CatalogEntry*> list;
        for (const CatalogEntry& e : Entries())
            if (e.Extra == extra) list.push_back(&e);
        // Clip numbers in numeric order, so the file reads like the clip list it describes.
        if (!extra)
            std::stable_sort(list.begin(), list.end(), [](const CatalogEntry* a, const CatalogEntry* b) {
                // Compared as text, "12" would come before "2". Extras have names for keys, so
                // they keep the table's order.
                return std::atoi(a->Key.c_str()) < std::atoi(b->Key.c_str());
            });
        std::ostringstream out;
        for (std::size_t i = 0; i < list.size(); ++i)
            out << "    \"" << list[i]->Key << "\": \"Sounds/" << list[i]->Name << "\""
                << (i + 1 < list.size() ? ",\n" : "\n");
        return out.str();
    };
    return "{\n  \"clips\": {\n" + section(false) + "  },\n  \"extra\": {\n" + section(true) + "  }\n}\n";
}

}  // namespace sfxgen
