/*
 * Puts live pick-ups on a level's places and lets them reach the running game through two
 * interfaces. Place takes the designer data held by a place, instantiates the matching template
 * under it and copies the values over, checking the id against the stored-settings keys on the
 * way. InstallLinks sets the session and ads links that the pick-ups call, and relays rewarded-ad
 * events back to them by way of the main-thread queue. InstallCollectableLinks sets these links
 * before it calls StartPickUpRunIfAsked.
 */
#include "level/LevelPickUps.h"

#include <algorithm>

#include "ads/facade/OrvanAdsManager.h"
#include "ads/facade/OrvanAdsManagerCallbacks.h"
#include "ads/gate/AdsUlti.h"
#include "ads/network/MaxAdsManager.h"
#include "ads/tracking/HandleOrvanAdsManagerTrackingEvent.h"
#include "app/screens/PolicyAgreementController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Resources.h"
#include "level/LevelBuilder.h"
#include "level/PickUpRunDemo.h"
#include "level/gameplay/GameplayController.h"
#include "objects/collectables/CollectableTemplates.h"
#include "objects/collectables/ICollectableServices.h"
#include "objects/collectables/PowerGate.h"
#include "services/remoteconfig/CacheRemoteConfig.h"
#include "services/tracking/AppSession.h"

namespace OrvanGames {
namespace {

using namespace OrvanGames::OrvanAdsManager;

// The counters of whichever gameplay screen runs now.
class SessionLink final : public ICollectableSession {
public:
    // The controller is looked up on every call, so the link never holds a pointer to a screen
    // that has gone; with no gameplay screen the count is simply dropped.
    void AddGateUpUsed() override {
        if (auto* g = GameplayController::Instance()) g->AddGateUpUsed();
    }
    void AddGateDownUsed() override {
        if (auto* g = GameplayController::Instance()) g->AddGateDownUsed();
    }
    void AddMagnetUsed() override {
        if (auto* g = GameplayController::Instance()) g->AddMagnetUsed();
    }
    void AddSpeedUsed() override {
        if (auto* g = GameplayController::Instance()) g->AddSpeedUsed();
    }
};

class AdsLink final : public ICollectableAds {
public:
    bool CanShowRewardedAd() override { return API::OrvanAdsManager::Instance()->CanShowRewardedAd(); }
    void ShowRewarded(const std::string& placementID, std::function<void(bool)> onCompleted,
                      float minWaitingTime) override {
        AdsUlti::ShowRewarded(placementID, std::move(onCompleted), minWaitingTime);
    }
};

// Both links live for the whole run, because SetCurrent is handed their plain addresses.
SessionLink gSessionLink;
AdsLink gAdsLink;

// The hub's rewarded events, handed on to the pick-ups on the main thread.
void RaiseRewardedChanged(const API::AdData&) {
    // The AdData is not passed on: a listener learns only that something changed, and
    // CanShowRewardedAd tells it the present state.
    engine::MainThreadQueue::Post([] { ICollectableAds::OnRewardedChanged().Raise(); });
}

}  // namespace

const std::vector<std::string>& LevelPickUps::StoredSettingsKeys() {
    static const std::vector<std::string> keys = {
        "USER_SETTING",  // the sound service's switches (an instance constant there)
        Halvorin::ScenesManager::PolicyAgreementController::PREF_HAS_ACCEPTED_POLICY,
        "HasReviewed",  // the rating prompt's flag
        Common::AppSession::PREF_OPEN_COUNT,
        Halvorin::FirebaseManagerNS::CacheRemoteConfig::PREF_KEY,
        API::OrvanAdsManager::removeAdKey,
        API::OrvanAdsManager::sessionCountKey,
        Tracking::HandleOrvanAdsManagerTrackingEvent::InterAdClosedTotal,
        Tracking::HandleOrvanAdsManagerTrackingEvent::RewardAdClosedTotal,
        API::MaxAdsManager::userIdKey,
        "UserProgress", "UserInventory", "UserSkin",  // the save records share the database
    };
    return keys;
}

// The match is exact, letter case included.
bool LevelPickUps::IsReservedItemID(const std::string& id) {
    const auto& keys = StoredSettingsKeys();
    return std::find(keys.begin(), keys.end(), id) != keys.end();
}

engine::GameObject* LevelPickUps::Place(PickUpPlace& place) {
    const LevelPickUpData& d = place._data;
    const std::string path = CollectableTemplateOf(d._kind);
    if (path.empty()) {
        engine::Log::Error("LevelPickUps: unknown pick-up kind '" + d._kind + "'");
        return nullptr;
    }
    // A bare level (tools, tests without the level objects) keeps the empty place.
    if (!engine::Resources::HasTemplate(path)) return nullptr;
    // The place is the parent, so the pick-up follows the place's transform, and the zero local
    // position below sets it exactly on the place.
    engine::GameObject* go = engine::Resources::Instantiate(path, &place.GetGameObject().GetTransform());
    auto* item = go ? go->GetComponent<AbstractCollectableItem>() : nullptr;
    if (!item) {
        engine::Log::Error("LevelPickUps: no pick-up template at '" + path + "'");
        return nullptr;
    }
    go->GetTransform().SetLocalPosition(engine::Vec3(0.f));
    item->_itemID = d._itemID;
    if (IsReservedItemID(d._itemID)) {
        // Its seen flag would overwrite another setting (a win would store 1 under it).
        engine::Log::Error("LevelPickUps: pick-up id '" + d._itemID +
                           "' is a stored-settings key of the game; the pick-up shows no label");
        // Only the item's copy of the id is emptied; the place keeps its own, and the pick-up is
        // still placed with its other values.
        item->_itemID.clear();
    }
    // Only 1 asks for a rewarded ad; any other number counts as not required.
    item->_adRequired = d._adRequired == 1 ? AbstractCollectableItem::AdRequired::Reward
                                           : AbstractCollectableItem::AdRequired::NotRequired;
    item->_playerPickOnly = d._playerPickOnly;
    item->_resetTime = d._resetTime;
    if (auto* gate = dynamic_cast<PowerGate*>(item)) {
        // Keeps the number inside the four gate types before the cast: 7 becomes 3 and -2 becomes
        // 0. Other kinds of pick-up fail the cast above, so their gate values are ignored.
        gate->_gateType = static_cast<PowerGate::GateType>(std::clamp(d._gateType, 0, 3));
        gate->_amount = d._amount;
    }
    return go;
}

// May be called again: a link already set is left in place, and the old subscriptions are removed
// before new ones are added, so one ad event does not raise the change twice.
void LevelPickUps::InstallLinks() {
    if (!ICollectableSession::Current()) ICollectableSession::SetCurrent(&gSessionLink);
    if (!ICollectableAds::Current()) ICollectableAds::SetCurrent(&gAdsLink);
    // Static, so the tokens outlast the call; 0 means not subscribed yet.
    static engine::EventToken loaded = 0, closed = 0;
    using R = API::OrvanAdsManagerCallbacks::Rewarded;
    if (loaded) R::OnRewardedLoadedEvent.Remove(loaded);
    if (closed) R::OnRewardedClosedEvent.Remove(closed);
    loaded = R::OnRewardedLoadedEvent.Add(RaiseRewardedChanged);
    closed = R::OnRewardedClosedEvent.Add(RaiseRewardedChanged);
}

void InstallCollectableLinks() {
    LevelPickUps::InstallLinks();
    StartPickUpRunIfAsked();
}

}  // namespace OrvanGames
