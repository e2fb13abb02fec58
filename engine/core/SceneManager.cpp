// Scenes: registered builders, loads at the frame boundary, unloads at its end.
#include <algorithm>
#include <exception>

#include "engine/core/Engine.h"
#include "engine/core/EngineDetail.h"
#include "engine/core/Log.h"

namespace engine {

using detail::kTeardownRounds;

// --- scenes --------------------------------------------------------------------

Scene* Engine::FindScene(int handle) const {
    // The persistent scene is matched by its own pointer and without a loaded_ check. Scenes in
    // scenes_ must still be loaded, so a handle stops resolving as soon as UnloadNow clears that
    // flag.
    if (persistent_ && handle == persistent_->handle_) return persistent_.get();
    for (auto& s : scenes_)
        if (s->handle_ == handle && s->loaded_) return s.get();
    return nullptr;
}

// When the active handle no longer names a loaded scene, the front of scenes_ stands in, without
// activeSceneHandle_ being changed. The result is null when the handle finds nothing and scenes_
// is empty.
Scene* Engine::ActiveScene() const {
    if (Scene* s = FindScene(activeSceneHandle_)) return s;
    return scenes_.empty() ? nullptr : scenes_.front().get();
}

// Picks the scene that receives new objects: the one being built, else the active one, else a
// fresh "Untitled" scene that becomes active. The result is therefore not null, which SetParent
// relies on. No SceneLoaded event is raised for the fallback scene.
Scene* Engine::CreationScene() {
    if (!buildStack_.empty()) return buildStack_.back();
    if (Scene* s = ActiveScene()) return s;
    auto s = std::make_shared<Scene>(nextSceneHandle_++, "Untitled");
    s->loaded_ = true;
    scenes_.push_back(s);
    activeSceneHandle_ = s->handle_;
    return s.get();
}

// The name is checked before anything is unloaded, so an unknown name leaves the current scenes as
// they are and returns an empty ref.
SceneRef Engine::BuildScene(const std::string& name, LoadSceneMode mode) {
    auto it = sceneBuilders_.find(name);
    if (it == sceneBuilders_.end()) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered");
        return {};
    }
    // Run a copy: unload hooks or the builder itself may register scenes again.
    SceneBuilder builder = it->second;
    if (mode == LoadSceneMode::Single) {
        // Walks a copy because UnloadNow erases from scenes_. The copied pointers also keep each
        // scene alive until the loop ends.
        for (auto& s : std::vector<std::shared_ptr<Scene>>(scenes_)) UnloadNow(*s);
    }
    auto scene = std::make_shared<Scene>(nextSceneHandle_++, name);
    scene->loaded_ = true;
    scenes_.push_back(scene);
    // An additive scene becomes active just when the old active handle no longer resolves.
    if (mode == LoadSceneMode::Single || !FindScene(activeSceneHandle_)) activeSceneHandle_ = scene->handle_;
    // CreationScene looks at this stack first, so objects the builder makes land here even when
    // another scene stays active.
    buildStack_.push_back(scene.get());
    {
        ConstructionScope scope;
        try {
            builder(*scene);
        } catch (const std::exception& ex) {
            // The scene stays loaded with whatever was built before the throw, and SceneLoaded is
            // still raised for it.
            Log::Exception("Scene '" + name + "' builder threw: " + ex.what());
        }
        buildStack_.pop_back();
    }
    SceneRef ref{scene->handle_};
    // Raised after the scene left buildStack_, so objects made by a listener are no longer
    // directed into an additive scene just because it was loaded.
    sceneLoaded_.Raise(ref, mode);
    return ref;
}

void Engine::UnloadNow(Scene& scene) {
    if (!scene.loaded_) return;
    // OnDisable/OnDestroy may make new objects, and they land in this scene while
    // it is still the active one: tear those down too, with their hooks.
    for (int round = 0; round < kTeardownRounds && !scene.roots_.empty(); ++round) {
        // Hooks can change roots_ while objects are torn down, so each round works on a snapshot.
        // Objects made meanwhile are picked up by the next round, up to kTeardownRounds.
        for (auto& r : std::vector<std::shared_ptr<GameObject>>(scene.roots_)) RequestDestroy(*r);
        ProcessDestroys();
    }
    if (!scene.roots_.empty())
        Log::Error("Scene '" + scene.name_ + "': objects kept being made while it unloaded; the rest are dropped");
    // Cleared after the teardown rounds, because hooks that run in them must still be able to find
    // this scene by its handle.
    scene.loaded_ = false;
    SceneRef ref{scene.handle_};
    auto keep = std::find_if(scenes_.begin(), scenes_.end(), [&](auto& p) { return p.get() == &scene; });
    std::shared_ptr<Scene> hold;
    if (keep != scenes_.end()) {
        // Keeps the scene alive past the erase, so that removing it from the list cannot destroy
        // it before the SceneUnloaded listeners have run.
        hold = *keep;
        scenes_.erase(keep);
    }
    sceneUnloaded_.Raise(ref);
}

