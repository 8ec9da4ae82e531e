/*
 * The probes share no state: each reacts to an engine call or to a method registered by name, and
 * reports through a popup, an animator flag or the log.
 */
#include "game/menus/TuningProbes.h"

#include "engine/animation/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "game/cellengine/CellCollider.h"
#include "game/platform/NativePopupManager.h"

void test::OnBtnClick() {
    NativePopupManager::Popup("aaa", "aaaaaouiao", "ok");
}

void TestAnimationSetter::Start() {
    // Either collider may be left unassigned; it is then skipped.
    for (auto* c : {_coll.Get(), _coll2.Get()}) {
        if (!c) continue;
        // The subscription is kept in the component so that the handler lives as long as it does.
        // A null other is logged with an empty name.
        _subscriptions.push_back(c->OnCellEnter.Attach([](engine::GameObject* other) {
            engine::Debug::Log("Enter " + (other ? other->name : std::string()));
        }));
        _subscriptions.push_back(c->OnCellStay.Attach([](engine::GameObject* other) {
            engine::Debug::Log("Stay " + (other ? other->name : std::string()));
        }));
    }
}

void TestAnimationSetter::Update() {
    // Written each frame, so a change of the registered _attack field reaches the animator at the
    // next Update.
    if (auto* a = _animator.Get()) a->SetBool("attack", _attack);
}

void TriggerTest::OnTriggerExit(engine::Collider*) {
    engine::Debug::Log("Exit");
}

HT_COMPONENT(test) {
    t.Method("OnBtnClick", &test::OnBtnClick);
}
HT_COMPONENT(TestAnimationSetter) {
    t.Field("_animator", &TestAnimationSetter::_animator)
        .Field("_coll", &TestAnimationSetter::_coll)
        .Field("_coll2", &TestAnimationSetter::_coll2)
        .Field("_attack", &TestAnimationSetter::_attack);
}
HT_COMPONENT(TriggerTest) {}
