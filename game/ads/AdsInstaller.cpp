#include "ads/AdsInstaller.h"

#include "ads/dispatch/ThreadDispatcher.h"
#include "engine/core/Engine.h"
#include "engine/platform/AdPlaceholderView.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"

namespace OrvanGames::OrvanAdsManager {
namespace {

// Development (--ad-demo): a bottom banner and an interstitial as soon as the
// SDK is up, to look at the placeholders without the ad layer above.
void StartDemo(engine::platform::IAdMediation& sdk) {
    using namespace engine::platform;
    static constexpr const char* kBanner = "demo-banner";
    static constexpr const char* kInter = "demo-interstitial";
    sdk.Subscribe(AdKind::Interstitial, AdEvent::Loaded,
                  [&sdk](const AdEventArgs& a) { sdk.Show(AdKind::Interstitial, a.adUnitId, "300"); });
    sdk.Subscribe(AdKind::Banner, AdEvent::Loaded, [&sdk](const AdEventArgs& a) { sdk.ShowBanner(a.adUnitId); });
    sdk.AddInitializedHandler([&sdk](const AdSdkConfiguration&) {
        sdk.CreateBanner(kBanner, BannerAnchor::BottomCenter);
        sdk.Load(AdKind::Interstitial, kInter);
    });
    sdk.Initialize();
}

}  // namespace

void InstallAds() {
    ThreadDispatcher::Install();
    auto& sdk = engine::platform::Platform::AdMediation();  // its thread starts now, ready for the network manager
    // With a window the player closes full-screen ads; headless they close by themselves.
    auto* render = engine::Engine::Get().FindSystem<engine::render::RenderSystem>();
    if (render && !dynamic_cast<engine::render::NullRenderBackend*>(&render->Backend()))
        engine::platform::AdPlaceholderView::Attach();
    if (engine::platform::Platform::AdDemo()) StartDemo(sdk);
}

}  // namespace OrvanGames::OrvanAdsManager
