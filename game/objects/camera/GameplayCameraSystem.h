#pragma once
// The gameplay screen's camera: four shots of the virtual-camera rig (the
// player camera that follows the stickman, then its fighter, and zooms out
// with the stack or the fighter's hit points; the egg close-up; the tutorial
// view; the end-of-fight view) and the slow-motion moments. One per scene,
// reachable through Instance while it lives.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/render/VirtualCamera.h"

namespace OrvanGames {

class StickmanController;

class GameplayCameraSystem : public engine::Component {
public:
    /// The scene's camera system; empty once it is destroyed.
    static GameplayCameraSystem* Instance();

    // Designer-set shots (the rig template fills them).
    engine::Handle<engine::render::VirtualCamera> _playerCamera;
    engine::Handle<engine::render::VirtualCamera> _playerChestCamera;
    engine::Handle<engine::render::VirtualCamera> _tutorialCamera;
    engine::Handle<engine::render::VirtualCamera> _finalCamZoom;
    engine::Handle<engine::render::CameraZoomPunch> _camZoomFeedBack;
    /// Declared for designers; nothing reads it.
    float _maxCameraDistance = 0;

    void SetSky();
    void SetCameraFollowTarget(engine::Transform* target);
    void SetUpCameraCollect(StickmanController& stickman);
    void UpdateCameraBasedOnBrickAmount(int brickCount);
    /// Follows the player's fighter and frames it by its hit points.
    void SetUpCameraFight(engine::Transform* fighter, int hitPoints);
    void UpdateCameraBasedOnWeaponHP(int hitPoints, float extra);
    void SetCameraDistance(float distance);
    /// No target turns the close-up off; a target turns it on and pushes it `increase` further out.
    void ToggleChestCamera(engine::Transform* target, float increase);
    void ToggleTutorialCam(bool isOn, engine::Transform* target);
    void ToggleEndFightCam(engine::Transform* target, engine::Transform* playerTarget);
    /// Slow motion at `scale` for `duration` real seconds, then normal speed and `onEnd`.
    /// A new one cancels the running one (its restore and callback never run).
    void SetTimeScale(float scale, float duration, std::function<void()> onEnd = {});
    /// The knock-down moment: one chance in five of a zoom punch and a short slow motion.
    void DoHitTargetSlomoEffect(const engine::Vec3& position);
    /// Kept for the fight state's call; the sky does not change.
    void SkyTurnDark() {}

    float TargetDistance() const { return _targetDistance; }
    float CurrentDistance() const { return _currentDistance; }
    float MinCameraDistance() const { return _minCameraDistance; }
    bool IsSlowMotionRunning() const { return _slowMotionRunning; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// The fixed physics step at normal speed.
    static constexpr float kNormalFixedStep = 0.02f;

private:
    engine::Routine Co_SlowMotion(float scale, float duration);
    void EndSlowMotion();
    void Frame(engine::render::VirtualCamera* cam, engine::Transform* target);

    float _targetDistance = 0;
    float _currentDistance = 0;
    float _minCameraDistance = 0;
    engine::RoutineHandle _timeSlomoCoroutine;
    bool _slowMotionRunning = false;
    std::function<void()> _slowMotionEnd;
    engine::Handle<engine::Component> _brickSource;
    engine::EventToken _brickToken = 0;
};

/// Registers "Prefabs/Gameplay/GameplayCamera": the real camera with its brain,
/// the four shots with their priorities and distances, and the zoom punch.
void RegisterGameplayCameraTemplate();
inline constexpr const char* kGameplayCameraTemplate = "Prefabs/Gameplay/GameplayCamera";

}  // namespace OrvanGames
