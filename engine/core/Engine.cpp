#include "engine/core/Engine.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/core/Application.h"
#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"

namespace engine {
namespace {

Engine* g_engine = nullptr;
constexpr double kTimeEpsilon = 1e-6;
// Teardowns repeat while hooks keep making objects, this many times at most.
constexpr int kTeardownRounds = 16;

template <typename Fn>
void Guarded(const char* what, Component& c, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& ex) {
        Log::Exception(std::string(what) + " of '" + c.GetGameObject().Name() + "' threw: " + ex.what());
    } catch (...) {
        Log::Exception(std::string(what) + " of '" + c.GetGameObject().Name() + "' threw");
    }
}

// Pre-order walk that holds a copy of each child list: the visitor runs hooks,
// and a hook may add, detach or reparent children while the walk is under way.
// A child moved away before its turn is left to wherever it went.
template <typename Fn>
void VisitHoldingChildren(GameObject& go, Fn& fn) {
    if (!fn(go)) return;
    Transform& t = go.GetTransform();
    std::vector<std::shared_ptr<Object>> children;
    children.reserve(t.ChildCount());
    for (std::size_t i = 0; i < t.ChildCount(); ++i) children.push_back(t.GetChild(i)->Owner().shared_from_this());
    for (auto& c : children) {
        auto& child = static_cast<GameObject&>(*c);
        if (child.GetTransform().Parent() == &t) VisitHoldingChildren(child, fn);
    }
}

}  // namespace

Engine::Engine(EngineConfig config) : config_(config) {
    if (g_engine) Log::Error("Engine: a second engine was created; the first one is replaced");
    g_engine = this;
    MainThreadQueue::SetMainThread();
    persistent_ = std::make_shared<Scene>(-1, "DontDestroyOnLoad");
    persistent_->loaded_ = true;
    persistent_->persistent_ = true;
    config_.fixedDeltaTime = std::max(config_.fixedDeltaTime, 1e-5f);
}

Engine::~Engine() {
    // Tear everything down with its hooks, so persistent services shut down cleanly.
    // The hooks may make objects (and move the root lists): repeat on copies.
    for (int round = 0; round < kTeardownRounds; ++round) {
        std::vector<std::shared_ptr<GameObject>> roots;
        for (auto& s : scenes_) roots.insert(roots.end(), s->roots_.begin(), s->roots_.end());
        roots.insert(roots.end(), persistent_->roots_.begin(), persistent_->roots_.end());
        if (roots.empty()) break;
        for (auto& r : roots) RequestDestroy(*r);
        ProcessDestroys();
    }
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        auto& s = routines_[i];
        if (s->root && !s->running) {
            auto root = s->root;
            s->root = {};
            s->current = {};
            root.destroy();
        }
    }
    routines_.clear();
    delayed_.clear();
    scenes_.clear();
    persistent_.reset();
    if (g_engine == this) g_engine = nullptr;
}

Engine& Engine::Get() {
    if (!g_engine) {
        Log::Error("Engine::Get: no engine is running");
        std::terminate();
    }
    return *g_engine;
}
Engine* Engine::TryGet() { return g_engine; }

EngineSystem::~EngineSystem() {
    // The engine's teardown tells its systems about every freed object; a system
    // destroyed first must not be called there.
    if (Engine* e = Engine::TryGet()) e->RemoveSystem(this);
}

void Engine::AddSystem(EngineSystem* system) {
    if (system && std::find(systems_.begin(), systems_.end(), system) == systems_.end()) systems_.push_back(system);
}
void Engine::RemoveSystem(EngineSystem* system) { std::erase(systems_, system); }

// --- frame loop ---------------------------------------------------------------

