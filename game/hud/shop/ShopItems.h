#pragma once
// One tile of a shop panel: the item, its lock, selection frame, new-item
// badge and price (coins or rewarded ads watched). A tap buys the item when
// the price is met and selects it; the panel listens to the tile's events.
#include <memory>
#include <vector>

#include "data/assets/SO_ColorData.h"
#include "data/assets/SO_ShopRewardData.h"
#include "data/assets/SO_StickmanData.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"

namespace engine {
namespace render { class Renderer; }
namespace anim {
class Animator;
}
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace OrvanGames {

class AbstractShopItem : public engine::Component {
public:
    using RewardData = SO_ShopRewardData::RewardData;

    /// Takes taps from the button on the tile's object (a clone gets its own listener here).
    void Awake() override;
    void OnCloned(const engine::CloneMap& map) override;

    virtual void SetUpItem(const RewardData& itemData);
    virtual void BuyItemSucess();
    virtual void DoSelectedItemBehavior();
    virtual void ShowItem();

    void UpdateItemStatus();
    void UpdateItemPrice();
    /// The tile's button: buys when the price is met, then selects.
    void SelectItem();
    void HideItem();
    void DeSelectItem();
    const RewardData& GetItemData() const { return _itemData; }
    void UpdateItemIsEquipedStatus() {}

    bool IsSelected() const { return _isSelected; }
    bool IsOwned() const { return _isOwned; }
    bool IsNoticed() const { return _isNoticed; }
    bool IsEquiped() const { return _isEquiped; }

    RewardData _itemData;
    engine::Handle<engine::GameObject> _lockedIcon;
    engine::Handle<engine::GameObject> _selectedIcon;
    engine::Handle<engine::GameObject> _noticedIcon;
    engine::Handle<engine::GameObject> _priceSection;
    engine::Handle<engine::ui::Image> _coinIcon;
    engine::Handle<engine::ui::Image> _adIcon;
    engine::Handle<engine::ui::Text> _priceText;
    bool _isSelected = false;
    bool _isOwned = false;
    bool _isNoticed = false;
    bool _isEquiped = false;

    engine::Event<AbstractShopItem*> OnItemSelected;
    engine::Event<AbstractShopItem*> OnItemEquiped;

protected:
    void SetVisible(engine::GameObject* obj, bool visible);
    /// The item asset; nullptr (with an error) when the shop list named none.
    const SO_RewardableItem* Item() const { return _itemData._rewardItem.get(); }
    void OnRewardAdResult(bool success);
    bool _waitingForAd = false;
};

class CharacterItem final : public AbstractShopItem {
public:
    void SetUpItem(const RewardData& itemData) override;
    void BuyItemSucess() override;
    void ShowItem() override;
    void OnCloned(const engine::CloneMap& map) override;

    engine::Handle<engine::anim::Animator> _stickmanAnimator;
    engine::Handle<engine::GameObject> _stickmanHolder;
    std::vector<engine::Handle<engine::render::Renderer>> _skinMeshes;
    std::vector<engine::Handle<engine::render::Renderer>> _meshes;

    engine::GameObject* Model() const { return _model.Get(); }
    /// The layer the model's renderers are on (-1 without a model).
    int ModelLayer() const;

private:
    void SetStickmanUI();
    void SetLayerForStickman();
    void UpdateStickmanColor();
    engine::Handle<engine::GameObject> _model;
};

class ColorItem final : public AbstractShopItem {
public:
    void SetUpItem(const RewardData& itemData) override;
    void BuyItemSucess() override;
    void OnCloned(const engine::CloneMap& map) override;

    engine::Handle<engine::ui::Image> _mainColor;
};

/// Paints every colour part of `model` in `color` (nothing for a null colour).
void PaintWithColor(engine::GameObject& model, const SO_ColorData* color);

}  // namespace OrvanGames
