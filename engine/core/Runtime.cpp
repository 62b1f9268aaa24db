/*
 * Drives the game one frame at a time: the waiting scene load, the clocks, as many fixed steps as
 * are due, then input, updates, scheduled calls, animation, late updates and drawing. Components
 * enter through AttachTree or OnComponentAttached, which list them for ticking, and the flags
 * _awoken, _enabledCalled and _started decide which hooks they get. Destroying runs the last hooks
 * and marks the object; its memory goes later in ReleaseDestroyed, which waits while _walkDepth
 * shows a list being walked. Frame, LoadSceneNow and the destructor make their runtime current
 * first, so that code they call reaches this one through Current().
 */
#include "engine/core/Runtime.h"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <unordered_set>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
// Per thread, so that runtimes on different threads never see each other.
thread_local Runtime* tCurrent = nullptr;
// The runtimes alive on this thread, newest last: when the current one ends, the newest
// one left becomes current, whatever order they end in.
thread_local std::vector<Runtime*> tAlive;
}  // namespace

// Numbers are shared by the whole process, so the counter is atomic: the first module type asked
// for gets 0, the next 1, on whichever thread.
size_t detail::NextModuleSlot() {
    static std::atomic<size_t> next{0};
    return next++;
}

// The runtime is current before the loader and the first scene are made. The unnamed scene with
// index -1 means activeScene() has something to return before any load.
Runtime::Runtime(RuntimeOptions options) : _options(std::move(options)) {
    _time.fixedDeltaTime = _options.fixedDeltaTime;
    tAlive.push_back(this);
    tCurrent = this;
    _loader = SceneLoader::MakeDefault(_options);
    _scene = std::make_unique<Scene>("", -1);
}

Runtime::~Runtime() {
    {
        // Objects going away reach their own runtime's state in OnDestroy.
        CurrentScope scope(*this);
        // Objects go first, while the modules and the scheduler that their OnDisable and OnDestroy
        // may use still exist.
        UnloadActiveScene();
        _scheduler.Clear();
        // ReleaseDestroyed returns at once while the depth is above zero, so it is forced to zero
        // for this last release.
        _walkDepth = 0;
        ReleaseDestroyed();
        // In the order added, as before; a module that asks for one already gone gets none.
        for (size_t i = 0; i < _modules.size(); ++i) {
            // The slot is emptied before the module is deleted, so its own destructor cannot find
            // it through GetModule either.
            std::replace(_slots.begin(), _slots.end(), _modules[i].get(),
                         static_cast<RuntimeModule*>(nullptr));
            _modules[i].reset();
        }
        _modules.clear();
        _slots.clear();
        _loader.reset();
    }
    // This must leave the list before the next line takes its last entry, or the ended runtime
    // could be made current again.
    std::erase(tAlive, this);
    if (tCurrent == this) tCurrent = tAlive.empty() ? nullptr : tAlive.back();
}

Runtime* Runtime::Current() {
    return tCurrent;
}

void Runtime::MakeCurrent() {
    tCurrent = this;
}

Runtime::CurrentScope::CurrentScope(Runtime& runtime) : _previous(tCurrent) {
    tCurrent = &runtime;
}

Runtime::CurrentScope::~CurrentScope() {
    // A runtime that ended inside the scope is not brought back.
    const bool alive = std::find(tAlive.begin(), tAlive.end(), _previous) != tAlive.end();
    tCurrent = alive ? _previous : (tAlive.empty() ? nullptr : tAlive.back());
}

// With no runtime current on the thread the call does nothing.
void Destroy(Object* object, float delay) {
    if (Runtime* rt = Runtime::Current()) rt->Destroy(object, delay);
}

// ---- frame loop -------------------------------------------------------------

void Runtime::RunFrames(int count, float unscaledDelta) {
    for (int i = 0; i < count; ++i) Frame(unscaledDelta);
}

