/*
 * Drives the shop screen and builds its scene, its tiles and its display models. OnActive wires
 * the tabs and panels, and half a second later the characters tab is selected, which opens its
 * panel through OpenNewShop. An item picked in a panel comes back through OnNewItemSelected to the
 * preview methods, which change the shown model and set the equipped item in the skin record.
 * `_currentPanel` keeps track of the one open panel, and CloseShop writes the records out. The
 * builders lay the screen out on a 540 x 960 canvas.
 */
#include "hud/shop/ShopController.h"

#include <string>

#include "data/events/GameConsts.h"
#include "data/save/UserInventorySaveManager.h"
#include "data/save/UserSkinSaveManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/HumanoidFigure.h"
#include "engine/render/Material.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIModel.h"
#include "engine/ui/UITweens.h"
#include "level/gameplay/GameplayController.h"
#include "objects/ObjectsInstaller.h"
#include "objects/effects/MaterialUpdateController.h"
#include "services/analytics/FirebaseManager.h"
#include "services/tracking/TrackingCommonMethod.h"
#include "services/tracking/TrackingName.h"
#include "stickmen/body/StickmanFigureDriver.h"

namespace OrvanGames {

using Skins = UserSaveData::UserSkinSaveManager;
using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
namespace ui = engine::ui;
namespace tween = engine::tween;
namespace SM = Halvorin::ScenesManager;

namespace {
// Canvas pixels per model unit: the two-unit stickman stands about 280 px tall.
constexpr float kPreviewModelScale = 140.f;
}  // namespace

// --- tab button --------------------------------------------------------------

void TabButton::Start() {
    // A button set by the builder is kept; otherwise the one on the same object is used. With
    // neither, the tab takes no taps but can still be selected from code.
    if (!_button) _button.Reset(GetComponent<ui::Button>());
    if (_button && !listening_) {
        // Set before subscribing, so a second Start cannot add the listener again and run the
        // tab's callback twice per tap.
        listening_ = true;
        // The listener holds a handle rather than `this`, so a click that arrives after the tab is
        // gone does nothing.
        engine::Handle<TabButton> self(this);
        _button->onClick.Add(this, [self] {
            if (self) self->SellectButton();
        });
    }
}

// Stores the callback and sets the starting look without running the callback. A tab set up as on
// therefore has no open panel yet; Co_OpenFirstTab sees to that.
void TabButton::SetUpButton(std::function<void()> onSellected, bool isOn) {
    _onButtonSelected = std::move(onSellected);
    auto& t = GetTransform();
    // Running tweens are stopped first, or an older scale or fade would keep writing over the
    // state set here.
    tween::KillTweensOf(t);
    if (ui::Image* icon = _selectedIcon.Get()) {
        // The icon's object is active in both states; its alpha alone shows or hides it.
        icon->GetGameObject().SetActive(true);
        tween::KillTweensOf(icon);
    }
    if (isOn) {
        tween::Scale(t, 1.1f, 0.05f);
        if (_selectedIcon) ui::DoFade(*_selectedIcon, 1.f, 0.1f);
    } else {
        // The off state is set at once, so no tab is seen shrinking or fading out as the screen
        // opens.
        t.SetLocalScale(Vec3(1.f));
        if (_selectedIcon) _selectedIcon->SetAlpha(0.f);
    }
}

// Shared entry for a tap, the first-tab routine and the "--shop" option. It replays the pop even
// on the open tab; OpenNewShop is what drops a repeated selection.
void TabButton::SellectButton() {
    tween::KillTweensOf(GetTransform());
    tween::Scale(GetTransform(), 1.1f, 0.1f);
    if (_selectedIcon) {
        tween::KillTweensOf(_selectedIcon.Get());
        ui::DoFade(*_selectedIcon, 1.f, 0.1f);
    }
    // Checked because calling an empty std::function throws. Through OpenNewShop the callback
    // deselects the previous tab.
    if (_onButtonSelected) _onButtonSelected();
}

// Reverses the look and runs no callback, so OpenNewShop can call it in the middle of another
// tab's selection without starting a new one.
void TabButton::DesellectButton() {
    tween::KillTweensOf(GetTransform());
    tween::Scale(GetTransform(), 1.f, 0.1f);
    if (_selectedIcon) {
        tween::KillTweensOf(_selectedIcon.Get());
        ui::DoFade(*_selectedIcon, 0.f, 0.1f);
    }
}

// --- screen ------------------------------------------------------------------

void ShopController::OnActive(const std::any& data) {
    Controller::OnActive(data);
    SetUp();
    Halvorin::FirebaseManagerNS::FirebaseManager::LogEvent(
        Common::TrackingName::Shop_show, Common::TrackingCommonMethod::GetStageIDSessionNumberTracking());
}

// A missing tab or panel is passed over and the rest is still wired.
void ShopController::SetUp() {
    if (_characterPanel.TabButton)
        _characterPanel.TabButton->SetUpButton([this] { OpenCharacterShop(); }, true);
    if (_colorPanel.TabButton) _colorPanel.TabButton->SetUpButton([this] { OpenColorShop(); }, false);
    engine::Handle<ShopController> self(this);
    if (auto* p = _characterPanel.ShopPanelController.Get()) {
        p->OnNewItemSelected.Add(this, [self](const SO_RewardableItem& item) {
            if (self) self->UpdateCharacterPreview(item);
        });
        // Both panels start hidden, and OpenNewShop later calls OpenShop on the chosen one.
        p->GetGameObject().SetActive(false);
    }
    if (auto* p = _colorPanel.ShopPanelController.Get()) {
        p->OnNewItemSelected.Add(this, [self](const SO_RewardableItem& item) {
            if (self) self->UpdateCharacterSkinColor(item);
        });
        p->GetGameObject().SetActive(false);
    }
    StartRoutine(Co_OpenFirstTab());
}

engine::Routine ShopController::Co_OpenFirstTab() {
    // Until the wait ends `_currentPanel` stays null and no panel is open, unless the player taps
    // a tab first.
    co_await engine::WaitForSeconds(kFirstTabDelay);
    // Goes through the tab rather than OpenCharacterShop, so that the pop and the panel change
    // happen together.
    if (auto* tab = _characterPanel.TabButton.Get()) tab->SellectButton();
}

void ShopController::OpenCharacterShop() {
    engine::Log::Info("Open Character Shop");
    OpenNewShop(_characterPanel);
}

void ShopController::OpenColorShop() {
    engine::Log::Info("Open Color Shop");
    OpenNewShop(_colorPanel);
}

// Swaps the open panel. With characters open, a tap on Colors pops that tab, its callback arrives
// here, the Characters tab shrinks back, its panel closes and the colour panel opens.
void ShopController::OpenNewShop(ShopPanel& panel) {
    // The two panels are members of this controller, so their addresses identify them. Without
    // this return a tap on the open tab would deselect it right after its pop and close and reopen
    // its panel.
    if (_currentPanel == &panel) return;
    // Null on the first selection, when there is nothing to close.
    if (_currentPanel) {
        if (auto* tab = _currentPanel->TabButton.Get()) tab->DesellectButton();
        if (auto* p = _currentPanel->ShopPanelController.Get()) p->CloseShop();
    }
    _currentPanel = &panel;
    if (auto* p = panel.ShopPanelController.Get()) p->OpenShop();
}

void ShopController::CloseShop() {
    // The close button and the back key both lead here, so the flag lets the scene load and the
    // saves run once even when the two come together.
    if (closed_) return;
    closed_ = true;
    SM::Manager::Load(GameplayController::GAMEPLAY_SCENE_NAME);
    // The preview methods set the equipped character and colour without calling Save, so the last
    // choice is written here.
    Skins::Instance().Save();
    UserSaveData::UserInventorySaveManager::Instance().Save();
}

// Replaces the model on the pivot, replays its entrance, paints it in the equipped colour and
// equips the character.
void ShopController::UpdateCharacterPreview(const SO_RewardableItem& rewardData) {
    engine::Log::Info("Show Character Preview");
    auto* character = dynamic_cast<const SO_StickmanData*>(&rewardData);
    GameObject* pivot = _characterPreviewComponents._characterPivot.Get();
    // Both are checked before anything changes, so a wrong item leaves the present preview and the
    // equipped character as they were.
    if (!character || !pivot) {
        engine::Log::Error("Shop: no character preview for '" + rewardData.Name() + "'");
        return;
    }
    if (GameObject* old = _characterPreviewComponents._currentCharacter.Get()) engine::Destroy(old);
    // Cleared in case the new model cannot be made; UpdateCharacterSkinColor then finds no model
    // and skips the painting.
    _characterPreviewComponents._currentCharacter.Reset();
    GameObject* model = engine::Resources::Instantiate(character->GetStickmanShopPrefab(), &pivot->GetTransform());
    if (model) {
        model->GetTransform().SetLocalPosition(Vec3(0.f));
        model->GetTransform().SetLocalRotation(engine::Quat(1, 0, 0, 0));
        model->GetTransform().SetLocalScale(Vec3(kPreviewModelScale));
        _characterPreviewComponents._currentCharacter.Reset(model);
    } else {
        engine::Log::Error("Shop: the shop model '" + character->GetStickmanShopPrefab() + "' is not registered");
    }
    auto& pt = pivot->GetTransform();
    // Picking items quickly would otherwise leave two sets of tweens pulling on the same pivot.
    tween::KillTweensOf(pt);
    // The pop runs on the pivot, which stays from pick to pick, while the model below it keeps its
    // own scale of 140.
    pt.SetLocalScale(Vec3(0.f));
    tween::Scale(pt, 1.f, 0.3f).SetEase(engine::tween::Ease::OutCubic);
    // The start angle is set outright so that every pick repeats the same turn; at 0.27 s it ends
    // just before the 0.3 s pop.
    pt.SetLocalRotation(engine::math::Euler(0, -20, 0));
    tween::LocalRotate(pt, {0, 180, 0}, 0.27f);
    if (model)
        if (auto* anim = model->GetComponentInChildren<engine::anim::Animator>(true)) anim->SetTrigger("Appear");
    // Has to follow the assignment of `_currentCharacter`, since that is the object the colour
    // method paints. With no colour equipped the model keeps its own materials.
    if (auto color = Skins::Instance().GetEquipedColor()) UpdateCharacterSkinColor(*color);
    // Reached even when the model could not be made: a missing preview does not stop the character
    // from being equipped.
    Skins::Instance().SetEquipedCharacter(*character);
}

void ShopController::UpdateCharacterSkinColor(const SO_RewardableItem& rewardData) {
    auto* color = dynamic_cast<const SO_ColorData*>(&rewardData);
    if (!color) {
        engine::Log::Error("Shop: '" + rewardData.Name() + "' is not a colour");
        return;
    }
    // With no model the colour is still equipped below, and the next UpdateCharacterPreview paints
    // it on.
    if (GameObject* model = _characterPreviewComponents._currentCharacter.Get())
        PaintWithColor(*model, color);
    else
        engine::Log::Info("Shop: no preview yet to tint with " + color->Name());
    Skins::Instance().SetEquipedColor(*color);
}

// --- scene -------------------------------------------------------------------

namespace {

// Tiles BuildPanel puts into each panel; in three columns they fill one row and start a second.
constexpr int kSceneTiles = 4;
// The base of the tile layout: frame, price bar, badge and grid cells are all derived from it,
// while the lock's parts have fixed offsets.
constexpr Vec2 kTileSize{150.f, 186.f};
const Color kBackdrop{0.16f, 0.2f, 0.38f, 1.f};
const Color kStage{0.6f, 0.74f, 0.96f, 1.f};
const Color kTabOff{0.3f, 0.36f, 0.6f, 1.f};
const Color kTabOn{0.98f, 0.7f, 0.14f, 1.f};
const Color kTile{0.95f, 0.96f, 1.f, 1.f};
const Color kFrame{0.3f, 0.86f, 0.4f, 1.f};
const Color kPriceBar{0.2f, 0.24f, 0.42f, 1.f};
const Color kCoin{1.f, 0.8f, 0.1f, 1.f};
const Color kAd{0.62f, 0.3f, 0.9f, 1.f};

ui::Text* Label(engine::Transform* parent, const std::string& name, const std::string& text, float size, Vec2 box,
                Color color = Color::White()) {
    ui::Text* t = ui::CreateText(parent, name, text, size, box);
    t->color = color;
    t->bold = true;
    // Text must not catch taps, or a tap on a caption would miss the button beneath it.
    t->raycastTarget = false;
    return t;
}

ui::Image* Pic(engine::Transform* parent, const std::string& name, Color c, Vec2 size, Vec2 pos = Vec2(0.f)) {
    ui::Image* i = ui::CreateImage(parent, name, c, size);
    // As with labels, decoration lets taps through to the button's own image.
    i->raycastTarget = false;
    i->GetRectTransform()->SetAnchoredPosition(pos);
    return i;
}

// A tile: selection frame, card, item view (built by `content`), lock, new badge and price bar.
template <typename Tile>
Tile* BuildTile(engine::Transform* grid, const std::string& name, const std::function<void(Tile&, engine::Transform*)>& content) {
    // The invisible root image is the tap area. It is made directly rather than with Pic, which
    // would turn its raycasts off.
    ui::Image* hit = ui::CreateImage(grid, name, Color::Clear(), kTileSize);
    GameObject& root = hit->GetGameObject();
    // Added before the tile because AbstractShopItem::Awake looks for a Button on its own object.
    auto* button = root.AddComponent<ui::Button>();
    auto* tile = root.AddComponent<Tile>();
    engine::Transform* t = &root.GetTransform();
    // Ten pixels larger than the card and created before it, so the card covers the middle and a
    // rim of 5 shows on each side.
    ui::Image* frame = Pic(t, "Selected", kFrame, kTileSize + Vec2(10.f));
    Pic(t, "Card", kTile, kTileSize);
    content(*tile, t);
    // Groups the dimmer and the padlock under one node, so that a single SetActive shows or hides
    // the whole lock.
    GameObject* lock = &ui::CreateNode("Locked", t)->GetGameObject();
    lock->GetComponent<ui::RectTransform>()->SetSizeDelta(kTileSize);
    Pic(&lock->GetTransform(), "Dim", Color(0.1f, 0.12f, 0.22f, 0.35f), kTileSize);
    const Color steel{0.32f, 0.34f, 0.42f, 1.f};
    Pic(&lock->GetTransform(), "ShackleL", steel, {6, 20}, {-60, 72});
    Pic(&lock->GetTransform(), "ShackleR", steel, {6, 20}, {-40, 72});
    // The bar spans x -63 to -37, exactly the outer edges of the two 6-wide uprights at -60 and
    // -40.
    Pic(&lock->GetTransform(), "ShackleTop", steel, {26, 6}, {-50, 82});
    Pic(&lock->GetTransform(), "Body", Color(0.98f, 0.76f, 0.2f, 1.f), {36, 28}, {-50, 56});
    Pic(&lock->GetTransform(), "Keyhole", steel, {6, 12}, {-50, 55});
    // For a 150 x 186 tile the centre is at (45, 77), so the 54 x 26 badge ends 3 pixels inside
    // the right and top edges.
    ui::Image* badge = Pic(t, "NewBadge", Color(0.92f, 0.2f, 0.24f, 1.f), {54, 26}, {kTileSize.x / 2 - 30, kTileSize.y / 2 - 16});
    Label(&badge->GetTransform(), "Text", "NEW", 16, {54, 26});
    // The centre is at -93 + 20 = -73, which puts the 40-high bar flush with the tile's lower
    // edge.
    ui::Image* price = Pic(t, "Price", kPriceBar, {kTileSize.x, 40}, {0, -kTileSize.y / 2 + 20});
    ui::Image* coin = Pic(&price->GetTransform(), "CoinIcon", kCoin, {20, 20}, {-44, 0});
    coin->GetRectTransform()->SetLocalRotationDeg(45);
    Pic(&coin->GetTransform(), "Shine", Color(1.f, 0.95f, 0.6f, 1.f), {8, 8});
    // Shares the coin's place: UpdateItemPrice shows one of the two and hides the other.
    ui::Image* ad = Pic(&price->GetTransform(), "AdIcon", kAd, {38, 24}, {-44, 0});
    Label(&ad->GetTransform(), "Text", "AD", 15, {38, 24});
    ui::Text* text = Label(&price->GetTransform(), "PriceText", "", 22, {90, 36});
    text->GetRectTransform()->SetAnchoredPosition({16, 0});

    tile->_selectedIcon.Reset(&frame->GetGameObject());
    // Hidden until DoSelectedItemBehavior selects the tile.
    frame->GetGameObject().SetActive(false);
    tile->_lockedIcon.Reset(lock);
    tile->_noticedIcon.Reset(&badge->GetGameObject());
    tile->_priceSection.Reset(&price->GetGameObject());
    tile->_coinIcon.Reset(coin);
    tile->_adIcon.Reset(ad);
    tile->_priceText.Reset(text);
    (void)button;  // the tile takes its taps itself
    return tile;
}

}  // namespace

CharacterItem* BuildCharacterTile(engine::Transform* grid, const std::string& name) {
    return BuildTile<CharacterItem>(grid, name, [](CharacterItem& tile, engine::Transform* t) {
        // At y -44 the floor meets the feet: the holder sits at 14 and SetStickmanUI puts the
        // model 58 below its centre.
        ui::Image* floor = Pic(t, "Floor", Color(0.84f, 0.87f, 0.96f, 1.f), {120, 22}, {0, -44});
        (void)floor;
        auto* holder = ui::CreateNode("StickmanHolder", t);
        holder->SetSizeDelta({kTileSize.x, 130});
        holder->SetAnchoredPosition({0, 14});
        // SetStickmanUI looks for this component on the holder and hands it the model.
        holder->GetGameObject().AddComponent<ui::UIModel>();
        tile._stickmanHolder.Reset(&holder->GetGameObject());
    });
}

ColorItem* BuildColorTile(engine::Transform* grid, const std::string& name) {
    return BuildTile<ColorItem>(grid, name, [](ColorItem& tile, engine::Transform* t) {
        Pic(t, "SwatchRim", Color(0.82f, 0.85f, 0.94f, 1.f), {104, 104}, {0, 16});
        // White is a placeholder; ColorItem::SetUpItem sets the item's colour. The 104-pixel rim
        // behind leaves a 6-pixel border around the swatch.
        tile._mainColor.Reset(Pic(t, "Swatch", Color::White(), {92, 92}, {0, 16}));
    });
}

namespace {

template <typename Panel>
Panel* BuildPanel(engine::Transform* parent, const std::string& name,
                  const std::function<void(engine::Transform*, const std::string&)>& tile) {
    ui::ScrollRect* scroll = ui::CreateScrollView(parent, name, {520, 452});
    scroll->GetComponent<ui::Image>()->color = Color(0.12f, 0.15f, 0.3f, 1.f);
    ui::RectTransform* r = scroll->GetRectTransform();
    r->SetAnchors({0.5f, 0.f}, {0.5f, 0.f});
    r->SetPivot({0.5f, 0.f});
    r->SetAnchoredPosition({0, 18});
    ui::RectTransform* content = scroll->Content();
    // The scroll view's content comes with a vertical layout, which goes because the grid is to
    // place the same children.
    engine::Destroy(content->GetGameObject().GetComponent<ui::VerticalLayoutGroup>());
    auto* grid = content->GetGameObject().AddComponent<ui::GridLayoutGroup>();
    // Cells are 160 x 196, the size of the selection frame, so frames of neighbouring tiles cannot
    // overlap.
    grid->cellSize = kTileSize + Vec2(10.f);
    grid->spacing = {4, 8};
    grid->constraint = ui::GridLayoutGroup::Constraint::FixedColumnCount;
    // Three 160-wide cells and two gaps of 4 take 488 of the 520 available.
    grid->constraintCount = 3;
    grid->childAlignment = ui::Alignment::UpperCenter;
    grid->padding = {6, 6, 14, 14};
    for (int i = 0; i < kSceneTiles; ++i) tile(&content->GetTransform(), "Item");
    // Added after the tiles, so they are already in the content when the panel's own code first
    // runs.
    auto* panel = scroll->GetGameObject().AddComponent<Panel>();
    panel->_scrollRect.Reset(scroll);
    return panel;
}

TabButton* BuildTab(engine::Transform* parent, const std::string& name, const std::string& text, float x) {
    // The caption is left empty because the button's text would lie under the SelectedIcon made
    // below; a separate label is added over it.
    ui::Button* b = ui::CreateButton(parent, name, "", {236, 70});
    b->GetComponent<ui::Image>()->color = kTabOff;
    ui::RectTransform* r = b->GetRectTransform();
    r->SetAnchors({0.5f, 0.f}, {0.5f, 0.f});
    r->SetAnchoredPosition({x, 520});
    // Covers the whole button in the bright colour. Fading its alpha is what turns the tab from
    // off to on.
    ui::Image* on = Pic(&b->GetTransform(), "SelectedIcon", kTabOn, {236, 70});
    Label(&b->GetTransform(), "Label", text, 28, {230, 64});
    auto* tab = b->GetGameObject().AddComponent<TabButton>();
    tab->_selectedIcon.Reset(on);
    tab->_button.Reset(b);
    return tab;
}

// Builds the whole screen in code. Later siblings draw over earlier ones, so the order of creation
// matters.
void BuildShopScene(engine::Scene&) {
    GameObject* root = GameObject::Create(ShopController::SHOP_SCENE_NAME);
    auto* shop = root->AddComponent<ShopController>();
    // The models are lit from the front and above: the shop has a light of its own.
    engine::render::RenderSettings::SetAmbientLight({0.55f, 0.55f, 0.6f, 1.f});
    GameObject* light = GameObject::Create("Shop Light", &root->GetTransform());
    light->GetTransform().SetEulerAngles({35.f, 160.f, 0.f});
    auto* key = light->AddComponent<engine::render::Light>();
    key->intensity = 0.9f;
    key->shadows = false;
    ui::Canvas* canvas = ui::CreateCanvas("ShopCanvas", 0, {540, 960}, &root->GetTransform());
    shop->SetCanvas(canvas);
    engine::Transform* c = &canvas->GetTransform();
    Pic(c, "Backdrop", kBackdrop, {540, 960})->GetRectTransform()->Stretch();

    // The stage with the preview.
    ui::Image* stage = Pic(c, "Stage", kStage, {540, 360});
    // Hung from the top edge and lowered by 74, the height of the title bar, so the stage begins
    // right below it.
    stage->GetRectTransform()->SetAnchors({0.5f, 1.f}, {0.5f, 1.f});
    stage->GetRectTransform()->SetPivot({0.5f, 1.f});
    stage->GetRectTransform()->SetAnchoredPosition({0, -74});
    Pic(&stage->GetTransform(), "Podium", Color(0.86f, 0.92f, 1.f, 1.f), {300, 34}, {0, -138});
    auto* preview = ui::CreateNode("CharacterPreview", &stage->GetTransform());
    preview->SetSizeDelta({360, 340});
    auto* previewModel = preview->GetGameObject().AddComponent<ui::UIModel>();
    GameObject* pivot = GameObject::Create("CharacterPivot", &preview->GetTransform());
    pivot->GetTransform().SetLocalPosition({0, -150, 0});
    // The UIModel is given the pivot and not a character, so UpdateCharacterPreview can swap the
    // model underneath without touching the UIModel.
    previewModel->SetModel(pivot);
    shop->_characterPreviewComponents._characterPivot.Reset(pivot);

    // Title bar with the close button.
    ui::Image* bar = Pic(c, "TitleBar", Color(0.11f, 0.14f, 0.28f, 1.f), {540, 74});
    bar->GetRectTransform()->SetAnchors({0.5f, 1.f}, {0.5f, 1.f});
    bar->GetRectTransform()->SetPivot({0.5f, 1.f});
    bar->GetRectTransform()->SetAnchoredPosition({0, 0});
    Label(&bar->GetTransform(), "Title", "SHOP", 40, {300, 70}, kTabOn);
    ui::Button* close = ui::CreateButton(&bar->GetTransform(), "CloseButton", "X", {60, 56});
    close->GetComponent<ui::Image>()->color = Color(0.9f, 0.28f, 0.3f, 1.f);
    // The 60-wide button at 232 ends at 262, leaving 8 pixels to the bar's right edge at 270.
    close->GetRectTransform()->SetAnchoredPosition({232, 0});
    engine::Handle<ShopController> self(shop);
    close->onClick.Add(shop, [self] {
        if (self) self->CloseShop();
    });

    // Tabs and panels.
    shop->_characterPanel.TabButton.Reset(BuildTab(c, "CharactersTab", "Characters", -126));
    shop->_colorPanel.TabButton.Reset(BuildTab(c, "ColorsTab", "Colors", 126));
    shop->_characterPanel.ShopPanelController.Reset(
        BuildPanel<CharacterPanel>(c, "CharacterPanel", [](engine::Transform* g, const std::string& n) { BuildCharacterTile(g, n); }));
    shop->_colorPanel.ShopPanelController.Reset(
        BuildPanel<ColorPanel>(c, "ColorPanel", [](engine::Transform* g, const std::string& n) { BuildColorTile(g, n); }));
}

// The shop's display model: the in-game figure and look, without body physics.
void BuildShopStickman(GameObject& root, int index) {
    root.SetLayer(GameConsts::UI_3D_LAYER);
    auto* character = GameObject::Create("Character", &root.GetTransform());
    auto* anim = character->AddComponent<engine::anim::Animator>();
    anim->SetController("Animators/ShopStickman");
    auto* figure = character->AddComponent<engine::render::HumanoidFigure>();
    // The order sets the slots: main is 0 and dark is 1, matching the index lists given to the
    // MaterialUpdateController below.
    figure->SetSharedMaterials({engine::render::Material::Create("ShopStickman_Main", Color(0.92f, 0.92f, 0.92f)),
                                engine::render::Material::Create("ShopStickman_Dark", Color(0.4f, 0.4f, 0.45f))});
    auto* paint = character->AddComponent<MaterialUpdateController>();
    paint->_replacingMaterialIndexs = {0};
    paint->_replacingMaterialDarkIndexs = {1};
    auto* driver = character->AddComponent<StickmanFigureDriver>();
    driver->_figure.Reset(figure);
    driver->_animator.Reset(anim);
    AddCharacterLook(*character, *figure, index);
    // Repeated for the whole tree at the end, because the children did not exist when the root's
    // layer was set.
    root.SetLayerRecursively(GameConsts::UI_3D_LAYER);
}

// Zero leaves the launch as it is. InstallShop tests this once, so the option has to be parsed
// before it runs.
int gShopAtLaunch = 0;  // 1 the characters tab, 2 the colours tab

}  // namespace

void ShopController::Register() { engine::SceneManager::RegisterScene(SHOP_SCENE_NAME, BuildShopScene); }

void InstallShop() {
    ShopController::Register();
    for (int i = 0; i < kCharacterCount; ++i)
        engine::Resources::RegisterTemplate("Prefabs/ShopStickman/Character_" + std::to_string(i),
                                            [i](GameObject& root) { BuildShopStickman(root, i); });
    if (gShopAtLaunch) {
        // Once the first gameplay screen stands, the shop replaces it (as the HUD's shop button does).
        static engine::EventToken token = 0;
        // The token is static so that the listener can remove itself: its value is known only
        // after Add has returned.
        token = SM::Manager::onSceneLoaded.Add([](SM::Controller* c) {
            if (!c) return;
            // First step: gameplay has loaded, so the shop is requested and the listener stays on
            // for the shop's own event. Other screens are ignored.
            if (c->SceneName() == GameplayController::GAMEPLAY_SCENE_NAME) {
                SM::Manager::Load(ShopController::SHOP_SCENE_NAME);
                return;
            }
            auto* shop = dynamic_cast<ShopController*>(c);
            if (!shop) return;
            // Removed once the shop is up; otherwise returning to gameplay would open the shop
            // again.
            SM::Manager::onSceneLoaded.Remove(token);
            // The characters tab needs no help, since the screen selects it by itself.
            if (gShopAtLaunch != 2) return;
            engine::Handle<ShopController> h(shop);
            // One second is longer than kFirstTabDelay. Selected sooner, the colours tab would be
            // replaced when the first-tab routine picks characters.
            shop->Invoke(
                [h] {
                    if (h && h->_colorPanel.TabButton) h->_colorPanel.TabButton->SellectButton();
                },
                1.f);
        });
    }
}

// Accepts exactly the two words, in lower case. Any other value returns false with a message and
// leaves the launch choice unchanged.
brickhatch::CommandLineOption ShopOption() {
    return {"--shop", "characters|colors", "open the shop on a tab once the first level is set up (a development view)",
            [](const std::string& v, std::string& err) {
                if (v != "characters" && v != "colors") {
                    err = "needs characters or colors";
                    return false;
                }
                gShopAtLaunch = v == "characters" ? 1 : 2;
                return true;
            }};
}

}  // namespace OrvanGames
