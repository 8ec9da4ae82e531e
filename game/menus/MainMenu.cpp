/*
 * Runs the menu scene as a state machine: each Update hands the frame to the step of the current
 * state, and that step consumes a request flag, changes the visible view and sets the next state.
 * The first step wires buttons, loadout events, language events and coin changes to the handlers,
 * and OnDestroy drops those subscriptions. The offline reward cuts across this flow: it is
 * computed at the first step and on every resume, takes over the screen after the step of an
 * interactive state, and later hands back to the screen it interrupted. Video and web page
 * callbacks arrive outside the steps, so they reach the menu through a Ref and test it before use.
 */
#include "game/menus/MainMenu.h"
#include "game/core/Controls.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/content/SceneManager.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/input/Input.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/WallClock.h"
#include "engine/render/TextMesh.h"
#include "game/cellengine/GameSettings.h"
#include "game/core/SoundManager.h"
#include "game/core/SoundToggle.h"
#include "game/herd/Loadout.h"
#include "game/herd/MoneyBlocks.h"
#include "game/herd/Player.h"
#include "game/language/Texts.h"
#include "game/level/progress/LevelManager.h"
#include "game/menus/GameMode.h"
#include "game/menus/LanguageMenu.h"
#include "game/menus/LoadoutMenu.h"
#include "game/menus/SkinButton.h"
#include "game/menus/SkinLocker.h"
#include "game/platform/AdsModify.h"
#include "game/platform/DesktopVideoPanel.h"
#include "game/platform/MoreGameWebView.h"
#include "game/platform/NQSDK.h"
#include "game/platform/NativePopupManager.h"
#include "game/platform/PopupTexts.h"
#include "game/play/ScoreStore.h"
#include "game/timers/TimeController.h"
#include "game/ui/SpriteNumber.h"
#include "game/ui/Touch.h"

using engine::Debug;
using Kestrum::Language::Texts;

namespace {

void Popup(PopupText title, const std::string& content) {
    NativePopupManager::Popup(PopupTexts::Get(title), content, PopupTexts::Get(PopupText::OK));
}

std::string CoinsMessage(long long amount) {
    return PopupTexts::Format(PopupTexts::Get(PopupText::GOT_COINS), {std::to_string(amount)});
}

}  // namespace

// ---- handlers ------------------------------------------------------------------------------

void MainMenu::OnStart(int) {
    // A start press is dropped, not postponed, while the more-games page is showing.
    if (!isShowingMoreGame) _start = true;
}

void MainMenu::OnCell(int cellType) {
    // The index is kept apart from the flag because StepCellMenu may need it twice: once to buy
    // the skin and once more to select it.
    _skin = cellType;
    _cell = true;
}

void MainMenu::OnGetOfflineReward(int id) {
    // Both reward buttons share this handler, so the id passed by the button tells the plain claim
    // (0) from the doubled one (1). Other ids do nothing.
    if (id == 0)
        _getOfflineReward = true;
    else if (id == 1)
        _getDoubleOfflineReward = true;
}

void MainMenu::OnSoundToggle(int) {
    // Takes effect at once instead of through a request flag, so it works in whatever state the
    // menu is.
    if (auto* t = _soundToggle.Get()) t->Toggle();
}

void MainMenu::OnBlocksChanged(int) {
    // The event's own value is ignored; the display is set from the current total.
    if (auto* n = _money.Get()) n->SetNumber(MoneyBlocks::Blocks());
}

void MainMenu::OnMoreGames(int) {
    NQSDK* sdk = NQSDK::Instance();
    const std::string id = sdk ? sdk->GetUmengId() : std::string();
    // Raised before the page opens, so that a button callback arriving during ShowMoreView is not
    // overwritten afterwards.
    isShowingMoreGame = true;
    engine::Ref<MainMenu> self(this);
    // The callback is static and can outlive this menu, hence the Ref instead of a plain this.
    // Button 2 leaves the title screen blocked; the other buttons release it.
    MoreGameWebView::OnMoreGameBtnClick = [self](int button) {
        if (MainMenu* m = self.Get()) m->isShowingMoreGame = button == 2;
    };
    // Without a page template nothing opens, and the title screen must not stay blocked.
    if (!MoreGameWebView::ShowMoreView(MORE_GAMES_ID, id)) isShowingMoreGame = false;
}

