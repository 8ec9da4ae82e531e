#pragma once
// A label for the few words the game shows beyond the text table (the game-over title). Its
// ten translations are set on the object, in the table's language order (English first); it
// redraws on every language change and fits its room as table labels do (LabelFitter).
#include <string>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

class PhraseLabel : public engine::Component {
    HT_REFLECT(PhraseLabel);

public:
    std::vector<std::string> Texts;  // one per language; a missing one reads as the English
    float MaxWidth = 0;              // room in world units; 0 leaves the width free

    // The text for the current language.
    const std::string& Current() const;

    void Start() override;
    void OnDestroy() override;

private:
    void Refresh();
    float _size = 0;  // the mesh's own character size, the size of the English words
    bool _sized = false;
    engine::Subscription _languageChanged;
};
