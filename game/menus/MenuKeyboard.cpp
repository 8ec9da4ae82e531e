/*
 * Lets a keyboard or gamepad work the menu's touch buttons by keeping a focus on one of them and
 * calling its Down and Up. Each frame Update collects the buttons that can be used now, drops a
 * focus that is no longer among them, makes at most one move, handles press and release, and
 * places the highlight last so that it shows the result. The pressed button is remembered apart
 * from the focus, so the release goes to the button that got the press even when the focus has
 * moved in between.
 */
#include "game/menus/MenuKeyboard.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/Controls.h"
#include "game/platform/DesktopVideoPanel.h"
#include "game/platform/EditorPopup.h"
#include "game/platform/MoreGameWebView.h"
#include "game/platform/NativePopupManager.h"
#include "game/ui/Touch.h"

using engine::Input;
using engine::KeyCode;
using Kestrum::UI::Touch;

namespace {

// The walk starts at the object's own transform, so an object counts as below itself.
bool Below(const engine::GameObject* go, const engine::GameObject* root) {
    for (const engine::Transform* t = go->transform(); t; t = t->parent())
        if (t->gameObject() == root) return true;
    return false;
}

}  // namespace

std::vector<Touch*> MenuKeyboard::Candidates() const {
    // A video panel answers its own keys (Escape, Return); the menu beneath must not hear them.
    if (DesktopVideoPanel* v = DesktopVideoPanel::Current(); v && !v->IsDestroying()) return {};
    // The topmost modal panel, when one is open, owns the keyboard.
    const engine::GameObject* modal = nullptr;
    if (EditorPopup* p = NativePopupManager::Current(); p && !p->IsDestroying()) modal = p->gameObject();
    // The web view is asked only when no popup is open, so the popup wins when both exist.
    if (!modal)
        if (MoreGameWebView* v = MoreGameWebView::Current(); v && !v->IsDestroying()) modal = v->gameObject();
    std::vector<Touch*> out;
    for (Touch* t : engine::FindObjectsOfType<Touch>()) {
        engine::GameObject* go = t->gameObject();
        if (!t->isActiveAndEnabled() || go->IsDestroying()) continue;
        auto* box = go->GetComponent<engine::BoxCollider>();
        if (!box || !box->isActiveAndEnabled()) continue;  // only what a finger could press
        if (modal && !Below(go, modal)) continue;
        out.push_back(t);
    }
    // Reading order: rows from the top, then left to right.
    std::sort(out.begin(), out.end(), [](Touch* a, Touch* b) {
        const auto pa = a->transform()->position(), pb = b->transform()->position();
        if (std::fabs(pa.y - pb.y) > 0.25f) return pa.y > pb.y;
        return pa.x < pb.x;
    });
    return out;
}

void MenuKeyboard::Move(int direction, const std::vector<Touch*>& list) {
    if (list.empty()) return;
    // A null focus, or one that has left the list, is not found: going forward then starts at the
    // first button, going back at the last.
    auto it = std::find(list.begin(), list.end(), _focus.Get());
    if (it == list.end()) {
        _focus = direction > 0 ? list.front() : list.back();
        return;
    }
    const int n = static_cast<int>(list.size());
    const int i = static_cast<int>(it - list.begin());
    // The remainder of a negative number is negative in C++, hence the second step. With 4
    // buttons, going back from index 0 gives -1 % 4 = -1, then (-1 + 4) % 4 = 3, the last one.
    _focus = list[static_cast<size_t>(((i + direction) % n + n) % n)];
}

void MenuKeyboard::PlaceHighlight() {
    engine::GameObject* h = _highlight.Get();
    if (!h) return;
    Touch* f = _focus.Get();
    h->SetActive(f != nullptr);
    if (!f) return;
    auto p = f->transform()->position();
    // The small depth offset keeps the highlight off the button's own plane.
    h->transform()->SetPosition({p.x, p.y, p.z + 0.05f});
    auto* box = f->GetComponent<engine::BoxCollider>();
    auto* picture = h->GetComponent<engine::SpriteRenderer>();
    if (box && picture && picture->sprite) {
        // The highlight's picture is stretched a little past the button's touch area.
        const auto s = f->transform()->lossyScale();
        const float w = picture->sprite->right() - picture->sprite->left();
        const float hgt = picture->sprite->top() - picture->sprite->bottom();
        // Guards the divisions below against a sprite without extent. A box 2 wide at scale 1 with
        // a sprite 4 wide gives 2 * 1.15 / 4 = 0.575, so the picture ends up 2.3 wide.
        if (w > 0 && hgt > 0)
            h->transform()->SetLocalScale(
                {box->size.x * s.x * 1.15f / w, box->size.y * s.y * 1.15f / hgt, 1});
    }
}

void MenuKeyboard::Update() {
    // With the flag set, the keys work only at time scale 0. Focus and press are forgotten while
    // time runs, so the next stop begins without either.
    if (_onlyWhileTimeStands && engine::Time::timeScale != 0.0f) {
        _focus = nullptr;
        _pressed = nullptr;
        PlaceHighlight();
        return;
    }
    const auto list = Candidates();
    Touch* focus = _focus.Get();
    if (focus && std::find(list.begin(), list.end(), focus) == list.end()) _focus = nullptr;
    const bool shift = Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift);
    auto down = [](KeyCode key, KeyCode pad) { return Input::GetKeyDown(key) || Input::GetKeyDown(pad); };
    // Forward keys are tested first, so they win when both directions go down in the same frame.
    // Shift matters only for Tab.
    if (down(KeyCode::RightArrow, KeyCode::PadRight) || down(KeyCode::DownArrow, KeyCode::PadDown) ||
        (Input::GetKeyDown(KeyCode::Tab) && !shift))
        Move(+1, list);
    else if (down(KeyCode::LeftArrow, KeyCode::PadLeft) || down(KeyCode::UpArrow, KeyCode::PadUp) ||
             (Input::GetKeyDown(KeyCode::Tab) && shift))
        Move(-1, list);

    const bool pressKey = Controls::Pressed(Controls::ACTION::CONFIRM);
    const bool releaseKey = Controls::Released(Controls::ACTION::CONFIRM);
    if (list.empty()) _pressed = nullptr;  // a key released under a video panel presses nothing
    // The focus is read after the move above, so an arrow and the confirm key in one frame press
    // the newly focused button.
    if (pressKey && _focus) {
        _pressed = _focus;
        _pressed->Down();
    }
    // Separate from the press test, not an else: a press and release within one frame still give
    // Down and then Up.
    if (releaseKey && _pressed) {
        _pressed->Up();
        _pressed = nullptr;
    }
    PlaceHighlight();
}

HT_COMPONENT(MenuKeyboard) {
    t.Field("_highlight", &MenuKeyboard::_highlight)
        .Field("_onlyWhileTimeStands", &MenuKeyboard::_onlyWhileTimeStands);
}