void MainMenu::Hook() {
    // A second pass would attach each handler twice, and one press would then run it twice.
    if (_hooked) return;
    _hooked = true;
    // Buttons that are not assigned are skipped. The parameter type of fn also picks the int
    // overload of OnBack, which would otherwise be ambiguous.
    auto up = [this](const engine::Ref<Kestrum::UI::Touch>& button, void (MainMenu::*fn)(int)) {
        if (auto* b = button.Get())
            _subscriptions.push_back(b->OnUp.Attach([this, fn](int id) { (this->*fn)(id); }));
    };
    up(_yesButton, &MainMenu::OnYes);
    up(_noButton, &MainMenu::OnNo);
    up(_startButton, &MainMenu::OnStart);
    up(_moreGamesButton, &MainMenu::OnMoreGames);
    up(_languageButton, &MainMenu::OnLanguageButton);
    up(_continueButton, &MainMenu::OnContinue);
    up(_newGameButton, &MainMenu::OnNewGame);
    // The three back buttons raise the same flag; the state that reads it decides where back
    // leads.
    up(_backButton, &MainMenu::OnBack);
    up(_freeMoneyBackButton, &MainMenu::OnBack);
    up(_skinBackButton, &MainMenu::OnBack);
    up(_freeGetMoneyButton, &MainMenu::OnGetFreeMoney);
    up(_getOfflineRewardButton, &MainMenu::OnGetOfflineReward);
    up(_doubleOfflineRewardButton, &MainMenu::OnGetOfflineReward);
    up(_skinUnlockAllButton, &MainMenu::OnUnlockAllCell);
    up(_exitButton, &MainMenu::OnExit);
    // Sound reacts to the press itself, while the buttons above react to the release.
    if (auto* b = _soundToggleButton.Get())
        _subscriptions.push_back(b->OnDown.Attach([this](int id) { OnSoundToggle(id); }));
    if (LoadoutMenu* l = _loadoutMenu.Get()) {
        auto on = [this](engine::Callback<int>& event, void (MainMenu::*fn)(int)) {
            _subscriptions.push_back(event.Attach([this, fn](int id) { (this->*fn)(id); }));
        };
        on(l->OnBack, &MainMenu::OnBack);
        on(l->OnSkin, &MainMenu::OnSkin);
        on(l->OnGo, &MainMenu::OnGo);
        on(l->OnNextLevel, &MainMenu::OnNextLevel);
        on(l->OnGetFreeMoney, &MainMenu::OnGetFreeMoney);
        on(l->OnPreviousLevel, &MainMenu::OnPrevLevel);
        on(l->OnBiggerHerd, &MainMenu::OnBiggerHerd);
    }
    if (LanguageMenu* lm = _languageMenu.Get()) {
        _subscriptions.push_back(lm->OnBack.Attach([this] { OnBack(); }));
        // Picking a language counts as going back, so StepLanguageMenu closes the screen in both
        // cases.
        _subscriptions.push_back(lm->OnLanguageSelected.Attach([this] { OnBack(); }));
    }
    _subscriptions.push_back(MoneyBlocks::OnChanged.Attach([this](int v) { OnBlocksChanged(v); }));
    // The int passed by a skin button ends up in _skin and is used as an index into both the skin
    // catalogue and _cellButtons.
    for (auto& ref : _cellButtons)
        if (SkinButton* b = ref.Get())
            _subscriptions.push_back(b->OnClick.Attach([this](int i) { OnCell(i); }));
}

void MainMenu::UnHook() {
    // The attached lambdas hold a plain this, so the subscriptions must not outlive the menu.
    // Clearing _hooked as well lets Hook attach them anew.
    _subscriptions.clear();
    _hooked = false;
}

void MainMenu::OnDestroy() {
    UnHook();
    if (isShowingMoreGame) MoreGameWebView::OnMoreGameBtnClick = nullptr;
}

// ---- views ---------------------------------------------------------------------------------

void MainMenu::Activate(const engine::Ref<engine::GameObject>& panel, bool active) {
    // An unassigned panel is skipped, so a scene may leave panels out.
    if (auto* p = panel.Get()) p->SetActive(active);
}

void MainMenu::ActivateLoadout(bool active) {
    if (auto* l = _loadoutMenu.Get()) l->gameObject()->SetActive(active);
}

void MainMenu::ActivateLanguage(bool active) {
    if (auto* l = _languageMenu.Get()) l->gameObject()->SetActive(active);
}

