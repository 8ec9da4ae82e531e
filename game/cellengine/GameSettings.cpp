/*
 * Keeps the cell engine's tunable floats in one lazily built store and runs the screen that edits
 * them. The static accessors go through S(), which builds the store on first use and reads the
 * settings from PlayerPrefs with it. The component half fills text fields in Start; after a
 * finished edit OnSet parses them and writes the numbers back through GameSetting::Set.
 * Percentages are fractions in the store but percent on screen, so 0.3 shows as 30.00.
 */
#include "game/cellengine/GameSettings.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include "engine/content/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/TextMesh.h"
#include "game/ui/TextField.h"

namespace Kestrum::CellEngine {

namespace {

// Building a Store loads the settings all together, so the first access to one of them also fixes
// the values of the rest until Set or ResetStatics. The second argument is the fallback.
struct Store {
    GameSettings::GameSetting SpawnInterval{GameSettings::SPAWN_INTERVAL, 0.15f};
    GameSettings::GameSetting CellsPerInterval{GameSettings::CELL_PER_INTERVAL, 1};
    GameSettings::GameSetting StartMass{GameSettings::START_MASS, 100};
    GameSettings::GameSetting TargetMass{GameSettings::TARGET_MASS, 10000};
    GameSettings::GameSetting MinSpeed{GameSettings::MIN_SPEED, 1};
    GameSettings::GameSetting MaxSpeed{GameSettings::MAX_SPEED, 1.9f};
    GameSettings::GameSetting PercentageOfSplitters{GameSettings::SPLITTER_PERCENTAGE_KEY, 0.3f};
    // Shares of the seven spawn groups, as fractions. The defaults add up to 1 (0.2 + 0.26 + 0.19
    // + 0.15 + 0.13 + 0.05 + 0.02), the total the tuning screen shows in green.
    GameSettings::GameSetting SpawnGroups[7] = {
        {GameSettings::SPAWN_GROUP_1, 0.2f},  {GameSettings::SPAWN_GROUP_2, 0.26f},
        {GameSettings::SPAWN_GROUP_3, 0.19f}, {GameSettings::SPAWN_GROUP_4, 0.15f},
        {GameSettings::SPAWN_GROUP_5, 0.13f}, {GameSettings::SPAWN_GROUP_6, 0.05f},
        {GameSettings::SPAWN_GROUP_7, 0.02f}};
    GameSettings::GameSetting FallSpeedMass{GameSettings::FALL_MASS, 3000};
    GameSettings::GameSetting FallSpeedMax{GameSettings::FALL_MAX, 1};
    GameSettings::GameSetting FallSpeedMin{GameSettings::FALL_MIN, 0.5f};
    GameSettings::GameSetting RiseSpeedMass{GameSettings::RISE_MASS, 3000};
    GameSettings::GameSetting RiseSpeedMax{GameSettings::RISE_MAX, 1};
    GameSettings::GameSetting RiseSpeedMin{GameSettings::RISE_MIN, 0.5f};
    GameSettings::GameSetting SplitFactor{GameSettings::SPLIT_FACTOR, 2};
};

std::unique_ptr<Store>& Slot() {
    static std::unique_ptr<Store> store;
    return store;
}

// Created on first use, so the values are read from the store that is open at that moment.
Store& S() {
    auto& s = Slot();
    if (!s) s = std::make_unique<Store>();
    return *s;
}

engine::ResetHook g_reset(&GameSettings::ResetStatics);

std::string Fixed2(float v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(v));
    return buf;
}

// Plain number form: no trailing zeros ("0.15", "1").
std::string Plain(float v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}

// A finite number, or nothing: text that is not a number keeps the old value.
bool Parse(const std::string& text, float& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    float v = std::strtof(text.c_str(), &end);
    // Rejects text without a leading number, text with anything after the number ("0.5s"), and
    // "inf", "nan" or an overflowing 1e99. out is written only on success, so callers keep what
    // they had.
    if (end == text.c_str() || *end != '\0' || !std::isfinite(v)) return false;
    out = v;
    return true;
}

}  // namespace

