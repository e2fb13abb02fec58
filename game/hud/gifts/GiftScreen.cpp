// The "Gift" screen's scene: wallet and keys on top, the top prize, a 3 x 3
// row of chests, the tap hint and the more-keys offer.
#include "app/screens/ScreenLayout.h"
#include "data/save/UserInventorySaveManager.h"
#include "data/assets/DataAssets.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Canvas.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIModel.h"
#include "engine/ui/UIParticleEmitter.h"
#include "hud/gifts/GiftController.h"
#include "hud/hud/HudWidgets.h"

namespace OrvanGames {

namespace {

using namespace engine::ui;
using engine::Color;
using engine::Vec2;
namespace SM = Halvorin::ScenesManager;

// Name that ties three places together: Register files BuildCoinVfx under it, and BuildGiftScene
// hands the same string to the controller as _coinCollectedVfxPrefab.
constexpr const char* kCoinVfxTemplate = "Prefabs/UI/GiftCoinCollectVfx";
constexpr int kGiftSortingOrder = 60;
const Color kGold{1.f, 0.8f, 0.2f, 1.f};
const Color kWood{0.62f, 0.36f, 0.16f, 1.f};
const Color kWoodDark{0.45f, 0.25f, 0.1f, 1.f};
const Color kDark{0.1f, 0.12f, 0.18f, 0.9f};
const Color kGreen{0.25f, 0.72f, 0.33f, 1.f};

/// Keeps a label on the wallet's coins or keys.
class WalletLabel : public engine::Component {
public:
    // Update checks what this handle yields, so a label whose text is unset or already gone is
    // skipped.
    engine::Handle<Text> text;
    // False shows the coin balance as a bare number, true shows the key count behind the word
    // KEYS.
    bool keys = false;
    // Polls the inventory every frame instead of listening to its change events, so there is no
    // subscription to set up or release.
    void Update() override {
        auto& inv = UserSaveData::UserInventorySaveManager::Instance();
        std::string s;
        if (keys) {
            s = "KEYS " + std::to_string(inv.GetKeyValue());
        } else if (auto coin = DataAssets::Load<SO_Currency>("Inventory/Currency/Coin")) {
            // The cast drops any fraction, so a balance of 12.7 reads "12". If the coin asset does
            // not load, the string stays empty and the label goes blank.
            s = std::to_string(static_cast<long long>(inv.GetCurrencyValue(*coin)));
        }
        // Writes only when the string differs, so an unchanged wallet costs no text update per
        // frame.
        if (auto* t = text.Get(); t && t->GetText() != s) t->SetText(s);
    }
};

// Pictures made here never take pointer input. BuildChest relies on that: it lays several of them
// over a button that must still get the tap.
Image* Img(engine::Transform* parent, const std::string& name, const Color& c, Vec2 size, Vec2 anchor, Vec2 pos) {
    Image* i = CreateImage(parent, name, c, size);
    i->raycastTarget = false;
    RectTransform::Of(i->GetGameObject()).Place(anchor, size, pos);
    return i;
}

// `size` is the font size, while `box` is the rectangle the text is laid out in. Labels ignore the
// pointer for the same reason as the pictures of Img.
Text* Txt(engine::Transform* parent, const std::string& name, const std::string& s, float size, Vec2 box, Vec2 anchor,
          Vec2 pos, const Color& c = Color::White()) {
    Text* t = CreateText(parent, name, s, size, box);
    t->bold = true;
    t->color = c;
    t->raycastTarget = false;
    RectTransform::Of(t->GetGameObject()).Place(anchor, box, pos);
    return t;
}

// Fixes the anchor at the bottom centre of the parent, so `pos` counts upward from the lower edge.
// Unlike Img and Txt it leaves the raycast setting as CreateButton made it, because this object
// has to be tapped.
Button* Btn(engine::Transform* parent, const std::string& name, const std::string& label, const Color& c, Vec2 size,
            Vec2 pos, float font) {
    Button* b = CreateButton(parent, name, label, size);
    RectTransform::Of(b->GetGameObject()).Place({0.5f, 0.f}, size, pos);
    if (auto* img = b->GetComponent<Image>()) img->color = c;
    if (Text* t = b->GetGameObject().GetComponentInChildren<Text>(true)) {
        t->bold = true;
        t->fontSize = font;
        t->color = Color::White();
    }
    return b;
}

/// The three reward displays of a chest or of the top prize, under `parent`.
struct Displays {
    // BuildDisplays fills all six pointers, and the callers pass them straight on to a
    // controller's fields; the struct itself is not kept.
    engine::GameObject* coin;
    Text* coinText;
    engine::GameObject* skin;
    // Child of `skin`, so switching `skin` off takes the model with it.
    engine::GameObject* skinHolder;
    engine::GameObject* color;
    Image* colorImage;
};

// The three displays sit on the same spot and nothing here hides any of them, so whoever receives
// them must pick the one to show. `scale` applies to the contents and not to the outer nodes: with
// 1.4 the coin grows from 34 to 47.6 units, while the CoinReward node stays 120 x 60.
Displays BuildDisplays(engine::Transform* parent, Vec2 pos, float scale) {
    Displays d{};
    RectTransform* coin = CreateNode("CoinReward", parent);
    coin->Place({0.5f, 0.5f}, {120.f, 60.f}, pos);
    // The offset is scaled along with the size, so coin and amount keep their proportions at any
    // scale.
    MakeRound(*Img(&coin->GetTransform(), "Coin", kGold, Vec2(34.f) * scale, {0.5f, 0.5f}, {-34.f * scale, 0.f}));
    d.coinText = Txt(&coin->GetTransform(), "Amount", "0", 28.f * scale, {90.f * scale, 40.f * scale}, {0.5f, 0.5f},
                     {22.f * scale, 0.f});
    d.coin = &coin->GetGameObject();

    RectTransform* skin = CreateNode("SkinReward", parent);
    skin->Place({0.5f, 0.5f}, {120.f, 90.f}, pos);
    // The character's display model, made when the reward shows.
    RectTransform* holder = CreateNode("StickmanHolder", &skin->GetTransform());
    holder->Place({0.5f, 0.5f}, Vec2(70.f, 76.f) * scale, Vec2(0.f, -4.f) * scale);
    holder->GetGameObject().AddComponent<engine::ui::UIModel>();
    d.skinHolder = &holder->GetGameObject();
    d.skin = &skin->GetGameObject();

    RectTransform* color = CreateNode("ColorReward", parent);
    color->Place({0.5f, 0.5f}, {80.f, 80.f}, pos);
    // The 52-unit rim is created before the 44-unit swatch and leaves a white border of 4 units on
    // each side. Only the swatch is returned, so tinting the reward leaves the rim white.
    Img(&color->GetTransform(), "Rim", Color::White(), Vec2(52.f) * scale, {0.5f, 0.5f}, {0.f, 0.f});
    d.colorImage = Img(&color->GetTransform(), "Swatch", Color::White(), Vec2(44.f) * scale, {0.5f, 0.5f}, {0.f, 0.f});
    d.color = &color->GetGameObject();
    return d;
}

// `index` counts from 0 but the names count from 1, giving Chest1 to Chest9. The button is the
// root of the chest, and its controller sits on the same object.
void BuildChest(engine::Transform* parent, int index, Vec2 pos) {
    const Vec2 size{140.f, 130.f};
    Button* b = CreateButton(parent, "Chest" + std::to_string(index + 1), "", size);
    RectTransform::Of(b->GetGameObject()).Place({0.5f, 0.5f}, size, pos);
    // The button's own image is made transparent and kept rather than removed: the pictures laid
    // over it have raycasts off, so the button itself has to catch the tap.
    if (auto* img = b->GetComponent<Image>()) img->color = Color{1.f, 1.f, 1.f, 0.f};
    engine::Transform* t = &b->GetTransform();
    auto* chest = b->GetGameObject().AddComponent<ChestItemController>();
    Img(t, "Shadow", Color{0.f, 0.f, 0.f, 0.3f}, {116.f, 16.f}, {0.5f, 0.5f}, {0.f, -46.f});
    Img(t, "Box", kWood, {110.f, 70.f}, {0.5f, 0.5f}, {0.f, -12.f});
    Img(t, "Band", kWoodDark, {110.f, 10.f}, {0.5f, 0.5f}, {0.f, 6.f});
    // The lid is a node of its own with the gold trim as its child, so both move or vanish
    // together. Box, band and lock hang from the chest and stay behind.
    Image* lid = Img(t, "Lid", kWoodDark, {116.f, 30.f}, {0.5f, 0.5f}, {0.f, 34.f});
    Img(&lid->GetTransform(), "Trim", kGold, {116.f, 6.f}, {0.5f, 0.f}, {0.f, 3.f});
    Img(t, "Lock", kGold, {20.f, 24.f}, {0.5f, 0.5f}, {0.f, 10.f});
    chest->_chestLid = &lid->GetGameObject();
    Displays d = BuildDisplays(t, {0.f, 0.f}, 1.f);
    chest->_coinRewardParent = d.coin;
    chest->_coinText = d.coinText;
    chest->_skinRewardParent = d.skin;
    chest->_skinHolder = d.skinHolder;
    chest->_colorRewardParent = d.color;
    chest->_colorImage = d.colorImage;
    // The click handler captures a handle and not the raw pointer, so a click after the chest is
    // gone does nothing.
    engine::Handle<ChestItemController> h(chest);
    b->onClick.Add(chest, [h] {
        if (auto* c = h.Get()) c->TryOpenChests();
    });
    // Hidden until the appear routine shows it.
    b->GetTransform().SetLocalScale(engine::Vec3(0.f));
}

void BuildGiftScene(engine::Scene&) {
    engine::GameObject* root = engine::GameObject::Create(GiftController::GIFT_SCENE_NAME);
    // The controller has to exist before the layout is built, because Build takes it as an
    // argument.
    auto* c = root->AddComponent<GiftController>();
    SM::ScreenLayout l = SM::layout::Build(*root, *c, "TREASURE", "", {500.f, 900.f}, true);
    // Over the level HUD and the debug panel of the gameplay screen beneath.
    if (l.canvas) l.canvas->SetSortingOrder(kGiftSortingOrder);
    engine::Transform* p = &l.panel->GetTransform();
    if (l.title) {
        l.title->color = kGold;
        l.title->fontSize = 48.f;
    }

    // Wallet: the coins fly here at the claim.
    Image* wallet = Img(p, "Wallet", kDark, {170.f, 50.f}, {0.5f, 1.f}, {-110.f, -150.f});
    Image* coinIcon = Img(&wallet->GetTransform(), "CoinIcon", kGold, {34.f, 34.f}, {0.f, 0.5f}, {26.f, 0.f});
    MakeRound(*coinIcon);
    auto* coins = wallet->GetGameObject().AddComponent<WalletLabel>();
    coins->text = Txt(&wallet->GetTransform(), "Coins", "0", 26.f, {110.f, 40.f}, {0.5f, 0.5f}, {18.f, 0.f});
    c->_coinTarget = &coinIcon->GetGameObject();
    Image* keyPanel = Img(p, "Keys", kDark, {170.f, 50.f}, {0.5f, 1.f}, {110.f, -150.f});
    auto* keys = keyPanel->GetGameObject().AddComponent<WalletLabel>();
    // Turns this second label from coins to keys; the flag is read on each Update.
    keys->keys = true;
    keys->text = Txt(&keyPanel->GetTransform(), "Count", "KEYS 0", 26.f, {160.f, 40.f}, {0.5f, 0.5f}, {0.f, 0.f}, kGold);
    Image* glow = Img(&keyPanel->GetTransform(), "KeyVfx", Color{1.f, 0.85f, 0.3f, 0.35f}, {190.f, 66.f}, {0.5f, 0.5f},
                      {0.f, 0.f});
    // The glow is 20 units wider and 16 taller than the key panel, so it shows around the edge
    // once switched on. It starts hidden, and the controller gets the object to toggle.
    glow->GetGameObject().SetActive(false);
    c->_keyVfx = &glow->GetGameObject();

    // Top prize: shown, never granted.
    Image* top = Img(p, "TopPrize", kDark, {300.f, 150.f}, {0.5f, 1.f}, {0.f, -230.f});
    Txt(&top->GetTransform(), "Caption", "TOP PRIZE", 24.f, {280.f, 30.f}, {0.5f, 1.f}, {0.f, -20.f}, kGold);
    // Uses the same builder as the chests, only larger. The controller's _coinText, _skinHolder
    // and _colorImage refer to this top prize; each chest controller has its own set of such
    // fields.
    Displays td = BuildDisplays(&top->GetTransform(), {0.f, -16.f}, 1.4f);
    c->_topPriceCoinParent = td.coin;
    c->_coinText = td.coinText;
    c->_topPriceSkinParent = td.skin;
    c->_skinHolder = td.skinHolder;
    c->_topPriceColorParent = td.color;
    c->_colorImage = td.colorImage;

    // The chests, three rows of three.
    RectTransform* grid = CreateNode("Chests", p);
    grid->Place({0.5f, 0.5f}, {450.f, 420.f}, {0.f, -120.f});
    // Column is i % 3 and row is i / 3, filled from the top left. Chest 0 lands at (-150, 132),
    // chest 4 at (0, 0) and chest 8 at (150, -132). With chests of 140 x 130 this leaves 10 units
    // between columns and 2 between rows.
    for (int i = 0; i < 9; ++i)
        BuildChest(&grid->GetTransform(), i, {(i % 3 - 1) * 150.f, (1 - i / 3) * 132.f});

    Text* hint = Txt(p, "TapToOpen", "TAP A CHEST TO OPEN IT", 30.f, {460.f, 44.f}, {0.5f, 0.f}, {0.f, 62.f});
    // Pulses up to 1.08 and back without end, and on real time, so the hint keeps moving while
    // game time is stopped.
    engine::tween::Scale(hint->GetTransform(), 1.08f, 0.6f)
        .SetLoops(-1, engine::tween::LoopType::Yoyo)
        .SetEase(engine::tween::Ease::InOutQuad)
        .SetRealtime();
    c->_tapToOpen = &hint->GetGameObject();

    RectTransform* offer = CreateNode("GetMoreKeys", p);
    offer->Place({0.5f, 0.f}, {480.f, 200.f}, {0.f, 100.f});
    Button* ad = Btn(&offer->GetTransform(), "AdButton", "+3 KEYS  (AD)", kGreen, {320.f, 84.f}, {0.f, 90.f}, 32.f);
    Button* skip = Btn(&offer->GetTransform(), "ClaimButton", "NO THANKS", SM::layout::kNeutralColor, {220.f, 56.f},
                       {0.f, 20.f}, 24.f);
    // Both buttons share this handle, so neither tap reaches a controller that no longer exists.
    engine::Handle<GiftController> h(c);
    ad->onClick.Add(c, [h] {
        if (auto* g = h.Get()) g->GetMoreKeyReward();
    });
    // Turning the offer down leads straight to Claim; there is no separate claim button in this
    // scene.
    skip->onClick.Add(c, [h] {
        if (auto* g = h.Get()) g->Claim();
    });
    c->_getMoreKeyButtonsParent = &offer->GetGameObject();
    // Both buttons are built up front and start inactive. Activating this one parent shows the
    // whole offer.
    offer->GetGameObject().SetActive(false);
    // Only the template's name is passed on; no effect object is made while the scene is built.
    c->_coinCollectedVfxPrefab = kCoinVfxTemplate;
}

// Describes a single burst of 12 particles that live 0.9 s. The disc texture is white, so kGold
// alone gives the coins their colour, and unscaled time lets the burst play while the game is
// paused.
void BuildCoinVfx(engine::GameObject& root) {
    root.AddComponent<RectTransform>()->SetSizeDelta({10.f, 10.f});
    auto* e = root.AddComponent<UIParticleEmitter>();
    e->color = kGold;
    e->burstCount = 12;
    e->lifetime = 0.9f;
    e->startSize = {26.f, 26.f};
    e->texture = HudDiscTexture();  // coins, not squares
    e->useUnscaledTime = true;
}

}  // namespace

// Has to run before the scene is opened by name or the coin effect is instantiated. It only files
// the two builder functions; nothing is built here.
void GiftController::Register() {
    engine::SceneManager::RegisterScene(GIFT_SCENE_NAME, BuildGiftScene);
    engine::Resources::RegisterTemplate(kCoinVfxTemplate, BuildCoinVfx);
}

}  // namespace OrvanGames
