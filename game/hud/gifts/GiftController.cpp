/*
 * Runs one visit to the chest screen, from the chests appearing to the screen closing. OnActive
 * prepares the chests and two reward pools; a tap then travels from the chest's event to
 * GiftController::OpenChest, which draws, spends a key, opens the chest and stores the reward.
 * Spending the last key leads to ShowGetMoreKeyUI, which offers more keys the first time and
 * starts Claim the second. Claim steps through the chests and ends in Finish. Two flags steer
 * this: _isMoreKeyUsed selects the pool, and _isRewardClaimed refuses further openings, a second
 * claim and late ad rewards.
 */
#include "hud/gifts/GiftController.h"

#include <cstdio>

#include "ads/gate/AdsUlti.h"
#include "ads/gate/PlacementIDs.h"
#include "app/screens/ScreenLayout.h"
#include "app/screenstack/Manager.h"
#include "data/assets/SO_ColorData.h"
#include "data/assets/SO_Currency.h"
#include "data/assets/SO_StickmanData.h"
#include "data/save/UserInventorySaveManager.h"
#include "data/save/UserSkinSaveManager.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIModel.h"
#include "engine/ui/UIParticleEmitter.h"
#include "hud/shop/ShopItems.h"
#include "services/analytics/FirebaseManager.h"
#include "services/tracking/TrackingCommonMethod.h"
#include "services/tracking/TrackingName.h"