void Engine::Step(float realDelta) {
    if (!(realDelta >= 0)) realDelta = 0;  // also catches NaN
    realDelta = std::min(realDelta, config_.maxFrameDelta);
    const float scale = TimeScaleArbiter::Current();
    unscaledDeltaTime_ = realDelta;
    deltaTime_ = realDelta * scale;
    gameTime_ += deltaTime_;
    realTime_ += realDelta;
    ++frameCount_;

    // 1-2. input and platform events, then work handed over from other threads.
    for (auto* s : std::vector<EngineSystem*>(systems_)) s->PreFrame();
    MainThreadQueue::Drain();

    // 3. scene loads, then Start of what they created.
    ProcessSceneLoads();
    RunPendingStarts();

    // 4. fixed steps.
    fixedAccumulator_ += deltaTime_;
    int steps = 0;
    while (fixedAccumulator_ + kTimeEpsilon >= config_.fixedDeltaTime && steps < config_.maxFixedStepsPerFrame) {
        const float fdt = config_.fixedDeltaTime;
        inFixedStep_ = true;
        ++fixedStepIndex_;
        for (std::size_t i = 0; i < updateList_.size(); ++i) {
            Component* c = updateList_[i];
            if (c && c->started_) Guarded("FixedUpdate", *c, [&] { c->FixedUpdate(); });
        }
        for (auto* s : std::vector<EngineSystem*>(systems_)) s->FixedStep(fdt);
        RunRoutines(true);
        inFixedStep_ = false;
        fixedAccumulator_ -= fdt;
        fixedTime_ += fdt;
        ++steps;
    }
    if (steps == config_.maxFixedStepsPerFrame && fixedAccumulator_ > config_.fixedDeltaTime)
        fixedAccumulator_ = 0;  // drop what we cannot catch up with

    // 5. frame updates.
    RunPendingStarts();
    for (std::size_t i = 0; i < updateList_.size(); ++i) {
        Component* c = updateList_[i];
        if (c && c->started_) Guarded("Update", *c, [&] { c->Update(); });
    }

    // 6. routines.
    RunRoutines(false);

    // 7. tweens and delayed calls.
    for (auto* s : std::vector<EngineSystem*>(systems_)) s->TweenPhase();
    RunDelayedCalls();

    // 8. late updates.
    for (std::size_t i = 0; i < updateList_.size(); ++i) {
        Component* c = updateList_[i];
        if (c && c->started_) Guarded("LateUpdate", *c, [&] { c->LateUpdate(); });
    }

    // 9. render.
    for (auto* s : std::vector<EngineSystem*>(systems_)) s->Render();

    // 10. end of frame.
    ProcessDestroys();
    for (auto& sc : std::vector<std::shared_ptr<Scene>>(scenes_))
        if (sc->unloadQueued_) UnloadNow(*sc);
    if (freeSlots_ > updateList_.size() / 4 + 16) {
        std::vector<Component*> compact;
        compact.reserve(updateList_.size() - freeSlots_);
        for (auto* c : updateList_) {
            if (!c) continue;
            c->updateSlot_ = static_cast<int>(compact.size());
            compact.push_back(c);
        }
        updateList_.swap(compact);
        freeSlots_ = 0;
    }
    SweepRoutines();
    for (auto* s : std::vector<EngineSystem*>(systems_)) s->EndOfFrame();
}

void Engine::RunFrames(int frames, float frameLength) {
    for (int i = 0; i < frames && !Application::QuitRequested(); ++i) Step(frameLength);
}

void Engine::RunGameSeconds(double seconds, float frameLength) {
    if (!std::isfinite(seconds)) {
        Log::Error("Engine::RunGameSeconds: the length is not a finite number of seconds; no frame runs");
        return;
    }
    if (seconds <= 0) return;
    double end = gameTime_ + seconds;
    std::uint64_t guard = 0;
    // In double and capped before the cast: a huge length must not overflow the frame bound.
    const double frames = seconds / std::max(frameLength, 1e-4f) * 4 + 1000;
    const std::uint64_t maxFrames = frames < 1e18 ? static_cast<std::uint64_t>(frames) : std::uint64_t{1000000000000000000};
    while (gameTime_ + kTimeEpsilon < end && !Application::QuitRequested() && guard++ < maxFrames) Step(frameLength);
}

// --- component lifecycle -------------------------------------------------------

Engine::ConstructionScope::ConstructionScope() { ++Engine::Get().constructionDepth_; }
Engine::ConstructionScope::~ConstructionScope() {
    Engine& e = Engine::Get();
    if (--e.constructionDepth_ == 0) e.FlushDeferredCreation();
}

void Engine::FlushDeferredCreation() {
    // Take the batch: an Awake that builds more (Instantiate, a template) flushes
    // only what it made, and must not run this batch's OnEnable under itself.
    while (!deferredCreation_.empty()) {
        auto batch = std::move(deferredCreation_);
        deferredCreation_.clear();
        for (auto& w : batch) {
            auto sp = w.lock();
            if (!sp) continue;
            auto* c = static_cast<Component*>(sp.get());
            if (c->IsDestroyPending() || !c->gameObject_ || !c->gameObject_->ActiveInHierarchy()) continue;
            OnComponentActivated(*c);
        }
    }
}

