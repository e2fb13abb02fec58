#pragma once
// A pick-up waiting on the map in the collect phase. It acts when a permitted
// stickman runs through its trigger: at once, or for the player after a
// rewarded ad when it is locked behind one (a failed or refused ad still
// grants it). It may show a small label until the player wins a level with
// it; the label's text doubles as the stored-settings key of that flag. All
// pick-ups hide when the fight starts.
#include <string>

#include "data/events/GameEvents.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/render/Effects.h"

namespace OrvanGames {

class StickmanController;

class AbstractCollectableItem : public engine::Component {
public:
    enum class AdRequired : int { NotRequired = 0, Reward = 1 };
    static constexpr const char* kRewardPlacement = "201";  // PlacementIDs.Reward_PowerUp
    static constexpr float kRewardMinWaitingTime = 0.7f;

    std::string _itemID;
    AdRequired _adRequired = AdRequired::NotRequired;
    bool _isAvailable = true;
    bool _playerPickOnly = true;
    /// Seconds after use until it comes back; 0 or less: never.
    float _resetTime = 0;
    engine::Handle<engine::GameObject> _adLoadingIcon;
    engine::Handle<engine::GameObject> _adReadyIcon;
    /// The visible model; shrinks on use.
    engine::Handle<engine::GameObject> _skin;
    engine::Handle<engine::render::ParticleSystem> _activationVfx;
    /// Sound clip name ("sounds/<name>"), played on use.
    std::string _soundPlay;
    engine::Handle<engine::GameObject> _tutorialObject;
    engine::Handle<engine::render::TextMesh> _tutorialText;
    bool _isTutorialOn = false;

    void CheckRewardAdReady();
    void ToggleTutorial(bool isOn);
    void SaveTutorialCompleted();
    void OnStickmanEnter(StickmanController& stickman);
    void OnPlayerStickmanEnter(StickmanController& stickman);
    void OnEnemyStickmanEnter(StickmanController& stickman);
    void PlayerActivationVfx();
    virtual void ActivateItem(StickmanController& stickman);
    virtual void ResetItem();

    bool IsAdRequired() const { return _adRequired == AdRequired::Reward; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::physics::Collider& other) override;
    void OnCloned(const engine::CloneMap& map) override;

protected:
    void OnDestroy() override;
    virtual void OnMMEvent(const GameEvents& e);
    engine::Routine Co_ResetItem();

private:
    void Listen(bool on);
    engine::EventToken _busToken = 0;
    engine::EventToken _adToken = 0;
};

}  // namespace OrvanGames
