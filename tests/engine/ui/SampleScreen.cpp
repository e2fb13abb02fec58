/*
 * Builds one screen in code, from the background up to a button whose taps update a text and start
 * a burst of particles. Widgets hang off a safe-area node and are placed by anchor, size and
 * offset, while the background hangs off the canvas root. Starting values are set without
 * notifying. After the call the screen works through the button's click callback, which keeps its
 * own tap counter and reaches the widgets through handles.
 */
#include "SampleScreen.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIParticleEmitter.h"
#include "engine/ui/UISystem.h"

namespace engine::ui {

GameObject* BuildSampleScreen() {
    UISystem::Install();
    Engine::ConstructionScope scope;
    Canvas* canvas = CreateCanvas("SampleScreen", 0, {1080.f, 1920.f});
    Transform* root = &canvas->GetTransform();

    Image* bg = CreateImage(root, "Background", Color{0.09f, 0.11f, 0.16f, 1.f});
    // Stretched over the canvas root and not the safe area, so it also fills the margins outside
    // that area. It is created first so that later siblings draw over it.
    bg->GetRectTransform()->Stretch();

    RectTransform* safe = CreateNode("SafeArea", root);
    // The safe area and canvas size are read once, while the screen is being built.
    FitToSafeArea(*safe, Screen::GetSafeArea(), canvas->PixelRect());
    Transform* s = &safe->GetTransform();

    Text* title = CreateText(s, "Title", "Brick<color=#FFC83D>hatch</color>", 110.f, {1000.f, 160.f});
    title->GetRectTransform()->Place({0.5f, 1.f}, {1000.f, 160.f}, {0.f, -40.f});

    Text* status = CreateText(s, "Status", "Tap the button", 44.f, {900.f, 70.f});
    status->GetRectTransform()->Place({0.5f, 1.f}, {900.f, 70.f}, {0.f, -210.f});
    status->color = Color{0.8f, 0.85f, 0.9f, 1.f};

    Button* play = CreateButton(s, "PlayButton", "Play", {420.f, 120.f});
    // Paired widgets sit 230 units either side of the middle. At 420 wide each reaches to within
    // 20 of the centre line, which leaves a gap of 40.
    play->GetRectTransform()->Place({0.5f, 1.f}, {420.f, 120.f}, {-230.f, -300.f});

    Image* ring = CreateImage(s, "Progress", Color{0.35f, 0.85f, 0.45f, 1.f}, {120.f, 120.f});
    ring->GetRectTransform()->Place({0.5f, 1.f}, {120.f, 120.f}, {230.f, -300.f});
    ring->fillMethod = render::FillMethod::Radial360;
    ring->SetFillAmount(0.7f);

    Toggle* sound = CreateToggle(s, "SoundToggle", "Sound", {420.f, 70.f});
    sound->GetRectTransform()->Place({0.5f, 1.f}, {420.f, 70.f}, {-230.f, -460.f});
    sound->SetIsOnWithoutNotify(true);

    Slider* stars = CreateSlider(s, "Stars", 1.f, 5.f, {420.f, 60.f});
    stars->GetRectTransform()->Place({0.5f, 1.f}, {420.f, 60.f}, {230.f, -465.f});
    stars->SetWholeNumbers(true);
    stars->SetValueWithoutNotify(4.f);

    Dropdown* mode = CreateDropdown(s, "Mode", {"Easy", "Normal", "Hard"}, {420.f, 80.f});
    mode->GetRectTransform()->Place({0.5f, 1.f}, {420.f, 80.f}, {-230.f, -570.f});
    // The value is an index into the options, counted from zero, so 1 selects "Normal".
    mode->SetValueWithoutNotify(1);

    InputField* name = CreateInputField(s, "NameInput", "Your name", {420.f, 80.f});
    name->GetRectTransform()->Place({0.5f, 1.f}, {420.f, 80.f}, {230.f, -570.f});

    ScrollRect* list = CreateScrollView(s, "TileList", {900.f, 900.f});
    list->GetRectTransform()->Place({0.5f, 0.f}, {900.f, 900.f}, {0.f, 60.f});
    RectTransform* content = list->Content();
    Image* tile = CreateImage(&content->GetTransform(), "Tile", Color{0.28f, 0.31f, 0.40f, 1.f}, {860.f, 140.f});
    Text* label = CreateText(&tile->GetTransform(), "Label", "Tile 1", 48.f);
    label->GetRectTransform()->Stretch();
    // The label is attached before this loop, so each copy brings its own and only the text has to
    // change. Tile 1 is the original, hence the start at 2.
    for (int i = 2; i <= 10; ++i) {
        GameObject* copy = Instantiate(tile->GetGameObject(), &content->GetTransform());
        copy->GetComponentInChildren<Text>()->SetText("Tile " + std::to_string(i));
    }
    // 1 is the top of the list. Ten tiles of 140 are taller than the 900 view, so the position
    // matters.
    list->SetVerticalNormalizedPosition(1.f);

    // Coins that fly from the button to the title on every tap.
    RectTransform* emitterNode = CreateNode("Coins", &play->GetTransform());
    // The emitter's node is a child of the button, so it moves with it.
    auto* coins = emitterNode->GetGameObject().AddComponent<UIParticleEmitter>();
    coins->color = Color{1.f, 0.8f, 0.2f, 1.f};
    coins->startSize = {30.f, 30.f};
    coins->SetAttractorTarget(title->GetRectTransform());

    // The count must outlive this function. Copies of the callback share the one integer, so they
    // can't drift apart.
    auto taps = std::make_shared<int>(0);
    Handle<Text> statusH(status);
    Handle<UIParticleEmitter> coinsH(coins);
    play->onClick.Add([taps, statusH, coinsH] {
        ++*taps;
        // Get is checked at every tap because the callback may run after the text or the emitter
        // has been destroyed.
        if (Text* t = statusH.Get()) t->SetText("Tapped <color=#FFC83D>" + std::to_string(*taps) + "</color> times");
        if (UIParticleEmitter* e = coinsH.Get()) e->Play();
    });
    return &canvas->GetGameObject();
}

}  // namespace engine::ui