void Runtime::Frame(float unscaledDelta) {
    CurrentScope scope(*this);
    _profile.BeginFrame(unscaledDelta);
    _time.frameCount++;
    _time.inFrame = true;
    // Read before the load runs, because RunPendingSceneLoad empties both strings.
    const bool loading = !_pendingScene.empty() || !_pendingSceneFailure.empty();
    RunPendingSceneLoad();
    if (_frameTimeSource) unscaledDelta = _frameTimeSource(unscaledDelta);

    _time.unscaledDeltaTime = unscaledDelta;
    _time.unscaledTime += unscaledDelta;
    // The cap comes before the scale and only on the scaled clock: a 0.5 s frame with a cap of 1/3
    // s and timeScale 2 advances time by about 0.67 s, and unscaledTime by the full 0.5 s.
    _time.deltaTime = std::min(unscaledDelta, _options.maximumDeltaTime) * _time.timeScale;
    _time.time += _time.deltaTime;
    _time.accumulator += _time.deltaTime;
    _scheduler.SetClocks(_time.time, _time.unscaledTime, _time.frameCount);
    // A scene load is the frame's cost, not any stage's; without one, the clock read is saved.
    if (loading) _profile.Skip();

    // A hair of slack so that 0.02 s of accumulated float deltas still steps.
    while (_time.timeScale > 0 && _time.accumulator + 1e-7 >= _time.fixedDeltaTime) {
        // What is left carries over: 0.05 s in the accumulator with steps of 0.02 s runs two steps
        // and keeps 0.01 s for the next frame.
        _time.accumulator -= _time.fixedDeltaTime;
        FixedStep();
    }

    ForEachModule([&](RuntimeModule& m) { m.PlatformInput(); });
    _profile.Lap(FrameStage::Input);

    // Starts run here as well as in each fixed step, since a frame may have no fixed step and
    // Start must still come before the first Update.
    RunStarts();
    ForEachTicking(_updateList, [](Component& c) { c.Update(); });
    _scheduler.RunDue(_time.time, _time.unscaledTime, _time.frameCount);
    _profile.Lap(FrameStage::Scripts);
    ForEachModule([&](RuntimeModule& m) { m.Animate(_time.deltaTime, _time.unscaledDeltaTime); });
    _profile.Lap(FrameStage::Animation);

    ForEachTicking(_lateUpdateList, [](Component& c) { c.LateUpdate(); });
    _profile.Lap(FrameStage::Scripts);
    ForEachModule([&](RuntimeModule& m) { m.Render(); });
    _profile.Lap(FrameStage::Drawing);
    ForEachModule([&](RuntimeModule& m) { m.DeliverOwedCallbacks(); });
    ReleaseDestroyed();
    ForEachModule([&](RuntimeModule& m) { m.EndFrame(); });
    _time.inFrame = false;
    _profile.EndFrame();
}

void Runtime::FixedStep() {
    _time.inFixedStep = true;
    RunStarts();
    ForEachTicking(_fixedUpdateList, [](Component& c) { c.FixedUpdate(); });
    _profile.Lap(FrameStage::Scripts);
    ForEachModule([&](RuntimeModule& m) { m.PhysicsStep(_time.fixedDeltaTime); });
    // Moved on after the step, so FixedUpdate and PhysicsStep both see the time at which the step
    // begins.
    _time.fixedTime += _time.fixedDeltaTime;
    _time.inFixedStep = false;
    ReleaseDestroyed();
    _profile.Lap(FrameStage::Physics);
}

// Growth of _modules moves only the owning pointers, so the module being called stays where it is.
template <class F>
void Runtime::ForEachModule(F&& fn) {
    // By index: a module may join during the walk (a web view made by an animation
    // event adds the web module), and it is called from this phase on.
    for (size_t i = 0; i < _modules.size(); ++i) fn(*_modules[i]);
}

template <class F>
void Runtime::ForEachTicking(const std::vector<Component*>& list, F&& fn) {
    // A counter rather than a flag, because walks can nest. While it is above zero
    // ReleaseDestroyed removes nothing, so the indexes below `count` stay valid and no listed
    // component is freed.
    ++_walkDepth;
    // Components added during the walk wait for the next phase.
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        // The flags held in the component first: most entries are idle, and the life
        // record is a read from elsewhere. A destroyed component was disabled first.
        if (!c->_enabledCalled || !c->_started || c->isDestroyed()) continue;
        fn(*c);
    }
    --_walkDepth;
}

// The queue's size is read again on each turn, so a component enabled by another's Start is
// started in this same pass.
void Runtime::RunStarts() {
    ++_walkDepth;
    for (size_t i = 0; i < _startQueue.size(); ++i) {
        Component* c = _startQueue[i];
        // Cleared even when the entry is skipped: a component disabled before its Start can then
        // be queued again by its next enable.
        c->_startQueued = false;
        if (c->isDestroyed() || c->_started || !c->_enabledCalled) continue;
        // Set before the call, so a component that turns itself off and on inside Start is not
        // queued for a second one.
        c->_started = true;
        c->Start();
    }
    _startQueue.clear();
    --_walkDepth;
}

void Runtime::SendApplicationPause(bool paused) {
    CurrentScope scope(*this);
    ForEachTicking(_pauseList, [paused](Component& c) { c.OnApplicationPause(paused); });
}

// ---- scenes -----------------------------------------------------------------

