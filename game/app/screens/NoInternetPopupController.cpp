#include "app/screens/NoInternetPopupController.h"

#include "app/screens/InternetChecker.h"
#include "app/screens/ScreenLayout.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace Halvorin::ScenesManager {

engine::Handle<NoInternetPopupController> NoInternetPopupController::instance_;

NoInternetPopupController* NoInternetPopupController::Instance() {
    NoInternetPopupController* c = instance_.Get();
    return c && !c->IsDestroyPending() ? c : nullptr;
}

void NoInternetPopupController::Awake() {
    HoldTimePause();
    Controller::Awake();
    instance_ = this;
}

void NoInternetPopupController::OnDestroy() {
    Controller::OnDestroy();  // releases the time pause
    if (instance_.Get() == this || !instance_) instance_.Reset();
    InternetChecker::OnBlockerDestroyed(*this);
}

void NoInternetPopupController::Register() {
    engine::SceneManager::RegisterScene(kSceneName, [](engine::Scene&) {
        engine::GameObject* root = engine::GameObject::Create(kSceneName);
        auto* controller = root->AddComponent<NoInternetPopupController>();
        layout::Build(*root, *controller, "No Internet",
                      "Please check your connection.\nThe game goes on as soon as you are back online.",
                      {460.f, 360.f}, true);
    });
}

}  // namespace Halvorin::ScenesManager
