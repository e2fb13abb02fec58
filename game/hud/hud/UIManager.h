#pragma once
// The HUD of the "Gameplay" screen. It starts the level by itself half a
// second after it starts and swaps the home layout for the gameplay layout:
// the level title, the collect clock (with its "TimeUp" warning in the last
// ten seconds), replay (behind an interstitial from a remote level on),
// settings, the shop with its mark for new items, the player name and the
// bonus of ten bricks for a rewarded ad.
#include <string>

#include "data/events/GameEvents.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "hud/hud/HudWidgets.h"

namespace OrvanGames {

class UIManager : public engine::Component {
public:
    static constexpr float kAutoStartDelay = 0.5f;
    static constexpr int kTimeUpSeconds = 10;
    static constexpr int kBonusBricks = 10;
    static constexpr const char* kShowAdStagePlayedKey = "show_ad_stage_played";
    static constexpr int kShowAdStagePlayedDefault = 3;

    // Designer references.
    engine::Handle<engine::GameObject> _homeUI;
    engine::Handle<engine::GameObject> _gameplayUI;
    engine::Handle<engine::ui::Text> _titleLevel;
    engine::Handle<engine::ui::InputField> _nameInput;
    engine::Handle<engine::ui::Button> _replayBtn;
    engine::Handle<engine::ui::Button> _settingBtn;
    engine::Handle<engine::GameObject> _shopNoticeIcon;
    engine::Handle<engine::GameObject> _countDown;
    engine::Handle<HudClockAnimator> _timeAnimator;
    engine::Handle<engine::audio::AudioSource> _countDonwSource;
    engine::Handle<engine::ui::Text> _textClock;

    /// "m:ss" for a number of seconds (negative counts as 0).
    static std::string FormatClock(int seconds);
    /// The replay gate: an interstitial only when the level loaded is above the threshold.
    static bool ReplayShowsAd(int levelIndex, int threshold) { return levelIndex > threshold; }

    void OnClickButtonReplay();
    void OnClickButtonSetting();
    void OpenShop();
    void GetFreeBulletWithAd();
    void ShowHomeUI();
    void ClockCountDownTimeWarning(float time);
    void StartGame();
    void UpdateTimeCounter(int timeLeft);
    void OnRemoteFetch(engine::Object* sender, bool success);

    int LevelShowAds() const { return _levelShowAds; }
    bool TimeUpActivated() const { return _timeUpActivated; }

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnMMEvent(const GameEvents& e);
    static void AddBricksToPlayer(int amount);

    int _levelShowAds = kShowAdStagePlayedDefault;
    bool _timeUpActivated = false;
    bool _replayRequested = false;
    engine::EventToken _busToken = 0;
};

}  // namespace OrvanGames
