/*
 * Runs the shop's tiles: what they show, how they are bought and how they are selected. SetUpItem
 * binds an item, hides the tile and copies the item's state from the skin record into flags that
 * decide lock, badge and price. A tap goes to SelectItem, which pays with coins or counts a
 * rewarded ad, and once the item is owned DoSelectedItemBehavior raises OnItemSelected and
 * OnItemEquiped for the listeners. The character tile adds a 3D model and the colour tile a
 * swatch, each extending the base steps and logging its own purchase event.
 */
#include "hud/shop/ShopItems.h"

#include <string>

#include "ads/gate/AdsUlti.h"
#include "ads/gate/PlacementIDs.h"
#include "data/events/GameConsts.h"
#include "data/events/MathWrapper.h"
#include "data/save/UserInventorySaveManager.h"
#include "data/save/UserSkinSaveManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIModel.h"
#include "objects/effects/MaterialUpdateController.h"
#include "objects/effects/TeamMaterials.h"
#include "services/analytics/FirebaseManager.h"
#include "services/tracking/TrackingCommonMethod.h"
#include "services/tracking/TrackingName.h"

namespace OrvanGames {

using Skins = UserSaveData::UserSkinSaveManager;
using engine::GameObject;
using engine::Vec3;
namespace tween = engine::tween;

void PaintWithColor(GameObject& model, const SO_ColorData* color) {
    // Null means that no colour is equipped; the model then keeps the materials it has.
    if (!color) return;
    MaterialUpdateController::PaintModel(model, TeamMaterials::Get(color->GetMainMaterial()),
                                         TeamMaterials::Get(color->GetDarkMaterial()));
}

namespace {

void SendPurchaseEvent(const std::string& event, const char* idName, const SO_RewardableItem& item) {
    auto params = Common::TrackingCommonMethod::GetStageIDSessionNumberTracking();
    params.emplace_back(idName, item.Name());
    Halvorin::FirebaseManagerNS::FirebaseManager::LogEvent(event, params);
}

}  // namespace

// --- tile --------------------------------------------------------------------

void AbstractShopItem::SetVisible(GameObject* obj, bool visible) {
    // Accepts null, so a tile built without one of the parts still works.
    if (obj) obj->SetActive(visible);
}

void AbstractShopItem::Awake() {
    if (auto* button = GetComponent<engine::ui::Button>()) {
        // A handle, so a click reaching a destroyed tile does nothing.
        engine::Handle<AbstractShopItem> self(this);
        button->onClick.Add(this, [self] {
            if (self) self->SelectItem();
        });
    }
}

// Points the copied handles at the copy's own parts. Without this, a change to the copy would show
// on the tile it was cloned from.
void AbstractShopItem::OnCloned(const engine::CloneMap& map) {
    map.Remap(_lockedIcon);
    map.Remap(_selectedIcon);
    map.Remap(_noticedIcon);
    map.Remap(_priceSection);
    map.Remap(_coinIcon);
    map.Remap(_adIcon);
    map.Remap(_priceText);
    // A copy starts unbound: the panel wires it and gives it its item.
    _isSelected = _isOwned = _isNoticed = _isEquiped = _waitingForAd = false;
}

void AbstractShopItem::SetUpItem(const RewardData& itemData) {
    _itemData = itemData;
    // The tile stays at zero scale until ShowItem is called.
    HideItem();
    UpdateItemStatus();
}

void AbstractShopItem::UpdateItemStatus() {
    const SO_RewardableItem* item = Item();
    if (!item) {
        engine::Log::Error("Shop: the tile '" + GetGameObject().Name() + "' has no item; shown as locked");
        // With no item the tile counts as not owned, and SelectItem ignores its taps.
        _isOwned = _isEquiped = _isNoticed = false;
    } else {
        auto& skins = Skins::Instance();
        _isOwned = skins.IsItemOwned(*item);
        _isEquiped = skins.IsItemEquiped(*item);
        _isNoticed = skins.IsItemNoticed(*item);
    }
    SetVisible(_lockedIcon.Get(), !_isOwned);
    // The badge marks items that are owned but not yet noticed; a locked item shows no badge.
    SetVisible(_noticedIcon.Get(), _isOwned && !_isNoticed);
    // Comes last because it reads the `_isOwned` set above.
    UpdateItemPrice();
}

void AbstractShopItem::UpdateItemPrice() {
    if (_isOwned) {
        SetVisible(_priceSection.Get(), false);
        return;
    }
    SetVisible(_priceSection.Get(), true);
    const bool byAd = _itemData._currencyRequired == SO_ShopRewardData::CurrencyRequiredType::RewardAd;
    if (_coinIcon) _coinIcon->GetGameObject().SetActive(!byAd);
    if (_adIcon) _adIcon->GetGameObject().SetActive(byAd);
    if (!_priceText) return;
    if (byAd) {
        const int watched = Item() ? Skins::Instance().GetItemRewardAdsWatched(*Item()) : 0;
        // Progress for ad items: two ads watched out of five reads "2/5".
        _priceText->SetText(std::to_string(watched) + "/" + std::to_string(_itemData._requiredAmount));
    } else {
        _priceText->SetText(MathWrapper::GetConvertedCurrencyToStringValue(static_cast<float>(_itemData._requiredAmount)));
    }
}

// Handles a tap. An owned item is selected at once; a locked one is first paid for, and when
// payment fails the method returns with nothing selected.
void AbstractShopItem::SelectItem() {
    engine::Log::Info("Try Select Item" + GetGameObject().Name());
    if (_isSelected) return;
    const SO_RewardableItem* item = Item();
    if (!item) return;
    if (!_isOwned) {
        if (_itemData._currencyRequired == SO_ShopRewardData::CurrencyRequiredType::RewardAd) {
            // One ad at a time per tile: a second tap while one shows would count twice.
            if (_waitingForAd) return;
            _waitingForAd = true;
            // The tile may be destroyed while the ad is showing; the handle then turns the late
            // result into nothing.
            engine::Handle<AbstractShopItem> self(this);
            OrvanAdsManager::AdsUlti::ShowRewarded(
                OrvanAdsManager::API::PlacementIDs::Reward_BuySkin,
                [self](bool success) {
                    if (AbstractShopItem* tile = self.Get()) tile->OnRewardAdResult(success);
                },
                0.7f);
            return;
        }
        const SO_Currency* currency = _itemData._currenyRequiredData.get();
        if (!currency) {
            engine::Log::Error("Shop: the coin price of '" + item->Name() + "' names no currency; not for sale");
            return;
        }
        auto& wallet = UserSaveData::UserInventorySaveManager::Instance();
        const float price = static_cast<float>(_itemData._requiredAmount);
        // Too few coins ends the tap silently: at a price of 500, 499 coins return here and 500
        // buy the item.
        if (wallet.GetCurrencyValue(*currency) < price) return;
        // The item is stored before the coins go: a quit between the two never loses a paid item.
        BuyItemSucess();
        wallet.SpendCurrency(*currency, price);
    }
    DoSelectedItemBehavior();
}

void AbstractShopItem::OnRewardAdResult(bool success) {
    // Cleared for failures too, so the player can try again after an ad that gave no reward.
    _waitingForAd = false;
    // An item that is already owned needs no further ad counted.
    if (!success || _isOwned) return;
    const SO_RewardableItem* item = Item();
    if (!item) return;
    auto& skins = Skins::Instance();
    skins.SetItemRewardAdGain(*item);
    // Read back after the gain, so it includes this ad. With three required, the third gives 3 >=
    // 3 and unlocks the item.
    const int watched = skins.GetItemRewardAdsWatched(*item);
    UpdateItemPrice();
    engine::Log::Info("Ad Watched: " + std::to_string(watched) + "/ Ad Required: " +
                      std::to_string(_itemData._requiredAmount));
    if (watched >= _itemData._requiredAmount) {
        BuyItemSucess();
        DoSelectedItemBehavior();
    } else {
        skins.Save();  // the progress survives a quit
    }
}

// Unlocks without selecting; the callers follow with DoSelectedItemBehavior. The unlock is saved
// at once rather than left for CloseShop.
void AbstractShopItem::BuyItemSucess() {
    _isOwned = true;
    SetVisible(_lockedIcon.Get(), false);
    SetVisible(_priceSection.Get(), false);
    if (const SO_RewardableItem* item = Item()) {
        Skins::Instance().SetItemUnlocked(*item);
        Skins::Instance().Save();
    }
}

void AbstractShopItem::DoSelectedItemBehavior() {
    // Set before the events, so listeners see the final state. `_isSelected` also makes SelectItem
    // ignore further taps on this tile.
    _isSelected = _isOwned = _isNoticed = _isEquiped = true;
    SetVisible(_noticedIcon.Get(), false);
    SetVisible(_selectedIcon.Get(), true);
    engine::Handle<AbstractShopItem> self(this);
    OnItemSelected(this);
    // A listener may destroy the tile, so the handle is tested after each event before any member
    // is touched again.
    if (!self) return;
    OnItemEquiped(this);
    if (!self) return;
    if (const SO_RewardableItem* item = Item()) Skins::Instance().SetItemNoticed(*item);
}

void AbstractShopItem::ShowItem() {
    auto& t = GetTransform();
    // Stops a show still running, which would otherwise fight over the scale when the panel is
    // reopened.
    tween::KillTweensOf(t);
    t.SetLocalScale(Vec3(0.f));
    tween::Scale(t, 1.f, 0.25f).SetEase(engine::tween::Ease::OutBack);
}

void AbstractShopItem::HideItem() {
    auto& t = GetTransform();
    tween::KillTweensOf(t);
    t.SetLocalScale(Vec3(0.f));
}

// Changes this tile alone; the skin record is left to whoever equips the next item.
void AbstractShopItem::DeSelectItem() {
    _isSelected = false;
    _isEquiped = false;
    SetVisible(_selectedIcon.Get(), false);
}

// --- character tile ----------------------------------------------------------

void CharacterItem::OnCloned(const engine::CloneMap& map) {
    // The model and renderers need remapping as well: SetStickmanUI destroys `_model`, which in a
    // copy would otherwise be the source tile's model.
    AbstractShopItem::OnCloned(map);
    map.Remap(_stickmanHolder);
    map.Remap(_stickmanAnimator);
    map.Remap(_model);
    for (auto& r : _skinMeshes) map.Remap(r);
    for (auto& r : _meshes) map.Remap(r);
}

void CharacterItem::SetUpItem(const RewardData& itemData) {
    // The base goes first because the model's layer depends on `_isOwned`; the colour goes last
    // because it needs the model.
    AbstractShopItem::SetUpItem(itemData);
    SetStickmanUI();
    UpdateStickmanColor();
}

void CharacterItem::SetStickmanUI() {
    auto* data = dynamic_cast<const SO_StickmanData*>(Item());
    if (!data) {
        engine::Log::Error("Shop: the character tile '" + GetGameObject().Name() + "' holds no character");
        return;
    }
    // A tile can be bound again, so the former model goes, and the lists are emptied with it since
    // they refer to its renderers.
    if (_model) engine::Destroy(_model.Get());
    _skinMeshes.clear();
    _meshes.clear();
    GameObject* holder = _stickmanHolder.Get();
    GameObject* model = engine::Resources::Instantiate(data->GetStickmanShopPrefab(), holder ? &holder->GetTransform() : nullptr);
    if (!model) {
        engine::Log::Error("Shop: the shop model '" + data->GetStickmanShopPrefab() + "' of " + data->Name() +
                           " is not registered");
        return;
    }
    _model.Reset(model);
    // Canvas pixels per model unit: the stickman fills the tile's upper part, feet on its floor.
    model->GetTransform().SetLocalScale(Vec3(52.f));
    // At scale 52 a two-unit stickman is 104 tall, so it reaches from -58 to 46 inside the
    // 130-high holder.
    model->GetTransform().SetLocalPosition({0.f, -58.f, 0.f});
    if (holder)
        if (auto* ui = holder->GetComponent<engine::ui::UIModel>()) ui->SetModel(model);
    _stickmanAnimator.Reset(model->GetComponentInChildren<engine::anim::Animator>(true));
    for (auto* r : model->GetComponentsInChildren<engine::render::SkinnedMeshRenderer>(true)) _skinMeshes.emplace_back(r);
    for (auto* r : model->GetComponentsInChildren<engine::render::MeshRenderer>(true)) _meshes.emplace_back(r);
    SetLayerForStickman();
}

// Owned characters go on the lit layer and locked ones on the unlit layer. It runs again after a
// purchase, when `_isOwned` has changed.
void CharacterItem::SetLayerForStickman() {
    const int layer = _isOwned ? GameConsts::UI_3D_LAYER : GameConsts::UI_3D_NOLIGHT_LAYER;
    for (auto& r : _skinMeshes)
        if (r) r->GetGameObject().SetLayer(layer);
    for (auto& r : _meshes)
        if (r) r->GetGameObject().SetLayer(layer);
}

// SetLayerForStickman gives all renderers one layer, so the first live skinned one answers for the
// model; -1 means there is none.
int CharacterItem::ModelLayer() const {
    for (auto& r : _skinMeshes)
        if (r) return r->GetGameObject().Layer();
    return -1;
}

void CharacterItem::UpdateStickmanColor() {
    if (_model) PaintWithColor(*_model, Skins::Instance().GetEquipedColor().get());
}

void CharacterItem::BuyItemSucess() {
    AbstractShopItem::BuyItemSucess();
    if (const SO_RewardableItem* item = Item())
        SendPurchaseEvent(Common::TrackingName::Shop_skin_buy_done, "skin_id", *item);
    // The base call has set `_isOwned` by now, so this moves the model to the lit layer.
    SetLayerForStickman();
}

void CharacterItem::ShowItem() {
    AbstractShopItem::ShowItem();
    // Painted again because another colour may have been equipped since the tile was set up.
    UpdateStickmanColor();
    if (GameObject* m = _model.Get()) {
        auto& t = m->GetTransform();
        tween::KillTweensOf(t);
        // The start angle is set outright, so the turn to 0 replays in full each time the tile is
        // shown.
        t.SetLocalRotation(engine::math::Euler(0, 170, 0));
        tween::LocalRotate(t, {0, 0, 0}, 0.5f).SetEase(engine::tween::Ease::OutCubic);
    }
}

// --- colour tile -------------------------------------------------------------

void ColorItem::OnCloned(const engine::CloneMap& map) {
    AbstractShopItem::OnCloned(map);
    map.Remap(_mainColor);
}

void ColorItem::SetUpItem(const RewardData& itemData) {
    AbstractShopItem::SetUpItem(itemData);
    auto* color = dynamic_cast<const SO_ColorData*>(Item());
    if (!color) {
        engine::Log::Error("Shop: the colour tile '" + GetGameObject().Name() + "' holds no colour");
        return;
    }
    // The swatch takes the main material's colour; the dark material is not shown on the tile.
    if (_mainColor) _mainColor->SetColor(color->GetMainMaterial().MainColor());
}

void ColorItem::BuyItemSucess() {
    // The unlock is stored before the event is logged, so the event reports a finished purchase.
    AbstractShopItem::BuyItemSucess();
    if (const SO_RewardableItem* item = Item())
        SendPurchaseEvent(Common::TrackingName::Shop_color_buy_done, "color_id", *item);
}

}  // namespace OrvanGames
