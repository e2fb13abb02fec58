#include "app/screens/InternetChecker.h"

#include "app/screens/NoInternetPopupController.h"
#include "app/screenstack/Manager.h"
#include "app/util/AppShellServices.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "engine/core/RunState.h"

namespace Halvorin::ScenesManager {

bool InternetChecker::ShowingNoInternetPopup = false;

namespace {
engine::Handle<InternetChecker> g_instance;
}

InternetChecker* InternetChecker::Instance() {
    if (InternetChecker* c = g_instance.Get(); c && !c->IsDestroyPending()) return c;
    if (!engine::Engine::TryGet()) return nullptr;
    engine::GameObject* go = engine::GameObject::Create("InternetChecker");
    engine::DontDestroyOnLoad(go);
    return go->AddComponent<InternetChecker>();
}

bool InternetChecker::HasInstance() {
    InternetChecker* c = g_instance.Get();
    return c && !c->IsDestroyPending();
}

void InternetChecker::Awake() {
    if (InternetChecker* other = g_instance.Get(); other && other != this && !other->IsDestroyPending()) {
        engine::Destroy(&GetGameObject());
        return;
    }
    g_instance = this;
    ShowingNoInternetPopup = false;
    engine::DontDestroyOnLoad(&GetGameObject());
}

void InternetChecker::OnDestroy() {
    if (g_instance.Get() == this) g_instance.Reset();
}

void InternetChecker::ToggleCheckInternet(bool isOn) {
    if (isOn) {
        checkInternet = AppShell::RemoteBool(kRemoteKey, true);
        switchedOnFrame_ = engine::Time::FrameCount();
    } else {
        checkInternet = false;
        // Nothing else closes the blocker: with the watchdog off it would stay for good.
        if (ShowingNoInternetPopup) {
            if (auto* blocker = NoInternetPopupController::Instance(); blocker && !blocker->IsHiding())
                Manager::Close(blocker);
            ShowingNoInternetPopup = false;
        }
    }
}

void InternetChecker::Update() {
    CloseStrayBlocker();
    if (!checkInternet) return;
    // The first check comes in the first frame after the switch-on.
    if (engine::Time::FrameCount() == switchedOnFrame_) return;
    if (engine::Time::RealtimeSinceStartup() < timer) return;
    Check();
    timer = engine::Time::RealtimeSinceStartup() + checkInterval;
}

void InternetChecker::Check() {
    using engine::platform::NetworkReachability;
    const bool reachable = engine::platform::Platform::Reachability().Get() != NetworkReachability::NotReachable;
    if (!reachable && !ShowingNoInternetPopup) {
        // A main-screen change would unload a blocker added now; the next check opens it.
        if (Manager::IsChangingMainScene()) return;
        Manager::Add(NoInternetPopupController::kSceneName);
        ShowingNoInternetPopup = true;
    } else if (reachable && ShowingNoInternetPopup) {
        if (auto* blocker = NoInternetPopupController::Instance(); blocker && !blocker->IsHiding())
            Manager::Close(blocker);
        ShowingNoInternetPopup = false;
    }
}

void InternetChecker::CloseStrayBlocker() {
    // A blocker whose load was asked for before the device came back appears
    // after the watchdog has closed it: it goes at once.
    if (ShowingNoInternetPopup) return;
    auto* blocker = NoInternetPopupController::Instance();
    if (!blocker || blocker->IsHiding()) return;
    Manager::Close(blocker);
}

void InternetChecker::OnBlockerDestroyed(NoInternetPopupController& blocker) {
    // Taken away without being closed (a main-screen change unloads every added
    // screen): the next check opens it again while offline. A blocker that was
    // closed leaves the flag alone: a newer one may already be on its way.
    if (!blocker.IsHiding()) ShowingNoInternetPopup = false;
}

void InternetChecker::ResetForTests() {
    g_instance.Reset();
    ShowingNoInternetPopup = false;
}

namespace {
// Per-run state, reset along with the rest (see engine/core/RunState.h).
const engine::RunState::Registrar kRunStateReset{"InternetChecker", &InternetChecker::ResetForTests};
}  // namespace

}  // namespace Halvorin::ScenesManager