Scene& Runtime::CreateEmptyScene(const std::string& name, int buildIndex) {
    UnloadActiveScene();
    _scene = std::make_unique<Scene>(name, buildIndex);
    return *_scene;
}

// The latest request wins and also drops an earlier refused one, so at most one of the two strings
// is ever set.
void Runtime::RequestSceneLoad(const std::string& name) {
    _pendingScene = name;
    _pendingSceneFailure.clear();
}

void Runtime::RequestSceneLoad(int buildIndex) {
    const auto& scenes = _loader->BuildList();
    // With three scenes in the build list, 0 to 2 pass and 3 is refused.
    if (buildIndex < 0 || buildIndex >= static_cast<int>(scenes.size())) {
        Debug::LogError(fmt::format("Scene build index {} is out of range (0 to {})", buildIndex,
                                    static_cast<int>(scenes.size()) - 1));
        // Whoever asked hears of it when the load would have happened, as for any other failure.
        _pendingScene.clear();
        _pendingSceneFailure = fmt::format("build index {}", buildIndex);
        return;
    }
    RequestSceneLoad(scenes[buildIndex]);
}

void Runtime::RunPendingSceneLoad() {
    if (!_pendingSceneFailure.empty()) {
        SceneLoadFailed.Invoke(std::exchange(_pendingSceneFailure, {}));
        return;
    }
    if (_pendingScene.empty()) return;
    // Emptied before the load, so a scene requested by an Awake or a failure handler during it
    // waits for the next frame instead of being wiped.
    std::string name = std::exchange(_pendingScene, {});
    if (!LoadSceneNow(name)) SceneLoadFailed.Invoke(name);
}

bool Runtime::LoadSceneNow(const std::string& name, std::vector<ContentError>* errorsOut) {
    CurrentScope scope(*this);
    std::vector<ContentError> errors;
    // The new scene is built whole before the old one is touched. On any error the detached
    // objects are dropped here and the active scene plays on.
    std::vector<std::unique_ptr<GameObject>> objects = _loader->BuildScene(name, errors);
    if (!errors.empty()) {
        for (const ContentError& e : errors) Debug::LogError(e.ToString());
        Debug::LogError(fmt::format("Scene '{}' was not loaded", name));
        if (errorsOut) *errorsOut = std::move(errors);
        return false;
    }
    UnloadActiveScene();
    _scene = std::make_unique<Scene>(name, _loader->BuildIndexOf(name));
    // _scene already points at the new scene, so an Awake that asks for the active scene gets the
    // one it belongs to.
    AttachTree(std::move(objects), *_scene);
    return true;
}

void Runtime::UnloadActiveScene() {
    if (!_scene) return;
    ForEachModule([&](RuntimeModule& m) { m.SceneUnloading(*_scene); });
    // The roots come as a separate vector, so detaching and destroying them does not disturb the
    // loop.
    for (GameObject* root : _scene->GetRootGameObjects()) DestroyObject(*root);
    // The scene still owns objects that the tick lists point at. If a walk is running, the scene
    // is kept here until a later release has cleaned those lists.
    _retiredScenes.push_back(std::move(_scene));
    // Set by hand because a scene without objects marks nothing destroyed, and its retired shell
    // would otherwise wait for some later destruction.
    _dirtyLists = true;
    ReleaseDestroyed();
}

// ---- objects ----------------------------------------------------------------

std::unique_ptr<GameObject> Runtime::NewDetachedObject(const std::string& name) {
    std::unique_ptr<GameObject> object(new GameObject());
    object->_name = name;
    auto transform = std::make_unique<Transform>();
    object->_transform = transform.get();
    object->Attach(std::move(transform), 0);
    return object;
}

GameObject* Runtime::CreateGameObject(const std::string& name, Transform* parent) {
    CurrentScope scope(*this);
    std::vector<std::unique_ptr<GameObject>> one;
    one.push_back(NewDetachedObject(name));
    GameObject* object = one.back().get();
    // Parented before it is attached, so its Awake already sees its place in the tree and whether
    // its parents are active.
    if (parent) object->transform().SetParent(parent, false);
    AttachTree(std::move(one), *_scene);
    return object;
}

