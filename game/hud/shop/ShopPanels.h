#pragma once
// A shop tab's scrolling list of tiles built from one shop list. The tiles in
// the screen are the pattern: the first is cloned until every item has one;
// tiles beyond the list are hidden. One tile is selected at a time.
#include <memory>
#include <vector>

#include "data/assets/SO_ShopRewardData.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "hud/shop/ShopItems.h"

namespace engine::ui {
class ScrollRect;
}

namespace OrvanGames {

class AbstractShopPanel : public engine::Component {
public:
    using RewardData = SO_ShopRewardData::RewardData;
    static constexpr float kPopInStep = 0.07f;

    virtual void GetShopItemsData() = 0;
    virtual void OpenShop();
    virtual void DoSelectItemBehavior();
    virtual void CloseShop();

    void SelectItem(AbstractShopItem* tile);
    void EquipItem(AbstractShopItem* tile);

    const std::vector<engine::Handle<AbstractShopItem>>& Tiles() const { return _shopItemControllers; }
    AbstractShopItem* CurrentSelectedItem() const { return _currentSelectedItem.Get(); }
    bool IsSetup() const { return _isSetup; }

    engine::Handle<engine::ui::ScrollRect> _scrollRect;
    std::vector<RewardData> _shopItemDataList;
    std::vector<engine::Handle<AbstractShopItem>> _shopItemControllers;
    bool _isSetup = false;
    engine::RoutineHandle _shopOpenCoroutine;
    engine::Handle<AbstractShopItem> _currentSelectedItem;

    engine::Event<const SO_RewardableItem&> OnNewItemSelected;
    engine::Event<const SO_RewardableItem&> OnNewItemEquiped;

protected:
    void SetUpShop();
    engine::Routine Co_PopIn();
};

class CharacterPanel final : public AbstractShopPanel {
public:
    void GetShopItemsData() override;
};

class ColorPanel final : public AbstractShopPanel {
public:
    void GetShopItemsData() override;
};

}  // namespace OrvanGames