void MainMenu::SetView(VIEW view) {
    // Only the view changes here. Callers set _state themselves, and the two have to be kept in
    // step. Each case switches just the panels it names; the others stay as they were.
    _view = view;
    switch (view) {
        case VIEW::MAIN:
            Activate(_mainMenu, true), Activate(_logo, true), Activate(_poles, true);
            Activate(_modeMenu, false), Activate(_cellMenu, false), ActivateLoadout(false);
            Activate(_getOfflineMoneyMenu, false), Activate(_exitConfirm, false);
            break;
        case VIEW::MODE:
            break;
        case VIEW::SKIN:
            Activate(_cellMenu, true);
            Activate(_mainMenu, false), Activate(_modeMenu, false), ActivateLoadout(false);
            Activate(_getOfflineMoneyMenu, false), Activate(_logo, false), Activate(_poles, false);
            // Runs on each entry to the skin screen, so locks and prices are current. Callers that
            // change them must do so before calling SetView.
            RefreshSkinView();
            break;
        case VIEW::LOADOUT:
            ActivateLoadout(true);
            Activate(_mainMenu, false), Activate(_modeMenu, false), Activate(_cellMenu, false);
            Activate(_getMoneyMenu, false), Activate(_logo, false), Activate(_poles, false);
            Activate(_getOfflineMoneyMenu, false);
            // Redraws from the stored level, skin and herd size, so those have to be updated
            // before the view is switched.
            RefreshLoadout();
            break;
        case VIEW::LOADING:
            Activate(_loading, true);
            Activate(_mainMenu, false), Activate(_modeMenu, false), Activate(_cellMenu, false),
                ActivateLoadout(false);
            Activate(_logo, false), Activate(_poles, false), Activate(_getOfflineMoneyMenu, false);
            break;
        case VIEW::LANGUAGE:
            ActivateLanguage(true);
            Activate(_logo, false), Activate(_mainMenu, false), Activate(_getOfflineMoneyMenu, false);
            Activate(_poles, false);
            if (auto* l = _languageMenu.Get()) l->Show(true, LanguageMenu::VIEW::DEFAULT);
            break;
        case VIEW::LANGUAGE_FIRST_TIME:
            // Sets a language and touches no panel, which is why StepInitializing follows it with
            // a real view.
            Texts::SetCurrentLanguage(Texts::LANGUAGE::CHINESE);
            break;
        case VIEW::EXIT_CONFIRM:
            Activate(_exitConfirm, true);
            Activate(_mainMenu, false), Activate(_getOfflineMoneyMenu, false);
            break;
        case VIEW::GET_FREE_MONEY:
            Activate(_getMoneyMenu, true);
            ActivateLoadout(false), Activate(_getOfflineMoneyMenu, false);
            break;
        case VIEW::OFFLINE_REWARD_MONEY:
            Activate(_getOfflineMoneyMenu, true);
            Activate(_mainMenu, false), Activate(_modeMenu, false), Activate(_getMoneyMenu, false);
            Activate(_cellMenu, false), ActivateLoadout(false), ActivateLanguage(false);
            Activate(_poles, false), Activate(_logo, false);
            break;
    }
}

void MainMenu::RefreshSkinView() {
    // Reads the lock table again before drawing, so changes have to be saved first or they would
    // not show.
    SkinLocker::Load();
    for (size_t i = 0; i < _cellButtons.size(); ++i) {
        SkinButton* b = _cellButtons[i].Get();
        if (!b) continue;
        // Button i belongs to catalogue entry i, so the order of _cellButtons must follow the
        // catalogue.
        const SkinData* d = SkinLocker::At(static_cast<int>(i));
        if (!d) {
            Debug::LogWarning("skins: button " + std::to_string(i) +
                              " has no catalogue entry; left as it is");
            continue;
        }
        // The first argument means locked, hence the negation.
        b->SetMode(!SkinLocker::IsUnlocked(static_cast<int>(i)), d->Cost, d->Ads);
    }
    if (auto* b = _skinUnlockAllButton.Get()) b->gameObject()->SetActive(!SkinLocker::AllUnlocked());
}

void MainMenu::RefreshLoadout() {
    if (auto* l = _loadoutMenu.Get()) l->Refresh();
}

// ---- offline reward ------------------------------------------------------------------------

int MainMenu::OfflineRewardFor(double minutesAway, int highestLevel) {
    // Never negative (a clock set back), never past ten hours, and in 64 bits: a huge stored
    // level must not wrap the amount around.
    const double minutes =
        std::clamp(std::isfinite(minutesAway) ? minutesAway : 0.0, 0.0, double(OFFLINE_CAP_MINUTES));
    // Widened before the addition, since the largest int plus one would overflow. A level of -1
    // gives 0 levels and so no reward.
    const long long levels = std::max(0LL, static_cast<long long>(highestLevel) + 1);
    // Half a coin per minute and level, rounded down. For 7.5 minutes at highest level 2 this is
    // 7.5 * 3 * 0.5 = 11.25, so 11 coins; ten hours or more at level 9 give 600 * 10 * 0.5 = 3000.
    const double reward = std::floor(minutes * static_cast<double>(levels) * 0.5);
    // The cap is applied while the value is still a double, because converting one beyond the int
    // range is undefined.
    return static_cast<int>(std::min(reward, static_cast<double>(std::numeric_limits<int>::max())));
}

