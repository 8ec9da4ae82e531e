/*
 * Runs the sound button as a small state machine stepped by Update. LIMBO lasts one step: it reads
 * the stored switch, shows the matching pictures and moves to ON or OFF. From then on Update acts
 * only when Toggle has set _toggle, and then swaps the pictures, stores the switch and changes
 * state together.
 */
#include "game/core/SoundToggle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/render/Renderer.h"
#include "game/core/SoundManager.h"

using Kestrum::Core::SoundManager;

void SoundToggle::Show(const std::vector<engine::Ref<engine::Renderer>>& list, bool visible) {
    for (const auto& r : list)
        if (engine::Renderer* renderer = r.Get()) renderer->SetEnabled(visible);
}

void SoundToggle::Update() {
    switch (_state) {
        // _toggle is left alone here, so a Toggle made before the first Update is carried out in
        // the second.
        case STATE::LIMBO: {
            const bool on = SoundManager::IsSoundOn();
            Show(_on, on);
            Show(_off, !on);
            _state = on ? STATE::ON : STATE::OFF;
            break;
        }
        case STATE::ON:
            if (_toggle) {
                _toggle = false;
                Show(_on, false);
                Show(_off, true);
                SoundManager::SetSound(false);
                _state = STATE::OFF;
            }
            break;
        case STATE::OFF:
            if (_toggle) {
                _toggle = false;
                Show(_on, true);
                Show(_off, false);
                SoundManager::SetSound(true);
                _state = STATE::ON;
            }
            break;
    }
}

HT_ENUM(SoundToggle::STATE, {"LIMBO", SoundToggle::STATE::LIMBO}, {"ON", SoundToggle::STATE::ON},
        {"OFF", SoundToggle::STATE::OFF});

HT_COMPONENT(SoundToggle) {
    t.Field("_on", &SoundToggle::_on).Field("_off", &SoundToggle::_off);
}
