/*
 * Builds one persistent object on first use, carrying the manager and its five inert components,
 * and hands the same one out from then on.
 */
#include "ads/network/InertAdsManager.h"

#include "ads/network/InertAdComponents.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace OrvanGames::OrvanAdsManager::API {
namespace {
engine::Handle<InertAdsManager>& Held() {
    static engine::Handle<InertAdsManager> held;
    return held;
}
}  // namespace

InertAdsManager* InertAdsManager::Instance() {
    // An object already marked for destruction counts as gone: a new one is built and takes its
    // place in the handle.
    if (InertAdsManager* live = Held().Get(); live && !live->IsDestroyPending()) return live;
    // Without an engine there is nothing to create the object in, so callers must expect null.
    if (!engine::Engine::TryGet()) return nullptr;
    engine::GameObject* go = engine::GameObject::Create("InertAdsManager");
    auto* m = go->AddComponent<InertAdsManager>();
    m->adComponents.privacyFlow = go->AddComponent<InertPolicyFlow>();
    m->adComponents.bannerAd = go->AddComponent<InertBanner>();
    m->adComponents.openAd = go->AddComponent<InertOpenAd>();
    m->adComponents.interstitialAd = go->AddComponent<InertInterstitial>();
    m->adComponents.rewardedAd = go->AddComponent<InertRewarded>();
    engine::DontDestroyOnLoad(go);
    Held() = m;
    return m;
}

void InertAdsManager::ResetForTests() { Held() = nullptr; }

}  // namespace OrvanGames::OrvanAdsManager::API
