#pragma once
// The screen stack's persistent host: the input shield that holds off touches
// and the back key while screens change, the full-screen fade used when the
// main screen is replaced, the background camera shown when no screen has a
// camera of its own, the UI camera given to the screens' canvases, and the
// per-frame back-key check. Built from the template "ScenesManager/ManagerObject".
//
// Shield states:
//   SHIELD_OFF      --ShieldOn-->          SHIELD_ON        (an Add or a Close starts)
//   SHIELD_ON       --ShieldOff-->         SHIELD_OFF       (it has shown / hidden)
//   any             --FadeOutScene-->      SHIELD_FADE_OUT  (fade length above 0)
//   SHIELD_FADE_OUT --fade length passed--> SCENE_LOADING
//   any             --FadeOutScene, 0-->   SCENE_LOADING
//   any             --FadeInScene-->       SHIELD_FADE_IN   (fade length above 0)
//   SHIELD_FADE_IN  --fade length passed--> SHIELD_OFF
//   any             --FadeInScene, 0-->    SHIELD_OFF
// ShieldOn and ShieldOff leave a fade (and a background load) alone.
// Several requests may hold the plain shield at once (two overlapping Adds, a
// screen opened from another's hide callback): each ShieldOn is one holder,
// each ShieldOff releases one, and the shield comes down with the last. A
// fade that ends while holders remain leaves the shield on (SHIELD_ON).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
namespace render { class Camera; }
namespace ui {
class Image;
}
}  // namespace engine

namespace Halvorin::ScenesManager {

class SceneTransitionShield;

class ManagerObject : public engine::Component {
public:
    enum class State { SHIELD_OFF = 0, SHIELD_ON = 1, SHIELD_FADE_IN = 2, SHIELD_FADE_OUT = 3, SCENE_LOADING = 4 };

    ManagerObject() = default;
    ManagerObject(const ManagerObject&) = delete;

    bool m_ShieldActive = false;
    State m_State = State::SHIELD_OFF;
    /// The input shield: a full-screen image that only catches touches.
    engine::Handle<engine::ui::Image> m_Shield;
    engine::Handle<SceneTransitionShield> sceneTransitionShield;
    engine::Handle<engine::GameObject> m_BgCamera;
    engine::Handle<engine::render::Camera> m_UiCamera;
    int _layerSortOrderAddedEachCanvas = 10;
    bool createPersistentEventSystem = true;

    bool ShieldActive() const { return m_ShieldActive; }
    void SetShieldActive(bool value);
    State GetState() const { return m_State; }
    int LayerSortOrderAddedEachCanvas() const { return _layerSortOrderAddedEachCanvas; }
    engine::render::Camera* UICamera() const { return m_UiCamera.Get(); }
    const engine::Handle<engine::render::Camera>& UICameraHandle() const { return m_UiCamera; }
    engine::GameObject* BgCamera() const { return m_BgCamera.Get(); }
    void SetBgCamera(engine::GameObject* camera) { m_BgCamera = camera; }

    void ShieldOn();
    void ShieldOff();
    /// Requests holding the plain shield (see the header note).
    int ShieldHolders() const { return shieldHolders_; }
    /// Covers the view, then lets the screen stack replace the main screen.
    void FadeOutScene();
    /// Uncovers the view over a new main screen.
    void FadeInScene();
    /// A background load has started: the shield stays up until its fade-in ends.
    void ShieldOnForSceneLoad();
    /// A background load was given up before its fade-out: the shield comes down.
    void EndSceneLoading();
    void ToggleBackgroundCamera(bool active);

    void Awake() override;
    void Update() override;

    /// The object of a camera component (nullptr for none).
    static engine::GameObject* CameraObject(engine::render::Camera* camera);
    /// Registers the default "ScenesManager/ManagerObject" and
    /// "ScenesManager/PersistentEventSystem" builders unless the game has its own.
    static void RegisterDefaultTemplates();

    /// Sort orders of the host's canvases: above every screen.
    static constexpr int kShieldCanvasOrder = 30000;
    static constexpr int kFadeCanvasOrder = 30001;

private:
    engine::Routine CoFadeOutScene(float seconds);
    engine::Routine CoFadeInScene(float seconds);
    void OnFadedOut();
    void OnFadedIn();
    void UpdateInput();
    void StopFade();

    /// The shield after a fade or a background load ends: on while holders remain.
    void SettleShield();

    engine::RoutineHandle fadeRoutine_;
    int shieldHolders_ = 0;
};

}  // namespace Halvorin::ScenesManager
