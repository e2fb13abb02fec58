/*
 * Fills a shop tab with tiles the first time it opens and plays them in one after another on every
 * opening. OpenShop runs SetUpShop once, which takes the list from the subclass's
 * GetShopItemsData, pairs tiles with items by index and listens to each tile in use. A tile's
 * selection event comes back through SelectItem, which records the current tile and passes its
 * item on through OnNewItemSelected. The tile and data lists share their indices, so neither may
 * be reordered alone.
 */
#include "hud/shop/ShopPanels.h"

#include <algorithm>
#include <string>

#include "data/save/UserSkinSaveManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace OrvanGames {

using engine::GameObject;

void AbstractShopPanel::OpenShop() {
    GetGameObject().SetActive(true);
    if (!_isSetup) SetUpShop();
    // Reopening during a pop-in stops the old run first; otherwise two runs would hide and show
    // the same tiles.
    if (_shopOpenCoroutine.IsRunning()) StopRoutine(_shopOpenCoroutine);
    if (_scrollRect) _scrollRect->SetVerticalNormalizedPosition(1.f);
    _shopOpenCoroutine = StartRoutine(Co_PopIn());
}

void AbstractShopPanel::CloseShop() { GetGameObject().SetActive(false); }

void AbstractShopPanel::SetUpShop() {
    // Set before any early return, so a panel without tiles logs its error once and is not set up
    // again.
    _isSetup = true;
    GetShopItemsData();
    _shopItemControllers.clear();
    for (auto* tile : GetGameObject().GetComponentsInChildren<AbstractShopItem>()) _shopItemControllers.emplace_back(tile);
    if (_shopItemControllers.empty()) {
        engine::Log::Error("Shop: the panel '" + GetGameObject().Name() + "' holds no tile; nothing to show");
        return;
    }
    if (_shopItemDataList.empty()) engine::Log::Warning("Shop: the panel '" + GetGameObject().Name() + "' has no items");
    AbstractShopItem* first = _shopItemControllers.front().Get();
    // With 3 tiles and 8 items this makes five clones, suffixed (3) to (7).
    while (_shopItemControllers.size() < _shopItemDataList.size()) {
        GameObject* clone = engine::Instantiate(first->GetGameObject(), first->GetTransform().Parent());
        clone->SetName(first->GetGameObject().Name() + " (" + std::to_string(_shopItemControllers.size()) + ")");
        _shopItemControllers.emplace_back(clone->GetComponent<AbstractShopItem>());
    }
    engine::Handle<AbstractShopPanel> self(this);
    for (std::size_t i = 0; i < _shopItemControllers.size(); ++i) {
        AbstractShopItem* tile = _shopItemControllers[i].Get();
        if (!tile) continue;
        if (i >= _shopItemDataList.size()) {
            tile->GetGameObject().SetActive(false);
            continue;
        }
        tile->OnItemSelected.Add(this, [self](AbstractShopItem* t) {
            if (self) self->SelectItem(t);
        });
        tile->OnItemEquiped.Add(this, [self](AbstractShopItem* t) {
            if (self) self->EquipItem(t);
        });
        tile->SetUpItem(_shopItemDataList[i]);
        const auto& item = _shopItemDataList[i]._rewardItem;
        // The listeners are already attached here, so a selection raised by this call reaches the
        // panel.
        if (item && UserSaveData::UserSkinSaveManager::Instance().IsItemEquiped(*item)) tile->SelectItem();
        // Selecting runs outside listeners, which may destroy the panel; the loop must not touch
        // its members after that.
        if (!self) return;
    }
}

engine::Routine AbstractShopPanel::Co_PopIn() {
    const std::size_t count = std::min(_shopItemDataList.size(), _shopItemControllers.size());
    for (std::size_t i = 0; i < count; ++i)
        if (auto* tile = _shopItemControllers[i].Get()) tile->HideItem();
    // Tile i appears about i * 0.07 s after the start, the fourth at 0.21 s. Handles are read
    // again after each wait because a tile may be gone by then.
    for (std::size_t i = 0; i < count; ++i) {
        if (auto* tile = _shopItemControllers[i].Get()) tile->ShowItem();
        co_await engine::WaitForSeconds(kPopInStep);
    }
}

void AbstractShopPanel::SelectItem(AbstractShopItem* tile) {
    if (!tile) return;
    engine::Log::Info("Select Item " + tile->GetGameObject().Name());
    AbstractShopItem* previous = _currentSelectedItem.Get();
    // Tapping the current tile again keeps it selected, yet still announces its item.
    if (previous && previous != tile) previous->DeSelectItem();
    _currentSelectedItem.Reset(tile);
    DoSelectItemBehavior();
}

void AbstractShopPanel::DoSelectItemBehavior() {
    AbstractShopItem* tile = _currentSelectedItem.Get();
    if (!tile || !tile->GetItemData()._rewardItem) return;
    OnNewItemSelected(*tile->GetItemData()._rewardItem);
}

void AbstractShopPanel::EquipItem(AbstractShopItem* tile) {
    if (tile) engine::Log::Info("Equip Item " + tile->GetGameObject().Name());
}

void CharacterPanel::GetShopItemsData() {
    auto shop = SO_ShopRewardData::Instance();
    // Without the shop asset the list is empty, so SetUpShop warns and hides the tiles.
    _shopItemDataList = shop ? shop->GetCharacterShopItemsData() : std::vector<RewardData>{};
}

void ColorPanel::GetShopItemsData() {
    auto shop = SO_ShopRewardData::Instance();
    _shopItemDataList = shop ? shop->GetColorShopItemData() : std::vector<RewardData>{};
}

}  // namespace OrvanGames
