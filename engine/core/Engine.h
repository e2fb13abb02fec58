#pragma once
// The running world: scenes, time, routines, delayed calls and the frame loop.
// One Engine exists at a time; static accessors (Time, SceneManager, ...) read
// the current one. Each frame runs, in this order:
//   1. systems' PreFrame (input and platform events)
//   2. drain the main-thread queue
//   3. scene loads requested earlier (creation hooks, then scene-loaded), pending Start
//   4. zero or more fixed steps: FixedUpdate, systems' FixedStep (physics and its
//      callbacks), routines waiting for the physics step
//   5. pending Start, then Update
//   6. routines waiting on time, the next frame or a predicate
//   7. systems' Tween phase, then delayed calls
//   8. LateUpdate
//   9. systems' Render
//  10. end of frame: destroys and unloads, then systems' EndOfFrame
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {

/// Runs `fn` after `seconds` of game (or real) time unless `owner` was destroyed by then.
void DelayedCall(const Object* owner, float seconds, std::function<void()> fn, bool realtime = false);

/// An engine service that joins the frame loop at fixed phases.
class EngineSystem {
public:
    /// Leaves the running engine: a system may go before the engine it joined.
    virtual ~EngineSystem();
    virtual void PreFrame() {}
    virtual void FixedStep(float /*dt*/) {}
    virtual void TweenPhase() {}
    virtual void Render() {}
    virtual void EndOfFrame() {}
    /// An object is about to be freed (end of frame); drop references to it.
    virtual void OnObjectDestroyed(GameObject& /*obj*/) {}
};

struct EngineConfig {
    float fixedDeltaTime = 0.02f;
    int maxFixedStepsPerFrame = 8;
    /// Longest real frame the loop accepts (a stall is clamped to this).
    float maxFrameDelta = 0.25f;
};

class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Get();
    static Engine* TryGet();

    /// Runs one frame that lasted `realDelta` seconds of real time.
    void Step(float realDelta);
    /// Runs `frames` frames of `frameLength` real seconds each.
    void RunFrames(int frames, float frameLength);
    /// Runs frames of `frameLength` until `gameSeconds` of game time passed (or quit).
    void RunGameSeconds(double gameSeconds, float frameLength);

    // Systems join in the order they are added. One removed while the systems
    // run a phase is not called again.
    /// Adds a system the caller keeps and destroys.
    void AddSystem(EngineSystem* system);
    void RemoveSystem(EngineSystem* system);
    /// Adds a system the engine keeps: it is destroyed with the engine, after the
    /// objects (physics, animation, tweens and the UI are installed this way).
    template <typename T>
    T& AddOwnedSystem(std::unique_ptr<T> system) {
        T& ref = *system;
        AddSystem(system.get());
        ownedSystems_.push_back(std::move(system));
        return ref;
    }
    template <typename T>
    T* FindSystem() const {
        for (auto* s : systems_)
            if (auto* t = dynamic_cast<T*>(s)) return t;
        return nullptr;
    }

    // Time.
    float DeltaTime() const { return deltaTime_; }
    float UnscaledDeltaTime() const { return unscaledDeltaTime_; }
    double GameTime() const { return gameTime_; }
    double RealTime() const { return realTime_; }
    float FixedDeltaTime() const { return config_.fixedDeltaTime; }
    void SetFixedDeltaTime(float s) { config_.fixedDeltaTime = s > 1e-5f ? s : 1e-5f; }
    std::uint64_t FrameCount() const { return frameCount_; }
    /// Fixed steps run so far.
    std::uint64_t fixedStepIndex() const { return fixedStepIndex_; }
    bool InFixedStep() const { return inFixedStep_; }

    /// Started routines and delayed calls.
    RoutineScheduler& Routines() { return scheduler_; }

    // Focus and pause, sent to every active component.
    void SendApplicationFocus(bool focus);
    void SendApplicationPause(bool paused);
    void SendApplicationQuit();

    // Scenes.
    Scene* PersistentScene() { return persistent_.get(); }
    Scene* FindScene(int handle) const;
    Scene* ActiveScene() const;
    const std::vector<std::shared_ptr<Scene>>& LoadedScenes() const { return scenes_; }
    /// The scene new objects go into (the one being built, else the active one).
    Scene* CreationScene();

    /// Runs a builder while creation hooks are held back; they run in creation
    /// order once the outermost scope closes (so designer values are set first).
    class ConstructionScope {
    public:
        ConstructionScope();
        ~ConstructionScope();
        ConstructionScope(const ConstructionScope&) = delete;
        ConstructionScope& operator=(const ConstructionScope&) = delete;
    };

    std::size_t ComponentCount() const { return updateList_.size() - freeSlots_; }
    std::size_t RoutineCount() const { return scheduler_.Count(); }

    /// Drops the pending delayed calls bound to `owner`.
    void CancelDelayedCalls(const Object* owner) { scheduler_.Cancel(owner); }

private:
    friend class GameObject;
    friend class Component;
    friend class SceneManager;
    friend void Destroy(GameObject*, float);
    friend void Destroy(Component*);

    struct PendingLoad {
        std::string name;
        LoadSceneMode mode;
        std::shared_ptr<AsyncOperation> op;  // null for a blocking load
        int framesWaited = 0;
    };
    struct DelayedDestroy {
        std::weak_ptr<const Object> target;
        double until;
    };

    // Frame loop.
    /// Calls `hook` on every system; ones added meanwhile join from the next phase.
    template <typename Hook>
    void ForEachSystem(Hook&& hook) {
        ++systemPhaseDepth_;
        const std::size_t n = systems_.size();
        for (std::size_t i = 0; i < n; ++i)
            if (EngineSystem* s = systems_[i]) hook(*s);
        if (--systemPhaseDepth_ == 0 && systemsRemoved_) {
            std::erase(systems_, nullptr);
            systemsRemoved_ = false;
        }
    }
    /// Runs one per-frame hook (FixedUpdate, Update, LateUpdate) of every started component
    /// whose type has one (`skip`: the bit its base version sets).
    template <typename Hook>
    void ForEachStarted(const char* what, std::uint8_t skip, Hook&& hook);

    // Component lifecycle.
    void OnComponentActivated(Component& c);  // awake + enable as needed
    void OnComponentDeactivated(Component& c, bool stopRoutines);
    void FlushDeferredCreation();
    void RunPendingStarts();
    void AddToUpdateList(Component& c);
    void RemoveFromUpdateList(Component& c);

    // Destruction.
    void RequestDestroy(GameObject& obj);
    void RequestDestroy(Component& c);
    void ProcessDestroys();
    void FreeObject(std::shared_ptr<GameObject> obj);
    void DestroyComponentNow(Component& c);

    // Scenes.
    SceneRef BuildScene(const std::string& name, LoadSceneMode mode);
    void ProcessSceneLoads();
    void UnloadNow(Scene& scene);

    EngineConfig config_;
    std::vector<EngineSystem*> systems_;  // null where one was removed during a phase
    int systemPhaseDepth_ = 0;
    bool systemsRemoved_ = false;
    std::vector<std::unique_ptr<EngineSystem>> ownedSystems_;

    float deltaTime_ = 0;
    float unscaledDeltaTime_ = 0;
    double gameTime_ = 0;
    double realTime_ = 0;
    double fixedAccumulator_ = 0;
    double fixedTime_ = 0;
    std::uint64_t frameCount_ = 0;
    std::uint64_t fixedStepIndex_ = 0;
    bool inFixedStep_ = false;
    int activeSceneHandle_ = 0;

    std::shared_ptr<Scene> persistent_;
    std::vector<std::shared_ptr<Scene>> scenes_;  // loaded, excluding persistent
    std::unordered_map<std::string, SceneBuilder> sceneBuilders_;
    std::vector<PendingLoad> pendingLoads_;
    std::vector<Scene*> buildStack_;
    int nextSceneHandle_ = 1;
    int asyncLoadFrames_ = 3;
    Event<SceneRef, LoadSceneMode> sceneLoaded_;
    Event<SceneRef> sceneUnloaded_;

    int constructionDepth_ = 0;
    std::vector<std::weak_ptr<Object>> deferredCreation_;
    std::vector<std::weak_ptr<Object>> pendingStart_;

    std::vector<Component*> updateList_;
    std::size_t freeSlots_ = 0;

    std::vector<std::weak_ptr<Object>> destroyQueue_;
    std::vector<DelayedDestroy> delayedDestroys_;

    RoutineScheduler scheduler_{*this};
};


template <typename T>
T* FindObjectOfType(bool includeInactive) {
    Engine& e = Engine::Get();
    auto visit = [&](Scene& s) -> T* {
        for (auto* root : s.GetRootGameObjects()) {
            for (T* c : root->GetComponentsInChildren<T>(includeInactive)) {
                if (includeInactive || c->Enabled()) return c;
            }
        }
        return nullptr;
    };
    for (auto& s : e.LoadedScenes())
        if (T* t = visit(*s)) return t;
    if (T* t = visit(*e.PersistentScene())) return t;
    return nullptr;
}

}  // namespace engine
