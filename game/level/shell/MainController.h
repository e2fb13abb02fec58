#pragma once
// The start-up screen ("Main"), the first screen the game opens. It fills a
// loading bar while analytics, remote configuration and the ad layer start,
// then opens "Gameplay" and, 5 s of real time later, switches the
// connectivity watchdog on.
#include <optional>
#include <string>

#include "app/screenstack/Controller.h"
#include "engine/core/Routine.h"

namespace engine::ui {
class Slider;
}

namespace Halvorin::ScenesManager {

class MainController final : public Controller {
public:
    static constexpr const char* MAIN_SCENE_NAME = "Main";
    static constexpr const char* kShowEvent = "Main_Show";
    static constexpr float kFirstWaitBudget = 3.f;
    static constexpr float kWaitStep = 0.1f;
    static constexpr float kFillSpeed = 0.5f;
    static constexpr float kCreepSpeed = 0.02f;
    static constexpr float kWatchdogDelay = 5.f;
    /// Added to the ad layer's own start-up bounds before start-up gives up on it.
    static constexpr float kAdsWaitMargin = 5.f;
    static constexpr float kAdsWaitCeiling = 60.f;

    // Designer values and references.
    bool _usingSDK = false;
    engine::Handle<engine::ui::Slider> loadingSlider;

    std::string SceneName() const override { return MAIN_SCENE_NAME; }
    void Start() override;
    void Update() override;

    void GoToNextScene();
    void OnFirebaseReady(engine::Object* sender, bool isReady);
    void OnFirebaseRemoteConfigReady(engine::Object* sender, bool firebaseSuccess);
    void OnAdsInitialized(bool isInitialized);
    engine::Routine Co_ShowPolicy();
    /// "Main_Show" and the "Main" screen view (also when analytics answers after the screen went).
    static void LogShow();

    float LoadingPercent() const { return _loadingPercent; }
    float BarValue() const;
    /// How long start-up waits for the ad layer (real seconds).
    static float AdsWaitLimit();
    /// Waits of the first (analytics and fetch) wait; for tests.
    int FirstWaitSteps() const { return _firstWaitSteps; }
    bool AdsWaitGaveUp() const { return _adsWaitGaveUp; }

    static void Register();

private:
    engine::Routine Co_Start();
    float _loadingPercent = 0.f;
    std::optional<bool> _firebaseInitSuccess;
    std::optional<bool> _firebaseRemoteConfigFetched;
    std::optional<bool> _isAdsManagerInitalized;
    int _firstWaitSteps = 0;
    bool _adsWaitGaveUp = false;
};

}  // namespace Halvorin::ScenesManager