void Engine::ProcessSceneLoads() {
    if (pendingLoads_.empty()) return;
    // Taking the list out first lets builders and listeners request loads without disturbing this
    // loop. Their requests wait for the next call.
    auto loads = std::move(pendingLoads_);
    pendingLoads_.clear();
    std::vector<PendingLoad> keep;
    bool asyncBlocked = false;  // background loads activate in the order they were asked for
    for (auto& l : loads) {
        if (!l.op) {
            // Plain loads do not look at asyncBlocked, so they can overtake a background load that
            // is still waiting.
            BuildScene(l.name, l.mode);
            continue;
        }
        // Counts even for loads stuck behind another one. With asyncLoadFrames_ at 3, progress
        // reads 0.3, 0.6 and 0.9 on successive calls.
        ++l.framesWaited;
        // Exactly 0.9 once the load frames have passed (a float product can fall just short).
        l.op->progress_ = l.framesWaited >= asyncLoadFrames_
                              ? 0.9f
                              : 0.9f * static_cast<float>(l.framesWaited) / static_cast<float>(std::max(asyncLoadFrames_, 1));
        // A load whose allowSceneActivation is false rests at 0.9 and also holds back the
        // background loads queued after it.
        if (!asyncBlocked && l.op->progress_ >= 0.9f && l.op->allowSceneActivation) {
            SceneRef ref = BuildScene(l.name, l.mode);
            l.op->scene_ = ref;
            l.op->failed_ = !ref.IsValid();
            l.op->progress_ = 1.f;
            l.op->done_ = true;
            auto op = l.op;
            // Raised last, so handlers see the scene, the result and the done flag already filled
            // in.
            op->completed.Raise(*op);
            continue;
        }
        asyncBlocked = true;
        keep.push_back(std::move(l));
    }
    // Loads requested during this processing were appended to pendingLoads_.
    for (auto& l : pendingLoads_) keep.push_back(std::move(l));
    // Held loads go before the new requests, which keeps the order in which they were asked for.
    pendingLoads_ = std::move(keep);
}

void SceneManager::RegisterScene(const std::string& name, SceneBuilder builder) {
    // Registering a name again replaces its builder.
    Engine::Get().sceneBuilders_[name] = std::move(builder);
}
bool SceneManager::HasScene(const std::string& name) { return Engine::Get().sceneBuilders_.count(name) > 0; }

// The null operation marks a plain load. An unregistered name is reported later, when BuildScene
// runs.
void SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    Engine::Get().pendingLoads_.push_back({name, mode, nullptr, 0});
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    Engine& e = Engine::Get();
    auto op = std::make_shared<AsyncOperation>();
    op->sceneName_ = name;
    op->mode_ = mode;
    // Nothing is queued for an unknown name. The caller gets an operation that is already done and
    // failed, and completed is not raised.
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
        // Just a mark: the scene stays loaded and usable when this returns. The persistent scene
        // is left alone without an error.
        s->unloadQueued_ = true;
    }
}

SceneRef SceneManager::GetActiveScene() {
    Scene* s = Engine::Get().ActiveScene();
    return s ? SceneRef{s->Handle()} : SceneRef{};
}

// Several loaded scenes may share a name after additive loads; the earliest in scenes_ wins.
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

Event<SceneRef, LoadSceneMode>& SceneManager::SceneLoaded() { return Engine::Get().sceneLoaded_; }
Event<SceneRef>& SceneManager::SceneUnloaded() { return Engine::Get().sceneUnloaded_; }
void SceneManager::SetAsyncLoadFrames(int frames) { Engine::Get().asyncLoadFrames_ = std::max(1, frames); }

}  // namespace engine
