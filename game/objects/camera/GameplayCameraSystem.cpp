/*
 * Steers the gameplay cameras and the slow-motion moments. Brick counts and fighter hit points
 * only set a target distance; Update eases the player camera toward it frame by frame. The
 * tutorial and end-of-fight shots take their distance from that eased value, so they follow the
 * current zoom. Slow motion changes the time factor and the physics step together, and a routine
 * restores both, or OnDisable and OnDestroy do if the routine is cut short.
 */
#include "objects/camera/GameplayCameraSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "data/assets/SO_GameGlobalParameters.h"
#include "data/save/UserProgressManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "objects/effects/TeamMaterials.h"
#include "stickmen/body/StickmanController.h"
#include "stickmen/inventory/StickmanInventory.h"

namespace OrvanGames {
namespace {

engine::Handle<GameplayCameraSystem> g_instance;

// Close enough that easing further changes nothing a player could see.
bool Settled(float a, float b) {
    // The tolerance grows with the distance, because float precision gets coarser: around 16 it is
    // about 0.000016. Near zero the epsilon term takes over, so the tolerance never becomes 0.
    float larger = std::max(std::abs(a), std::abs(b));
    return std::abs(b - a) < std::max(1e-6f * larger, 8.f * std::numeric_limits<float>::epsilon());
}

}  // namespace

GameplayCameraSystem* GameplayCameraSystem::Instance() { return g_instance.Get(); }

void GameplayCameraSystem::Awake() {
    g_instance = engine::Handle<GameplayCameraSystem>(this);
    float start = 10.f;
    if (auto* cam = _playerCamera.Get()) start = cam->CameraDistance();
    else engine::Log::Error("GameplayCameraSystem: no player camera; the zoom has nothing to move");
    // All three start equal, so nothing eases until a count or hit points arrive. The minimum is
    // the base that later zooms are added to, and it is not changed afterwards.
    _targetDistance = _currentDistance = _minCameraDistance = start;
    if (auto* chest = _playerChestCamera.Get()) chest->GetGameObject().SetActive(false);
}

void GameplayCameraSystem::Start() { SetSky(); }

void GameplayCameraSystem::OnDestroy() {
    // A slow motion cut short by the scene closing must not leave the next screen in it.
    if (_slowMotionRunning) EndSlowMotion();
    // The cast holds because SetUpCameraCollect stores nothing but an inventory in this handle.
    // The inventory can outlive the camera system, so the callback must be removed.
    if (auto* source = _brickSource.Get()) static_cast<StickmanInventory*>(source)->OnNumberOfBrickUpdate.Remove(_brickToken);
    // Clears the instance only if it is still this one, so that destroying an older system late
    // doesn't drop its successor.
    if (g_instance.Get() == this) g_instance = {};
}

void GameplayCameraSystem::OnDisable() {
    // Switching the object off stops its routines; the restore must still happen.
    if (_slowMotionRunning) EndSlowMotion();
}

// Picks the sky from the current level's theme. Without parameters or a theme, the sky already set
// stays.
void GameplayCameraSystem::SetSky() {
    auto params = SO_GameGlobalParameters::Instance();
    if (!params) return;
    const GameThemeData* theme =
        params->GetCurrentTheme(UserSaveData::UserProgressManager::Instance().GetCurrentLevelIndex());
    if (!theme) return;
    engine::render::RenderSettings::SetSkybox(TeamMaterials::Get(theme->_skyBox));
}

void GameplayCameraSystem::Frame(engine::render::VirtualCamera* cam, engine::Transform* target) {
    if (!cam) return;
    cam->SetFollow(target);
    cam->SetLookAt(target);
}

void GameplayCameraSystem::SetCameraFollowTarget(engine::Transform* target) { Frame(_playerCamera.Get(), target); }

void GameplayCameraSystem::SetUpCameraCollect(StickmanController& stickman) {
    engine::Log::Info("Set Caemra target " + stickman.GetGameObject().Name() + " (StickmanController)");
    SetCameraFollowTarget(&stickman.GetTransform());
    // Drops the previous body's subscription first; otherwise its brick count would go on moving
    // the zoom after the camera had switched. A body without an inventory leaves no source, and
    // the target distance stays as it was.
    if (auto* old = _brickSource.Get()) static_cast<StickmanInventory*>(old)->OnNumberOfBrickUpdate.Remove(_brickToken);
    _brickSource = {};
    if (auto* inventory = stickman.Inventory()) {
        _brickToken = inventory->OnNumberOfBrickUpdate.Add(this, [this](int count) { UpdateCameraBasedOnBrickAmount(count); });
        _brickSource = engine::Handle<engine::Component>(inventory);
    }
}

void GameplayCameraSystem::UpdateCameraBasedOnBrickAmount(int brickCount) {
    auto params = SO_GameGlobalParameters::Instance();
    float perBrick = params ? params->GetCameraZoomDistancePerBrick() : 0.f;
    // Computed from the base each time and not added up, so losing bricks zooms back in. With a
    // base of 16 and 0.1 per brick, 20 bricks give 18 and 0 bricks give 16 again.
    _targetDistance = _minCameraDistance + perBrick * static_cast<float>(brickCount);
}

void GameplayCameraSystem::SetUpCameraFight(engine::Transform* fighter, int hitPoints) {
    SetCameraFollowTarget(fighter);
    UpdateCameraBasedOnWeaponHP(hitPoints, 0);
}

// Uses the same base as the brick zoom, so the fight distance replaces the stack's distance and is
// not added to it.
void GameplayCameraSystem::UpdateCameraBasedOnWeaponHP(int hitPoints, float extra) {
    auto params = SO_GameGlobalParameters::Instance();
    float perHp = params ? params->GetCameraZoomDistancePerWeaponHP() : 0.f;
    _targetDistance = _minCameraDistance + perHp * static_cast<float>(hitPoints) + extra;
}

// Bypasses the easing and leaves _currentDistance as it was, so Update overwrites this distance
// while it is still easing.
void GameplayCameraSystem::SetCameraDistance(float distance) {
    if (auto* cam = _playerCamera.Get()) cam->SetCameraDistance(distance);
}

void GameplayCameraSystem::Update() {
    if (Settled(_currentDistance, _targetDistance)) return;
    // Closes a share of the gap each frame: at 0.02 s the step is 0.05, so a gap of 2 shrinks by
    // 0.1. The clamp matters on long frames: from 0.4 s on, the step is 1 and the camera lands on
    // the target without overshooting.
    float step = std::clamp(engine::Time::DeltaTime() * 2.5f, 0.f, 1.f);
    _currentDistance += (_targetDistance - _currentDistance) * step;
    if (auto* cam = _playerCamera.Get()) cam->SetCameraDistance(_currentDistance);
}

void GameplayCameraSystem::ToggleChestCamera(engine::Transform* target, float increase) {
    auto* chest = _playerChestCamera.Get();
    if (!chest) return;
    if (!target) {
        chest->GetGameObject().SetActive(false);
        return;
    }
    chest->GetGameObject().SetActive(true);
    Frame(chest, target);
    chest->SetCameraDistance(chest->CameraDistance() + increase);
}

void GameplayCameraSystem::ToggleTutorialCam(bool isOn, engine::Transform* target) {
    auto* cam = _tutorialCamera.Get();
    if (!cam) return;
    cam->GetGameObject().SetActive(isOn);
    Frame(cam, target);
    // Three units nearer than the present zoom, for example 13 when the player camera is at 16.
    // This replaces the distance given in the template.
    cam->SetCameraDistance(_currentDistance - 3.f);
}

void GameplayCameraSystem::ToggleEndFightCam(engine::Transform* target, engine::Transform* playerTarget) {
    auto* cam = _finalCamZoom.Get();
    if (cam) {
        cam->GetGameObject().SetActive(true);
        Frame(cam, target);
        cam->SetCameraDistance(_currentDistance - 5.f);
    }
    // The callback runs half a real second later, so it keeps a handle: if the player's object is
    // gone by then, the shot stays on the first target. The same happens when no player target is
    // given.
    engine::Handle<engine::GameObject> player;
    if (playerTarget) player = engine::Handle<engine::GameObject>(playerTarget->GetGameObject());
    SetTimeScale(0.3f, 0.5f, [this, player] {
        if (auto* p = player.Get()) Frame(_finalCamZoom.Get(), &p->GetTransform());
    });
}

void GameplayCameraSystem::SetTimeScale(float scale, float duration, std::function<void()> onEnd) {
    // Rejected before anything is touched, so a running slow motion goes on undisturbed.
    if (!std::isfinite(scale) || scale <= 0.f || !std::isfinite(duration)) {
        engine::Log::Warning("GameplayCameraSystem: slow motion needs a positive scale and a finite duration");
        return;
    }
    // The old routine has to stop first. If one of 0.5 s were replaced after 0.4 s, it would
    // otherwise restore normal speed 0.1 s into the new one.
    StopRoutine(_timeSlomoCoroutine);
    _slowMotionEnd = std::move(onEnd);
    _slowMotionRunning = true;
    engine::TimeScaleArbiter::SetFactor(scale);
    // Scaling the step with time keeps physics as smooth on screen as at normal speed: a scale of
    // 0.3 gives a step of 0.006.
    engine::Time::SetFixedDeltaTime(scale * kNormalFixedStep);
    _timeSlomoCoroutine = StartRoutine(Co_SlowMotion(scale, duration));
}

engine::Routine GameplayCameraSystem::Co_SlowMotion(float, float duration) {
    // Waits in real time; in scaled time, 0.5 s at a scale of 0.3 would last about 1.7 s.
    co_await engine::WaitForSecondsRealtime(duration);
    // The callback is moved out and normal speed restored before it is called, so a callback that
    // starts another slow motion has neither its speed nor its own callback overwritten here.
    auto onEnd = std::move(_slowMotionEnd);
    _slowMotionEnd = {};
    EndSlowMotion();
    if (onEnd) onEnd();
}

// Doesn't run the stored callback, so a slow motion cut short by disabling or destroying the
// object ends without it.
void GameplayCameraSystem::EndSlowMotion() {
    _slowMotionRunning = false;
    // Through the arbiter: a pause held meanwhile (a screen, the ad overlay) stays in force.
    engine::TimeScaleArbiter::SetFactor(1.f);
    engine::Time::SetFixedDeltaTime(kNormalFixedStep);
}

void GameplayCameraSystem::DoHitTargetSlomoEffect(const engine::Vec3&) {
    if (engine::Random::Global().Range(0, 5) != 0) return;
    if (auto* punch = _camZoomFeedBack.Get()) punch->Play();
    SetTimeScale(0.2f, 0.3f);
}

}  // namespace OrvanGames