void MainMenu::LoadOfflineCoin() {
    const engine::LocalDateTime now = engine::WallClock::Now();
    // Without a stamp there is no time span to reward. The first one is written by a pause or a
    // quit.
    if (!engine::PlayerPrefs::HasKey(OFFLINE_KEY)) return;
    const std::string stored = engine::PlayerPrefs::GetString(OFFLINE_KEY);
    auto stamp = engine::LocalDateTime::ParseStamp(stored);
    if (!stamp) {
        Debug::LogWarning(std::string("offline reward: stored ") + OFFLINE_KEY + " \"" + stored +
                          "\" is not a date; no reward, stamped anew");
        // Replaces the unreadable text, so the next start or resume has a usable date to count
        // from.
        StampClock();
        return;
    }
    // Ticks become minutes. A clock set back makes this negative, which OfflineRewardFor turns
    // into 0.
    const double minutes =
        static_cast<double>(now.Ticks() - stamp->Ticks()) / (60.0 * engine::LocalDateTime::TICKS_PER_SECOND);
    offlineReward = OfflineRewardFor(minutes, LevelManager::GetHighestLevel());
    // A new number marks this reward as not yet paid, even if the previous one was claimed.
    ++_offlineSerial;
    // A reward of 10 stays silent and 11 opens the panel. The flag is only raised here, never
    // lowered, so a tiny reward computed on resume does not close a panel that is already open.
    if (offlineReward > OFFLINE_PANEL_THRESHOLD) isShowingOfflineMenu = true;
    // Moves the starting point to now; otherwise the same time away would be rewarded again on the
    // next resume.
    StampClock();
}

void MainMenu::StampClock() {
    engine::PlayerPrefs::SetString(OFFLINE_KEY, engine::WallClock::Now().Stamp());
}

void MainMenu::OnApplicationPause(bool paused) {
    // The stamp written on pause is the one the matching resume measures from.
    if (paused)
        StampClock();
    else
        LoadOfflineCoin();
}

void MainMenu::OnApplicationQuit() {
    StampClock();
}

// ---- frame step ----------------------------------------------------------------------------

bool MainMenu::BackKeyDown() {
    // Escape skips a video on the desktop; it is not also a back press for the screen beneath.
    if (DesktopVideoPanel* v = DesktopVideoPanel::Current(); v && !v->IsDestroying()) return false;
    return Controls::Pressed(Controls::ACTION::BACK);
}

MainMenu::VIEW MainMenu::ViewOf(STATE state) {
    switch (state) {
        case STATE::SHOWING_CELL_MENU:
            return VIEW::SKIN;
        case STATE::SHOWING_LOADOUT_MENU:
            return VIEW::LOADOUT;
        case STATE::SHOWING_LANGUAGE_MENU:
            return VIEW::LANGUAGE;
        case STATE::SHOWING_EXIT_CONFIRM:
            return VIEW::EXIT_CONFIRM;
        case STATE::SHOWING_FREE_MONEY:
            return VIEW::GET_FREE_MONEY;
        // States without a case of their own return to the title screen.
        default:
            return VIEW::MAIN;
    }
}

void MainMenu::OfflineInterruption(STATE began) {
    if (!isShowingOfflineMenu) return;
    // Remembers the state in which the frame began, not the one its step may just have chosen. If
    // start was pressed in this same frame, the step has already moved to the loadout, but after
    // the reward the player is back on the title screen.
    offlinePreState = began;
    offlinePreView = ViewOf(began);
    _state = STATE::SHOWING_OFFLINE_MENU;
    SetView(VIEW::OFFLINE_REWARD_MONEY);
}

