/*
 * Opens links through the platform after checking that the address is openable. A button with only
 * a web address opens it directly; one with an app link hands both addresses to a persistent
 * runner, which tries the app link, waits, and uses the web address if _leftApp is not set by
 * then. The store variant fills in both addresses from the package identifier.
 */
#include "app/screens/OpenUrlScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"

namespace Halvorin::ScenesManager {

namespace {
constexpr const char* kStoreWebHost = "https://play.google.com";
engine::Handle<OpenUrlRunner> gRunner;
}  // namespace

bool OpenUrlHelper::OpenUrl(const std::string& url) {
    if (!engine::platform::IsOpenableUrl(url)) {
        engine::Log::Warning("OpenUrl: refused the address '" + url + "'");
        return false;
    }
    return engine::platform::Platform::UrlOpener().OpenUrl(url);
}

void OpenUrlScript::OpenUrl() {
    // Without an app link there is nothing to wait for, so the web address opens at once and no
    // runner is created.
    if (appUrl.empty()) {
        OpenUrlHelper::OpenUrl(url);
        return;
    }
    if (OpenUrlRunner* runner = OpenUrlRunner::Instance()) runner->Run(appUrl, url);
}

std::string OpenUrlMyStore::PLAY_STORE_APP_URL() {
    return "market://details?id=" + engine::platform::Platform::PackageIdentifier();
}

std::string OpenUrlMyStore::PLAY_STORE_URL() {
    return std::string(kStoreWebHost) + "/store/apps/details?id=" + engine::platform::Platform::PackageIdentifier();
}

// Overwrites both addresses, including any set earlier, and a non-empty appUrl sends OpenUrl()
// down the runner's two-step path.
void OpenUrlMyStore::Awake() {
    appUrl = PLAY_STORE_APP_URL();
    url = PLAY_STORE_URL();
}

OpenUrlRunner* OpenUrlRunner::Instance() {
    if (OpenUrlRunner* r = gRunner.Get(); r && !r->IsDestroyPending()) return r;
    engine::GameObject* go = engine::GameObject::Create("OpenUrlRunner");
    engine::DontDestroyOnLoad(go);
    gRunner = go->AddComponent<OpenUrlRunner>();
    return gRunner.Get();
}

void OpenUrlRunner::Run(std::string appUrl, std::string url) {
    // A second tap while one link waits starts over with the new addresses.
    StopAllRoutines();
    // Stopping a routine skips the resets at its end, so both flags are set afresh here, before
    // the new routine opens its link.
    _clicked = true;
    _leftApp = false;
    StartRoutine(Co_OpenUrl(std::move(appUrl), std::move(url)));
}

engine::Routine OpenUrlRunner::Co_OpenUrl(std::string appUrl, std::string url) {
    // The result is not used: a refused app link still goes through the wait before the web
    // address is tried.
    OpenUrlHelper::OpenUrl(appUrl);
    co_await engine::WaitForSecondsRealtime(OpenUrlScript::kWebFallbackDelay);
    if (!_leftApp) OpenUrlHelper::OpenUrl(url);
    _leftApp = false;
    _clicked = false;
}

void OpenUrlRunner::OnApplicationFocus(bool hasFocus) {
    // Focus changes outside a pending link are ignored, so they cannot affect a later one.
    if (_clicked) _leftApp = hasFocus;
}

void OpenUrlRunner::OnDestroy() {
    if (gRunner.Get() == this) gRunner.Reset();
}

}  // namespace Halvorin::ScenesManager
