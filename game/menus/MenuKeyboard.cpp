#include "game/menus/MenuKeyboard.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/Controls.h"
#include "game/menus/DefaultFocus.h"
#include "game/platform/DesktopVideoPanel.h"
#include "game/platform/EditorPopup.h"
#include "game/platform/MoreGameWebView.h"
#include "game/platform/NativePopupManager.h"
#include "game/ui/Touch.h"

using engine::Input;
using engine::KeyCode;
using Kestrum::UI::Touch;

namespace {

bool Below(const engine::GameObject* go, const engine::GameObject* root) {
    for (const engine::Transform* t = go->transform(); t; t = t->parent())
        if (t->gameObject() == root) return true;
    return false;
}

// Where a button is on screen: through the camera that draws its layer (the world camera may be
// mirrored, the interface camera not), or its world position when no camera draws it.
engine::Vector2 OnScreen(const Touch* t) {
    const auto world = t->transform()->position();
    const auto cameras = engine::Camera::allCameras();
    for (auto it = cameras.rbegin(); it != cameras.rend(); ++it)
        if ((*it)->cullingMask & (1 << t->gameObject()->layer)) {
            const auto p = (*it)->WorldToScreenPoint(world);
            return {p.x, p.y};
        }
    return {world.x * 100.0f, world.y * 100.0f};
}

}  // namespace

std::vector<Touch*> MenuKeyboard::Candidates() const {
    // A video panel answers its own keys (Escape, Return); the menu beneath must not hear them.
    if (DesktopVideoPanel* v = DesktopVideoPanel::Current(); v && !v->IsDestroying()) return {};
    // The topmost modal panel, when one is open, owns the keyboard.
    const engine::GameObject* modal = nullptr;
    if (EditorPopup* p = NativePopupManager::Current(); p && !p->IsDestroying()) modal = p->gameObject();
    if (!modal)
        if (MoreGameWebView* v = MoreGameWebView::Current(); v && !v->IsDestroying()) modal = v->gameObject();
    std::vector<Touch*> out;
    for (Touch* t : engine::FindObjectsOfType<Touch>()) {
        engine::GameObject* go = t->gameObject();
        if (!t->isActiveAndEnabled() || go->IsDestroying()) continue;
        auto* box = go->GetComponent<engine::BoxCollider>();
        if (!box || !box->isActiveAndEnabled()) continue;  // only what a finger could press
        if (modal && !Below(go, modal)) continue;
        if (!_roots.empty() && std::none_of(_roots.begin(), _roots.end(),
                                            [&](const auto& r) { return r.Get() && Below(go, r.Get()); }))
            continue;
        out.push_back(t);
    }
    // Reading order: rows from the top, then left to right.
    std::stable_sort(out.begin(), out.end(), [](Touch* a, Touch* b) {
        const auto pa = OnScreen(a), pb = OnScreen(b);
        if (std::fabs(pa.y - pb.y) > 25.0f) return pa.y > pb.y;
        return pa.x < pb.x;
    });
    return out;
}

void MenuKeyboard::Step(int direction, const std::vector<Touch*>& list) {
    if (list.empty()) return;
    auto it = std::find(list.begin(), list.end(), _focus.Get());
    if (it == list.end()) {
        _focus = direction > 0 ? list.front() : list.back();
        return;
    }
    const int n = static_cast<int>(list.size());
    const int i = static_cast<int>(it - list.begin());
    _focus = list[static_cast<size_t>(((i + direction) % n + n) % n)];
}

void MenuKeyboard::Move(const engine::Vector2& direction, const std::vector<Touch*>& list) {
    Touch* from = _focus.Get();
    if (!from) {
        // Nothing focused yet: the first arrow lands on the first (or last) button.
        Step(direction.x > 0 || direction.y < 0 ? +1 : -1, list);
        return;
    }
    const engine::Vector2 at = OnScreen(from);
    Touch* best = nullptr;
    float bestScore = 0.0f;
    for (Touch* t : list) {
        if (t == from) continue;
        const engine::Vector2 v = OnScreen(t) - at;
        const float along = v.x * direction.x + v.y * direction.y;
        if (along <= 1.0f) continue;  // not that way
        // Straight ahead beats far to the side: Right from Start is the button to its right.
        const float aside = std::fabs(v.x * direction.y - v.y * direction.x);
        const float score = along + 2.0f * aside;
        if (!best || score < bestScore) {
            best = t;
            bestScore = score;
        }
    }
    if (best) _focus = best;
}