void Engine::OnComponentActivated(Component& c) {
    if (constructionDepth_ > 0) {
        deferredCreation_.push_back(c.weak_from_this());
        return;
    }
    if (!c.awoken_) {
        c.awoken_ = true;
        Guarded("Awake", c, [&] { c.Awake(); });
    }
    if (c.IsDestroyPending() || !c.enabled_ || !c.gameObject_->ActiveInHierarchy() || c.enabledState_) return;
    c.enabledState_ = true;
    AddToUpdateList(c);
    Guarded("OnEnable", c, [&] { c.OnEnable(); });
    if (!c.started_ && !c.startQueued_ && c.enabledState_) {
        c.startQueued_ = true;
        pendingStart_.push_back(c.weak_from_this());
    }
}

void Engine::OnComponentDeactivated(Component& c, bool stopRoutines) {
    if (c.enabledState_) {
        c.enabledState_ = false;
        RemoveFromUpdateList(c);
        Guarded("OnDisable", c, [&] { c.OnDisable(); });
    }
    if (stopRoutines) StopRoutinesOf(&c);
}

void Engine::RunPendingStarts() {
    while (!pendingStart_.empty()) {
        auto batch = std::move(pendingStart_);
        pendingStart_.clear();
        for (auto& w : batch) {
            auto sp = w.lock();
            if (!sp) continue;
            auto* c = static_cast<Component*>(sp.get());
            c->startQueued_ = false;
            if (c->started_ || !c->enabledState_ || c->IsDestroyPending()) continue;
            c->started_ = true;
            Guarded("Start", *c, [&] { c->Start(); });
        }
    }
}

void Engine::AddToUpdateList(Component& c) {
    if (c.updateSlot_ >= 0) return;
    c.updateSlot_ = static_cast<int>(updateList_.size());
    updateList_.push_back(&c);
}

void Engine::RemoveFromUpdateList(Component& c) {
    if (c.updateSlot_ < 0) return;
    updateList_[static_cast<std::size_t>(c.updateSlot_)] = nullptr;
    c.updateSlot_ = -1;
    ++freeSlots_;
}

void Engine::SendApplicationFocus(bool focus) {
    Application::SetFocusState(focus);
    for (std::size_t i = 0; i < updateList_.size(); ++i)
        if (Component* c = updateList_[i]) Guarded("OnApplicationFocus", *c, [&] { c->OnApplicationFocus(focus); });
}
void Engine::SendApplicationPause(bool paused) {
    Application::SetPauseState(paused);
    for (std::size_t i = 0; i < updateList_.size(); ++i)
        if (Component* c = updateList_[i]) Guarded("OnApplicationPause", *c, [&] { c->OnApplicationPause(paused); });
}
void Engine::SendApplicationQuit() {
    Application::quitting().Raise();
    for (std::size_t i = 0; i < updateList_.size(); ++i)
        if (Component* c = updateList_[i]) Guarded("OnApplicationQuit", *c, [&] { c->OnApplicationQuit(); });
}

// --- destruction ---------------------------------------------------------------

void Engine::RequestDestroy(GameObject& obj) {
    if (obj.IsDestroyPending()) return;
    // Deactivate the subtree at once: OnDisable now, OnDestroy at the end of the frame.
    // Every member is queued, not just the top: a hook may detach one from the
    // subtree before it is freed, and it must still go.
    bool wasActive = obj.activeInHierarchy_;
    obj.VisitDepthFirst([&](const GameObject& g) {
        auto& go = const_cast<GameObject&>(g);
        go.destroyPending_ = true;
        destroyQueue_.push_back(go.weak_from_this());
        return true;
    });
    if (wasActive) {
        auto deactivate = [&](GameObject& go) {
            if (!go.activeInHierarchy_) return false;
            go.activeInHierarchy_ = false;
            for (auto& c : std::vector<std::shared_ptr<Component>>(go.components_)) OnComponentDeactivated(*c, true);
            return true;
        };
        VisitHoldingChildren(obj, deactivate);
    }
    auto stopRoutines = [&](GameObject& go) {
        for (auto& c : std::vector<std::shared_ptr<Component>>(go.components_)) StopRoutinesOf(c.get());
        return true;
    };
    VisitHoldingChildren(obj, stopRoutines);
}

