/*
 * Turns a trigger contact into a single use of the pick-up. OnTriggerEnter finds the stickman,
 * OnStickmanEnter claims the item through _isAvailable, and the player's route may pass through a
 * rewarded ad before it reaches ActivateItem. That plays the effects and, with a positive
 * _resetTime, starts the routine that leads to ResetItem, which hands _isAvailable back. Alongside
 * this, the item listens to game events and to ad readiness through two tokens, where zero means
 * not subscribed.
 */
#include "objects/collectables/AbstractCollectableItem.h"

#include "data/assets/SO_GameGlobalParameters.h"
#include "data/sound/SoundAndVibration.h"
#include "engine/core/EventBus.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/storage/Storage.h"
#include "engine/tween/Tweens.h"
#include "objects/collectables/ICollectableServices.h"
#include "stickmen/body/StickmanController.h"

namespace OrvanGames {
namespace {
void SetActive(const engine::Handle<engine::GameObject>& h, bool on) {
    if (engine::GameObject* go = h.Get()) go->SetActive(on);
}
bool AdsAllowed() {
    // Ads count as allowed when the parameters asset is absent.
    auto p = SO_GameGlobalParameters::Instance();
    return p ? p->CanShowAd : true;
}
}  // namespace

void AbstractCollectableItem::Start() {
    // The lock is checked first because the check may drop it; the ad subscription and the label
    // below both depend on the result.
    CheckRewardAdReady();
    if (IsAdRequired() && !_adToken)
        _adToken = ICollectableAds::OnRewardedChanged().Add(this, [this] { CheckRewardAdReady(); });
    Listen(true);
    engine::Transform& t = GetTransform();
    engine::Vec3 p = t.LocalPosition();
    t.SetLocalPosition({p.x, 0.f, p.z});
    t.SetLocalRotation(engine::Quat(1, 0, 0, 0));
    // A key that was never stored reads as 0, so the label shows until 1 is saved; a locked item
    // shows its badge instead.
    if (!_itemID.empty())
        ToggleTutorial(engine::storage::Settings::GetInt(_itemID, 0) == 0 && !IsAdRequired());
    else
        ToggleTutorial(false);
}

void AbstractCollectableItem::OnEnable() { Listen(true); }
void AbstractCollectableItem::OnDisable() { Listen(false); }

void AbstractCollectableItem::OnDestroy() {
    Listen(false);
    // The callback holds a raw this, so it has to go before the object does.
    if (_adToken) ICollectableAds::OnRewardedChanged().Remove(_adToken);
    _adToken = 0;
}

// Start and OnEnable both call this with true; the token test keeps the second call from
// registering twice.
void AbstractCollectableItem::Listen(bool on) {
    if (on && !_busToken)
        _busToken = engine::EventBus::Register<GameEvents>(this, [this](const GameEvents& e) { OnMMEvent(e); });
    else if (!on && _busToken) {
        engine::EventBus::Unregister<GameEvents>(_busToken);
        _busToken = 0;
    }
}

void AbstractCollectableItem::CheckRewardAdReady() {
    // With no ad layer installed a lock could never open: it drops, as with ads off.
    if (!AdsAllowed() || !ICollectableAds::Current()) {
        // This changes the item itself: nothing in this class sets Reward again, so later checks
        // find it unlocked.
        _adRequired = AdRequired::NotRequired;
        SetActive(_adLoadingIcon, false);
        SetActive(_adReadyIcon, false);
        return;
    }
    if (IsAdRequired()) {
        const bool ready = ICollectableAds::Current()->CanShowRewardedAd();
        engine::Log::Info(ready ? "Show Ready" : "Show not Ready");
        SetActive(_adLoadingIcon, !ready);
        SetActive(_adReadyIcon, ready);
        return;
    }
    SetActive(_adLoadingIcon, false);
    SetActive(_adReadyIcon, false);
}

void AbstractCollectableItem::ToggleTutorial(bool isOn) {
    engine::GameObject* label = _tutorialObject.Get();
    engine::render::TextMesh* text = _tutorialText.Get();
    if (!label || !text) return;
    if (!isOn) {
        label->SetActive(false);
        return;
    }
    label->SetActive(true);
    text->text = _itemID;
    _isTutorialOn = true;
}

void AbstractCollectableItem::SaveTutorialCompleted() {
    if (!_itemID.empty()) engine::storage::Settings::SetInt(_itemID, 1);
}

void AbstractCollectableItem::OnTriggerEnter(engine::physics::Collider& other) {
    // The body's own collider, not the stack's pick-up sphere around it.
    if (other.IsTrigger()) return;
    engine::physics::Rigidbody* rb = other.AttachedRigidbody();
    if (!rb) return;
    // The controller is looked up on the body's object, so a collider on a child of the stickman
    // counts too.
    if (auto* stickman = rb->GetGameObject().GetComponent<StickmanController>()) OnStickmanEnter(*stickman);
}

void AbstractCollectableItem::OnStickmanEnter(StickmanController& stickman) {
    if (_playerPickOnly && !stickman.IsPlayer()) return;
    if (!_isAvailable) return;
    // Claimed before the dispatch, so a second contact while an ad is running returns above. An
    // enemy turned away by _playerPickOnly has not claimed anything.
    _isAvailable = false;
    if (!stickman.IsPlayer()) OnEnemyStickmanEnter(stickman);
    else OnPlayerStickmanEnter(stickman);
}

void AbstractCollectableItem::OnEnemyStickmanEnter(StickmanController& stickman) { ActivateItem(stickman); }

void AbstractCollectableItem::OnPlayerStickmanEnter(StickmanController& stickman) {
    ICollectableAds* ads = ICollectableAds::Current();
    if (!IsAdRequired() || !ads) {
        ActivateItem(stickman);
        return;
    }
    if (!ads->CanShowRewardedAd()) {
        engine::Log::Error("Cant show reward ad");
        ActivateItem(stickman);
        return;
    }
    // Either of the two may be gone when the ad ends.
    engine::Handle<AbstractCollectableItem> self(this);
    engine::Handle<StickmanController> user(&stickman);
    ads->ShowRewarded(kRewardPlacement, [self, user](bool rewarded) {
        if (!rewarded) engine::Log::Error("Reward ad failed!");
        AbstractCollectableItem* item = self.Get();
        StickmanController* s = user.Get();
        if (item && s) item->ActivateItem(*s);
        else if (item) item->_isAvailable = true;  // nobody left to take it: it stays on the map
    }, kRewardMinWaitingTime);
}

void AbstractCollectableItem::PlayerActivationVfx() {
    if (engine::render::ParticleSystem* ps = _activationVfx.Get()) ps->Play();
    if (!_soundPlay.empty()) SoundAndVibration::Instance().PlaySound(_soundPlay, 1.f, 0.f);
}

void AbstractCollectableItem::ActivateItem(StickmanController&) {
    if (engine::GameObject* skin = _skin.Get()) {
        // A grow-back still running from ResetItem would otherwise fight the shrink over the same
        // scale.
        engine::tween::KillTweensOf(skin->GetTransform());
        engine::tween::Scale(skin->GetTransform(), 0.f, 0.25f).SetEase(engine::tween::Ease::InBack);
    }
    PlayerActivationVfx();
    // With _resetTime 5, the skin is gone after 0.25 s, starts to grow at 5 s and can be taken
    // again at 5.3 s.
    if (_resetTime > 0) StartRoutine(Co_ResetItem());
    SetActive(_adLoadingIcon, false);
    SetActive(_adReadyIcon, false);
}

engine::Routine AbstractCollectableItem::Co_ResetItem() {
    co_await engine::WaitForSeconds(_resetTime);
    ResetItem();
}

void AbstractCollectableItem::ResetItem() {
    engine::Handle<AbstractCollectableItem> self(this);
    // Runs once the skin is back to full size, so a half-grown item can't be taken. The badges are
    // refreshed because ActivateItem switched them off and ad readiness may have changed since.
    auto done = [self] {
        if (AbstractCollectableItem* item = self.Get()) {
            item->_isAvailable = true;
            item->CheckRewardAdReady();
        }
    };
    engine::GameObject* skin = _skin.Get();
    if (!skin) {
        done();
        return;
    }
    engine::tween::KillTweensOf(skin->GetTransform());
    engine::tween::Scale(skin->GetTransform(), 1.f, 0.3f).SetEase(engine::tween::Ease::OutBack).OnComplete(done);
}

void AbstractCollectableItem::OnMMEvent(const GameEvents& e) {
    switch (e.eventType) {
        case GameEvents::EventType::OnLevelWin:
            // Saved on a win for an item with an id, whether or not it was taken.
            SaveTutorialCompleted();
            break;
        case GameEvents::EventType::OnFightStarted:
            SetActive(_skin, false);
            if (engine::GameObject* label = _tutorialObject.Get()) label->SetActive(false);
            break;
        default:
            break;
    }
}

void AbstractCollectableItem::OnCloned(const engine::CloneMap& map) {
    map.Remap(_adLoadingIcon);
    map.Remap(_adReadyIcon);
    map.Remap(_skin);
    map.Remap(_activationVfx);
    map.Remap(_tutorialObject);
    map.Remap(_tutorialText);
    // Tokens carried over from the source would make Listen(true) skip registering the clone, and
    // its OnDestroy would remove the source's subscription.
    _busToken = 0;
    _adToken = 0;
}

}  // namespace OrvanGames
