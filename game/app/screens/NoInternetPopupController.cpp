/*
 * Builds the blocking offline screen and ties its lifetime to the game's time pause. Awake takes
 * the pause and publishes the instance that InternetChecker looks up; OnDestroy gives both back
 * and then tells the checker. The screen has no buttons and no closing logic of its own.
 */
#include "app/screens/NoInternetPopupController.h"

#include "app/screens/InternetChecker.h"
#include "app/screens/ScreenLayout.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace Halvorin::ScenesManager {

namespace {
constexpr engine::Vec2 kPanelSize{460.f, 360.f};
}

engine::Handle<NoInternetPopupController> NoInternetPopupController::instance_;

NoInternetPopupController* NoInternetPopupController::Instance() {
    NoInternetPopupController* c = instance_.Get();
    // A blocker already marked for destruction counts as absent, so the checker does not try to
    // close it again.
    return c && !c->IsDestroyPending() ? c : nullptr;
}

void NoInternetPopupController::Awake() {
    HoldTimePause();
    Controller::Awake();
    instance_ = this;
}

void NoInternetPopupController::OnDestroy() {
    Controller::OnDestroy();  // releases the time pause
    // A newer blocker that has taken the slot in its Awake keeps it when an older one is destroyed
    // late.
    if (instance_.Get() == this || !instance_) instance_.Reset();
    // Passes the object itself because the checker reads IsHiding() to tell a closed blocker from
    // one unloaded with its scene.
    InternetChecker::OnBlockerDestroyed(*this);
}

void NoInternetPopupController::Register() {
    engine::SceneManager::RegisterScene(kSceneName, [](engine::Scene&) {
        engine::GameObject* root = engine::GameObject::Create(kSceneName);
        auto* controller = root->AddComponent<NoInternetPopupController>();
        ScreenLayout l = layout::Build(*root, *controller, "No Internet",
                                       "Please check your connection.\nThe game goes on as soon as you are back online.",
                                       kPanelSize, true);
        layout::SetMessageBottom(l, 32.f);  // no buttons: it waits for the connection
        layout::FitPanelToMessage(l, kPanelSize.y);
    });
}

}  // namespace Halvorin::ScenesManager