void Engine::RequestDestroy(Component& c) {
    if (c.IsDestroyPending()) return;
    c.destroyPending_ = true;
    OnComponentDeactivated(c, true);
    destroyQueue_.push_back(c.weak_from_this());
}

void Engine::DestroyComponentNow(Component& c) {
    if (c.awoken_) Guarded("OnDestroy", c, [&] { c.OnDestroy(); });
    c.destroyed_ = true;
    RemoveFromUpdateList(c);
    CancelDelayedCalls(&c);
}

void Engine::ProcessDestroys() {
    // Delayed destroys whose time has come.
    for (std::size_t i = 0; i < delayedDestroys_.size();) {
        auto sp = delayedDestroys_[i].target.lock();
        if (!sp) {
            delayedDestroys_.erase(delayedDestroys_.begin() + static_cast<long>(i));
            continue;
        }
        if (gameTime_ + kTimeEpsilon >= delayedDestroys_[i].until) {
            auto* go = static_cast<GameObject*>(const_cast<Object*>(sp.get()));
            delayedDestroys_.erase(delayedDestroys_.begin() + static_cast<long>(i));
            RequestDestroy(*go);
            continue;
        }
        ++i;
    }
    // OnDestroy may destroy more; keep going until the queue is empty.
    for (int round = 0; !destroyQueue_.empty() && round < 64; ++round) {
        auto batch = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& w : batch) {
            auto sp = std::const_pointer_cast<Object>(w.lock());
            if (!sp || sp->destroyed_) continue;
            if (auto* go = dynamic_cast<GameObject*>(sp.get())) {
                FreeObject(std::static_pointer_cast<GameObject>(sp));
                (void)go;
            } else if (auto* c = dynamic_cast<Component*>(sp.get())) {
                DestroyComponentNow(*c);
                if (c->gameObject_) {
                    auto& list = c->gameObject_->components_;
                    std::erase_if(list, [&](auto& p) { return p.get() == c; });
                }
            }
        }
    }
}

void Engine::FreeObject(std::shared_ptr<GameObject> obj) {
    // OnDestroy of the whole subtree first, so no OnDestroy finds a neighbour already freed.
    auto destroyComponents = [&](GameObject& go) {
        for (auto& c : std::vector<std::shared_ptr<Component>>(go.components_))
            if (!c->destroyed_) DestroyComponentNow(*c);
        return true;
    };
    VisitHoldingChildren(*obj, destroyComponents);
    auto markDestroyed = [&](GameObject& go) {
        go.destroyed_ = true;
        for (auto* s : std::vector<EngineSystem*>(systems_)) s->OnObjectDestroyed(go);
        CancelDelayedCalls(&go);
        return true;
    };
    VisitHoldingChildren(*obj, markDestroyed);
    // Detach from its owner list; this frees it once the last holder lets go.
    Transform& t = obj->transform_;
    if (t.parent_) {
        std::erase_if(t.parent_->children_, [&](auto& p) { return p == obj; });
        t.parent_ = nullptr;
    } else if (obj->scene_) {
        std::erase_if(obj->scene_->roots_, [&](auto& p) { return p == obj; });
    }
}

void Destroy(GameObject* obj, float delay) {
    if (!obj) return;
    Engine& e = Engine::Get();
    if (delay > 0) {
        e.delayedDestroys_.push_back({obj->weak_from_this(), e.gameTime_ + delay});
        return;
    }
    e.RequestDestroy(*obj);
}

void Destroy(Component* c) {
    if (c) Engine::Get().RequestDestroy(*c);
}

void DontDestroyOnLoad(GameObject* obj) {
    if (!obj) return;
    if (obj->transform_.parent_) {
        Log::Warning("DontDestroyOnLoad only works for root GameObjects: '" + obj->Name() + "'");
        return;
    }
    Engine& e = Engine::Get();
    Scene* from = obj->scene_;
    if (from == e.persistent_.get()) return;
    std::shared_ptr<GameObject> keep;
    if (from) {
        auto it = std::find_if(from->roots_.begin(), from->roots_.end(), [&](auto& p) { return p.get() == obj; });
        if (it != from->roots_.end()) {
            keep = *it;
            from->roots_.erase(it);
        }
    }
    if (!keep) keep = std::static_pointer_cast<GameObject>(obj->shared_from_this());
    e.persistent_->roots_.push_back(keep);
    obj->VisitDepthFirst([&](const GameObject& g) {
        const_cast<GameObject&>(g).scene_ = e.persistent_.get();
        return true;
    });
}

