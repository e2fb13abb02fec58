/*
 * Runs the loading screen: starts the services, waits a bounded time for their answers, then opens
 * the gameplay screen. Co_Start is the spine. It raises _loadingPercent in stages while Update
 * moves the slider towards it, and the service callbacks fill optional flags that the routine
 * polls. An empty flag means no answer yet; false is an answer like true, so a failed service does
 * not hold up the start.
 */
#include "level/shell/MainController.h"

#include <algorithm>
#include <cstdint>

#include "ads/facade/AdsFacadeInstaller.h"
#include "ads/facade/OrvanAdsManager.h"
#include "app/screens/InternetChecker.h"
#include "app/screens/PolicyAgreementController.h"
#include "app/screens/SceneManagerWrapper.h"
#include "data/assets/SO_GameGlobalParameters.h"
#include "data/save/UserProgressManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Selectable.h"
#include "services/analytics/FirebaseManager.h"
#include "services/remoteconfig/FirebaseRemoteConfigHelper.h"
#include "services/tracking/AppSession.h"
#include "services/tracking/TrackingName.h"

namespace Halvorin::ScenesManager {

using FirebaseManagerNS::FirebaseManager;
using FirebaseManagerNS::FirebaseRemoteConfigHelper;
using OrvanGames::Common::AppSession;
using OrvanGames::Common::TrackingParameter;
using AdsFacade = OrvanGames::OrvanAdsManager::API::OrvanAdsManager;

void MainController::Start() { StartRoutine(Co_Start()); }

// With no slider, the target itself counts as the bar, so Co_Start's last wait ends as soon as the
// target is 1.
float MainController::BarValue() const {
    const auto* s = loadingSlider.Get();
    return s ? s->Value() : _loadingPercent;
}

float MainController::AdsWaitLimit() {
    // The facade's own start-up waits are bounded (analytics, consent, network);
    // past their sum and a margin it is not coming, and the game goes on without ads.
    float bounds = 10.f;
    if (AdsFacade* f = AdsFacade::Instance()) {
        const auto& g = f->generalSetting;
        // Negative timeouts count as zero: 5, -1 and 4 give 9 seconds before the margin and the
        // ceiling. Without a facade the sum stays at 10.
        bounds = std::max(0.f, g.FirebaseTimeout) + std::max(0.f, g.ConsentFlowInitializeTimeout) +
                 std::max(0.f, g.AdInitializeTimeout);
    }
    return std::min(bounds + kAdsWaitMargin, kAdsWaitCeiling);
}

engine::Routine MainController::Co_Start() {
    if (auto* s = loadingSlider.Get()) s->SetValue(0.f);
    Manager::ShieldColor = engine::Color(0.f, 0.f, 0.f, 0.8f);
    // Raised before any service is asked, because LogShow sends this number and may run as soon as
    // Firebase answers.
    AppSession::IncreaseSessionNumber();
    if (!_usingSDK) {
        _loadingPercent = 1.f;
    } else {
        // The callbacks may come after this screen has gone, so they hold a handle. A late
        // Firebase answer still logs the show event, and the ad layer's result is still passed on.
        engine::Handle<MainController> self(this);
        FirebaseManager::CheckWaitForReady([self](engine::Object* sender, bool ready) {
            if (auto* c = self.Get()) c->OnFirebaseReady(sender, ready);
            else MainController::LogShow();
        });
        FirebaseRemoteConfigHelper::CheckAndHandleFetchConfig([self](engine::Object* sender, bool ok) {
            if (auto* c = self.Get()) c->OnFirebaseRemoteConfigReady(sender, ok);
        });
        AdsFacade* ads = AdsFacade::Instance();
        auto global = OrvanGames::SO_GameGlobalParameters::Instance();
        // Ads are switched off before Initialize, so the facade already knows it when it starts
        // up.
        if (ads && global && !global->CanShowAd) ads->SetRemoveAd(true);
        if (ads) {
            ads->Initialize([self](bool ok) {
                OrvanGames::OrvanAdsManager::AdsStartupFinished(ok);
                if (auto* c = self.Get()) c->OnAdsInitialized(ok);
            });
        } else {
            engine::Log::Warning("Main: no ads facade; starting without ads");
            // Setting false, rather than leaving the flag empty, makes the ad wait below end at
            // once.
            _isAdsManagerInitalized = false;
        }
        _loadingPercent = 0.4f;

        float budget = kFirstWaitBudget;
        // Both answers are needed to leave early. The budget counts steps, not the clock, so slow
        // frames can stretch this wait.
        while (!_firebaseInitSuccess.has_value() || !_firebaseRemoteConfigFetched.has_value()) {
            co_await engine::WaitForSecondsRealtime(kWaitStep);
            ++_firstWaitSteps;
            budget -= kWaitStep;  // single precision: 30 steps leave a little above 0
            if (!(budget > 0.f)) break;
        }
        _loadingPercent = 0.7f;

        // Unlike the first wait, this one is held to a real-time deadline, fixed once here. It is
        // tested before each step, so the wait can overrun by about one step.
        const double giveUpAt = engine::Time::RealtimeSinceStartup() + AdsWaitLimit();
        while (!_isAdsManagerInitalized.has_value()) {
            if (engine::Time::RealtimeSinceStartup() >= giveUpAt) {
                engine::Log::Warning("Main: the ad layer did not answer in time; going on without ads");
                _adsWaitGaveUp = true;
                break;
            }
            co_await engine::WaitForSecondsRealtime(kWaitStep);
        }
        _loadingPercent = 1.f;
    }
    while (BarValue() < 1.f) co_await engine::NextFrame();
    co_await engine::WaitForSeconds(0.5f);
    GoToNextScene();
}

void MainController::Update() {
    auto* s = loadingSlider.Get();
    if (!s) return;
    const float v = s->Value();
    // Below the target the bar moves at the fill speed; at or past it, it goes on at the creep
    // speed, so it does not stand still during a long wait.
    s->SetValue(v + engine::Time::DeltaTime() * (v < _loadingPercent ? kFillSpeed : kCreepSpeed));
}

void MainController::GoToNextScene() {
    SceneManagerWrapper::LoadSceneWithLoadingUI(SceneManagerWrapper::GAMEPLAY_SCENE_NAME);
    engine::Log::Info("Go to next scene");
    // On the watchdog itself: this screen is gone by then.
    if (InternetChecker* checker = InternetChecker::Instance()) {
        engine::Handle<InternetChecker> h(checker);
        // Invoked on the checker so that the delayed call does not depend on this screen; the
        // handle covers the checker going away first.
        checker->Invoke(
            [h] {
                if (auto* c = h.Get()) c->ToggleCheckInternet(true);
            },
            kWatchdogDelay, true);
    }
}

// Static, so that the Firebase callback can still send the event when the screen no longer exists.
void MainController::LogShow() {
    std::vector<FirebaseManagerNS::AnalyticsParameter> parameters{
        {TrackingParameter::stage_id,
         static_cast<std::int64_t>(OrvanGames::UserSaveData::UserProgressManager::Instance().GetCurrentLevelIndex())},
        {TrackingParameter::session_number, AppSession::GetSessionNumber()},
    };
    FirebaseManager::LogEvent(kShowEvent, parameters);
    FirebaseManager::LogScreenView(MAIN_SCENE_NAME, MAIN_SCENE_NAME);
    engine::Log::Info("Main Show " + std::to_string(AppSession::GetSessionNumber()));
}

// Logs on failure as well as success. Filling the flag, whatever its value, is what lets the first
// wait in Co_Start finish.
void MainController::OnFirebaseReady(engine::Object*, bool isReady) {
    LogShow();
    _firebaseInitSuccess = isReady;
}

void MainController::OnFirebaseRemoteConfigReady(engine::Object*, bool firebaseSuccess) {
    _firebaseRemoteConfigFetched = firebaseSuccess;
}

void MainController::OnAdsInitialized(bool isInitialized) { _isAdsManagerInitalized = isInitialized; }

engine::Routine MainController::Co_ShowPolicy() {
    // Shared between the routine and the screen's close callback, so the flag stays valid
    // whichever of them ends first.
    auto completed = std::make_shared<bool>(false);
    // The policy shows only if the remote switch is on and it has not been accepted before;
    // otherwise the flag is set at once and the loop below never waits.
    if (FirebaseRemoteConfigHelper::GetBool("show_policy_on_start", true) &&
        !PolicyAgreementController::HasAcceptedPolicy()) {
        Manager::Add(PolicyAgreementController::kSceneName, {}, {}, [completed] { *completed = true; });
    } else {
        *completed = true;
    }
    while (!*completed) co_await engine::WaitForSeconds(0.01f);
}

}  // namespace Halvorin::ScenesManager
