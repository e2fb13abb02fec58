/*
 * Registers four builder functions under template names and holds the code that assembles the
 * level HUD. BuildHud creates the canvas, a home layout, a gameplay layout, the countdown and the
 * tutorial marks, adds the controllers that drive them, and finally hands the finished pieces to
 * UIManager and TutorialController. Small helpers create the images, labels and buttons and place
 * them. The arrows and the key effect are templates of their own, and the HUD passes on only their
 * names. Creation order matters, because later siblings are drawn over earlier ones.
 */
#include "HudInstaller.h"

#include <cmath>

#include "app/screens/ScreenLayout.h"
#include "data/assets/DataAssets.h"
#include "data/save/UserInventorySaveManager.h"
#include "engine/core/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UIFactory.h"
#include "hud/hud/CurrencyUIController.h"
#include "hud/hud/HudWidgets.h"
#include "hud/hud/KeyUIController.h"
#include "hud/hud/UIManager.h"
#include "hud/tutorial/TutorialController.h"

namespace OrvanGames {

namespace {

using namespace engine::ui;
using engine::Color;
using engine::Vec2;

const Color kShadow{0.f, 0.f, 0.f, 0.35f};
const Color kDark{0.12f, 0.14f, 0.2f, 0.85f};
const Color kGold{1.f, 0.78f, 0.18f, 1.f};
const Color kBlue{0.2f, 0.55f, 0.95f, 1.f};
const Color kGreen{0.25f, 0.72f, 0.33f, 1.f};

/// Keeps this object at the scale of another: a label's backing panel shrinks and grows
/// with the label the HUD animates.
class ScaleWith : public engine::Component {
public:
    // Once the target is destroyed the handle gives null and the last copied scale stays. Local
    // scales are copied, so both objects need parents of equal scale, as the title and its panel
    // have.
    engine::Handle<engine::Component> target;
    void LateUpdate() override {
        if (engine::Component* t = target.Get()) GetTransform().SetLocalScale(t->GetTransform().LocalScale());
    }
};

/// Swings the hand left and right: the drag gesture.
class DragHandMotion : public engine::Component {
public:
    // The middle of the swing, as an anchored position. It has to equal the place given to the
    // hand, or the hand jumps on its first update.
    Vec2 base{0.f, 0.f};
    void OnEnable() override { t_ = 0.f; }
    void Update() override {
        t_ += engine::Time::DeltaTime();
        // Sideways 110 units each way, once in about 2.1 seconds (2 pi / 3). The height runs at
        // twice that rate, so the path is a flat figure of eight: when x reaches 110, y is back at
        // 0.
        const float x = std::sin(t_ * 3.f) * 110.f;
        const float y = std::sin(t_ * 6.f) * 18.f;
        RectTransform::Of(GetGameObject()).SetAnchoredPosition(base + Vec2(x, y));
    }

private:
    float t_ = 0.f;
};

// Returns the face, but the root of the panel is the shadow. The shadow is placed 5 units low and
// the face 5 units up inside it, so a pos of -22 puts the shadow at -27 and the face at -22.
// Contents go into the face; a caller that must scale the whole panel takes the face's parent.
Image* Panel(engine::Transform* parent, const std::string& name, const Color& c, Vec2 size, Vec2 anchor, Vec2 pos) {
    Image* shadow = CreateImage(parent, name, kShadow, size);
    shadow->raycastTarget = false;
    RectTransform::Of(shadow->GetGameObject()).Place(anchor, size, pos + Vec2(0.f, -5.f));
    Image* face = CreateImage(&shadow->GetTransform(), "Face", c, size);
    face->raycastTarget = false;
    RectTransform::Of(face->GetGameObject()).Place({0.5f, 0.5f}, size, {0.f, 5.f});
    return face;
}

// Raycasts are off so that a label lying on a button does not catch its taps. The box is centred
// in the parent, and callers that want another spot call Place again.
Text* Label(engine::Transform* parent, const std::string& name, const std::string& text, float size, Vec2 box,
            const Color& c = Color::White()) {
    Text* t = CreateText(parent, name, text, size, box);
    t->bold = true;
    t->color = c;
    t->raycastTarget = false;
    RectTransform::Of(t->GetGameObject()).Place({0.5f, 0.5f}, box);
    return t;
}

Button* HudButton(engine::Transform* parent, const std::string& name, const std::string& label, const Color& c,
                  Vec2 size, Vec2 anchor, Vec2 pos, float fontSize = 26.f) {
    Button* b = CreateButton(parent, name, label, size);
    RectTransform::Of(b->GetGameObject()).Place(anchor, size, pos);
    if (auto* img = b->GetComponent<Image>()) img->color = c;
    // Depends on CreateButton naming its text child "Label"; without such a child the font
    // settings are skipped.
    if (auto* t = b->GetGameObject().GetTransform().Find("Label")) {
        if (auto* text = t->GetGameObject()->GetComponent<Text>()) {
            text->bold = true;
            text->fontSize = fontSize;
            text->color = Color::White();
        }
    }
    return b;
}

// Stem and hole are children of the head, so moving or hiding the head takes the whole key along.
// The stem is centred 24 below the head and is 26 long, reaching from -11 to -37, so it overlaps
// the head, which ends at -15. Callers place the key 8 up to balance the stem.
Image* KeyIcon(engine::Transform* parent, const std::string& name, Vec2 pos, const Color& c) {
    Image* key = CreateImage(parent, name, c, {30.f, 30.f});
    key->raycastTarget = false;
    RectTransform::Of(key->GetGameObject()).Place({0.5f, 0.5f}, {30.f, 30.f}, pos);
    Image* stem = CreateImage(&key->GetTransform(), "Stem", c, {10.f, 26.f});
    stem->raycastTarget = false;
    RectTransform::Of(stem->GetGameObject()).Place({0.5f, 0.5f}, {10.f, 26.f}, {0.f, -24.f});
    Image* hole = CreateImage(&key->GetTransform(), "Hole", kDark, {12.f, 12.f});
    hole->raycastTarget = false;
    RectTransform::Of(hole->GetGameObject()).Place({0.5f, 0.5f}, {12.f, 12.f});
    return key;
}

void BuildHud(engine::GameObject& root) {
    namespace L = Halvorin::ScenesManager::layout;
    Canvas* canvas = CreateCanvas("HudCanvas", 5, {L::kReferenceWidth, L::kReferenceHeight}, &root.GetTransform());
    engine::Transform* c = &canvas->GetTransform();
    // Added before the tree because the button callbacks below capture it; its fields are filled
    // at the end, when the pieces exist.
    auto* hud = root.AddComponent<UIManager>();

    // Home layout: the player's name and the bonus, until the level starts.
    RectTransform* home = CreateNode("HomeUI", c);
    home->Stretch();
    // In the upper half, clear of the stickman and of the joystick drawn low on the screen.
    Image* namePanel = Panel(&home->GetTransform(), "NamePanel", kDark, {420.f, 112.f}, {0.5f, 1.f}, {0.f, -110.f});
    Label(&namePanel->GetTransform(), "Caption", "YOUR NAME", 20.f, {400.f, 30.f}, kGold)
        ->GetComponent<RectTransform>()->Place({0.5f, 1.f}, {400.f, 30.f}, {0.f, -10.f});
    InputField* name = CreateInputField(&namePanel->GetTransform(), "NameInput", "Tap to type", {380.f, 52.f});
    RectTransform::Of(name->GetGameObject()).Place({0.5f, 0.f}, {380.f, 52.f}, {0.f, 14.f});
    // Shows the saved name without raising the field's change event, since nothing was typed.
    name->SetTextWithoutNotify(UserSaveData::UserInventorySaveManager::Instance().GetPlayername());
    Button* bonus = HudButton(&home->GetTransform(), "FreeBulletBtn", "+10 BRICKS  (AD)", kGreen, {360.f, 84.f},
                              {0.5f, 1.f}, {0.f, -250.f}, 28.f);
    bonus->onClick.Add(hud, [hud] { hud->GetFreeBulletWithAd(); });

    // Gameplay layout.
    RectTransform* play = CreateNode("GameplayUI", c);
    play->Stretch();
    engine::Transform* p = &play->GetTransform();
    // Settings and retry get no click handler here; they are handed to UIManager below, while the
    // bonus and shop buttons are wired on the spot.
    Button* setting = HudButton(p, "SettingBtn", "II", kBlue, {76.f, 76.f}, {0.f, 1.f}, {16.f, -20.f}, 30.f);
    Button* replay = HudButton(p, "ReplayBtn", "RETRY", kBlue, {96.f, 76.f}, {1.f, 1.f}, {-16.f, -20.f}, 22.f);
    // The title over its panel, not in it: the HUD shrinks the title away at a win, and the
    // panel follows it instead of staying as an empty box.
    Image* titleBack = Panel(p, "TitlePanel", kDark, {230.f, 62.f}, {0.5f, 1.f}, {0.f, -22.f});
    Text* title = Label(p, "TitleLevel", "Level 1", 34.f, {220.f, 58.f});
    title->GetComponent<RectTransform>()->Place({0.5f, 1.f}, {220.f, 58.f}, {0.f, -24.f});
    // titleBack is the face, so its parent is the shadow. The scale goes there to take both layers
    // along.
    titleBack->GetTransform().Parent()->Owner().AddComponent<ScaleWith>()->target = title;

    Image* clockBack = Panel(p, "ClockPanel", Color{1.f, 1.f, 1.f, 0.92f}, {150.f, 58.f}, {0.5f, 1.f}, {0.f, -100.f});
    Text* clockText = Label(&clockBack->GetTransform(), "ClockText", "0:00", 36.f, {140.f, 54.f},
                            Color{0.15f, 0.17f, 0.22f, 1.f});
    // On the panel's shadow, the panel's root: the beat and the shrink at the fight take the
    // shadow along instead of leaving it behind as an empty grey box.
    engine::GameObject& clockRoot = clockBack->GetTransform().Parent()->Owner();
    auto* clockAnim = clockRoot.AddComponent<HudClockAnimator>();
    clockAnim->_background = clockBack;
    clockAnim->_text = clockText;
    auto* tick = clockRoot.AddComponent<engine::audio::AudioSource>();
    tick->clip = engine::audio::AudioClip::Load("sounds/count_down");

    // Wallet: coins and keys under the settings button.
    Image* coinBack = Panel(p, "CoinPanel", kDark, {150.f, 48.f}, {0.f, 1.f}, {16.f, -114.f});
    Image* coin = CreateImage(&coinBack->GetTransform(), "CoinIcon", kGold, {32.f, 32.f});
    coin->raycastTarget = false;
    coin->fillMethod = engine::render::FillMethod::Radial360;
    MakeRound(*coin);
    RectTransform::Of(coin->GetGameObject()).Place({0.f, 0.5f}, {32.f, 32.f}, {12.f, 0.f});
    Label(&coin->GetTransform(), "Mark", "$", 24.f, {32.f, 32.f}, Color{0.6f, 0.4f, 0.05f, 1.f});
    Text* coinText = Label(&coinBack->GetTransform(), "CoinText", "0", 28.f, {96.f, 44.f});
    coinText->GetComponent<RectTransform>()->Place({0.f, 0.5f}, {92.f, 44.f}, {52.f, 0.f});
    auto* currency = coinBack->GetGameObject().AddComponent<CurrencyUIController>();
    currency->_currencyData = DataAssets::Load<SO_Currency>("Inventory/Currency/Coin");
    currency->_currencyIcon = coin;
    currency->_currencyText = coinText;
    currency->_updateIcon = true;

    Image* keyBack = Panel(p, "KeyPanel", kDark, {150.f, 56.f}, {0.f, 1.f}, {16.f, -174.f});
    auto* keys = keyBack->GetGameObject().AddComponent<KeyUIController>();
    keys->_keyCollectedFxPrefab = kKeyCollectedFxTemplate;
    // Slots stand at x = -44, 0 and 44. With heads 30 wide they cover -59 to 59 of a panel
    // reaching from -75 to 75. _keyCollectedIcons is filled left to right and holds just the gold
    // keys.
    for (int i = 0; i < 3; ++i) {
        // The empty slot stays as a dim key; the held key is drawn over it.
        KeyIcon(&keyBack->GetTransform(), "KeySlot" + std::to_string(i), {-44.f + 44.f * i, 8.f},
                Color{1.f, 1.f, 1.f, 0.18f});
        Image* held = KeyIcon(&keyBack->GetTransform(), "Key" + std::to_string(i), {-44.f + 44.f * i, 8.f}, kGold);
        keys->_keyCollectedIcons.push_back(&held->GetGameObject());
    }

    // Directly below the retry button: the two are placed 94 apart and are 76 high, which leaves a
    // gap of 18.
    Button* shop = HudButton(p, "ShopBtn", "SHOP", Color{0.95f, 0.55f, 0.15f, 1.f}, {96.f, 76.f}, {1.f, 1.f},
                             {-16.f, -114.f}, 24.f);
    shop->onClick.Add(hud, [hud] { hud->OpenShop(); });
    Image* notice = CreateImage(&shop->GetTransform(), "ShopNotice", Color{0.92f, 0.16f, 0.16f, 1.f}, {24.f, 24.f});
    // The badge lies on the button's corner, so it must let taps through.
    notice->raycastTarget = false;
    RectTransform::Of(notice->GetGameObject()).Place({1.f, 1.f}, {24.f, 24.f}, {-4.f, -4.f});
    Label(&notice->GetTransform(), "Mark", "!", 20.f, {24.f, 24.f});

    // The preparation count in the middle of the screen.
    RectTransform* countNode = CreateNode("CountDown", c);
    countNode->Place({0.5f, 0.5f}, {300.f, 200.f}, {0.f, 210.f});
    Text* countText = Label(&countNode->GetTransform(), "CountText", "", 120.f, {300.f, 200.f}, kGold);
    auto* countDown = countNode->GetGameObject().AddComponent<HudCountDown>();
    countDown->_text = countText;
    countNode->GetGameObject().SetActive(false);

    // Tutorial: the drag hand, the shoot hint and the target mark.
    RectTransform* hand = CreateNode("DragToMoveHand", c);
    hand->Place({0.5f, 0.f}, {90.f, 120.f}, {0.f, 250.f});
    Image* trail = CreateImage(&hand->GetTransform(), "Trail", Color{1.f, 1.f, 1.f, 0.35f}, {220.f, 8.f});
    trail->raycastTarget = false;
    RectTransform::Of(trail->GetGameObject()).Place({0.5f, 1.f}, {220.f, 8.f}, {-10.f, -2.f});
    // A rounded hand: the palm a disc, the pointing finger a bar with a round tip, a darker
    // outline under both so the hand reads on the light floors.
    const Color skin{1.f, 0.86f, 0.72f, 1.f}, skinEdge{0.72f, 0.5f, 0.36f, 1.f};
    auto round = [&](const char* name, const Color& col, Vec2 size, Vec2 anchor, Vec2 pos) {
        Image* img = CreateImage(&hand->GetTransform(), name, col, size);
        img->raycastTarget = false;
        MakeRound(*img);
        RectTransform::Of(img->GetGameObject()).Place(anchor, size, pos);
        return img;
    };
    auto bar = [&](const char* name, const Color& col, Vec2 size, Vec2 pos) {
        Image* img = CreateImage(&hand->GetTransform(), name, col, size);
        img->raycastTarget = false;
        RectTransform::Of(img->GetGameObject()).Place({0.5f, 1.f}, size, pos);
        return img;
    };
    // All three edge pieces come before the skin pieces. Paired part by part, the outline of the
    // finger would be drawn across the palm. The finger is 30 wide at the edge and 22 in skin at
    // the same x, which leaves a rim of 4 on each side.
    round("PalmEdge", skinEdge, {76.f, 76.f}, {0.5f, 0.f}, {0.f, 38.f});
    bar("FingerEdge", skinEdge, {30.f, 50.f}, {-14.f, 20.f});
    round("TipEdge", skinEdge, {30.f, 30.f}, {0.5f, 1.f}, {-14.f, 34.f});
    round("Palm", skin, {68.f, 68.f}, {0.5f, 0.f}, {0.f, 38.f});
    bar("Finger", skin, {22.f, 50.f}, {-14.f, 20.f});
    round("Tip", skin, {22.f, 22.f}, {0.5f, 1.f}, {-14.f, 30.f});
    Text* dragShadow = Label(&hand->GetTransform(), "HintShadow", "DRAG TO MOVE", 28.f, {320.f, 40.f},
                             Color{0.08f, 0.1f, 0.18f, 0.85f});
    // 2 right of the hint and 3 below it, and created first, so it shows as a drop shadow.
    dragShadow->GetComponent<RectTransform>()->Place({0.5f, 0.f}, {320.f, 40.f}, {2.f, -33.f});
    Text* drag = Label(&hand->GetTransform(), "Hint", "DRAG TO MOVE", 28.f, {320.f, 40.f});
    drag->GetComponent<RectTransform>()->Place({0.5f, 0.f}, {320.f, 40.f}, {0.f, -30.f});
    // The same position as in the hand's Place above; change them together.
    hand->GetGameObject().AddComponent<DragHandMotion>()->base = {0.f, 250.f};

    // On the canvas instead of the hand, so the hint can show while the hand is hidden.
    Text* shoot = Label(c, "ShootHint", "MOVE TO ATTACK!", 40.f, {480.f, 60.f}, kGold);
    shoot->GetComponent<RectTransform>()->Place({0.5f, 0.f}, {480.f, 60.f}, {0.f, 260.f});
    shoot->GetGameObject().SetActive(false);
    Image* target = CreateImage(c, "TargetIcon", Color{0.95f, 0.2f, 0.2f, 0.8f}, {90.f, 90.f});
    target->raycastTarget = false;
    target->fillMethod = engine::render::FillMethod::Radial360;
    MakeRound(*target);
    RectTransform::Of(target->GetGameObject()).Place({0.5f, 0.5f}, {90.f, 90.f}, {0.f, 40.f});
    target->GetGameObject().SetActive(false);

    auto* tutorial = root.AddComponent<TutorialController>();
    tutorial->_dragToMoveHand = &hand->GetGameObject();
    tutorial->_trail = &trail->GetGameObject();
    tutorial->_shootTutorialText = shoot;
    tutorial->_targetIcon = target;
    // Template names, not objects; InstallHud registers the builders under the same names.
    tutorial->_directionArrowPrefab = kDirectionArrowTemplate;
    tutorial->_chestArrowPrefab = kChestArrowTemplate;

    hud->_homeUI = &home->GetGameObject();
    hud->_gameplayUI = &play->GetGameObject();
    hud->_titleLevel = title;
    hud->_nameInput = name;
    hud->_replayBtn = replay;
    hud->_settingBtn = setting;
    hud->_shopNoticeIcon = &notice->GetGameObject();
    hud->_countDown = &countNode->GetGameObject();
    hud->_timeAnimator = clockAnim;
    hud->_countDonwSource = tick;
    hud->_textClock = clockText;
    // Leaves the home layout on, with gameplay, countdown, shoot hint and target mark off. The
    // components inside are already added and linked by now.
    play->GetGameObject().SetActive(false);
}

void Arrow(engine::GameObject& root, const Color& color, bool flat) {
    // One material serves all three boxes. They are children of root, so turning the root turns
    // the whole arrow.
    auto mat = engine::render::Material::Create("TutorialArrow", color, engine::render::ShaderKind::Unlit);
    auto part = [&](const std::string& name, engine::Vec3 pos, engine::Vec3 scale, engine::Vec3 euler) {
        engine::GameObject* go = engine::GameObject::Create(name, &root.GetTransform());
        go->GetTransform().SetLocalPosition(pos);
        go->GetTransform().SetLocalScale(scale);
        go->GetTransform().SetLocalEulerAngles(euler);
        auto* r = go->AddComponent<engine::render::MeshRenderer>();
        r->SetMesh(engine::render::Mesh::Primitive(engine::render::PrimitiveType::Box));
        r->SetSharedMaterial(mat);
    };
    if (flat) {
        // On the ground, pointing along +z: a shaft and a head.
        part("Shaft", {0.f, 0.f, 1.4f}, {0.35f, 0.05f, 1.4f}, {0.f, 0.f, 0.f});
        part("HeadL", {-0.22f, 0.f, 2.2f}, {0.25f, 0.05f, 0.9f}, {0.f, 40.f, 0.f});
        part("HeadR", {0.22f, 0.f, 2.2f}, {0.25f, 0.05f, 0.9f}, {0.f, -40.f, 0.f});
    } else {
        // Hovering above the egg, pointing down.
        part("Shaft", {0.f, 0.7f, 0.f}, {0.3f, 1.f, 0.3f}, {0.f, 0.f, 0.f});
        part("HeadL", {-0.2f, 0.05f, 0.f}, {0.25f, 0.8f, 0.25f}, {0.f, 0.f, 40.f});
        part("HeadR", {0.2f, 0.05f, 0.f}, {0.25f, 0.8f, 0.25f}, {0.f, 0.f, -40.f});
    }
}

// The key sits 8 up, as in the key panel, and is paler than the gold keys held there.
void BuildKeyFx(engine::GameObject& root) {
    root.AddComponent<RectTransform>()->SetSizeDelta({40.f, 40.f});
    KeyIcon(&root.GetTransform(), "Key", {0.f, 8.f}, Color{1.f, 0.9f, 0.35f, 1.f});
}

}  // namespace

// Has to run before anyone asks for these names. The two arrow lambdas fix the colour and the flat
// flag, since a builder is given only the root object.
void InstallHud() {
    engine::Resources::RegisterTemplate(kGameplayHudTemplate, BuildHud);
    engine::Resources::RegisterTemplate(kDirectionArrowTemplate,
                                        [](engine::GameObject& r) { Arrow(r, Color{1.f, 0.85f, 0.1f, 1.f}, true); });
    engine::Resources::RegisterTemplate(kChestArrowTemplate,
                                        [](engine::GameObject& r) { Arrow(r, Color{1.f, 0.85f, 0.1f, 1.f}, false); });
    engine::Resources::RegisterTemplate(kKeyCollectedFxTemplate, BuildKeyFx);
}

}  // namespace OrvanGames
