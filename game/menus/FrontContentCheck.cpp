// What `--check-content` verifies of the front end: the skin catalogue has a usable default skin
// and prices that make sense, and the skin screen has one button per catalogue entry, button i
// standing for entry i.
#include <string>
#include <vector>

#include "engine/content/ContentCheck.h"
#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "game/menus/MainMenu.h"
#include "game/menus/SkinButton.h"
#include "game/menus/SkinLocker.h"

namespace {

// Adds one line of text per problem found. A catalogue that fails to load ends the check at once,
// since there are no entries to examine.
void CheckCatalogue(std::vector<std::string>& problems) {
    auto skins = engine::Resources::TryLoad<SkinDataBase>(SkinLocker::RESOURCE);
    if (!skins) {
        problems.push_back(std::string("skins: ") + skins.error);
        return;
    }
    const auto& list = skins.value->Skins;
    if (list.empty())
        problems.push_back("Skins.asset.json: /Skins: no skins; the default skin must be entry 0");
    else if (list[0].Skin == -1)
        problems.push_back("Skins.asset.json: /Skins/0: the default skin cannot be -1");
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string where = "Skins.asset.json: /Skins/" + std::to_string(i) + ": ";
        // An entry can fail only one of these two tests, as the second needs both prices above 0.
        // Cost 500 with Ads 3 is reported, while Cost 0 with Ads 3 passes.
        if (list[i].Cost < 0 || list[i].Ads < 0) problems.push_back(where + "a price below 0");
        if (list[i].Cost > 0 && list[i].Ads > 0)
            problems.push_back(where + "both a coin price and videos; videos count only when Cost is 0");
    }
}

void CheckSkinButtons(const engine::Component& component, const std::string& where,
                      std::vector<std::string>& problems) {
    // The check can be handed a component of any type, so everything but a MainMenu is passed
    // over.
    const auto* menu = dynamic_cast<const MainMenu*>(&component);
    if (!menu) return;
    auto skins = engine::Resources::TryLoad<SkinDataBase>(SkinLocker::RESOURCE);
    const auto& buttons = menu->CellButtons();
    // When the catalogue does not load, only the count comparison is dropped: CheckCatalogue
    // reports the load error, and the index test below needs no catalogue.
    if (skins && buttons.size() != skins.value->Skins.size())
        problems.push_back(where + ": " + std::to_string(buttons.size()) + " skin buttons for " +
                           std::to_string(skins.value->Skins.size()) + " skins");
    for (size_t i = 0; i < buttons.size(); ++i) {
        // A null button still counts towards the size above but has no index to test. SkinIndex
        // values 0, 2, 1 give two problems, for buttons 1 and 2.
        const SkinButton* b = buttons[i].Get();
        if (b && b->SkinIndex != static_cast<int>(i))
            problems.push_back(where + ": skin button " + std::to_string(i) + " has SkinIndex " +
                               std::to_string(b->SkinIndex) + "; it must be " + std::to_string(i));
    }
}

// The constructor of g_registration runs during static initialization, so both checks are
// registered without a call from elsewhere.
struct Registration {
    Registration() {
        engine::ContentCheck::AddValidator("front content", &CheckCatalogue);
        engine::ContentCheck::AddComponentCheck(&CheckSkinButtons);
    }
} g_registration;

}  // namespace