namespace OrvanGames {

using UserSaveData::UserInventorySaveManager;
using UserSaveData::UserSkinSaveManager;
namespace tw = engine::tween;
namespace ui = engine::ui;

// Null means the global generator is used. The pointer is not owned, so whoever sets it must keep
// the generator alive while draws can happen.
engine::Random* GiftController::random = nullptr;

namespace {

void LogTracking(const std::string& name) {
    Halvorin::FirebaseManagerNS::FirebaseManager::LogEvent(
        name, Common::TrackingCommonMethod::GetStageIDSessionNumberTracking());
}

// Accepts null so that the result of a handle's Get can be passed straight in.
void SetActive(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

bool IsCharacter(const SO_RewardableItem* item) { return dynamic_cast<const SO_StickmanData*>(item) != nullptr; }

/// The character's shop display model under `holder` (a UI model), in the equipped colour,
/// standing on the holder's bottom edge and as tall as the holder.
void ShowCharacterModel(const SO_StickmanData& character, engine::GameObject& holder) {
    // Detaching each old model is what lowers ChildCount and ends the loop, whenever the
    // destruction itself takes effect.
    for (engine::Transform* t = &holder.GetTransform(); t->ChildCount() > 0;) {
        engine::GameObject& old = t->GetChild(0)->Owner();
        old.GetTransform().SetParent(nullptr, false);
        engine::Destroy(&old);
    }
    engine::GameObject* model = engine::Resources::Instantiate(character.GetStickmanShopPrefab(), &holder.GetTransform());
    if (!model) {
        engine::Log::Error("Gift: the display model '" + character.GetStickmanShopPrefab() + "' of " +
                           character.Name() + " is not registered");
        return;
    }
    // Scale and offset both follow the holder's height: 200 gives a scale of 84 and a y of -94, a
    // little above a bottom edge at -100.
    const float height = ui::RectTransform::Of(holder).SizeDelta().y;
    // Canvas pixels per model unit, as the shop's tiles size theirs.
    model->GetTransform().SetLocalScale(engine::Vec3(height * 0.42f));
    model->GetTransform().SetLocalPosition({0.f, -height * 0.47f, 0.f});
    PaintWithColor(*model, UserSkinSaveManager::Instance().GetEquipedColor().get());
    if (auto* view = holder.GetComponent<ui::UIModel>()) view->SetModel(model);
}

}  // namespace

// ---------------------------------------------------------------- chest

void ChestItemController::Trigger(const std::string& name) {
    _triggers.push_back(name);
    engine::Transform& t = GetTransform();
    // A chest opened while still appearing would otherwise have two tweens driving its scale.
    tw::KillTweensOf(t);
    if (name == "Appear") {
        // Scaled to zero before activation, so the chest does not flash at full size.
        t.SetLocalScale(engine::Vec3(0.f));
        GetGameObject().SetActive(true);
        tw::Scale(t, 1.f, 0.35f).SetEase(tw::Ease::OutBack).SetRealtime().SetOwner(this);
    } else if (name == "Open") {
        // The killed appear tween may have stopped part way, so the punch is given full size to
        // start from.
        t.SetLocalScale(engine::Vec3(1.f));
        tw::PunchScale(t, engine::Vec3(0.25f), 0.4f, 2, 0.5f).SetRealtime().SetOwner(this);
        if (auto* lid = _chestLid.Get()) {
            lid->GetTransform().SetEulerAngles({0.f, 0.f, -25.f});
            ui::RectTransform::Of(*lid).SetAnchoredPosition({-18.f, 40.f});
        }
    }
}

// Hides the reward displays, since ShowReward turns one on and never turns the others off. The
// opened flag and the stored reward are left alone.
void ChestItemController::SetUp() {
    SetActive(_coinRewardParent.Get(), false);
    SetActive(_skinRewardParent.Get(), false);
    SetActive(_colorRewardParent.Get(), false);
}

void ChestItemController::ShowChestAppearAnim() { Trigger("Appear"); }

// Marks the chest opened and keeps its reward at once, while the display follows kOpenRevealDelay
// later. IsOpened and RewardItem are therefore already right during the wait, and a second call
// cannot replace the reward. A null reward opens the chest but shows nothing.
void ChestItemController::OpenChest(std::shared_ptr<const SO_RewardableItem> rewardItem, int amount) {
    if (_isOpened) return;
    _isOpened = true;
    _rewardItem = std::move(rewardItem);
    _rewardAmount = amount;
    Trigger("Open");
    // The chest may be destroyed before the delay ends; the handle lets the callback notice.
    engine::Handle<ChestItemController> self(this);
    tw::CallAfter(
        this, kOpenRevealDelay,
        [self] {
            ChestItemController* c = self.Get();
            if (!c || !c->_rewardItem) return;
            ShowReward(*c->_rewardItem, c->_rewardAmount, c->_coinRewardParent.Get(), c->_coinText.Get(),
                       c->_skinRewardParent.Get(), c->_skinHolder.Get(),
                       c->_colorRewardParent.Get(), c->_colorImage.Get());
        },
        /*realtime=*/true);
}

// Picks the display by the item's actual type. Whatever is neither currency nor character falls to
// the colour display, whose swatch is painted only for an SO_ColorData. Callers hide all three
// displays beforehand, and null displays are skipped.
void ChestItemController::ShowReward(const SO_RewardableItem& item, int amount, engine::GameObject* coinParent,
                                     ui::Text* coinText, engine::GameObject* skinParent, engine::GameObject* skinHolder,
                                     engine::GameObject* colorParent, ui::Image* colorImage) {
    if (dynamic_cast<const SO_Currency*>(&item)) {
        SetActive(coinParent, true);
        if (coinText) coinText->SetText(std::to_string(amount));
    } else if (auto* character = dynamic_cast<const SO_StickmanData*>(&item)) {
        SetActive(skinParent, true);
        if (skinHolder) ShowCharacterModel(*character, *skinHolder);
    } else {
        SetActive(colorParent, true);
        if (auto* colour = dynamic_cast<const SO_ColorData*>(&item); colour && colorImage)
            colorImage->color = colour->GetMainMaterial().MainColor();
    }
}

// ---------------------------------------------------------------- screen

void GiftController::DrawOverHud() {
    // The level HUD is an overlay canvas; the gift screen must cover it.
    for (auto* canvas : GetGameObject().GetComponentsInChildren<ui::Canvas>(true)) {
        canvas->SetWorldCamera(engine::Handle<engine::render::Camera>());
        canvas->SetRenderMode(ui::RenderMode::ScreenSpaceOverlay);
    }
}

// Here and in OnActive the overlay settings are applied after the base call, so they have the last
// word on the canvases.
void GiftController::Show() {
    Controller::Show();
    DrawOverHud();
}

void GiftController::OnActive(const std::any& data) {
    Controller::OnActive(data);
    DrawOverHud();
    // Must come before the loop below, which schedules the chests this call collects.
    SetUpChests();
    // Chests appear one after another, then the key effect plays.
    float at = _initialWaitTime;
    for (auto& h : _chests) {
        engine::Handle<ChestItemController> chest = h;
        tw::CallAfter(
            this, at,
            [chest] {
                if (auto* c = chest.Get()) c->ShowChestAppearAnim();
            },
            true);
        at += _timeBetwwenChestAppear;
    }
    // The loop leaves the time one step past the last chest, so that step is taken off again. With
    // three chests they appear at 1, 1.15 and 1.3 s, and the key effect follows at 1.45 - 0.15 +
    // 0.25 = 1.55 s.
    engine::Handle<engine::GameObject> vfx = _keyVfx;
    tw::CallAfter(
        this, at - _timeBetwwenChestAppear + 0.25f,
        [vfx] {
            if (auto* v = vfx.Get()) {
                v->SetActive(true);
                v->GetTransform().SetLocalScale(engine::Vec3(0.f));
                tw::Scale(v->GetTransform(), 1.f, 0.4f).SetEase(tw::Ease::OutBack).SetRealtime();
            }
        },
        true);
    LogTracking(Common::TrackingName::PopTreasure_Show);
    if (auto shop = SO_ShopRewardData::Instance()) {
        // The visit needs pools of its own, because DrawReward erases entries from them. Without
        // shop data both stay empty, and an attempt to open a chest then costs no key.
        _firstOpenReward = shop->GetDeepCopyGiftRewardsData(false);
        _secondOpenReward = shop->GetDeepCopyGiftRewardsData(true);
    } else {
        engine::Log::Error("Gift: no shop reward data; the chests hold nothing this visit");
    }
    SetUpTopPrice();
    const bool hasKeys = UserInventorySaveManager::Instance().GetKeyValue() > 0;
    SetActive(_getMoreKeyButtonsParent.Get(), false);
    SetActive(_tapToOpen.Get(), hasKeys);
}

// Collects the chests in the order the component search returns them, which becomes the order of
// appearing and of claiming. Each chest only raises its event; the listener passes it to OpenChest
// here, where keys and pools are known.
void GiftController::SetUpChests() {
    _chests.clear();
    for (ChestItemController* c : GetGameObject().GetComponentsInChildren<ChestItemController>()) {
        c->SetUp();
        engine::Handle<GiftController> self(this);
        c->OnTryOpenChest.Add(this, [self](ChestItemController* chest) {
            if (auto* g = self.Get()) g->OpenChest(chest);
        });
        _chests.emplace_back(c);
    }
    if (_chests.empty()) engine::Log::Warning("Gift: the screen has no chests");
}

// All three displays are hidden first, so a missing prize leaves none of them showing.
void GiftController::SetUpTopPrice() {
    SetActive(_topPriceCoinParent.Get(), false);
    SetActive(_topPriceColorParent.Get(), false);
    SetActive(_topPriceSkinParent.Get(), false);
    auto shop = SO_ShopRewardData::Instance();
    auto top = shop ? shop->GetTopPriceData(UserSkinSaveManager::Instance()) : nullptr;
    if (!top || !top->_rewardItem) {
        engine::Log::Warning("Gift: no top prize to show");
        return;
    }
    // Shown only: the top prize is never granted.
    ChestItemController::ShowReward(*top->_rewardItem, top->_amount, _topPriceCoinParent.Get(), _coinText.Get(),
                                    _topPriceSkinParent.Get(), _skinHolder.Get(),
                                    _topPriceColorParent.Get(), _colorImage.Get());
}

std::shared_ptr<const SO_ShopRewardData::GiftRewardData> GiftController::DrawReward(SO_ShopRewardData::GiftList& pool,
                                                                                   bool& isSkinClaimed,
                                                                                   engine::Random& rng) {
    while (!pool.empty()) {
        // Relies on Range excluding its upper bound; an index equal to size() would be past the
        // end.
        const int i = rng.Range(0, static_cast<int>(pool.size()));
        // Copies the shared pointer before the erase, so the entry outlives its place in the pool.
        auto entry = pool[static_cast<std::size_t>(i)];
        // Erased before the checks, so every pass shortens the pool and the loop must end, even if
        // it holds nothing but rejected entries.
        pool.erase(pool.begin() + i);
        if (!entry || !entry->_rewardItem) {
            engine::Log::Warning("Gift: a pool entry has no item; skipped");
            continue;
        }
        if (IsCharacter(entry->_rewardItem.get())) {
            if (isSkinClaimed) continue;  // one character per visit
            // The flag belongs to the caller and lasts the whole visit, so a character from the
            // first pool also rules out those in the second.
            isSkinClaimed = true;
        }
        return entry;
    }
    engine::Log::Warning("Gift: the reward pool is exhausted");
    return nullptr;
}

void GiftController::OpenChest(ChestItemController* chest) {
    // Refused before a key is spent: an open chest, or a visit already claiming.
    if (!chest || chest->IsOpened() || _isRewardClaimed) return;
    auto& inv = UserInventorySaveManager::Instance();
    // Read before the key is spent, so a value of 1 further down means this opening used the last
    // one.
    const int keys = inv.GetKeyValue();
    if (keys <= 0) {
        engine::Log::Info("No key");
        return;
    }
    // The flag turns true when keys first run out, so chests opened with the extra keys draw from
    // the second pool.
    auto& pool = _isMoreKeyUsed ? _secondOpenReward : _firstOpenReward;
    auto entry = DrawReward(pool, _isSkinClaimed, random ? *random : engine::Random::Global());
    if (!entry) return;  // nothing to give: the key stays
    inv.UseKey();
    chest->OpenChest(entry->_rewardItem, entry->_amount);
    // The reward and the key it cost reach the store together.
    const SO_RewardableItem& item = *entry->_rewardItem;
    if (auto* currency = dynamic_cast<const SO_Currency*>(&item)) {
        inv.AddCurrency(*currency, static_cast<float>(entry->_amount));  // stores the inventory, key included
    } else {
        // The unlock belongs to the skin store and the spent key to the inventory, so this branch
        // has to save both.
        auto& skins = UserSkinSaveManager::Instance();
        skins.SetItemUnlocked(item);
        skins.Save();
        inv.Save();
    }
    if (keys == 1) ShowGetMoreKeyUI();
}

// Called when the last key has been spent. The flag is set when the offer is made, not when an ad
// is watched, so a second call always means the offer has been used up and goes on to the claim.
void GiftController::ShowGetMoreKeyUI() {
    if (!_isMoreKeyUsed) {
        _isMoreKeyUsed = true;
        SetActive(_getMoreKeyButtonsParent.Get(), true);
        SetActive(_tapToOpen.Get(), false);
        return;
    }
    SetActive(_getMoreKeyButtonsParent.Get(), false);
    SetActive(_tapToOpen.Get(), false);
    // Waits as long as kOpenRevealDelay, 0.5 s, so the last chest's reward comes due before the
    // claim moves on.
    Invoke([this] { Claim(); }, kClaimDelayRealtime, /*realtime=*/true);
}

void GiftController::GetMoreKeyReward() {
    engine::Handle<GiftController> self(this);
    OrvanAdsManager::AdsUlti::ShowRewarded(
        OrvanAdsManager::API::PlacementIDs::Reward_FreeStartBullet,
        [self](bool success) {
            // The ad may end after the screen is gone or after the claim has begun, so both are
            // checked again here. Keys are granted only on success; the pool needs no change, as
            // ShowGetMoreKeyUI has already switched it.
            GiftController* g = self.Get();
            if (!g || !success || g->_isRewardClaimed) return;
            auto& inv = UserInventorySaveManager::Instance();
            for (int i = 0; i < kMoreKeys; ++i) inv.AddKey(engine::Vec3(0.f));
            SetActive(g->_getMoreKeyButtonsParent.Get(), false);
            SetActive(g->_tapToOpen.Get(), true);
        },
        kMoreKeysMinWait);
    // Records the tap itself, whatever comes of the ad.
    LogTracking(Common::TrackingName::PopTreasure_Btn_Ads_Tap);
}

// Can be reached by the back key and by the delayed call after the last key. The flag is set
// before anything else, so the first caller wins and no chest can open during the steps that
// follow.
void GiftController::Claim() {
    if (_isRewardClaimed) return;
    _isRewardClaimed = true;
    SetActive(_getMoreKeyButtonsParent.Get(), false);
    SetActive(_tapToOpen.Get(), false);
    engine::Log::Info("Claim Reward");
    LogTracking(Common::TrackingName::PopTreasure_Btn_Claim_Tap);
    ClaimStep(0);
}

// Handles the next opened chest, then schedules itself for the one after it 0.2 s later; closed or
// destroyed chests are passed over without a wait. With the first and third of three opened, they
// are handled at 0 and 0.2 s, the end is reached at 0.4 s and Finish runs at 2.4 s.
void GiftController::ClaimStep(std::size_t index) {
    for (; index < _chests.size(); ++index) {
        ChestItemController* chest = _chests[index].Get();
        if (!chest) continue;
        engine::Log::Info("Check Chest " + chest->GetGameObject().Name() + (chest->IsOpened() ? "True" : "False"));
        if (!chest->IsOpened()) continue;
        // The reward is already stored; the coins only fly to show it.
        if (dynamic_cast<const SO_Currency*>(chest->RewardItem().get()) && !_coinCollectedVfxPrefab.empty()) {
            if (engine::GameObject* fx = engine::Resources::Instantiate(_coinCollectedVfxPrefab, &chest->GetTransform())) {
                fx->GetTransform().SetLocalPosition({0.f, 0.f, -300.f});
                if (auto* emitter = fx->GetComponent<ui::UIParticleEmitter>()) {
                    // The target is optional; without one the effect still plays, with no
                    // attractor set.
                    if (auto* target = _coinTarget.Get()) emitter->SetAttractorTarget(&ui::RectTransform::Of(*target));
                    // Keeps the coins moving when the game beneath is paused.
                    emitter->useUnscaledTime = true;
                    emitter->Play();
                }
            }
        }
        Invoke([this, index] { ClaimStep(index + 1); }, 0.2f, true);
        return;
    }
    Invoke([this] { Finish(); }, 2.f, true);
}

// Saves both stores before asking the manager to close the screen; the flag keeps a repeated call
// from closing it twice.
void GiftController::Finish() {
    if (_isClosing) return;
    _isClosing = true;
    UserSkinSaveManager::Instance().Save();
    UserInventorySaveManager::Instance().Save();
    Halvorin::ScenesManager::Manager::Close(this);
}

}  // namespace OrvanGames
