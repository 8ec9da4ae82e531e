/*
 * Awake settles the stored version, then Update steps a small state machine: the first frame sets
 * a deadline, later frames wait for it, and the scene load comes one frame after the loading text
 * is switched on.
 */
#include "game/menus/SplashManager.h"

#include "engine/content/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/platform/PlayerPrefs.h"

void SplashManager::Awake() {
    const int stored = engine::PlayerPrefs::GetInt(_versionKey, -1);
    // A first run stores -1 as the previous version and 1 as the current one; a matching version
    // leaves both keys untouched.
    if (stored != _version) {
        engine::PlayerPrefs::SetInt(_prevVersionKey, stored);
        engine::PlayerPrefs::SetInt(_versionKey, _version);
    }
}

void SplashManager::Update() {
    const float now = engine::Time::timeSinceLevelLoad;
    switch (_state) {
        case STATE::LIMBO:
            _timeToGo = now + _holdTime;
            _state = STATE::HOLDING;
            break;
        case STATE::HOLDING:
            if (now >= _timeToGo) {
                if (auto* t = _loadingText.Get()) t->SetActive(true);
                // The load is left to the next Update, which gives the text a frame to appear.
                _state = STATE::INITIALIZING;
            }
            break;
        case STATE::INITIALIZING:
            engine::SceneManager::LoadScene(_levelToLoad);
            _state = STATE::LOADING;
            break;
        case STATE::LOADING:
            break;
    }
}

HT_COMPONENT(SplashManager) {
    t.Field("_holdTime", &SplashManager::_holdTime)
        .Field("_levelToLoad", &SplashManager::_levelToLoad)
        .Field("_loadingText", &SplashManager::_loadingText);
}