void MainMenu::Update() {
    // Kept because the step below may change _state, while the offline check afterwards needs the
    // state the frame started in.
    const STATE began = _state;
    switch (_state) {
        case STATE::LIMBO:
            // Runs once, as nothing sets the state back to LIMBO. A reward found here only raises
            // its flag; the panel waits until an interactive state has had its step.
            Hook();
            LoadOfflineCoin();
            if (auto* l = _languageMenu.Get()) l->Go();
            _state = STATE::INITIALIZING;
            break;
        case STATE::INITIALIZING:
            StepInitializing();
            break;
        case STATE::SHOWING_MAIN_MENU:
            StepMainMenu();
            break;
        case STATE::SHOWING_CELL_MENU:
            StepCellMenu();
            break;
        case STATE::SHOWING_LOADOUT_MENU:
            StepLoadoutMenu();
            break;
        case STATE::LOADING_LEVEL:
            StepLoadingLevel();
            break;
        case STATE::SHOWING_LANGUAGE_MENU:
            StepLanguageMenu();
            break;
        case STATE::SHOWING_EXIT_CONFIRM:
            StepExitConfirm();
            break;
        case STATE::QUITTING:
            engine::Application::Quit();
            // Moves on so that Quit is requested once and not again on each further frame.
            _state = STATE::DONE;
            break;
        case STATE::SHOWING_FREE_MONEY:
            StepFreeMoney();
            break;
        case STATE::SHOWING_OFFLINE_MENU:
            StepOfflineMenu();
            break;
        default:
            break;
    }
    // Only screens that wait for the player can be interrupted. Initializing, loading and quitting
    // run undisturbed, and the raised flag waits. The offline screen is not listed either, so it
    // cannot record itself as the state to return to.
    switch (began) {
        case STATE::SHOWING_MAIN_MENU:
        case STATE::SHOWING_CELL_MENU:
        case STATE::SHOWING_LOADOUT_MENU:
        case STATE::SHOWING_LANGUAGE_MENU:
        case STATE::SHOWING_EXIT_CONFIRM:
        case STATE::SHOWING_FREE_MONEY:
            OfflineInterruption(began);
            break;
        default:
            break;
    }
}

void MainMenu::StepInitializing() {
    LanguageMenu* lm = _languageMenu.Get();
    // Stays in this state, with nothing else set up, until the language menu reports ready. A
    // scene without that menu goes straight on.
    if (lm && !lm->IsReady()) return;
    if (auto* n = _money.Get()) n->SetNumber(MoneyBlocks::Blocks());
    Activate(_loading, false);
    SkinLocker::Load();
    Loadout::ResetPerks();
    // Coming back from a level skips the title screen and the first-time language choice.
    if (Restart) {
        SetView(VIEW::LOADOUT);
        _state = STATE::SHOWING_LOADOUT_MENU;
        return;
    }
    // This view shows no panel, so the title view is set right after it, already with the language
    // chosen.
    if (Texts::LanguageNeverSet()) SetView(VIEW::LANGUAGE_FIRST_TIME);
    SetView(VIEW::MAIN);
    _state = STATE::SHOWING_MAIN_MENU;
}

void MainMenu::StepMainMenu() {
    if (_start) {
        _start = false;
        // With no running score, play starts at the highest level reached. With one, the most
        // current level is chosen, because StepLoadingLevel keeps the score only for that level.
        if (ScoreStore::SavedScore() < 1)
            LevelManager::SetLevel(LevelManager::GetHighestLevel());
        else
            LevelManager::SetMostCurrentLevel();
        SetView(VIEW::LOADOUT);
        CurrentGameMode::Mode = GAME_MODE::EAT;
        _state = STATE::SHOWING_LOADOUT_MENU;
    } else if (_showLanguageMenu) {
        _showLanguageMenu = false;
        SetView(VIEW::LANGUAGE);
        _state = STATE::SHOWING_LANGUAGE_MENU;
    } else if ((BackKeyDown() || _exit) && !isShowingMoreGame) {
        _exit = false;
        SetView(VIEW::EXIT_CONFIRM);
        _state = STATE::SHOWING_EXIT_CONFIRM;
    }
}

void MainMenu::SelectSkin(int index) {
    const SkinData* d = SkinLocker::At(index);
    // Entries whose Skin is -1 cannot be worn, so the choice is dropped and the skin screen stays.
    if (!d || d->Skin == -1) return;
    Player::CellType = static_cast<int>(CELL_TYPE::STANDARD);
    Kestrum::CellEngine::GameSettings::StartMass().Set(100);
    Player::Shape = d->Shape;
    // Stored before SetView, whose loadout refresh would otherwise still run with the previous
    // skin.
    Loadout::SetSkin(d->Skin);
    SetView(VIEW::LOADOUT);
    _state = STATE::SHOWING_LOADOUT_MENU;
}

