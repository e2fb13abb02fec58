// The engine's construction and teardown, its systems and the frame loop.
#include "engine/core/Engine.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/core/Application.h"
#include "engine/core/EngineDetail.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"

namespace engine {

using detail::Guarded;
using detail::kTeardownRounds;
using detail::kTimeEpsilon;

namespace {

Engine* g_engine = nullptr;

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
    scheduler_.Clear();
    scenes_.clear();
    persistent_.reset();
    // Owned systems go last, newest first: the teardown above still used them.
    while (!ownedSystems_.empty()) {
        std::unique_ptr<EngineSystem> system = std::move(ownedSystems_.back());
        ownedSystems_.pop_back();
        RemoveSystem(system.get());
        system.reset();
    }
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
void Engine::RemoveSystem(EngineSystem* system) {
    if (!system) return;
    if (systemPhaseDepth_ == 0) {
        std::erase(systems_, system);
        return;
    }
    // A phase is walking the list: leave a hole, closed once the phase is over.
    std::replace(systems_.begin(), systems_.end(), system, static_cast<EngineSystem*>(nullptr));
    systemsRemoved_ = true;
}

template <typename Hook>
void Engine::ForEachStarted(const char* what, std::uint8_t skip, Hook&& hook) {
    for (std::size_t i = 0; i < updateList_.size(); ++i) {
        Component* c = updateList_[i];
        if (c && c->started_ && !(c->noHooks_ & skip)) Guarded(what, *c, [&] { hook(*c); });
    }
}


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
    ForEachSystem([](EngineSystem& s) { s.PreFrame(); });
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
        ForEachStarted("FixedUpdate", Component::kNoFixedUpdate, [](Component& c) { c.FixedUpdate(); });
        ForEachSystem([fdt](EngineSystem& s) { s.FixedStep(fdt); });
        scheduler_.Run(true);
        inFixedStep_ = false;
        fixedAccumulator_ -= fdt;
        fixedTime_ += fdt;
        ++steps;
    }
    if (steps == config_.maxFixedStepsPerFrame && fixedAccumulator_ > config_.fixedDeltaTime)
        fixedAccumulator_ = 0;  // drop what we cannot catch up with

    // 5. frame updates.
    RunPendingStarts();
    ForEachStarted("Update", Component::kNoUpdate, [](Component& c) { c.Update(); });

    // 6. routines.
    scheduler_.Run(false);

    // 7. tweens and delayed calls.
    ForEachSystem([](EngineSystem& s) { s.TweenPhase(); });
    scheduler_.RunDelayedCalls();

    // 8. late updates.
    ForEachStarted("LateUpdate", Component::kNoLateUpdate, [](Component& c) { c.LateUpdate(); });

    // 9. render.
    ForEachSystem([](EngineSystem& s) { s.Render(); });

    // 10. end of frame.
    ProcessDestroys();
    // Copy only when one goes: unloading edits the list.
    if (std::any_of(scenes_.begin(), scenes_.end(), [](auto& sc) { return sc->unloadQueued_; }))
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
    scheduler_.Sweep();
    ForEachSystem([](EngineSystem& s) { s.EndOfFrame(); });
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
    Application::Quitting().Raise();
    for (std::size_t i = 0; i < updateList_.size(); ++i)
        if (Component* c = updateList_[i]) Guarded("OnApplicationQuit", *c, [&] { c->OnApplicationQuit(); });
}

}  // namespace engine