// --- cloning -------------------------------------------------------------------

static GameObject* CloneTree(const GameObject& src, Transform* parent, CloneMap& map, std::vector<Component*>& cloned,
                             const GameObject*& top) {
    GameObject* copy = GameObject::Create(src.Name(), parent);
    if (!top) top = copy;
    map.Add(&src, copy);
    copy->SetTag(src.Tag());
    copy->SetLayer(src.Layer());
    copy->GetTransform().SetLocalPose(src.GetTransform().LocalPosition(), src.GetTransform().LocalRotation());
    copy->GetTransform().SetLocalScale(src.GetTransform().LocalScale());
    if (!src.ActiveSelf()) copy->SetActive(false);
    for (auto& c : src.Components()) {
        if (c->IsDestroyPending()) continue;
        Component* made = copy->CloneComponentFrom(*c);
        if (made) {
            map.Add(c.get(), made);
            cloned.push_back(made);
        }
    }
    for (std::size_t i = 0; i < src.GetTransform().ChildCount(); ++i) {
        const GameObject& child = src.GetTransform().GetChild(i)->Owner();
        if (child.IsDestroyPending()) continue;
        // Instantiating under one of the original's own descendants puts the copy
        // inside the original: copy the original as it was, not the copy again.
        if (&child == top) continue;
        CloneTree(child, &copy->GetTransform(), map, cloned, top);
    }
    return copy;
}

GameObject* Instantiate(const GameObject& original, Transform* parent) {
    Engine::ConstructionScope scope;
    CloneMap map;
    std::vector<Component*> cloned;
    const GameObject* top = nullptr;
    GameObject* copy = CloneTree(original, parent, map, cloned, top);
    for (auto* c : cloned) c->OnCloned(map);
    return copy;
}

GameObject* Instantiate(const GameObject& original, const Vec3& position, const Quat& rotation, Transform* parent) {
    Engine::ConstructionScope scope;
    GameObject* copy = Instantiate(original, parent);
    copy->GetTransform().SetPositionAndRotation(position, rotation);
    return copy;
}

// --- scenes --------------------------------------------------------------------

Scene* Engine::FindScene(int handle) const {
    if (persistent_ && handle == persistent_->handle_) return persistent_.get();
    for (auto& s : scenes_)
        if (s->handle_ == handle && s->loaded_) return s.get();
    return nullptr;
}

Scene* Engine::ActiveScene() const {
    if (Scene* s = FindScene(activeSceneHandle_)) return s;
    return scenes_.empty() ? nullptr : scenes_.front().get();
}

Scene* Engine::CreationScene() {
    if (!buildStack_.empty()) return buildStack_.back();
    if (Scene* s = ActiveScene()) return s;
    auto s = std::make_shared<Scene>(nextSceneHandle_++, "Untitled");
    s->loaded_ = true;
    scenes_.push_back(s);
    activeSceneHandle_ = s->handle_;
    return s.get();
}

SceneRef Engine::BuildScene(const std::string& name, LoadSceneMode mode) {
    auto it = sceneBuilders_.find(name);
    if (it == sceneBuilders_.end()) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered");
        return {};
    }
    // Run a copy: unload hooks or the builder itself may register scenes again.
    SceneBuilder builder = it->second;
    if (mode == LoadSceneMode::Single) {
        for (auto& s : std::vector<std::shared_ptr<Scene>>(scenes_)) UnloadNow(*s);
    }
    auto scene = std::make_shared<Scene>(nextSceneHandle_++, name);
    scene->loaded_ = true;
    scenes_.push_back(scene);
    if (mode == LoadSceneMode::Single || !FindScene(activeSceneHandle_)) activeSceneHandle_ = scene->handle_;
    buildStack_.push_back(scene.get());
    {
        ConstructionScope scope;
        try {
            builder(*scene);
        } catch (const std::exception& ex) {
            Log::Exception("Scene '" + name + "' builder threw: " + ex.what());
        }
        buildStack_.pop_back();
    }
    SceneRef ref{scene->handle_};
    sceneLoaded_.Raise(ref, mode);
    return ref;
}