void MainMenu::StepCellMenu() {
    if (_cell) {
        _cell = false;
        const SkinData* d = SkinLocker::At(_skin);
        // The index comes from a button, so it is checked before it is used on the lock table
        // below.
        if (!d || _skin >= SkinLocker::Count()) {
            Debug::LogWarning("skins: no catalogue entry " + std::to_string(_skin) +
                              " for the tapped button; ignored");
            return;
        }
        if (d->Skin == -1) return;
        if (SkinLocker::IsUnlocked(_skin)) {
            SelectSkin(_skin);
        } else if (MoneyBlocks::Blocks() < d->Cost || d->Ads > 0) {
            // A skin that costs more than the player has, or that asks for ads, leads to the free
            // coins screen by way of the loadout: the flag set here is read by StepLoadoutMenu on
            // a later frame. With 300 coins and a cost of 500, the tap ends there and nothing is
            // spent.
            SetView(VIEW::LOADOUT);
            _getFreeMoney = true;
            _state = STATE::SHOWING_LOADOUT_MENU;
        } else if (MoneyBlocks::SpendBlocks(d->Cost)) {
            engine::Analytics::CustomEvent("buy.skin." + std::to_string(_skin), {{"", 0}});
            // Reached only once the coins are gone, so the unlock is saved right away together
            // with the payment.
            SkinLocker::Unlocked()[static_cast<size_t>(_skin)] = true;
            SkinLocker::Save();
            // The catalogue may hold more entries than there are buttons, so the index is tested
            // against the list first. This clears the lock and price without redrawing the whole
            // view.
            if (_skin < static_cast<int>(_cellButtons.size()))
                if (SkinButton* b = _cellButtons[static_cast<size_t>(_skin)].Get()) b->SetMode(false, 0, 0);
            Kestrum::Core::SoundManager::PlaySound(1, false);
            _cell = true;  // the next step selects it
        }
    } else if (_isUnlockAllSkin) {
        _isUnlockAllSkin = false;
        MoneyBlocks::AddBlocks(UNLOCK_ALL_COINS);
        // A reference, so the fill changes the table itself. It has to be saved before the view is
        // set, since the view loads the table again.
        auto& unlocked = SkinLocker::Unlocked();
        std::fill(unlocked.begin(), unlocked.end(), true);
        SkinLocker::Save();
        // The view reloads the lock table, which now reads every entry as bought.
        SetView(VIEW::SKIN);
    } else if (_back || BackKeyDown()) {
        _back = false;
        SetView(VIEW::LOADOUT);
        _state = STATE::SHOWING_LOADOUT_MENU;
    }
}

void MainMenu::StepLoadoutMenu() {
    // The branches form a priority list with back first. A request that loses out keeps its flag
    // and is looked at on a later step in this state.
    if (_back || BackKeyDown()) {
        _back = false;
        SetView(VIEW::MAIN);
        _state = STATE::SHOWING_MAIN_MENU;
    } else if (_skinMenu) {
        _skinMenu = false;
        SetView(VIEW::SKIN);
        _state = STATE::SHOWING_CELL_MENU;
    } else if (_nextLevel) {
        _nextLevel = false;
        LevelManager::SelectNextLevel();
        // The view does not change here, so the new level has to be redrawn explicitly.
        RefreshLoadout();
    } else if (_getFreeMoney) {
        _getFreeMoney = false;
        SetView(VIEW::GET_FREE_MONEY);
        _state = STATE::SHOWING_FREE_MONEY;
    } else if (_prevLevel) {
        _prevLevel = false;
        LevelManager::SelectPreviousLevel();
        RefreshLoadout();
    } else if (_biggerHerd) {
        _biggerHerd = false;
        BiggerHerd();
    } else if (_startGame) {
        _startGame = false;
        // The loading panel goes up one step before the scene load begins, so it is already active
        // when StepLoadingLevel runs.
        SetView(VIEW::LOADING);
        _state = STATE::LOADING_LEVEL;
    }
}

void MainMenu::BiggerHerd() {
    // A herd larger than 2 already has the bonus, so no second video is offered. Without a ready
    // video the press does nothing.
    if (Loadout::HerdStartSize() > 2 || !AdsModify::IsVideoReady()) return;
    engine::Ref<MainMenu> self(this);
    AdsModify::PlayVideos(
        [self] {
            engine::Analytics::CustomEvent("bigger.herd", {{"", 0}});
            // The bonus is stored outside the menu, so it is granted even if the menu is gone when
            // the callback runs; only the redraw needs the menu.
            Loadout::SetHerdStartSize(3);
            if (MainMenu* m = self.Get()) m->RefreshLoadout();
        },
        {});
}

