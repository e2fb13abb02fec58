/*
 * Drives the input shield and the full-screen fades from one state value and a count of holders,
 * and builds the object that carries them. Plain holds switch only between SHIELD_OFF and
 * SHIELD_ON; fades and background loads overwrite the state, and SettleShield later works it out
 * again from the count. A fade of non-zero length runs as a timed routine that ends in OnFadedOut
 * or OnFadedIn, and from there control passes to Manager.
 */
#include "app/screenstack/ManagerObject.h"

#include "app/screenstack/Controller.h"
#include "app/screenstack/Manager.h"
#include "app/screenstack/SceneTransitionShield.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace Halvorin::ScenesManager {

// The flag is set even when the image is gone, so UpdateInput still holds off the back key.
void ManagerObject::SetShieldActive(bool value) {
    m_ShieldActive = value;
    if (engine::ui::Image* shield = m_Shield.Get()) shield->GetGameObject().SetActive(value);
}

void ManagerObject::ShieldOn() {
    ++shieldHolders_;
    // The hold is counted before this test, so one taken during a fade is not lost: SettleShield
    // finds it when the fade ends.
    if (m_State != State::SHIELD_OFF) return;
    m_State = State::SHIELD_ON;
    SetShieldActive(true);
}

void ManagerObject::ShieldOff() {
    // The count stops at zero, so a surplus release cannot cancel out a later hold.
    if (shieldHolders_ > 0) --shieldHolders_;
    if (shieldHolders_ > 0) return;           // another request still holds it
    if (m_State != State::SHIELD_ON) return;  // a fade in progress keeps its shield
    m_State = State::SHIELD_OFF;
    SetShieldActive(false);
}

// Example: two ShieldOn and one ShieldOff during a fade-in leave the count at 1, so the fade ends
// in SHIELD_ON and the next ShieldOff lowers the shield.
void ManagerObject::SettleShield() {
    m_State = shieldHolders_ > 0 ? State::SHIELD_ON : State::SHIELD_OFF;
    SetShieldActive(shieldHolders_ > 0);
}

// Takes no hold: the state alone keeps the shield up, since ShieldOff acts only in SHIELD_ON.
void ManagerObject::ShieldOnForSceneLoad() {
    m_State = State::SCENE_LOADING;
    SetShieldActive(true);
}

void ManagerObject::EndSceneLoading() {
    // Once a fade has replaced the loading state, the shield belongs to that fade and this call
    // changes nothing.
    if (m_State != State::SCENE_LOADING) return;
    SettleShield();
}

// A stopped fade never reports its end to Manager; only the fade that replaces it does.
void ManagerObject::StopFade() {
    // Only one fade runs: a new one must not be ended by the old one's timer.
    if (fadeRoutine_) StopRoutine(fadeRoutine_);
    fadeRoutine_ = {};
}

void ManagerObject::FadeOutScene() {
    if (IsDestroyPending()) return;
    StopFade();
    const float seconds = Manager::SceneFadeDuration();
    // With no fade length the end is reported before this call returns, so the caller must be
    // ready for Manager::OnFadedOut at once.
    if (seconds <= 0) {
        OnFadedOut();
        return;
    }
    SetShieldActive(true);
    if (auto* fade = sceneTransitionShield.Get()) fade->Show();
    m_State = State::SHIELD_FADE_OUT;
    fadeRoutine_ = StartRoutine(CoFadeOutScene(seconds));
}

void ManagerObject::FadeInScene() {
    if (IsDestroyPending()) return;
    StopFade();
    const float seconds = Manager::SceneFadeDuration();
    if (seconds <= 0) {
        OnFadedIn();
        return;
    }
    SetShieldActive(true);
    if (auto* fade = sceneTransitionShield.Get()) fade->Hide();
    m_State = State::SHIELD_FADE_IN;
    fadeRoutine_ = StartRoutine(CoFadeInScene(seconds));
}

engine::Routine ManagerObject::CoFadeOutScene(float seconds) {
    co_await engine::WaitForSecondsRealtime(seconds);
    // Cleared before the report: if that leads to a new fade, StopFade must not stop the routine
    // it is being called from.
    fadeRoutine_ = {};
    OnFadedOut();
}

engine::Routine ManagerObject::CoFadeInScene(float seconds) {
    co_await engine::WaitForSecondsRealtime(seconds);
    fadeRoutine_ = {};
    OnFadedIn();
}

void ManagerObject::OnFadedOut() {
    // Set before Manager is called, so that ShieldOn and ShieldOff made from there leave the
    // shield as it is.
    m_State = State::SCENE_LOADING;
    Manager::OnFadedOut();
}

void ManagerObject::OnFadedIn() {
    if (IsDestroyPending()) return;
    // Settling comes first because Manager may start another change from this call; settling
    // afterwards would overwrite the state of its new fade.
    SettleShield();
    Manager::OnFadedIn();
}

