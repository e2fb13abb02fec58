/*
 * Registers a template for each of the four ad format controllers, so that the network manager's
 * template paths lead to them, and can add a demo view for development. The command-line option
 * stores the chosen format, and the installer reads it to decide whether to create the demo, so
 * options must be parsed before installation. Once running, the demo waits for the network, shows
 * the banner and then at most one full-screen ad.
 */
#include "ads/formats/AdFormatsInstaller.h"

#include "ads/formats/AdFormatHost.h"
#include "ads/formats/BannerAd.h"
#include "ads/formats/InterstitialAd.h"
#include "ads/formats/OpenAd.h"
#include "ads/formats/RewardedAd.h"
#include "ads/network/MaxAdsManager.h"
#include "ads/network/NetworkFactory.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"

namespace OrvanGames::OrvanAdsManager {
namespace {

using namespace API;

// Shared by the option, the installer and the demo. Empty means that no demo was asked for.
std::string& DemoFormat() {
    static std::string format;
    return format;
}

// Development view: the banner, then one full-screen ad of the chosen format.
class AdFormatsDemo final : public engine::Component {
public:
    // A small state machine run each frame: step 0 shows the banner and starts one preload, step 1
    // waits for that ad, step 2 is the end. Until the network exists and is initialised, the step
    // does not move.
    void Update() override {
        AbstractNetworkAdsManager* network = MaxAdsManager::HasInstance() ? MaxAdsManager::Instance() : nullptr;
        if (!network || !network->IsInitialized()) return;
        const std::string& format = DemoFormat();
        if (step_ == 0) {
            network->ShowBanner("101", false, BannerSize::Adaptive, BannerPosition::Bottom);
            if (format == "interstitial") network->PreloadInterstitial();
            if (format == "rewarded") network->PreloadRewardedAd();
            if (format == "openad") network->PreloadOpenAd();
            // The banner-only choice has nothing more to wait for and goes straight to the end.
            step_ = format == "banner" ? 2 : 1;
            return;
        }
        if (step_ != 1) return;
        // Tried again each frame with no time limit. Moving to step 2 right after the show call
        // keeps the ad from being shown again on the next frame.
        if (format == "interstitial" && network->CanShowInterstitial("300")) {
            network->ShowInterstitial("300", [] { engine::Log::Info("Ad format demo: interstitial over"); }, 0.5f);
            step_ = 2;
        } else if (format == "rewarded" && network->CanShowRewardedAd("201")) {
            network->ShowRewarded(
                "201", [](bool earned) { engine::Log::Info(std::string("Ad format demo: reward ") + (earned ? "earned" : "not earned")); },
                0.5f);
            step_ = 2;
        } else if (format == "openad" && network->IsOpenAdAvailable("401")) {
            network->ShowOpenAd("401", [] { engine::Log::Info("Ad format demo: app-open ad over"); });
            step_ = 2;
        }
    }

private:
    int step_ = 0;
};

/// `known` tells the built-in host about the controller just made.
template <typename Controller>
void AddTemplate(const char* path, const char* name, void (*known)(Controller*)) {
    // A template already registered under the path is kept, which also makes repeated installation
    // harmless for the templates.
    if (engine::Resources::HasTemplate(path)) return;
    // The builder runs later than this call, so it must not refer to locals. It copies two
    // pointers; the name has to outlive the registration, as the string literals passed below do.
    engine::Resources::RegisterTemplate(path, [name, known](engine::GameObject& root) {
        root.SetName(name);
        auto* controller = root.AddComponent<Controller>();
        if (known) known(controller);
    });
}

}  // namespace

void InstallAdFormats() {
    AddTemplate<MaxBanner>(MaxAdsManager::bannerTemplate, "MaxBanner",
                           [](MaxBanner* c) { AdFormatHost::Default().bannerAd = c; });
    // No hook here, because the built-in host has no handle for an app-open controller.
    AddTemplate<MaxOpenAd>(MaxAdsManager::openAdTemplate, "MaxOpenAd", nullptr);
    AddTemplate<MaxInterstitial>(MaxAdsManager::interstitialTemplate, "MaxInterstitial",
                                 [](MaxInterstitial* c) { AdFormatHost::Default().interstitialAd = c; });
    AddTemplate<MaxRewarded>(MaxAdsManager::rewardedTemplate, "MaxRewarded",
                             [](MaxRewarded* c) { AdFormatHost::Default().rewardedAd = c; });
    if (!DemoFormat().empty()) {
        auto* go = engine::GameObject::Create("AdFormatsDemo");
        // Keeps the demo and its current step across scene changes.
        engine::DontDestroyOnLoad(go);
        go->AddComponent<AdFormatsDemo>();
        // A development view: the game clock keeps going behind the ad, so a timed run ends while it is up.
        AdFormatHost::Default().pauseTimeWhenShowAd = false;
    }
}

brickhatch::CommandLineOption AdFormatDemoOption() {
    return {"--ad-format", "NAME",
            "development: show the banner and then one banner|interstitial|openad|rewarded ad",
            [](const std::string& v, std::string& err) {
                // Matching is exact, so "Banner" is refused. The check comes before the store, so
                // a rejected value leaves the earlier choice untouched.
                if (v != "banner" && v != "interstitial" && v != "openad" && v != "rewarded") {
                    err = "needs banner, interstitial, openad or rewarded";
                    return false;
                }
                DemoFormat() = v;
                return true;
            }};
}

}  // namespace OrvanGames::OrvanAdsManager