void MainMenu::StepLoadingLevel() {
    // The running score survives only on the level it was earned on. The comparison has to come
    // before the chosen level is saved on the next line.
    if (LevelManager::MostCurrentLevel() != LevelManager::CurrentLevel()) ScoreStore::SetSavedScore(0);
    LevelManager::SaveCurrentLevel();
    engine::SceneManager::LoadScene(LEVEL_SCENE);
}

void MainMenu::StepLanguageMenu() {
    if (!_back) return;
    _back = false;
    // VIEW::MAIN does not touch the language panel, so it is closed here first.
    if (auto* l = _languageMenu.Get()) l->Show(false);
    SetView(VIEW::MAIN);
    _state = STATE::SHOWING_MAIN_MENU;
}

void MainMenu::StepExitConfirm() {
    if (_yes) {
        _yes = false;
        SetView(VIEW::LOADING);
        // Quitting waits for the next step, which lets the loading view replace the question
        // first.
        _state = STATE::QUITTING;
    } else if (_no || BackKeyDown()) {
        _no = false;
        _state = STATE::SHOWING_MAIN_MENU;
        SetView(VIEW::MAIN);
    }
}

void MainMenu::StepFreeMoney() {
    if (_back || BackKeyDown()) {
        _back = false;
        SetView(VIEW::LOADOUT);
        _state = STATE::SHOWING_LOADOUT_MENU;
    }
    TimeController* tc = TimeController::Instance();
    // Without a timer controller the countdown counts as finished, which affects only the label,
    // because claims below need the controller.
    const int cd = tc ? tc->GetCountdown(TimeCtrlKey::FreeGetMoneySeconds).Value() : 0;
    if (_getFreeMoney) {
        _getFreeMoney = false;
        if (!AdsModify::IsVideoReady()) {
        } else if (!tc || !tc->IsInitComplete().Value()) {
            // Until the stored count and countdown are back, a claim could pass the daily limit:
            // it waits, like a claim during the countdown.
        } else if (tc->GetIntDailyRefresh(TimeCtrlKey::FreeGetMoneyCount).Value() < 1) {
            // Only the used-up daily limit is explained to the player; the other refusals are
            // silent, and a running countdown is visible on the button itself.
            Popup(PopupText::CLAIM_FAILED, PopupTexts::Get(PopupText::DAILY_LIMIT));
        } else if (cd > 0) {
        } else {
            auto& count = tc->GetIntDailyRefresh(TimeCtrlKey::FreeGetMoneyCount);
            // The day's claim is used up when the video is requested; the countdown and the coins
            // follow in its callback.
            count.Set(count.Value() - 1);
            engine::Ref<TimeController> timer(tc);
            AdsModify::PlayVideos(
                [timer] {
                    // Holds the timer and not the menu, so the payment does not depend on the menu
                    // still being there.
                    if (TimeController* t = timer.Get()) t->StartCountdown(TimeCtrlKey::FreeGetMoneySeconds);
                    // The text names the amount through its own entry, so it has to be changed
                    // together with FREE_MONEY.
                    Popup(PopupText::CLAIM_OK, PopupTexts::Get(PopupText::GOT_200));
                    MoneyBlocks::AddBlocks(FREE_MONEY);
                },
                {});
        }
    }
    // Rebuilt on each step, so the button counts down and shows the claim text again once less
    // than one second is left.
    const std::string label =
        cd < 1 ? Texts::Get(Texts::TEXTS::FREE_GET) : TimeController::GetCountdownStr(cd);
    for (auto& ref : _freeGetMoneyButtonText) PopupTexts::Show(ref.Get(), label);
}

void MainMenu::ReturnFromOffline() {
    // Lowered first; left raised, it would bring the panel back after the next step of the
    // restored state.
    isShowingOfflineMenu = false;
    _state = offlinePreState;
    SetView(offlinePreView);
}

