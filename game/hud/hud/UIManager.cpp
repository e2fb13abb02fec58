/*
 * Runs the gameplay HUD, from the delayed start of the level to the clock, the buttons and the
 * rewarded bonus. Awake reads the ad threshold, Start wires the buttons and schedules StartGame,
 * and StartGame hooks the HUD into the level's time callbacks. The callbacks given to the remote
 * config, the level and the rewarded ad hold handles, so a late answer finds no HUD and does
 * nothing. Game events arrive through the bus while the HUD is enabled.
 */
#include "hud/hud/UIManager.h"

#include <cstdio>

#include "ads/gate/AdsUlti.h"
#include "ads/gate/PlacementIDs.h"
#include "app/screenstack/Manager.h"
#include "data/save/UserInventorySaveManager.h"
#include "data/save/UserProgressManager.h"
#include "data/save/UserSkinSaveManager.h"
#include "data/sound/SoundAndVibration.h"
#include "engine/core/EventBus.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/tween/Tweens.h"
#include "level/gameplay/GameplayController.h"
#include "services/remoteconfig/FirebaseRemoteConfigHelper.h"
#include "stickmen/body/StickmanController.h"
#include "stickmen/brain/AbstractStickmanLogicController.h"
#include "stickmen/inventory/StickmanInventory.h"

