#pragma once
// The screen stack. Every screen is an engine scene whose root carries a
// Controller; Manager is the only way screens are opened and closed:
//   Load / LoadAsync  replace every screen by one main screen behind a fade,
//   Add               opens a screen on top (a popup or panel) with a dim shield,
//   Close             takes an added screen away again.
// The first controller of the stack is the top screen (it gets the back key).
// Requests may overlap: an Add still loading when a main-screen change starts
// arrives as an added screen; a change asked while another runs is kept (the
// latest one) and runs when the current one ends; every onShown and onHidden
// asked for runs exactly once, also for a screen closed mid-show or taken
// away by a main-screen change.
// The persistent host object (ManagerObject) carries the fades, the input
// shield and the cameras.
#include <any>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"

namespace Halvorin::ScenesManager {

class Controller;
class ManagerObject;

/// Raised with the name of the scene a main-screen change goes to.
using SceneChangeStartDelegate = engine::Event<const std::string&>;
/// Raised with the controller of the screen concerned.
using SceneChangedDelegate = engine::Event<Controller*>;

class Manager {
public:
    /// The record of one screen being loaded or open.
    class SceneData {
    public:
        SceneData() = default;
        SceneData(std::any data, std::function<void()> onShown, std::function<void()> onHidden,
                  engine::LoadSceneMode loadSceneMode);
        void SetCanvasSortOrder(int order) { canvasSortOrder = order; }

        std::any data;                       // handed to the screen's OnActive
        std::function<void()> onShown;       // an added screen has finished showing
        std::function<void()> onHidden;      // the screen has finished hiding
        engine::SceneRef scene;              // filled when the engine reports the scene loaded
        engine::LoadSceneMode loadSceneMode = engine::LoadSceneMode::Single;
        int canvasSortOrder = 0;             // given to the screen's camera-less canvases

        // Bookkeeping of the stack, so every callback asked for runs exactly once.
        bool setUp = false;       // its controller has been set up
        bool shownDone = false;   // OnShown and onShown have run
        bool hiddenDone = false;  // OnHidden and onHidden have run
        int shieldHolds = 0;      // holds of the host's input shield taken for it (Add, Close)
    };

    /// Folder of the host object's template.
    static constexpr const char* resourcePath = "ScenesManager";

    /// Colour of the dim shield generated behind added screens.
    static engine::Color ShieldColor;

    // Events.
    static SceneChangeStartDelegate onSceneLoadStart;  // a main-screen change has started
    static SceneChangedDelegate onSceneLoaded;         // a main screen is set up, its fade-in started
    static SceneChangedDelegate onSceneHidden;         // an added screen finished hiding (before its unload)
    static SceneChangedDelegate onSceneAdded;          // an added screen is set up, its show started

    static void Add(const std::string& sceneName, std::any data = {}, std::function<void()> onShown = {},
                    std::function<void()> onHidden = {});
    static void Load(const std::string& sceneName, std::any data = {});
    /// Loads the scene in the background, then fades the old screens out and
    /// the new one in. Returns at once.
    static void LoadAsync(const std::string& sceneName, std::any data = {}, std::function<void()> onSceneLoaded = {},
                          std::function<void(float)> onProgressUpdate = {}, int minimumLoadTimeMilisec = 0);
    static void Close(Controller* sender);
    /// The top screen's controller, or nullptr when the stack is empty.
    static Controller* TopController();

    static Controller* MainController();
    static float SceneFadeDuration();
    static void SetSceneFadeDuration(float seconds);
    /// The persistent host object (created on first use); nullptr once it was destroyed.
    static ManagerObject* Object();

    /// The record under a scene name (created when asked and missing), or nullptr.
    static std::shared_ptr<SceneData> GetSceneData(const std::string& sceneName, bool createIfNotExist);
    /// Open screens, top first.
    static std::size_t StackCount();
    /// A main-screen change is under way (from Load/LoadAsync until the new screen has faded in).
    static bool IsChangingMainScene();

    /// Forgets every screen, record, listener and the host object (tests run a fresh engine each).
    static void ResetForTests();

private:
    friend class Controller;
    friend class ManagerObject;
    friend class ActivateManagerCameraOnDestroy;

    struct State;
    static State& S();
    static void EnsureInitialized();
    /// The host when it exists, without creating one (safe while objects are torn down).
    static ManagerObject* PeekObject();

    static void OnSceneLoaded(Controller& sender);
    static void OnShown(Controller& controller);
    static void OnHidden(Controller& sender);
    static void OnFadedIn();
    static void OnFadedOut();
    static void OnEngineSceneLoaded(engine::SceneRef scene, engine::LoadSceneMode mode);
    /// A controller of that scene has set itself up (its creation hook ran).
    static bool HasScreenIn(engine::SceneRef scene);
    /// A Load, LoadAsync or Add is waiting for a scene of this name.
    static bool AwaitsScreen(const std::string& sceneName, engine::LoadSceneMode mode);
    /// That scene came without a controller: end the wait.
    static void GiveUpScreen(const std::string& sceneName, engine::LoadSceneMode mode);
    static void AddSceneData(const std::string& sceneName, std::shared_ptr<SceneData> sceneData);
    static int GetTopSceneSortOrder();
    static void OnSceneAsyncLoaded(const std::string& sceneName, std::function<void()> onSceneLoaded);
    static void Unload(Controller& controller);
    static Controller* GetController(engine::SceneRef scene);
    /// Starts a main-screen change; one asked while another runs is kept (the
    /// latest only) as `request` and run when the current one ends.
    static bool BeginMainSceneChange(const std::string& sceneName, std::function<void()> request);
    static void AbortMainSceneChange();
    /// The change is over: runs the request kept meanwhile, if any.
    static void EndMainSceneChange();
    static void HoldShield(SceneData& record);
    /// Gives back the record's holds: one, or all of them.
    static void ReleaseShield(SceneData& record, bool all);
    /// Runs the record's onShown (when still due) and onHidden once, for a
    /// screen that goes away without its own show or hide ending.
    static void AnswerCallbacks(SceneData& record);
    /// A screen's controller is going away: the shield holds taken for it end.
    static void OnControllerDestroyed(Controller& controller);
    /// Added screens that a main-screen change takes away: answer their callers.
    static void TakeAwayAddedScreens();
};

}  // namespace Halvorin::ScenesManager
