// The running engine: clocks, the active scene, the tick lists, the
// scheduler and the plugged-in modules, driven one frame at a time in the
// fixed frame order. One Runtime is current per thread at a time; the static
// facades (Time, SceneManager, Destroy, PlayerPrefs, Random, ...) reach it.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/FrameProfile.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/RuntimeModule.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"

namespace engine {

class Component;
class GameObject;
class Scene;
class SceneLoader;
class Transform;
struct ContentError;

namespace detail {
size_t NextModuleSlot();
// One small number per module type, so finding a module is an index, not a search.
template <class T>
size_t ModuleSlot() {
    static const size_t slot = NextModuleSlot();
    return slot;
}
}  // namespace detail

struct RuntimeOptions {
    std::string contentRoot = DUNMERE_CONTENT_DIR;
    float fixedDeltaTime = 0.02f;
    // Longest scaled frame the physics catches up on, as a hitch guard.
    float maximumDeltaTime = 1.0f / 3.0f;
};

class Runtime {
public:
    explicit Runtime(RuntimeOptions options = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The runtime of the calling thread: the one made or run last on it.
    static Runtime* Current();
    // Makes this the calling thread's current runtime until the scope ends; Frame and the
    // destructor do it themselves, so two runtimes can take turns on one thread.
    class CurrentScope {
    public:
        explicit CurrentScope(Runtime& runtime);
        ~CurrentScope();
        CurrentScope(const CurrentScope&) = delete;
        CurrentScope& operator=(const CurrentScope&) = delete;

    private:
        Runtime* _previous;
    };
    void MakeCurrent();

    // The current runtime's module T, made on first use. With no runtime current the
    // calling thread keeps one of its own, so a tool or a test without a runtime still works.
    template <class T>
    static T& CurrentModule() {
        if (Runtime* rt = Current()) return rt->GetOrAddModule<T>();
        return ThreadModule<T>();
    }
    // The calling thread's own module T, the one used while no runtime is current.
    template <class T>
    static T& ThreadModule() {
        thread_local T detached;
        return detached;
    }

    // Runs one frame of `unscaledDelta` seconds.
    void Frame(float unscaledDelta);
    void RunFrames(int count, float unscaledDelta = 1.0f / 60.0f);
    // While set, each frame's delta is what this gives for the one asked for, taken after the
    // frame's scene load: a replay plays its recorded frame times whatever the clock says.
    void SetFrameTimeSource(std::function<float(float)> source) {
        _frameTimeSource = std::move(source);
    }

    TimeState& timeData() { return _time; }
    Scheduler& scheduler() { return _scheduler; }
    // Where each frame's time went; off until someone turns it on.
    FrameProfile& profile() { return _profile; }
    // The data layer's content loader, unless the program links none.
    SceneLoader& loader() { return *_loader; }
    const RuntimeOptions& options() const { return _options; }

    // Scenes. Loads requested during a frame happen at the start of the next.
    Scene& activeScene() { return *_scene; }
    Scene& CreateEmptyScene(const std::string& name, int buildIndex = -1);
    bool LoadSceneNow(const std::string& name, std::vector<ContentError>* errors = nullptr);
    void RequestSceneLoad(const std::string& name);
    void RequestSceneLoad(int buildIndex);
    bool hasPendingSceneLoad() const { return !_pendingScene.empty(); }
    // The scene a load was requested for, empty when none waits.
    const std::string& pendingSceneLoad() const { return _pendingScene; }
    // Told what was asked for (a scene name, or "build index N") when a requested
    // load fails, at the start of the frame it was due; the active scene stays.
    Action<const std::string&> SceneLoadFailed;

    // Objects. New objects join the active scene.
    GameObject* CreateGameObject(const std::string& name, Transform* parent = nullptr);
    void Destroy(Object* object, float delay = 0.0f);
    // Frees what was destroyed; a no-op while a tick walk is running.
    void ReleaseDestroyed();

    // Building blocks for loaders: objects made detached get no lifecycle
    // calls until AttachTree hands them to a scene.
    static std::unique_ptr<GameObject> NewDetachedObject(const std::string& name);
    void AttachTree(std::vector<std::unique_ptr<GameObject>> objects, Scene& scene);

    void SendApplicationPause(bool paused);

    // Modules, in the order added; each is called at its place in the frame.
    template <class T>
    T* GetModule() const {
        const size_t slot = detail::ModuleSlot<T>();
        return slot < _slots.size() ? static_cast<T*>(_slots[slot]) : nullptr;
    }
    template <class T>
    T& GetOrAddModule() {
        if (T* m = GetModule<T>()) return *m;
        return static_cast<T&>(AddModule(detail::ModuleSlot<T>(), std::make_unique<T>()));
    }

    // Watched transforms that changed since the last call.
    std::vector<Ref<Transform>> TakeChangedTransforms();
    // The same into `into`, whose storage the runtime keeps for the next
    // changes, so a physics step allocates nothing for them.
    void TakeChangedTransforms(std::vector<Ref<Transform>>& into);

    // Lifecycle plumbing for GameObject, Component and Transform.
    void OnComponentAttached(Component& component);
    void Activate(GameObject& root);
    void Deactivate(GameObject& root);
    void EnableComponent(Component& component);
    void DisableComponent(Component& component);
    void NoteTransformChanged(Transform& transform);

private:
    void UnloadActiveScene();
    void RunPendingSceneLoad();
    void RunStarts();
    void AwakeAndEnable(const std::vector<GameObject*>& active);
    template <class F>
    void ForEachModule(F&& fn);
    template <class F>
    void ForEachTicking(const std::vector<Component*>& list, F&& fn);
    void AddToTickLists(Component& c);
    void DestroyObject(GameObject& object);
    void DestroyComponent(Component& component);
    void CollectSubtree(GameObject& root, bool activeOnly, std::vector<GameObject*>& out);
    void FixedStep();
    RuntimeModule& AddModule(size_t slot, std::unique_ptr<RuntimeModule> module);

    RuntimeOptions _options;
    TimeState _time;
    Scheduler _scheduler;
    FrameProfile _profile;
    std::unique_ptr<SceneLoader> _loader;
    std::unique_ptr<Scene> _scene;
    std::string _pendingScene;
    std::string _pendingSceneFailure;  // a request refused when it was made
    // Per phase, only the components whose type overrides that hook, in creation order.
    std::vector<Component*> _updateList;
    std::vector<Component*> _fixedUpdateList;
    std::vector<Component*> _lateUpdateList;
    std::vector<Component*> _pauseList;
    std::vector<Component*> _startQueue;
    std::vector<std::unique_ptr<Object>> _graveyard;
    std::vector<std::unique_ptr<Scene>> _retiredScenes;
    std::vector<Ref<Transform>> _changedTransforms;
    std::vector<std::unique_ptr<RuntimeModule>> _modules;
    std::vector<RuntimeModule*> _slots;  // by detail::ModuleSlot, null where none was added
    int _walkDepth = 0;
    bool _dirtyLists = false;
    std::function<float(float)> _frameTimeSource;
};

// A value each runtime keeps for itself, one per Tag: what a process-wide static would have
// been, made per run (with no runtime current, the thread's own).
template <class T, class Tag>
T& RunLocal() {
    struct Slot : RuntimeModule {
        T value{};
    };
    return Runtime::CurrentModule<Slot>().value;
}

// The free functions that game code calls, on the current runtime.
void Destroy(Object* object, float delay = 0.0f);
inline void Destroy(Object& object, float delay = 0.0f) {
    Destroy(&object, delay);
}

}  // namespace engine
