/*
 * Brings the ad facade to life at launch and offers a development option that raises its loading
 * overlay. InstallAdsFacade registers the templates before it asks for the instance. The option's
 * parser stores a delay that AdsStartupFinished reads later, so the command line has to be parsed
 * before the ad start-up ends.
 */
#include "ads/facade/AdsFacadeInstaller.h"

#include <optional>
#include <string>

#include "ads/consent/OrvanAdsConsentButton.h"
#include "ads/facade/OrvanAdsManager.h"
#include "ads/network/MaxAdsManager.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"

namespace OrvanGames::OrvanAdsManager {
namespace {

std::optional<float>& LoadingDemoDelay() {
    static std::optional<float> delay;
    return delay;
}

// Takes a handle because the facade may be destroyed during the wait; Get then yields null and
// nothing is raised.
engine::Routine Co_ShowLoadingDemo(engine::Handle<API::OrvanAdsManager> facade, float delay) {
    co_await engine::WaitForSecondsRealtime(delay);
    if (auto* f = facade.Get()) f->ToggleLoading(true);
}

}  // namespace

void InstallAdsFacade() {
    using namespace API;
    OrvanAdsManager::RegisterTemplates();
    MaxAdsManager::RegisterTemplate();
    // The lambda looks the facade up on every call, so the button also finds one created later.
    OrvanAdsConsentButton::SetConsentSource([]() -> IAdsConsentSource* { return OrvanAdsManager::Instance(); });
    // The start-up screen starts the ad layer (its Initialize is the first and only one).
    OrvanAdsManager::Instance();
}

void AdsStartupFinished(bool networkReady) {
    engine::Log::Info(std::string("Ads: start-up finished, network ") + (networkReady ? "ready" : "not ready"));
    auto* facade = API::OrvanAdsManager::Instance();
    if (auto delay = LoadingDemoDelay(); delay && facade) {
        engine::Handle<API::OrvanAdsManager> handle(facade);
        facade->StartRoutine(Co_ShowLoadingDemo(handle, *delay));
    }
}

brickhatch::CommandLineOption AdLoadingDemoOption() {
    return {"--ad-loading", "S", "development: raise the ad loading overlay S seconds after the ad start-up",
            [](const std::string& v, std::string& err) {
                try {
                    const float s = std::stof(v);
                    // The negated test also rejects NaN. 0 passes and 3600 does not; the throw
                    // lands in the handler below.
                    if (!(s >= 0 && s < 3600)) throw std::out_of_range("seconds");
                    LoadingDemoDelay() = s;
                    return true;
                } catch (const std::exception&) {
                    err = "needs a number of seconds (0 to 3600)";
                    return false;
                }
            }};
}

}  // namespace OrvanGames::OrvanAdsManager