GameSettings::GameSetting::GameSetting(std::string key, float defaultValue)
    : _key(std::move(key)), _value(defaultValue), _default(defaultValue) {
    // Uses _key because key has already been moved from.
    float stored = engine::PlayerPrefs::GetFloat(_key, defaultValue);
    // A damaged store must not feed NaN or infinity into counts and casts.
    _value = std::isfinite(stored) ? stored : defaultValue;
}

bool GameSettings::GameSetting::Set(float value) {
    // Checked before either write, so a rejected number reaches neither the value in memory nor
    // the preference entry.
    if (!std::isfinite(value)) return false;
    _value = value;
    engine::PlayerPrefs::SetFloat(_key, value);
    return true;
}

GameSettings::GameSetting& GameSettings::SpawnInterval() {
    return S().SpawnInterval;
}
GameSettings::GameSetting& GameSettings::CellsPerInterval() {
    return S().CellsPerInterval;
}
GameSettings::GameSetting& GameSettings::StartMass() {
    return S().StartMass;
}
GameSettings::GameSetting& GameSettings::TargetMass() {
    return S().TargetMass;
}
GameSettings::GameSetting& GameSettings::MinSpeed() {
    return S().MinSpeed;
}
GameSettings::GameSetting& GameSettings::MaxSpeed() {
    return S().MaxSpeed;
}
GameSettings::GameSetting& GameSettings::PercentageOfSplitters() {
    return S().PercentageOfSplitters;
}
GameSettings::GameSetting& GameSettings::SpawnGroup1() {
    return S().SpawnGroups[0];
}
GameSettings::GameSetting& GameSettings::SpawnGroup2() {
    return S().SpawnGroups[1];
}
GameSettings::GameSetting& GameSettings::SpawnGroup3() {
    return S().SpawnGroups[2];
}
GameSettings::GameSetting& GameSettings::SpawnGroup4() {
    return S().SpawnGroups[3];
}
GameSettings::GameSetting& GameSettings::SpawnGroup5() {
    return S().SpawnGroups[4];
}
GameSettings::GameSetting& GameSettings::SpawnGroup6() {
    return S().SpawnGroups[5];
}
GameSettings::GameSetting& GameSettings::SpawnGroup7() {
    return S().SpawnGroups[6];
}
GameSettings::GameSetting& GameSettings::SpawnGroup(int index) {
    // Clamps instead of failing: -1 gives the first group and 9 the seventh.
    return S().SpawnGroups[index < 0 ? 0 : index > 6 ? 6 : index];
}
GameSettings::GameSetting& GameSettings::FallSpeedMass() {
    return S().FallSpeedMass;
}
GameSettings::GameSetting& GameSettings::FallSpeedMax() {
    return S().FallSpeedMax;
}
GameSettings::GameSetting& GameSettings::FallSpeedMin() {
    return S().FallSpeedMin;
}
GameSettings::GameSetting& GameSettings::RiseSpeedMass() {
    return S().RiseSpeedMass;
}
GameSettings::GameSetting& GameSettings::RiseSpeedMax() {
    return S().RiseSpeedMax;
}
GameSettings::GameSetting& GameSettings::RiseSpeedMin() {
    return S().RiseSpeedMin;
}
GameSettings::GameSetting& GameSettings::SplitFactor() {
    return S().SplitFactor;
}

// References handed out by the accessors point into the store and dangle after this, so callers
// must fetch a setting again rather than keep it.
void GameSettings::ResetStatics() {
    Slot().reset();
}

// ---- spawn tuning screen --------------------------------------------------------------------

