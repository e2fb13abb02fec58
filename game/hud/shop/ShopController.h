#pragma once
// The "Shop" main screen: the characters and colours tabs, each with a panel
// of tiles, and a turning preview of the equipped character in the equipped
// colour. Closing (the close button or the back key) goes back to
// "Gameplay" and stores the skin and inventory records.
#include <any>
#include <functional>
#include <string>

#include "app/GameMain.h"
#include "app/screenstack/Controller.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "hud/shop/ShopPanels.h"

namespace engine::ui {
class Button;
class Image;
}  // namespace engine::ui

namespace OrvanGames {

/// A tab's button: a tap pops the tab and runs its callback.
class TabButton final : public engine::Component {
public:
    engine::Handle<engine::ui::Image> _selectedIcon;
    std::function<void()> _onButtonSelected;
    engine::Handle<engine::ui::Button> _button;

    void Start() override;
    void SetUpButton(std::function<void()> onSellected, bool isOn);
    void SellectButton();
    void DesellectButton();

private:
    bool listening_ = false;
};

class ShopController final : public Halvorin::ScenesManager::Controller {
public:
    static constexpr const char* SHOP_SCENE_NAME = "Shop";
    static constexpr float kFirstTabDelay = 0.5f;

    struct ShopPanel {
        engine::Handle<OrvanGames::TabButton> TabButton;
        engine::Handle<AbstractShopPanel> ShopPanelController;
    };
    struct CharacterShow {
        engine::Handle<engine::GameObject> _characterPivot;
        engine::Handle<engine::GameObject> _currentCharacter;
    };

    ShopPanel _characterPanel;
    ShopPanel _colorPanel;
    ShopPanel* _currentPanel = nullptr;
    CharacterShow _characterPreviewComponents;

    std::string SceneName() const override { return SHOP_SCENE_NAME; }
    void OnActive(const std::any& data) override;
    void OnHidden() override { Controller::OnHidden(); }
    /// "Shop" is a main screen, which the default back key would not close: close and save instead.
    void OnKeyBack() override { CloseShop(); }

    void OpenCharacterShop();
    void OpenColorShop();
    void CloseShop();
    void UpdateCharacterPreview(const SO_RewardableItem& rewardData);
    void UpdateCharacterSkinColor(const SO_RewardableItem& rewardData);

    /// Registers the screen's scene.
    static void Register();

private:
    void SetUp();
    void OpenNewShop(ShopPanel& panel);
    engine::Routine Co_OpenFirstTab();
    bool closed_ = false;
};

/// A shop tile as the screen builds it, under `grid` (tests build panels of their own).
CharacterItem* BuildCharacterTile(engine::Transform* grid, const std::string& name);
ColorItem* BuildColorTile(engine::Transform* grid, const std::string& name);

/// Registers "Shop" and the shop models "Prefabs/ShopStickman/Character_0" to "_5".
void InstallShop();
/// "--shop": open the shop at launch (screenshots, trying the shop without playing a level).
brickhatch::CommandLineOption ShopOption();

}  // namespace OrvanGames