void Engine::UnloadNow(Scene& scene) {
    if (!scene.loaded_) return;
    // OnDisable/OnDestroy may make new objects, and they land in this scene while
    // it is still the active one: tear those down too, with their hooks.
    for (int round = 0; round < kTeardownRounds && !scene.roots_.empty(); ++round) {
        for (auto& r : std::vector<std::shared_ptr<GameObject>>(scene.roots_)) RequestDestroy(*r);
        ProcessDestroys();
    }
    if (!scene.roots_.empty())
        Log::Error("Scene '" + scene.name_ + "': objects kept being made while it unloaded; the rest are dropped");
    scene.loaded_ = false;
    SceneRef ref{scene.handle_};
    auto keep = std::find_if(scenes_.begin(), scenes_.end(), [&](auto& p) { return p.get() == &scene; });
    std::shared_ptr<Scene> hold;
    if (keep != scenes_.end()) {
        hold = *keep;
        scenes_.erase(keep);
    }
    sceneUnloaded_.Raise(ref);
}

void Engine::ProcessSceneLoads() {
    if (pendingLoads_.empty()) return;
    auto loads = std::move(pendingLoads_);
    pendingLoads_.clear();
    std::vector<PendingLoad> keep;
    bool asyncBlocked = false;  // background loads activate in the order they were asked for
    for (auto& l : loads) {
        if (!l.op) {
            BuildScene(l.name, l.mode);
            continue;
        }
        ++l.framesWaited;
        // Exactly 0.9 once the load frames have passed (a float product can fall just short).
        l.op->progress_ = l.framesWaited >= asyncLoadFrames_
                              ? 0.9f
                              : 0.9f * static_cast<float>(l.framesWaited) / static_cast<float>(std::max(asyncLoadFrames_, 1));
        if (!asyncBlocked && l.op->progress_ >= 0.9f && l.op->allowSceneActivation) {
            SceneRef ref = BuildScene(l.name, l.mode);
            l.op->scene_ = ref;
            l.op->failed_ = !ref.IsValid();
            l.op->progress_ = 1.f;
            l.op->done_ = true;
            auto op = l.op;
            op->completed.Raise(*op);
            continue;
        }
        asyncBlocked = true;
        keep.push_back(std::move(l));
    }
    // Loads requested during this processing were appended to pendingLoads_.
    for (auto& l : pendingLoads_) keep.push_back(std::move(l));
    pendingLoads_ = std::move(keep);
}

void SceneManager::RegisterScene(const std::string& name, SceneBuilder builder) {
    Engine::Get().sceneBuilders_[name] = std::move(builder);
}
bool SceneManager::HasScene(const std::string& name) { return Engine::Get().sceneBuilders_.count(name) > 0; }

void SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    Engine::Get().pendingLoads_.push_back({name, mode, nullptr, 0});
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    Engine& e = Engine::Get();
    auto op = std::make_shared<AsyncOperation>();
    op->sceneName_ = name;
    op->mode_ = mode;
    if (!HasScene(name)) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered");
        op->failed_ = true;
        op->done_ = true;
        return op;
    }
    e.pendingLoads_.push_back({name, mode, op, 0});
    return op;
}

void SceneManager::UnloadScene(SceneRef ref) {
    if (Scene* s = ref.Get()) {
        if (s->persistent_) return;
        s->unloadQueued_ = true;
    }
}

SceneRef SceneManager::GetActiveScene() {
    Scene* s = Engine::Get().ActiveScene();
    return s ? SceneRef{s->Handle()} : SceneRef{};
}

SceneRef SceneManager::GetSceneByName(const std::string& name) {
    for (auto& s : Engine::Get().scenes_)
        if (s->loaded_ && s->name_ == name) return {s->handle_};
    return {};
}

std::vector<SceneRef> SceneManager::GetLoadedScenes() {
    std::vector<SceneRef> out;
    for (auto& s : Engine::Get().scenes_)
        if (s->loaded_) out.push_back({s->handle_});
    return out;
}

Event<SceneRef, LoadSceneMode>& SceneManager::sceneLoaded() { return Engine::Get().sceneLoaded_; }
Event<SceneRef>& SceneManager::sceneUnloaded() { return Engine::Get().sceneUnloaded_; }
void SceneManager::SetAsyncLoadFrames(int frames) { Engine::Get().asyncLoadFrames_ = std::max(1, frames); }

// --- routines ------------------------------------------------------------------