void Runtime::AttachTree(std::vector<std::unique_ptr<GameObject>> objects, Scene& scene) {
    // A tree's root may already hang under an object of the scene (a copy
    // spawned as a child), so roots are the objects whose parent is not new.
    std::unordered_set<const GameObject*> added;
    for (auto& o : objects) added.insert(o.get());
    std::vector<GameObject*> roots;
    for (auto& o : objects) {
        o->_scene = &scene;
        // Inactive components are listed too; ForEachTicking passes over them until their flags
        // are set, so later activation need not touch the lists.
        for (auto& c : o->_components) AddToTickLists(*c);
        Transform* parent = o->transform().parent();
        // For a new A with a new child B, B's parent is in `added`, so only A counts as a root and
        // B is reached through it. This must be read before `o` is moved away below.
        if (!parent || !added.count(&parent->gameObject())) roots.push_back(o.get());
        scene._objects.push_back(std::move(o));
    }
    std::vector<GameObject*> active;
    // CollectSubtree tests each object's own switch only, so a root under an inactive parent is
    // still collected; the activeInHierarchy checks later keep it asleep.
    for (GameObject* root : roots) CollectSubtree(*root, true, active);
    AwakeAndEnable(active);
}

// Awake and OnEnable for everything first, so that every unique instance
// exists before any OnEnable looks for one.
void Runtime::AwakeAndEnable(const std::vector<GameObject*>& active) {
    for (GameObject* o : active)
        for (size_t i = 0; i < o->_components.size(); ++i) {
            Component* c = o->_components[i].get();
            // Activity is asked again for each component, since an earlier Awake may have switched
            // the object off or destroyed it. The loop goes by index because an Awake may add
            // components.
            if (!c->_awoken && !c->isDestroyed() && o->activeInHierarchy()) {
                c->_awoken = true;
                c->Awake();
            }
        }
    for (GameObject* o : active)
        for (size_t i = 0; i < o->_components.size(); ++i) EnableComponent(*o->_components[i]);
}

// Parents come before their children: A with children B and C gives A, B, C, which DestroyObject
// walks backwards. With activeOnly, an inactive object hides its whole branch.
void Runtime::CollectSubtree(GameObject& root, bool activeOnly, std::vector<GameObject*>& out) {
    if (root.isDestroyed() || (activeOnly && !root.activeSelf())) return;
    out.push_back(&root);
    for (Transform* child : root.transform().children())
        CollectSubtree(child->gameObject(), activeOnly, out);
}

// Must run once for each component, as nothing here checks for duplicates and a second entry would
// tick it twice a phase.
void Runtime::AddToTickLists(Component& c) {
    if (c._tickMask & TickUpdate) _updateList.push_back(&c);
    if (c._tickMask & TickFixedUpdate) _fixedUpdateList.push_back(&c);
    if (c._tickMask & TickLateUpdate) _lateUpdateList.push_back(&c);
    if (c._tickMask & TickApplicationPause) _pauseList.push_back(&c);
}

void Runtime::OnComponentAttached(Component& c) {
    GameObject& o = c.gameObject();
    if (!o._scene) return;  // detached: the lifecycle starts when the tree is attached
    AddToTickLists(c);
    // Under an inactive object the component is only listed; Activate wakes it later.
    if (o.activeInHierarchy()) {
        c._awoken = true;
        c.Awake();
        EnableComponent(c);
    }
}

// The object's own switch must already be on, or nothing is collected. Components awoken before
// get OnEnable without a second Awake.
void Runtime::Activate(GameObject& root) {
    std::vector<GameObject*> active;
    CollectSubtree(root, true, active);
    AwakeAndEnable(active);
}

// Must be called while the root's activeSelf still reads true, because CollectSubtree returns
// nothing for a root that is switched off.
void Runtime::Deactivate(GameObject& root) {
    std::vector<GameObject*> subtree;
    CollectSubtree(root, true, subtree);
    for (GameObject* o : subtree)
        for (size_t i = 0; i < o->_components.size(); ++i) {
            Component* c = o->_components[i].get();
            // Sequences stop even for components that were not enabled. Disabling a single
            // component through DisableComponent leaves its sequences alone.
            _scheduler.StopSequencesOf(c);
            DisableComponent(*c);
        }
}

void Runtime::EnableComponent(Component& c) {
    if (c.isDestroyed() || c._enabledCalled || !c._enabled || !c._awoken) return;
    if (!c.gameObject()._scene || !c.gameObject().activeInHierarchy()) return;
    // Set before OnEnable, so a component that disables itself there gets its matching OnDisable;
    // the check below then keeps it out of the start queue.
    c._enabledCalled = true;
    c.OnEnable();
    if (!c._started && !c._startQueued && c._enabledCalled) {
        c._startQueued = true;
        _startQueue.push_back(&c);
    }
}

void Runtime::DisableComponent(Component& c) {
    if (!c._enabledCalled) return;
    // Cleared first, so a nested disable cannot send OnDisable twice. A waiting entry in the start
    // queue stays and is skipped by RunStarts.
    c._enabledCalled = false;
    c.OnDisable();
}