void ManagerObject::ToggleBackgroundCamera(bool active) {
    if (engine::GameObject* bg = m_BgCamera.Get()) bg->SetActive(active);
}

void ManagerObject::Awake() {
    DontDestroyOnLoad(&GetGameObject());
    if (createPersistentEventSystem) {
        const std::string path = std::string(Manager::resourcePath) + "/PersistentEventSystem";
        if (engine::GameObject* es = engine::Resources::Instantiate(path)) DontDestroyOnLoad(es);
    }
}

void ManagerObject::Update() { UpdateInput(); }

void ManagerObject::UpdateInput() {
    // A press made while the shield is active is dropped, not kept for later.
    if (!engine::input::Input::KeyDown(engine::input::Key::Escape) || m_ShieldActive) return;
    if (Controller* top = Manager::TopController()) top->OnKeyBack();
}

engine::GameObject* ManagerObject::CameraObject(engine::render::Camera* camera) {
    return camera ? &camera->GetGameObject() : nullptr;
}

namespace {

engine::GameObject* FullScreenImage(const std::string& name, engine::Transform& parent, engine::Color color) {
    engine::GameObject* go = engine::GameObject::Create(name, &parent);
    auto& rt = engine::ui::RectTransform::Of(*go);
    rt.Stretch();
    auto* image = go->AddComponent<engine::ui::Image>();
    image->color = color;
    image->raycastTarget = true;
    return go;
}

engine::ui::Canvas* OverlayCanvas(const std::string& name, engine::Transform& parent, int order) {
    engine::GameObject* go = engine::GameObject::Create(name, &parent);
    engine::ui::RectTransform::Of(*go);
    auto* canvas = go->AddComponent<engine::ui::Canvas>();
    canvas->SetSortingOrder(order);
    return canvas;
}

void BuildManagerObject(engine::GameObject& root) {
    auto* host = root.AddComponent<ManagerObject>();

    engine::GameObject* bg = engine::GameObject::Create("BgCamera", &root.GetTransform());
    auto* bgCam = bg->AddComponent<engine::render::Camera>();
    bgCam->clearFlags = engine::render::CameraClear::SolidColor;
    bgCam->backgroundColor = engine::Color::Black();
    bgCam->depth = -100.f;
    bgCam->cullingMask = 0;  // only the clear colour behind every screen
    host->m_BgCamera = bg;

    engine::GameObject* ui = engine::GameObject::Create("UICamera", &root.GetTransform());
    auto* uiCam = ui->AddComponent<engine::render::Camera>();
    uiCam->clearFlags = engine::render::CameraClear::DepthOnly;
    uiCam->depth = 100.f;
    // Only the UI layer: drawing the 3D level again from the host's place would cover the screen's own camera.
    uiCam->cullingMask = 1u << 5;
    host->m_UiCamera = uiCam;

    // The input shield: invisible, but the topmost raycast target while shown.
    engine::ui::Canvas* shieldCanvas = OverlayCanvas("ShieldCanvas", root.GetTransform(), ManagerObject::kShieldCanvasOrder);
    engine::GameObject* shield = FullScreenImage("Shield", shieldCanvas->GetTransform(), engine::Color::Clear());
    // Starts inactive to match the host's initial SHIELD_OFF state and cleared flag.
    shield->SetActive(false);
    host->m_Shield = shield->GetComponent<engine::ui::Image>();

    // Order 30001 against the shield's 30000 places the fade above the shield.
    engine::ui::Canvas* fadeCanvas = OverlayCanvas("TransitionCanvas", root.GetTransform(), ManagerObject::kFadeCanvasOrder);
    engine::GameObject* fade = FullScreenImage("SceneTransitionShield", fadeCanvas->GetTransform(), engine::Color::Clear());
    host->sceneTransitionShield = fade->AddComponent<SceneTransitionShield>();
    fade->SetActive(false);
}

void BuildPersistentEventSystem(engine::GameObject& /*root*/) {
    // The UI's event system lives in the UI system; this object marks that the
    // screen host has put it in place.
    engine::ui::UISystem::Install();
}

}  // namespace

// Each path is checked separately, so a game can replace one template and keep the other default,
// and repeated calls register nothing twice. The event system's path must stay equal to the one
// Awake builds.
void ManagerObject::RegisterDefaultTemplates() {
    const std::string folder = Manager::resourcePath;
    if (!engine::Resources::HasTemplate(folder + "/ManagerObject"))
        engine::Resources::RegisterTemplate(folder + "/ManagerObject", BuildManagerObject);
    if (!engine::Resources::HasTemplate(folder + "/PersistentEventSystem"))
        engine::Resources::RegisterTemplate(folder + "/PersistentEventSystem", BuildPersistentEventSystem);
}

}  // namespace Halvorin::ScenesManager