namespace OrvanGames {

namespace SM = Halvorin::ScenesManager;
using Halvorin::FirebaseManagerNS::FirebaseRemoteConfigHelper;
using UserSaveData::UserInventorySaveManager;

std::string UIManager::FormatClock(int seconds) {
    // Negative time counts as zero. 125 seconds become "2:05", the seconds padded to two digits.
    if (seconds < 0) seconds = 0;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d:%02d", seconds / 60, seconds % 60);
    return buf;
}

void UIManager::Awake() {
    // Until this run's fetch answers, the threshold is what the cache or the default says, never 0:
    // a 0 would put the replay interstitial on every level from the first.
    _levelShowAds = FirebaseRemoteConfigHelper::GetInt(kShowAdStagePlayedKey, kShowAdStagePlayedDefault);
    engine::Handle<UIManager> self(this);
    FirebaseRemoteConfigHelper::CheckAndHandleFetchConfig([self](engine::Object* sender, bool success) {
        if (UIManager* hud = self.Get()) hud->OnRemoteFetch(sender, success);
    });
}

void UIManager::OnRemoteFetch(engine::Object*, bool success) {
    // A failed fetch keeps the threshold that Awake read.
    if (success) _levelShowAds = FirebaseRemoteConfigHelper::GetInt(kShowAdStagePlayedKey, kShowAdStagePlayedDefault);
}

void UIManager::Start() {
    if (_replayBtn) _replayBtn->onClick.Add(this, [this] { OnClickButtonReplay(); });
    if (_settingBtn) _settingBtn->onClick.Add(this, [this] { OnClickButtonSetting(); });

    const bool newItem = UserSaveData::UserSkinSaveManager::Instance().IsDiscoverNewItem();
    engine::Log::Info(std::string("Check All Item Notice ") + (newItem ? "True" : "False"));
    if (_shopNoticeIcon) _shopNoticeIcon->SetActive(newItem);

    if (_titleLevel)
        _titleLevel->SetText("Level " + std::to_string(UserSaveData::UserProgressManager::Instance().GetCurrentLevelIndex()));

    // The level starts by itself after this delay; GetFreeBulletWithAd can call StartGame earlier,
    // so StartGame has to cope with running twice.
    Invoke([this] { StartGame(); }, kAutoStartDelay);
}

void UIManager::OnEnable() {
    if (!_busToken)
        _busToken = engine::EventBus::Register<GameEvents>(this, [this](const GameEvents& e) { OnMMEvent(e); });
}

void UIManager::OnDisable() {
    if (_busToken) engine::EventBus::Unregister<GameEvents>(_busToken);
    _busToken = 0;
}

void UIManager::StartGame() {
    GameplayController* g = GameplayController::Instance();
    if (g) g->StartGame();
    if (_countDown) _countDown->SetActive(true);
    if (_homeUI) _homeUI->SetActive(false);
    if (_gameplayUI) _gameplayUI->SetActive(true);
    // The panels are switched even without a level; only the clock hooks below need one.
    LevelController* level = g ? g->GetLevelController() : nullptr;
    if (!level) return;
    // The level holds one clock handler; a second start (the bonus before the automatic one) replaces it.
    engine::Handle<UIManager> self(this);
    level->OnCollectedTimeValueChanged = [self](int timeLeft) {
        if (UIManager* hud = self.Get()) hud->UpdateTimeCounter(timeLeft);
    };
    // Preparation seconds are shown only if the count-down object carries a HudCountDown;
    // otherwise the level's callback is left alone.
    if (_countDown)
        if (auto* cd = _countDown->GetComponent<HudCountDown>())
            level->OnPrepareTimeValuedChanged = [h = engine::Handle<HudCountDown>(cd)](int s) {
                if (HudCountDown* c = h.Get()) c->ShowSecond(s);
            };
    // Shows the full time at once instead of waiting for the first change. The cast drops the
    // fraction, so 59.9 reads "0:59".
    UpdateTimeCounter(static_cast<int>(level->CollectTime()));
}

void UIManager::UpdateTimeCounter(int timeLeft) {
    // The flag lets the alarm fire once for this HUD, even if the time rises again later.
    // Comparing with <= still catches it when the exact second is skipped.
    if (timeLeft <= kTimeUpSeconds && !_timeUpActivated) {
        _timeUpActivated = true;
        if (_timeAnimator) _timeAnimator->SetTrigger(HudClockAnimator::kTimeUp);
        if (_countDonwSource && SoundAndVibration::Instance().GetUserSetting().IsSoundOn) _countDonwSource->Play();
    }
    if (_textClock) _textClock->SetText(FormatClock(timeLeft));
}

void UIManager::OnClickButtonReplay() {
    // One restart per screen: later taps would queue more reloads and more interstitials.
    if (_replayRequested) return;
    GameplayController* g = GameplayController::Instance();
    if (!g) return;
    // Set before the ad is requested, so taps made while it is on its way are ignored. The check
    // for a controller comes earlier, so a tap without one does not use up the restart.
    _replayRequested = true;
    if (!ReplayShowsAd(g->LevelIndex(), _levelShowAds)) {
        g->ResetScene();
        return;
    }
    OrvanAdsManager::IAdsFacade::Current()->ShowInterstitial(
        OrvanAdsManager::API::PlacementIDs::Inter_Lose,
        [] {
            // Looks the controller up again when the ad is done, since the one that took the tap
            // may be gone by then.
            if (GameplayController* live = GameplayController::Instance()) live->ResetScene();
        },
        0.5f);
}

void UIManager::OnClickButtonSetting() { SM::Manager::Add("Setting"); }

void UIManager::OpenShop() { SM::Manager::Load("Shop"); }

void UIManager::GetFreeBulletWithAd() {
    engine::Handle<UIManager> self(this);
    OrvanAdsManager::AdsUlti::ShowRewarded(
        OrvanAdsManager::API::PlacementIDs::Reward_PowerUp,
        [self](bool success) {
            UIManager* hud = self.Get();
            // Without a completed ad neither the early start nor the bricks are given.
            // AddBricksToPlayer is called here without an object, so it must remain static.
            if (!success || !hud) return;
            hud->StartGame();
            AddBricksToPlayer(kBonusBricks);
        },
        0.7f);
}

// Walks from the controller to the player's stack. Each step passes a null on to the next, so a
// single test at the end covers every missing link and logs one warning.
void UIManager::AddBricksToPlayer(int amount) {
    GameplayController* g = GameplayController::Instance();
    LevelController* level = g ? g->GetLevelController() : nullptr;
    AbstractStickmanLogicController* player = level ? level->GetPlayerBrain() : nullptr;
    StickmanController* body = player ? player->Character() : nullptr;
    if (StickmanInventory* inv = body ? body->Inventory() : nullptr) inv->AddBrickManually(amount);
    else engine::Log::Warning("UIManager: no player stack to add bricks to");
}

void UIManager::ShowHomeUI() {
    if (_homeUI) _homeUI->SetActive(true);
    if (_gameplayUI) _gameplayUI->SetActive(false);
    // Fills the field with the saved name; from then on Update writes the field's content back
    // each frame.
    if (_nameInput) _nameInput->SetText(UserInventorySaveManager::Instance().GetPlayername());
}

void UIManager::ClockCountDownTimeWarning(float time) {
    if (!_textClock) return;
    char buf[32];
    // %g leaves out trailing zeros: 5.0 prints "5" and 2.5 prints "2.5". The text stays until the
    // next UpdateTimeCounter puts the minutes format back.
    std::snprintf(buf, sizeof buf, "%g", time);
    _textClock->SetText(buf);
}

void UIManager::Update() {
    // An empty field is not stored, so clearing it to type a new name keeps the old one until the
    // first character.
    if (_nameInput && !_nameInput->GetText().empty())
        UserInventorySaveManager::Instance().SetPlayerName(_nameInput->GetText());
    // Development shortcut.
    if (engine::input::Input::KeyDown(engine::input::Key::A)) AddBricksToPlayer(kBonusBricks);
}

void UIManager::OnMMEvent(const GameEvents& e) {
    using T = GameEvents::EventType;
    switch (e.eventType) {
        case T::OnLevelStarted:
            UserInventorySaveManager::Instance().Save();
            break;
        case T::OnFightStarted:
            engine::Log::Info("Set Up Gameplay UI");
            if (_timeAnimator) {
                // The time-up beat scales this same transform, so it is stopped before the clock
                // shrinks away.
                engine::tween::KillTweensOf(_timeAnimator->GetTransform());
                engine::tween::Scale(_timeAnimator->GetTransform(), 0.f, 0.2f);
            }
            break;
        case T::OnLevelWin:
            // The cast to the common base lets one loop handle two buttons and a text. Any of them
            // may be unset, and they are hidden by shrinking to zero rather than by being switched
            // off.
            for (engine::Component* c : {static_cast<engine::Component*>(_replayBtn.Get()),
                                         static_cast<engine::Component*>(_titleLevel.Get()),
                                         static_cast<engine::Component*>(_settingBtn.Get())})
                if (c) engine::tween::Scale(c->GetTransform(), 0.f, 0.2f);
            break;
        default:
            break;
    }
}

}  // namespace OrvanGames