namespace OrvanGames {

// Registers a builder that assembles the rig: one real camera, plus four shots as children of the
// root. The system's handles are filled here, so a new shot needs both its object and its handle
// set.
void RegisterGameplayCameraTemplate() {
    engine::Resources::RegisterTemplate(kGameplayCameraTemplate, [](engine::GameObject& root) {
        root.SetName("GameplayCamera");
        auto shot = [&root](const char* name, int priority, float distance, float pitch) {
            auto* go = engine::GameObject::Create(name, &root.GetTransform());
            go->GetTransform().SetEulerAngles(engine::Vec3(pitch, 0.f, 0.f));
            auto* cam = go->AddComponent<engine::render::VirtualCamera>();
            cam->priority = priority;
            cam->cameraDistance = distance;
            cam->fieldOfView = 50.f;
            cam->followDamping = 0.12f;
            return engine::Handle<engine::render::VirtualCamera>(cam);
        };
        auto* main = engine::GameObject::Create("Main Camera", &root.GetTransform());
        main->SetTag("MainCamera");  // the camera the level and the UI draw through
        auto* camera = main->AddComponent<engine::render::Camera>();
        camera->fieldOfView = 50.f;
        camera->farClipPlane = 400.f;
        main->AddComponent<engine::render::CameraBrain>()->blendTime = 0.6f;
        // Sits on the real camera and not on a shot, so the punch isn't tied to one of the four
        // views.
        auto* punch = main->AddComponent<engine::render::CameraZoomPunch>();

        auto* system = root.AddComponent<GameplayCameraSystem>();
        // A high three-quarter view of the player: the stack and the nearby rivals stay in frame.
        system->_playerCamera = shot("PlayerCamera", 10, 16.f, 52.f);
        // Framed a little ahead of the stickman: more of the map it runs into is in view.
        system->_playerCamera->trackedObjectOffset = engine::Vec3(0.f, 0.f, 2.5f);
        system->_playerChestCamera = shot("PlayerChestCamera", 30, 7.f, 30.f);
        system->_tutorialCamera = shot("TutorialCamera", 20, 12.f, 60.f);
        system->_finalCamZoom = shot("FinalCamZoom", 40, 9.f, 35.f);
        // These two start switched off until their toggles activate them; the chest shot is
        // switched off in Awake instead.
        system->_tutorialCamera->GetGameObject().SetActive(false);
        system->_finalCamZoom->GetGameObject().SetActive(false);
        system->_camZoomFeedBack = engine::Handle<engine::render::CameraZoomPunch>(punch);
    });
}

}  // namespace OrvanGames