void MainMenu::StepOfflineMenu() {
    if (_getOfflineReward) {
        _getOfflineReward = false;
        // Pays only if this reward's number is still unpaid. With serial 1 and paid -1, the claim
        // pays and sets paid to 1; another claim on serial 1 would just close the panel.
        if (_offlinePaidSerial != _offlineSerial) {
            _offlinePaidSerial = _offlineSerial;
            MoneyBlocks::AddBlocks(offlineReward);
            Popup(PopupText::CLAIM_OK, CoinsMessage(offlineReward));
        }
        ReturnFromOffline();
    } else if (_getDoubleOfflineReward) {
        _getDoubleOfflineReward = false;
        if (!AdsModify::IsVideoReady()) {
            // The panel stays open, so the plain claim is still possible.
            Popup(PopupText::CLAIM_FAILED, PopupTexts::Get(PopupText::AD_NOT_READY));
            return;
        }
        // The video's own pause and resume recompute the reward to about nothing: the amount
        // offered is the one taken now.
        const long long doubled = 2LL * offlineReward;
        // The resume after the video raises _offlineSerial, for example from 1 to 2, so the
        // callback must mark the number that was offered, not the current one.
        const int64_t serial = _offlineSerial;
        engine::Ref<MainMenu> self(this);
        AdsModify::PlayVideos(
            [self, doubled, serial] {
                MainMenu* m = self.Get();
                // If the menu no longer exists there is no number to compare, and the reward is
                // paid without the check.
                if (m && m->_offlinePaidSerial == serial) return;  // already paid by the plain claim
                if (m) m->_offlinePaidSerial = serial;
                const int amount =
                    static_cast<int>(std::min<long long>(doubled, std::numeric_limits<int>::max()));
                Popup(PopupText::CLAIM_OK, CoinsMessage(amount));
                MoneyBlocks::AddBlocks(amount);
                if (m) m->ReturnFromOffline();
            },
            {}, this);
    }
    const int highest = LevelManager::GetHighestLevel();
    // Must agree with OfflineRewardFor: at highest level 3 this is (180 + 60) / 2 = 120, the same
    // as 60 minutes * 4 levels * 0.5.
    const long long perHour = (static_cast<long long>(highest) * 60 + 60) / 2;
    const std::string tip =
        PopupTexts::Format(PopupTexts::Get(PopupText::OFFLINE_TIP),
                           {std::to_string(offlineReward),
                            std::to_string(static_cast<long long>(highest) + 1), std::to_string(perHour)});
    for (auto& ref : _offlineRewardTipText) PopupTexts::Show(ref.Get(), tip);
}

HT_COMPONENT(MainMenu) {
    // No code here assigns these references; they are filled from outside through the names
    // registered here. A reference missing from the list would stay empty, and the null checks
    // above would skip its panel or button without a message.
    t.Field("_exitConfirm", &MainMenu::_exitConfirm)
        .Field("_mainMenu", &MainMenu::_mainMenu)
        .Field("_modeMenu", &MainMenu::_modeMenu)
        .Field("_getMoneyMenu", &MainMenu::_getMoneyMenu)
        .Field("_getOfflineMoneyMenu", &MainMenu::_getOfflineMoneyMenu)
        .Field("_cellMenu", &MainMenu::_cellMenu)
        .Field("_loading", &MainMenu::_loading)
        .Field("_logo", &MainMenu::_logo)
        .Field("_poles", &MainMenu::_poles)
        .Field("_money", &MainMenu::_money)
        .Field("_freeGetMoneyButtonText", &MainMenu::_freeGetMoneyButtonText)
        .Field("_offlineRewardTipText", &MainMenu::_offlineRewardTipText)
        .Field("_yesButton", &MainMenu::_yesButton)
        .Field("_noButton", &MainMenu::_noButton)
        .Field("_startButton", &MainMenu::_startButton)
        .Field("_languageButton", &MainMenu::_languageButton)
        .Field("_moreGamesButton", &MainMenu::_moreGamesButton)
        .Field("_soundToggleButton", &MainMenu::_soundToggleButton)
        .Field("_continueButton", &MainMenu::_continueButton)
        .Field("_newGameButton", &MainMenu::_newGameButton)
        .Field("_backButton", &MainMenu::_backButton)
        .Field("_skinBackButton", &MainMenu::_skinBackButton)
        .Field("_skinUnlockAllButton", &MainMenu::_skinUnlockAllButton)
        .Field("_freeMoneyBackButton", &MainMenu::_freeMoneyBackButton)
        .Field("_freeGetMoneyButton", &MainMenu::_freeGetMoneyButton)
        .Field("_getOfflineRewardButton", &MainMenu::_getOfflineRewardButton)
        .Field("_doubleOfflineRewardButton", &MainMenu::_doubleOfflineRewardButton)
        .Field("_exitButton", &MainMenu::_exitButton)
        .Field("_cellButtons", &MainMenu::_cellButtons)
        .Field("_soundToggle", &MainMenu::_soundToggle)
        .Field("_loadoutMenu", &MainMenu::_loadoutMenu)
        .Field("_languageMenu", &MainMenu::_languageMenu);
}

namespace {
// Restart is static and outlives the menu object, so it needs a reset of its own. The plus sign
// turns the lambda into a plain function pointer.
const engine::ResetHook restartReset(+[] { MainMenu::Restart = false; });
}