RoutineHandle Engine::StartRoutine(Component& owner, Routine routine) {
    if (!routine.Valid()) return {};
    if (owner.IsDestroyPending() || !owner.gameObject_ || !owner.gameObject_->ActiveInHierarchy()) {
        Log::Warning("Coroutine couldn't be started because the game object '" +
                     (owner.gameObject_ ? owner.gameObject_->Name() : std::string("?")) + "' is inactive!");
        return {};
    }
    auto s = std::make_shared<RoutineState>();
    s->id = nextRoutineId_++;
    s->root = routine.Release();
    s->root.promise().state = s.get();
    s->current = s->root;
    s->owner = owner.weak_from_this();
    s->ownerKey = &owner;
    s->frameStarted = frameCount_;
    routines_.push_back(s);
    ResumeRoutine(*s);
    return RoutineHandle(s);
}

void Engine::ResumeRoutine(RoutineState& s) {
    if (s.stopped || s.done || !s.current) return;
    s.running = true;
    s.current.resume();
    s.running = false;
    if (s.root && s.root.done()) s.done = true;
    if (s.stopped) DiscardFrame(s);
}

void Engine::DiscardFrame(RoutineState& s) {
    // A routine stopped while it ran (by itself, its wait condition or its owner's
    // Destroy) unwinds as soon as it is off the stack, while its owner still exists.
    if (s.running || !s.root) return;
    auto root = s.root;
    s.root = {};
    s.current = {};
    root.destroy();
}

void Engine::StopRoutine(const RoutineHandle& h) {
    auto s = h.Lock();
    if (!s || s->done) return;
    s->stopped = true;
    if (!s->running && s->root) {
        s->root.destroy();
        s->root = {};
        s->current = {};
    }
}

void Engine::StopRoutinesOf(const void* ownerKey) {
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        auto& s = routines_[i];
        if (s->ownerKey != ownerKey || s->done || s->stopped) continue;
        s->stopped = true;
        if (!s->running && s->root) {
            auto root = s->root;
            s->root = {};
            s->current = {};
            root.destroy();
        }
    }
}

void Engine::RunRoutines(bool fixedPhase) {
    // Routines started during this pass are appended and not eligible until a later frame.
    const std::size_t n = routines_.size();
    for (std::size_t i = 0; i < n && i < routines_.size(); ++i) {
        std::shared_ptr<RoutineState> s = routines_[i];
        if (s->done || s->stopped || s->running) continue;
        if (s->owner.expired()) {
            s->stopped = true;
            continue;
        }
        bool ready = false;
        if (fixedPhase) {
            ready = s->wait == WaitKind::FixedStep && fixedStepIndex_ > s->frameStarted;
        } else {
            bool laterFrame = frameCount_ > s->frameStarted;
            switch (s->wait) {
                case WaitKind::NextFrame: ready = laterFrame; break;
                case WaitKind::GameTime: ready = laterFrame && gameTime_ + kTimeEpsilon >= s->until; break;
                case WaitKind::RealTime: ready = laterFrame && realTime_ + kTimeEpsilon >= s->until; break;
                case WaitKind::Until:
                case WaitKind::While:
                    if (laterFrame) {
                        // Counts as running: the condition may stop or destroy its own routine.
                        s->running = true;
                        try {
                            bool v = s->predicate ? s->predicate() : true;
                            ready = s->wait == WaitKind::Until ? v : !v;
                        } catch (const std::exception& ex) {
                            Log::Exception(std::string("Routine wait condition threw: ") + ex.what());
                            s->stopped = true;
                        } catch (...) {
                            Log::Exception("Routine wait condition threw");
                            s->stopped = true;
                        }
                        s->running = false;
                        if (s->stopped) DiscardFrame(*s);
                    }
                    break;
                default: break;
            }
        }
        if (ready && !s->stopped) {
            s->predicate = nullptr;
            ResumeRoutine(*s);
        }
    }
}

void Engine::SweepRoutines() {
    std::erase_if(routines_, [](const std::shared_ptr<RoutineState>& s) {
        if (s->running) return false;
        if (s->done || s->stopped) {
            if (s->root) {
                auto root = s->root;
                s->root = {};
                s->current = {};
                root.destroy();
            }
            return true;
        }
        return false;
    });
}

