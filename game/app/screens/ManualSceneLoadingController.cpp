/*
 * Changes the main screen behind a full-screen curtain. LoadSceneWithCustomLoadingUI starts a
 * coroutine that sets the animator's target alpha, waits for the fade, runs the blocking load and
 * then sets the target back. The animator moves the curtain's alpha towards that target in its own
 * Update, so the two share nothing but the trigger. The object survives screen changes, which
 * keeps the coroutine running across the load it starts.
 */
#include "app/screens/ManualSceneLoadingController.h"

#include <algorithm>

#include "app/screenstack/Manager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"

namespace Halvorin::ScenesManager {

namespace {
constexpr int kCurtainSortOrder = 900;  // above every screen
}

// Sets only the goal; Update does the fading. A trigger in mid-fade therefore turns the curtain
// round from its present alpha without a jump, and an unknown trigger keeps the old goal.
void LoadingCurtainAnimator::SetTrigger(const std::string& trigger) {
    if (trigger == "Open") target_ = 1.f;
    else if (trigger == "Close") target_ = 0.f;
    else engine::Log::Warning("Loading curtain: unknown trigger '" + trigger + "'");
}

void LoadingCurtainAnimator::Update() {
    engine::ui::Image* img = _curtain.Get();
    if (!img) return;
    float a = img->GetAlpha();
    // Unscaled time keeps the fade running while game time is paused. A frame of 0.035 s gives a
    // step of 0.1, so a full fade takes ten such frames; min and max below stop it exactly on the
    // target.
    const float step = engine::Time::UnscaledDeltaTime() / kFadeSeconds;
    a = a < target_ ? std::min(target_, a + step) : std::max(target_, a - step);
    img->SetAlpha(a);
    img->raycastTarget = a > 0.01f;  // blocks taps while it covers the screen
}

ManualSceneLoadingController* ManualSceneLoadingController::Instance() {
    if (auto* c = _instance.Get(); c && !c->IsDestroyPending()) return c;
    engine::GameObject* go = engine::Resources::Instantiate(kTemplatePath);
    auto* c = go ? go->GetComponent<ManualSceneLoadingController>() : nullptr;
    if (!c) {
        engine::Log::Error(std::string("Loading curtain: template '") + kTemplatePath + "' has no controller");
        if (go) engine::Destroy(go);
        return nullptr;
    }
    // Set here as well as in Awake: while an older instance is pending destruction its handle may
    // still resolve, and Awake then leaves the slot alone.
    _instance = c;
    return c;
}

void ManualSceneLoadingController::Awake() {
    engine::DontDestroyOnLoad(&GetGameObject());
    if (!_instance) _instance = this;
}

void ManualSceneLoadingController::OnDestroy() {
    if (_instance.Get() == this) _instance.Reset();
}

void ManualSceneLoadingController::LoadSceneWithCustomLoadingUI(const std::string& sceneName, std::any data) {
    StartCoroutine(Co_LoadScene(sceneName, std::move(data)));
}

// The name and payload are taken by value because the coroutine outlives the caller's arguments.
engine::Routine ManualSceneLoadingController::Co_LoadScene(std::string sceneName, std::any data) {
    if (auto* a = _loadUIAnimator.Get()) a->SetTrigger("Open");
    // Longer than the 0.35 s fade, so the curtain normally covers the screen before the blocking
    // load stalls the frame.
    co_await engine::WaitForSecondsRealtime(0.5f);
    Manager::Load(sceneName, std::move(data));
    co_await engine::WaitForSecondsRealtime(0.5f);
    // The handle is looked up again after the waits, since the animator may have gone in the
    // meantime.
    if (auto* a = _loadUIAnimator.Get()) a->SetTrigger("Close");
}

void ManualSceneLoadingController::RegisterTemplate() {
    engine::Resources::RegisterTemplate(kTemplatePath, [](engine::GameObject& rootObject) {
        using namespace engine::ui;
        engine::GameObject* root = &rootObject;
        Canvas* canvas = CreateCanvas("Canvas", kCurtainSortOrder, {540.f, 960.f}, &root->GetTransform());
        Image* curtain = CreateImage(&canvas->GetTransform(), "Curtain", engine::Color{0.08f, 0.1f, 0.16f, 1.f});
        curtain->GetComponent<RectTransform>()->Stretch();
        curtain->SetAlpha(0.f);
        curtain->raycastTarget = false;
        auto* anim = root->AddComponent<LoadingCurtainAnimator>();
        anim->_curtain = curtain;
        auto* c = root->AddComponent<ManualSceneLoadingController>();
        c->_loadUIAnimator = anim;
    });
}

}  // namespace Halvorin::ScenesManager
