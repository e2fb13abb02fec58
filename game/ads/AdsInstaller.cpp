#include "ads/AdsInstaller.h"

#include "ads/dispatch/ThreadDispatcher.h"
#include "engine/core/Engine.h"
#include "engine/platform/AdPlaceholderView.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"

namespace OrvanGames::OrvanAdsManager {

void InstallAds() {
    ThreadDispatcher::Install();
    engine::platform::Platform::AdMediation();  // its thread starts now, ready for the network manager
    // With a window the player closes full-screen ads; headless they close by themselves.
    auto* render = engine::Engine::Get().FindSystem<engine::render::RenderSystem>();
    if (render && !dynamic_cast<engine::render::NullRenderBackend*>(&render->Backend())) engine::platform::AdPlaceholderView::Attach();
}

}  // namespace OrvanGames::OrvanAdsManager
