#pragma once
// Scenes: named builders that create a set of root objects. A Single load
// replaces every open scene but the persistent one; an Additive load adds one.
// Loads are applied at the next frame boundary; a background load reports
// progress up to 0.9 and waits for permission to activate.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

class GameObject;
void DontDestroyOnLoad(GameObject* obj);

enum class LoadSceneMode { Single = 0, Additive = 1 };

class Scene {
public:
    Scene(int handle, std::string name) : handle_(handle), name_(std::move(name)) {}
    int Handle() const { return handle_; }
    const std::string& Name() const { return name_; }
    bool IsLoaded() const { return loaded_; }
    bool IsPersistent() const { return persistent_; }
    std::vector<GameObject*> GetRootGameObjects() const;
    std::size_t RootCount() const { return roots_.size(); }

private:
    friend class Engine;
    friend class GameObject;
    friend class Transform;
    friend class SceneManager;
    friend void DontDestroyOnLoad(GameObject*);
    int handle_;
    std::string name_;
    bool loaded_ = false;
    bool persistent_ = false;
    bool unloadQueued_ = false;
    std::vector<std::shared_ptr<GameObject>> roots_;
};

/// Refers to a scene by its handle; reads as null once the scene is unloaded.
struct SceneRef {
    int handle = 0;
    Scene* Get() const;
    bool IsValid() const { return Get() != nullptr; }
    std::string Name() const;
    bool operator==(const SceneRef&) const = default;
};

/// A background scene load.
class AsyncOperation {
public:
    float Progress() const { return progress_; }
    bool IsDone() const { return done_; }
    bool allowSceneActivation = true;
    /// Raised once, after the scene is loaded and its scene-loaded notification went out.
    Event<AsyncOperation&> completed;
    const std::string& SceneName() const { return sceneName_; }
    SceneRef GetScene() const { return scene_; }
    bool Failed() const { return failed_; }

private:
    friend class Engine;
    friend class SceneManager;
    std::string sceneName_;
    LoadSceneMode mode_ = LoadSceneMode::Single;
    float progress_ = 0;
    bool done_ = false;
    bool failed_ = false;
    SceneRef scene_;
};

using SceneBuilder = std::function<void(Scene&)>;

class SceneManager {
public:
    static void RegisterScene(const std::string& name, SceneBuilder builder);
    static bool HasScene(const std::string& name);
    /// Loads at the next frame boundary.
    static void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    /// Unloads at the end of this frame.
    static void UnloadScene(SceneRef scene);
    static SceneRef GetActiveScene();
    static SceneRef GetSceneByName(const std::string& name);
    static std::vector<SceneRef> GetLoadedScenes();
    /// After the scene's creation hooks and before their Start.
    static Event<SceneRef, LoadSceneMode>& SceneLoaded();
    static Event<SceneRef>& SceneUnloaded();
    /// Frames a background load takes to reach 0.9 (default 3).
    static void SetAsyncLoadFrames(int frames);
};

}  // namespace engine