void MenuKeyboard::TakeDefault(const std::vector<Touch*>& list) {
    for (Touch* t : list) {
        const bool named = std::any_of(_defaults.begin(), _defaults.end(),
                                       [t](const engine::Ref<Touch>& d) { return d.Get() == t; });
        if (!named && !t->GetComponent<DefaultFocus>()) continue;
        const bool isNew = std::none_of(_lastCandidates.begin(), _lastCandidates.end(),
                                        [t](const engine::Ref<Touch>& r) { return r.Get() == t; });
        if (isNew) {
            _focus = t;
            return;
        }
    }
}

void MenuKeyboard::PlaceHighlight() {
    engine::GameObject* h = _highlight.Get();
    if (!h) return;
    Touch* f = _focus.Get();
    h->SetActive(f != nullptr);
    if (!f) return;
    auto p = f->transform()->position();
    h->transform()->SetPosition({p.x, p.y, p.z + 0.05f});
    if (auto* own = h->GetComponent<engine::SpriteRenderer>()) {
        // Just under the button's lowest picture, on its layer: over the panel it sits on, and
        // under the button itself, whatever layer its menu draws on.
        const engine::Renderer* lowest = nullptr;
        for (auto* r : f->gameObject()->GetComponentsInChildren<engine::SpriteRenderer>()) {
            if (!r->isActiveAndEnabled()) continue;
            if (!lowest || r->sortingLayerOrder() < lowest->sortingLayerOrder() ||
                (r->sortingLayerOrder() == lowest->sortingLayerOrder() &&
                 r->sortingOrder < lowest->sortingOrder))
                lowest = r;
        }
        if (lowest) {
            own->sortingLayerName = lowest->sortingLayerName;
            own->sortingOrder = lowest->sortingOrder - 1;
        }
    }
    auto* box = f->GetComponent<engine::BoxCollider>();
    auto* picture = h->GetComponent<engine::SpriteRenderer>();
    if (box && picture && picture->sprite) {
        // The highlight's picture is stretched a little past the button's touch area.
        const auto s = f->transform()->lossyScale();
        const float w = picture->sprite->right() - picture->sprite->left();
        const float hgt = picture->sprite->top() - picture->sprite->bottom();
        if (w > 0 && hgt > 0)
            h->transform()->SetLocalScale(
                {box->size.x * s.x * 1.15f / w, box->size.y * s.y * 1.15f / hgt, 1});
    }
}

void MenuKeyboard::Update() {
    const auto list = Candidates();
    Touch* focus = _focus.Get();
    if (focus && std::find(list.begin(), list.end(), focus) == list.end()) _focus = nullptr;
    TakeDefault(list);
    _lastCandidates.assign(list.begin(), list.end());
    const bool shift = Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift);
    // The gamepad's d-pad arrives as its own keys.
    auto down = [](KeyCode key, KeyCode pad) { return Input::GetKeyDown(key) || Input::GetKeyDown(pad); };
    if (Input::GetKeyDown(KeyCode::Tab))
        Step(shift ? -1 : +1, list);
    else if (down(KeyCode::RightArrow, KeyCode::PadRight))
        Move({1, 0}, list);
    else if (down(KeyCode::LeftArrow, KeyCode::PadLeft))
        Move({-1, 0}, list);
    else if (down(KeyCode::UpArrow, KeyCode::PadUp))
        Move({0, 1}, list);
    else if (down(KeyCode::DownArrow, KeyCode::PadDown))
        Move({0, -1}, list);

    const bool pressKey = Controls::Pressed(Controls::ACTION::CONFIRM);
    const bool releaseKey = Controls::Released(Controls::ACTION::CONFIRM);
    if (list.empty()) _pressed = nullptr;  // a key released under a video panel presses nothing
    if (pressKey && _focus) {
        _pressed = _focus;
        _pressed->Down();
    }
    if (releaseKey && _pressed) {
        _pressed->Up();
        _pressed = nullptr;
    }
    PlaceHighlight();
}

HT_COMPONENT(MenuKeyboard) {
    t.Field("_highlight", &MenuKeyboard::_highlight)
        .Field("_roots", &MenuKeyboard::_roots)
        .Field("_defaults", &MenuKeyboard::_defaults);
}
