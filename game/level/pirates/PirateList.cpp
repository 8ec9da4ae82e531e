/*
 * Loads the shared templates through a state machine driven by Update and answers static queries
 * through the current instance. Go only raises a flag, which LIMBO picks up; LOADING then fills
 * one static slot per frame until READY. The kind table is separate from this: it comes from the
 * component's fields or SetKinds and can be queried before loading ends.
 */
#include "game/level/pirates/PirateList.h"

#include "engine/content/Resources.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Prefab.h"
#include "engine/core/Registry.h"
#include "game/herd/Herd.h"
#include "game/level/pirates/ReincarnationList.h"

using namespace engine;

static engine::ResetHook g_reset(&PirateList::ResetStatics);
// The herds make their zombies from the list's zombie template once the list has loaded.
static const bool g_zombiesFromTheList =
    (Herd::LevelZombieTemplate = {&PirateList::IsReady, &PirateList::ZombieTemplate}, true);

HT_ENUM(PirateList::STATE, {"LIMBO", PirateList::STATE::LIMBO}, {"LOADING", PirateList::STATE::LOADING},
        {"READY", PirateList::STATE::READY});

HT_COMPONENT(PirateList) {
    t.Field("_pirate", &PirateList::_pirate);
}

namespace {
// Pirate returns a reference, so the empty answer needs an object that outlives the call.
const std::vector<PirateProperties> kNoKinds;

// Steps must keep the order of TemplatePaths: step 3 is ZOMBIE_PATH there and ZombieTemplate here.
// A new template also needs the bound of 5 raised in Update and ResetStatics, both of which
// dereference the result unchecked.
std::shared_ptr<Prefab>* TemplateSlot(int step) {
    switch (step) {
        case 0:
            return &PirateList::PirateTemplate;
        case 1:
            return &PirateList::FireTemplate;
        case 2:
            return &PirateList::AnimalTemplate;
        case 3:
            return &PirateList::ZombieTemplate;
        case 4:
            return &PirateList::BulletTemplate;
        case 5:
            return &PirateList::BombTemplate;
        default:
            return nullptr;
    }
}
}  // namespace

const std::vector<const char*>& PirateList::TemplatePaths() {
    static const std::vector<const char*> paths{PIRATE_PATH, FIRE_PATH,   ANIMAL_PATH,
                                                ZOMBIE_PATH, BULLET_PATH, BOMB_PATH};
    return paths;
}

// Without a current list the request is lost; it is not kept for a list created later.
void PirateList::Go() {
    if (PirateList* list = _instance.Get()) list->_go = true;
}

bool PirateList::IsReady() {
    PirateList* list = _instance.Get();
    return list && list->_state == STATE::READY;
}

const PirateProperties* PirateList::PirateByName(PirateProperties::NAME name) {
    PirateList* list = _instance.Get();
    return list ? list->GetPirate(name) : nullptr;
}

const std::vector<PirateProperties>& PirateList::Pirate() {
    PirateList* list = _instance.Get();
    return list ? list->_pirate : kNoKinds;
}

// The pointer refers into _pirate, so it must not be kept across a SetKinds call.
const PirateProperties* PirateList::GetPirate(PirateProperties::NAME name) const {
    for (const PirateProperties& kind : _pirate)
        if (kind.PirateName == name) return &kind;
    return nullptr;
}

void PirateList::Awake() {
    _instance = this;
    _state = _nextState = STATE::LIMBO;
    _list = std::make_unique<ReincarnationList>();
}

void PirateList::Start() {
    _instance = this;
}

void PirateList::Update() {
    // Transitions take effect one Update late. If Go comes before update 1, that update leaves
    // LIMBO, updates 2 to 7 load steps 0 to 5, update 8 requests READY and IsReady turns true in
    // update 9.
    _state = _nextState;
    switch (_state) {
        case STATE::LIMBO:
            if (_go) {
                _loadStep = 0;
                _go = false;
                _nextState = STATE::LOADING;
            }
            break;
        case STATE::LOADING:
            // One template a frame keeps the loading screen moving.
            if (_loadStep <= 5) {
                const char* path = TemplatePaths()[static_cast<size_t>(_loadStep)];
                auto loaded = Resources::TryLoad<Prefab>(path);
                *TemplateSlot(_loadStep) = loaded.value;
                // A failed load is logged and the step still advances, so READY means that all six
                // were tried; users must still check a template for null.
                if (!loaded) Debug::LogError("PirateList: " + loaded.error);
                ++_loadStep;
            } else {
                _nextState = STATE::READY;
            }
            break;
        case STATE::READY:
            break;
    }
}

void PirateList::OnDestroy() {
    _state = _nextState = STATE::LIMBO;
    // A list destroyed after its successor's Awake must not unregister that successor.
    if (_instance.Get() == this) _instance = nullptr;
}

void PirateList::ResetStatics() {
    _instance = nullptr;
    for (int i = 0; i <= 5; ++i) TemplateSlot(i)->reset();
}
