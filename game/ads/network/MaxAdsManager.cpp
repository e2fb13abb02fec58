/*
 * Creates the single mediation manager and starts the ad SDK through it. Instance instantiates the
 * template, whose builder adds the manager, the consent flow and a controller for each format;
 * Awake then claims the shared handle and OnDestroy gives it back. Initialize subscribes, sets the
 * user id and starts the SDK, whose callback later sets InitCompleted. The template has to be
 * registered before it is instantiated, which Instance sees to itself.
 */
#include "ads/network/MaxAdsManager.h"

#include <random>

#include "ads/consent/MaxPolicyFlow.h"
#include "ads/network/AdsNetworkSetting.h"
#include "ads/network/InertAdComponents.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/platform/Platform.h"
#include "engine/storage/Storage.h"

namespace OrvanGames::OrvanAdsManager::API {
namespace {

engine::Handle<MaxAdsManager>& Held() {
    static engine::Handle<MaxAdsManager> held;
    return held;
}

/// The format's controller from its sub-template, else an inert one.
template <typename Base, typename Inert>
Base* WireFormat(engine::GameObject& root, const char* templatePath) {
    // Three cases end at the inert controller: no template, an instantiation that gives null, and
    // a child without a Base component. In the last case the child object stays under the root.
    if (engine::Resources::HasTemplate(templatePath)) {
        if (engine::GameObject* child = engine::Resources::Instantiate(templatePath, &root.GetTransform())) {
            if (auto* controller = child->GetComponent<Base>()) return controller;
            engine::Log::Error(std::string("Ads: the template ") + templatePath + " carries no controller of its format");
        }
    } else {
        engine::Log::Warning(std::string("Ads: no controller at ") + templatePath + "; that format shows no ads");
    }
    return root.AddComponent<Inert>();
}

void BuildMaxAdsManager(engine::GameObject& root) {
    auto* manager = root.AddComponent<MaxAdsManager>();
    auto& c = manager->adComponents;
    c.privacyFlow = root.AddComponent<MaxPolicyFlow>();
    c.bannerAd = WireFormat<BannerAdComponent, InertBanner>(root, MaxAdsManager::bannerTemplate);
    c.openAd = WireFormat<OpenAdComponent, InertOpenAd>(root, MaxAdsManager::openAdTemplate);
    c.interstitialAd = WireFormat<InterstitialAdComponent, InertInterstitial>(root, MaxAdsManager::interstitialTemplate);
    c.rewardedAd = WireFormat<RewardedAdComponent, InertRewarded>(root, MaxAdsManager::rewardedTemplate);
    c.rewardedInterstitialAd = root.AddComponent<MaxRewardedInterstitial>();
}

std::string NewUserId() {
    std::random_device device;
    std::uniform_int_distribution<int> nibble(0, 15);
    std::string id;
    // Each pass adds one hex digit, a draw of 10 adding "a", so the id has 32 digits or 4 x 32 =
    // 128 random bits. The range 0 to 15 includes both ends and matches the 16 characters indexed.
    for (int i = 0; i < 32; ++i) id += "0123456789abcdef"[nibble(device)];
    return id;
}

}  // namespace

MaxAdsManager* MaxAdsManager::Instance() {
    if (MaxAdsManager* live = Held().Get(); live && !live->IsDestroyPending()) return live;
    if (!engine::Engine::TryGet()) return nullptr;
    RegisterTemplate();
    engine::GameObject* go = engine::Resources::Instantiate(resourcePath);
    MaxAdsManager* made = go ? go->GetComponent<MaxAdsManager>() : nullptr;
    // The handle is not set here, since Awake does that. A manager that Awake marked for
    // destruction as a duplicate is not handed out.
    return made && !made->IsDestroyPending() ? made : nullptr;
}

bool MaxAdsManager::HasInstance() {
    MaxAdsManager* live = Held().Get();
    return live && !live->IsDestroyPending();
}

void MaxAdsManager::Awake() {
    if (MaxAdsManager* other = Held().Get(); other && other != this && !other->IsDestroyPending()) {
        // Leaves before the handle is touched, so the first manager stays the shared one.
        engine::Destroy(&GetGameObject());
        return;
    }
    Held() = this;
    engine::DontDestroyOnLoad(&GetGameObject());
}

void MaxAdsManager::OnDestroy() {
    if (initHandler_) engine::platform::Platform::AdMediation().Unsubscribe(*initHandler_);
    // A duplicate destroyed by Awake comes through here as well; the test keeps it from clearing
    // the live manager's handle.
    if (Held().Get() == this) Held() = nullptr;
}

void MaxAdsManager::Initialize() {
    auto& sdk = engine::platform::Platform::AdMediation();
    // A repeated call must not subscribe again, because initHandler_ holds one id and OnDestroy
    // can remove only that one. Subscribing comes before sdk.Initialize so that the notification
    // cannot be missed.
    if (!initHandler_) {
        // The SDK calls back on its own thread and keeps the handler: it holds
        // the manager's object alive for the store, never a bare pointer.
        std::weak_ptr<const engine::Object> weak = weak_from_this();
        std::atomic<bool>* flag = &InitCompleted;
        initHandler_ = sdk.AddInitializedHandler([weak, flag](const engine::platform::AdSdkConfiguration&) {
            if (auto alive = weak.lock()) flag->store(true);
        });
    }
    Settings::AdsNetworkSetting::Shared();  // the facade's cached asset; nothing of it goes to the SDK
    sdk.SetUserId(UserId());
    sdk.Initialize();
}

void MaxAdsManager::OpenDebuggerMenu() { engine::platform::Platform::AdMediation().ShowMediationDebugger(); }

std::string MaxAdsManager::UserId() {
    using engine::storage::Settings;
    std::string id = Settings::GetString(userIdKey);
    if (id.empty()) {
        id = NewUserId();
        Settings::SetString(userIdKey, id);
    }
    return id;
}

void MaxAdsManager::RegisterTemplate() {
    if (!engine::Resources::HasTemplate(resourcePath)) engine::Resources::RegisterTemplate(resourcePath, BuildMaxAdsManager);
}

// Drops the handle only; the object itself and its SDK subscription are left as they are.
void MaxAdsManager::ResetForTests() { Held() = nullptr; }

}  // namespace OrvanGames::OrvanAdsManager::API
