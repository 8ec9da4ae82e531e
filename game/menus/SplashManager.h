#pragma once
// The first scene: records the data version (keeping the one found before), holds the splash a
// moment and loads the main menu.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflect.h"

namespace engine {
class GameObject;
}

class SplashManager : public engine::Component {
    HT_REFLECT(SplashManager);

public:
    enum class STATE { LIMBO = 0, HOLDING = 1, INITIALIZING = 2, LOADING = 3 };

    static constexpr const char* _versionKey = "HLT_VERSION";
    static constexpr const char* _prevVersionKey = "HLT_VERSION_PREV";
    static constexpr int _version = 1;

    STATE State() const { return _state; }

    void Awake() override;
    void Update() override;

private:
    STATE _state = STATE::LIMBO;
    float _holdTime = 1.0f;
    float _timeToGo = 0.0f;
    std::string _levelToLoad = "MainMenu";
    engine::Ref<engine::GameObject> _loadingText;
};
