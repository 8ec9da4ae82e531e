#pragma once
// The live object store and the lifecycle dispatch behind GameObject, Component and the
// frame loop. Game code rarely needs it directly; the engine loop and loaders do.
#include <functional>
#include <string>
#include <unordered_map>

namespace engine {

class Object;
class GameObject;
class Component;
class Transform;

// Source-to-clone mapping used while instantiating, so references inside the cloned tree
// point into the clone.
struct CloneMap {
    std::unordered_map<const Object*, Object*> map;
    Object* Find(const Object* o) const {
        auto it = map.find(o);
        return it == map.end() ? nullptr : it->second;
    }
};

class World {
public:
    static constexpr int DONT_DESTROY_SCENE = -1;

    static void ForEachLiveObject(const std::function<void(GameObject*)>& fn);
    static size_t LiveObjectCount();
    // Every object the store still holds (live, pending, templates, dead ones not yet freed)
    // and the slots of its per-frame lists: long runs must keep these flat.
    static size_t StoredObjectCount();
    static size_t BehaviourSlotCount();
    static size_t OrderSlotCount();
    static size_t HookSlotCount();  // all frame hook lists together

    // Marks a stretch in which game code may be running (hooks, timers, system callbacks):
    // destroyed objects are not freed and the lists not compacted until it ends, so a hook
    // that destroys its own object, or loads a scene, never runs on freed memory.
    struct CallbackScope {
        CallbackScope();
        ~CallbackScope();
        CallbackScope(const CallbackScope&) = delete;
        CallbackScope& operator=(const CallbackScope&) = delete;
    };

    // Frame phases, called by the engine loop.
    static void RunStarts();
    static void RunFixedUpdate();
    static void RunUpdate();
    static void RunLateUpdate();
    static void ProcessDestroyQueue();  // end of frame: deferred destruction and freeing
    static void BroadcastApplicationPause(bool paused);
    static void BroadcastApplicationFocus(bool focused);
    static void BroadcastApplicationQuit();

    // Scene bookkeeping.
    static int ActiveSceneHandle();
    static void SetActiveSceneHandle(int handle);
    static void DestroySceneObjects(int handle);  // immediately, every root of that scene
    static size_t CountSceneObjects(int handle);  // live or pending objects of that scene

    // Object store.
    static GameObject* NewObject(const std::string& name, bool isTemplate);
    static GameObject* Clone(const GameObject* source, bool asTemplate, CloneMap& map);
    static void SetSceneRecursive(GameObject* go, int handle);
    static void ApplyActivation(GameObject* root);
    // While suspended, new and moved objects wait: no Awake/OnEnable until resumed and applied.
    static void SuspendActivation();
    static void ResumeActivation();
    static void ActivateComponent(Component* c);
    static void OnEnabledChanged(Component* c);
    static void QueueDestroy(Object* target);
    static void DestroyNow(Object* target);
    static void DestroyTemplate(GameObject* root);
    // A fresh world for tests and scene tools: everything is destroyed, queues are cleared.
    static void Reset();

private:
    static void Bury(GameObject* g);
    static void Unregister(Component* c);
    static bool Runs(Component* c);
    static void RefreshRuns(Component* c);
    static void RefreshRuns(GameObject* g);
    template <void (Component::*Hook)()>
    static void RunHook(int hook);
    template <class Fn>
    static void ForEachBehaviour(const Fn& fn, bool startedOnly);
    static void DestroyObjectNow(GameObject* go);
    static void DestroyComponentNow(Component* c);
    // Recomputes the cached activeInHierarchy and pending-destruction flags below `go`.
    static void RefreshHierarchy(GameObject* go);
    friend class Transform;
    friend class GameObject;
};

}  // namespace engine