static RoutineState* StateOf(Routine::Handle h) {
    BH_ASSERT(h.promise().state, "a wait was awaited by a routine that StartCoroutine did not start");
    return h.promise().state;
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) {
    RoutineState* s = parent.promise().state;
    h_.promise().state = s;
    h_.promise().continuation = parent;
    if (s) s->current = h_;
    return h_;  // start the nested routine now
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto& p = h.promise();
    if (p.continuation && p.state && !p.state->stopped) {
        p.state->current = p.continuation;
        return p.continuation;
    }
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& ex) {
        Log::Exception(std::string("Routine threw: ") + ex.what());
    } catch (...) {
        Log::Exception("Routine threw");
    }
    if (state) state->stopped = true;
}

void WaitForSeconds::await_suspend(Routine::Handle h) const {
    Engine& e = Engine::Get();
    RoutineState* s = StateOf(h);
    s->current = h;
    s->wait = WaitKind::GameTime;
    s->until = e.gameTime_ + seconds;
    s->frameStarted = e.frameCount_;
}
void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
    Engine& e = Engine::Get();
    RoutineState* s = StateOf(h);
    s->current = h;
    s->wait = WaitKind::RealTime;
    s->until = e.realTime_ + seconds;
    s->frameStarted = e.frameCount_;
}
void NextFrame::await_suspend(Routine::Handle h) const {
    RoutineState* s = StateOf(h);
    s->current = h;
    s->wait = WaitKind::NextFrame;
    s->frameStarted = Engine::Get().frameCount_;
}
void WaitForFixedUpdate::await_suspend(Routine::Handle h) const {
    RoutineState* s = StateOf(h);
    s->current = h;
    s->wait = WaitKind::FixedStep;
    s->frameStarted = Engine::Get().fixedStepIndex_;
}
void WaitUntil::await_suspend(Routine::Handle h) {
    RoutineState* s = StateOf(h);
    s->current = h;
    s->wait = WaitKind::Until;
    s->predicate = std::move(predicate);
    s->frameStarted = Engine::Get().frameCount_;
}
void WaitWhile::await_suspend(Routine::Handle h) {
    RoutineState* s = StateOf(h);
    s->current = h;
    s->wait = WaitKind::While;
    s->predicate = std::move(predicate);
    s->frameStarted = Engine::Get().frameCount_;
}

// --- delayed calls -------------------------------------------------------------

void Engine::ScheduleDelayed(const Object* owner, double seconds, bool realtime, std::function<void()> fn) {
    DelayedCall d;
    d.id = nextDelayedId_++;
    d.hasOwner = owner != nullptr;
    if (owner) d.owner = owner->weak_from_this();
    d.realtime = realtime;
    d.until = (realtime ? realTime_ : gameTime_) + seconds;
    d.frameStarted = frameCount_;
    d.fn = std::move(fn);
    delayed_.push_back(std::move(d));
}

void Engine::CancelDelayedCalls(const Object* owner) {
    if (!owner) return;
    for (auto& d : delayed_) {
        if (!d.hasOwner) continue;
        auto sp = d.owner.lock();
        if (!sp || sp.get() == owner) d.fn = nullptr;
    }
}

void Engine::RunDelayedCalls() {
    const std::size_t n = delayed_.size();
    std::vector<DelayedCall> due;
    std::size_t w = 0;
    for (std::size_t i = 0; i < delayed_.size(); ++i) {
        DelayedCall& d = delayed_[i];
        bool keep = true;
        if (!d.fn) keep = false;
        else if (d.hasOwner) {
            auto sp = d.owner.lock();
            if (!sp || sp->IsDestroyed()) keep = false;
        }
        if (keep && i < n && frameCount_ > d.frameStarted &&
            (d.realtime ? realTime_ : gameTime_) + kTimeEpsilon >= d.until) {
            due.push_back(std::move(d));
            keep = false;
        }
        if (keep) {
            if (w != i) delayed_[w] = std::move(d);
            ++w;
        }
    }
    delayed_.resize(w);
    for (auto& d : due) {
        if (d.hasOwner) {  // an earlier call of this batch may have destroyed the owner
            auto sp = d.owner.lock();
            if (!sp || sp->IsDestroyPending()) continue;
        }
        if (!d.fn) continue;
        try {
            d.fn();
        } catch (const std::exception& ex) {
            Log::Exception(std::string("Delayed call threw: ") + ex.what());
        } catch (...) {
            Log::Exception("Delayed call threw");  // the rest of this frame's calls still run
        }
    }
}

void DelayedCall(const Object* owner, float seconds, std::function<void()> fn, bool realtime) {
    Engine::Get().ScheduleDelayed(owner, seconds, realtime, std::move(fn));
}

}  // namespace engine