void GameSettings::Start() {
    auto fill = [](const engine::Ref<Kestrum::UI::TextField>& f, const std::string& text) {
        if (auto* field = f.Get()) field->SetText(text);
    };
    fill(_interval, Plain(SpawnInterval().Get()));
    fill(_cellsPerInterval, Plain(CellsPerInterval().Get()));
    fill(_minSpeed, Plain(MinSpeed().Get()));
    fill(_maxSpeed, Plain(MaxSpeed().Get()));
    // Loaded before OnSet runs, because OnSet stores this array whole: a group whose field is
    // missing or unreadable would otherwise be saved as 0.
    for (int i = 0; i < 7; ++i) _spawnGroup[static_cast<size_t>(i)] = SpawnGroup(i).Get();
    _percentageOfSplitters = PercentageOfSplitters().Get();
    fill(_splitters, Fixed2(_percentageOfSplitters * 100));
    for (int i = 0; i < 7; ++i)
        fill(_cellGroups[static_cast<size_t>(i)], Fixed2(_spawnGroup[static_cast<size_t>(i)] * 100));
    // Handlers are attached after the fields are filled, so filling cannot trigger OnSet while
    // later fields are still blank. The subscriptions are held in _subs, as long as the component
    // lives.
    for (auto& f : _cellGroups)
        if (auto* field = f.Get())
            _subs.push_back(field->OnEndEdit.Attach([this](const std::string&) { OnSet(0); }));
    for (auto* f : {&_splitters, &_interval, &_cellsPerInterval, &_minSpeed, &_maxSpeed})
        if (auto* field = f->Get())
            _subs.push_back(field->OnEndEdit.Attach([this](const std::string&) { OnSet(0); }));
    OnSet(0);
}

void GameSettings::OnSet(int /*group*/) {
    float sum = 0;
    for (size_t i = 0; i < 7; ++i) {
        float v = 0;
        // A field that does not parse leaves the group at its last good share, which still counts
        // in the sum. An entry of 26 becomes 0.26.
        if (auto* field = _cellGroups[i].Get(); field && Parse(field->Text(), v)) _spawnGroup[i] = v / 100.0f;
        sum += _spawnGroup[i];
    }
    _totalValue = sum;
    if (auto* total = _total.Get()) {
        total->text = Fixed2(sum * 100) + "%";
        // Seven rounded floats need not add up to exactly 1, hence the tolerance. It is finer than
        // the two decimals shown: a sum of 1.00004 reads 100.00% but is still red.
        bool exact = std::fabs(sum - 1.0f) < 0.00001f;
        total->color = exact ? engine::Color{0, 1, 0, 1} : engine::Color{1, 0, 0, 1};
    }
    // The groups are saved whatever the total is; the colour is only a hint to the user.
    for (int i = 0; i < 7; ++i) SpawnGroup(i).Set(_spawnGroup[static_cast<size_t>(i)]);
    float v = 0;
    if (auto* f = _splitters.Get(); f && Parse(f->Text(), v)) {
        _percentageOfSplitters = v / 100.0f;
        PercentageOfSplitters().Set(_percentageOfSplitters);
    }
    // v is shared by these lines, but && stops before Set when Parse fails, so a number left from
    // another field is never stored.
    if (auto* f = _minSpeed.Get(); f && Parse(f->Text(), v)) MinSpeed().Set(v);
    if (auto* f = _maxSpeed.Get(); f && Parse(f->Text(), v)) MaxSpeed().Set(v);
    if (auto* f = _interval.Get(); f && Parse(f->Text(), v)) SpawnInterval().Set(v);
    if (auto* f = _cellsPerInterval.Get(); f && Parse(f->Text(), v)) CellsPerInterval().Set(v);
}

void GameSettings::Update() {
    if (!engine::Input::GetBackKey()) return;
    // The second test covers a field that has already handled the key and closed its edit earlier
    // in this frame; without it one press would end the edit and leave the screen too.
    if (Kestrum::UI::TextField::Current() ||
        Kestrum::UI::TextField::LastEscapeFrame() == engine::Time::frameCount)
        return;
    OnBack();
}

void GameSettings::OnBack() {
    engine::SceneManager::LoadScene("prototype");
}

HT_COMPONENT(GameSettings) {
    t.Field("_cellGroups", &GameSettings::_cellGroups)
        .Field("_total", &GameSettings::_total)
        .Field("_splitters", &GameSettings::_splitters)
        .Field("_interval", &GameSettings::_interval)
        .Field("_cellsPerInterval", &GameSettings::_cellsPerInterval)
        .Field("_minSpeed", &GameSettings::_minSpeed)
        .Field("_maxSpeed", &GameSettings::_maxSpeed)
        .Method("OnSet", &GameSettings::OnSet)
        .Method("OnBack", &GameSettings::OnBack);
}

}  // namespace Kestrum::CellEngine