void Runtime::Destroy(Object* object, float delay) {
    if (!object || object->isDestroyed()) return;
    if (delay > 0.0f) {
        // The object is passed as the timer's owner, the same key the destroy paths give to Cancel
        // if it goes earlier by another way. A zero or negative delay destroys at once.
        _scheduler.Schedule(object, detail::WaitClock::Scaled, delay, "Destroy",
                            [this, object] { Destroy(object, 0.0f); });
        return;
    }
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        DestroyObject(*go);
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        if (dynamic_cast<Transform*>(c)) {
            Debug::LogError(
                fmt::format("Destroying the Transform of '{}' is not allowed; destroy the object",
                            c->gameObject().name()));
            return;
        }
        DestroyComponent(*c);
    }
}

void Runtime::DestroyComponent(Component& c) {
    if (c.isDestroyed()) return;
    _scheduler.StopSequencesOf(&c);
    _scheduler.Cancel(&c);
    DisableComponent(c);
    // A component that never awoke gets no OnDestroy. The mark comes afterwards, so isDestroyed()
    // is still false inside the hook.
    if (c._awoken) c.OnDestroy();
    c.MarkDestroyed();
    _dirtyLists = true;
}

void Runtime::DestroyObject(GameObject& root) {
    if (root.isDestroyed()) return;
    std::vector<GameObject*> subtree;
    CollectSubtree(root, false, subtree);
    for (GameObject* o : subtree)
        for (auto& c : o->_components) {
            // A pass of its own over the whole subtree: everything in it is disabled before the
            // first OnDestroy runs.
            _scheduler.StopSequencesOf(c.get());
            DisableComponent(*c);
        }
    // Children first, as their owners expect to outlive them.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        for (auto& c : (*it)->_components) {
            if (c->isDestroyed()) continue;
            _scheduler.Cancel(c.get());
            if (c->_awoken) c->OnDestroy();
            c->MarkDestroyed();
        }
        _scheduler.Cancel(*it);
        (*it)->MarkDestroyed();
    }
    // Only the root is unhooked, so a surviving parent does not keep a child about to be freed;
    // links within the dead subtree are left.
    root.transform().DetachFromParent();
    _dirtyLists = true;
}

void Runtime::ReleaseDestroyed() {
    if (_walkDepth > 0 || !_dirtyLists) return;
    // Cleared before anything is freed, so a destruction caused by a destructor below sets it
    // again for the next release.
    _dirtyLists = false;
    // The raw pointers go before their owners, or the next walk would read freed components.
    for (auto* list : {&_updateList, &_fixedUpdateList, &_lateUpdateList, &_pauseList})
        std::erase_if(*list, [](Component* c) { return c->isDestroyed(); });
    std::erase_if(_startQueue, [](Component* c) { return c->isDestroyed(); });
    auto release = [this](auto& list) {
        // Stable, so the survivors keep their creation order, and the destroyed ones stay whole
        // behind them to be moved out.
        auto split = std::stable_partition(list.begin(), list.end(),
                                           [](auto& p) { return !p->isDestroyed(); });
        for (auto it = split; it != list.end(); ++it) _graveyard.push_back(std::move(*it));
        list.erase(split, list.end());
    };
    if (_scene) {
        // A destroyed object takes its components along, so only living objects are searched for
        // single destroyed ones.
        for (auto& o : _scene->_objects)
            if (!o->isDestroyed()) release(o->_components);
        release(_scene->_objects);
    }
    // Destructors run only now, when every list is consistent again.
    _graveyard.clear();
    _retiredScenes.clear();
}

void Runtime::NoteTransformChanged(Transform& t) {
    // Held as a Ref, so a transform destroyed before the list is taken reads as empty.
    _changedTransforms.emplace_back(&t);
}

std::vector<Ref<Transform>> Runtime::TakeChangedTransforms() {
    return std::exchange(_changedTransforms, {});
}

void Runtime::TakeChangedTransforms(std::vector<Ref<Transform>>& into) {
    // Emptied before the swap, since this storage becomes the runtime's own list and old entries
    // would be reported again.
    into.clear();
    into.swap(_changedTransforms);
}

RuntimeModule& Runtime::AddModule(size_t slot, std::unique_ptr<RuntimeModule> module) {
    // Slot 5 in a table of three grows it to six, with null for the types between that this
    // runtime has not added.
    if (slot >= _slots.size()) _slots.resize(slot + 1, nullptr);
    _slots[slot] = module.get();
    _modules.push_back(std::move(module));
    return *_modules.back();
}

}  // namespace engine
