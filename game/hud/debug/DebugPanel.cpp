// The debug panel's layout: a toggle button on the right edge and, below the
// top bar, a column of tool buttons with the level field and the play time.
#include "app/screens/ScreenLayout.h"
#include "data/assets/DataAssets.h"
#include "engine/core/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "hud/debug/DebugController.h"

namespace OrvanGames {

namespace {

using namespace engine::ui;
using engine::Color;
using engine::Vec2;
namespace L = Halvorin::ScenesManager::layout;

// Makes a coloured button with a bold white label, placed from the top centre of its parent, which
// is why the rows below use negative y. In the tool grid, columns at -80 and 80 with 150 wide
// buttons leave a gap of 10, and rows 64 apart with a height of 52 leave 12.
Button* Tool(engine::Transform* parent, const std::string& name, const std::string& label, const Color& c, Vec2 pos,
             Vec2 size = {150.f, 52.f}) {
    Button* b = CreateButton(parent, name, label, size);
    RectTransform::Of(b->GetGameObject()).Place({0.5f, 1.f}, size, pos);
    if (auto* img = b->GetComponent<Image>()) img->color = c;
    if (Text* t = b->GetGameObject().GetComponentInChildren<Text>(true)) {
        t->bold = true;
        t->fontSize = 22.f;
        t->color = Color::White();
    }
    return b;
}

// Fills the template's root. The controller sits on the root and the toggle button on the canvas,
// both outside the panel object that gets hidden, so closing the panel leaves the button there to
// reopen it and the controller still updating.
void BuildPanel(engine::GameObject& root) {
    // Above the HUD and the gameplay screen, below popups such as "Gift".
    Canvas* canvas = CreateCanvas("DebugCanvas", 40, {L::kReferenceWidth, L::kReferenceHeight}, &root.GetTransform());
    auto* d = root.AddComponent<DebugController>();
    d->_testCurrency = DataAssets::Load<SO_Currency>("Inventory/Currency/Coin");
    d->_addingAmount = 100.f;
    engine::Transform* c = &canvas->GetTransform();

    Button* toggle = Tool(c, "DebugToggle", "DEBUG", Color{0.55f, 0.2f, 0.7f, 0.95f}, {0.f, 0.f}, {110.f, 44.f});
    // Replaces the top-centre placement that Tool has just made with one at the right edge.
    RectTransform::Of(toggle->GetGameObject()).Place({1.f, 1.f}, {110.f, 44.f}, {-62.f, -232.f});

    Image* panel = CreateImage(c, "DebugUI", Color{0.08f, 0.09f, 0.14f, 0.88f}, {340.f, 470.f});
    RectTransform::Of(panel->GetGameObject()).Place({0.5f, 0.5f}, {340.f, 470.f}, {0.f, -30.f});
    d->_debugUI = &panel->GetGameObject();
    engine::Transform* p = &panel->GetTransform();

    // Same format as DebugController::Update writes, so the label already matches a play time of
    // zero.
    Text* time = CreateText(p, "GameplayTime", "Time 0.00", 24.f, {320.f, 34.f});
    time->bold = true;
    time->color = Color{1.f, 0.85f, 0.3f, 1.f};
    RectTransform::Of(time->GetGameObject()).Place({0.5f, 1.f}, {320.f, 34.f}, {0.f, -24.f});
    d->_gameplayTime = time;

    InputField* field = CreateInputField(p, "LevelInput", "Level number", {180.f, 52.f});
    RectTransform::Of(field->GetGameObject()).Place({0.5f, 1.f}, {180.f, 52.f}, {-72.f, -78.f});
    d->inputField = field;

    const Color blue{0.2f, 0.5f, 0.9f, 1.f}, gold{0.85f, 0.62f, 0.1f, 1.f}, green{0.22f, 0.62f, 0.33f, 1.f},
        red{0.82f, 0.24f, 0.24f, 1.f}, grey{0.38f, 0.41f, 0.5f, 1.f};
    engine::Handle<DebugController> h(d);
    // Connects a button to a controller method. The handler copies the handle and the method
    // pointer, since the locals of this function are gone by the time of a click, and the handle
    // gives null once the controller is destroyed.
    auto bind = [&](Button* b, void (DebugController::*fn)()) {
        b->onClick.Add(d, [h, fn] {
            if (auto* dc = h.Get()) (dc->*fn)();
        });
    };
    bind(Tool(p, "LoadLevel", "LOAD", blue, {102.f, -78.f}, {110.f, 52.f}), &DebugController::LoadLevel);
    // The amounts in these two labels are plain text: keep +500 in step with kCoinAmount and +100
    // with _addingAmount set above.
    bind(Tool(p, "AddCoin", "+500 COINS", gold, {-80.f, -146.f}), &DebugController::AddCoin);
    bind(Tool(p, "AddCurrency", "+100 COINS", gold, {80.f, -146.f}), &DebugController::AddCurrency);
    bind(Tool(p, "AddKey", "+1 KEY", gold, {-80.f, -210.f}), &DebugController::AddKey);
    bind(Tool(p, "OpenGift", "GIFT", green, {80.f, -210.f}), &DebugController::OpenGift);
    bind(Tool(p, "OpenMax", "AD DEBUG", grey, {-80.f, -274.f}), &DebugController::OpenMax);
    bind(Tool(p, "TurnOffName", "NAMES OFF", grey, {80.f, -274.f}), &DebugController::TurnOffName);
    bind(Tool(p, "Win", "WIN", green, {-80.f, -338.f}), &DebugController::Win);
    bind(Tool(p, "Lose", "LOSE", red, {80.f, -338.f}), &DebugController::Lose);
    // Shares the toggle's handler; being inside the panel, this button can be pressed only while
    // it is shown, so it closes.
    bind(Tool(p, "Close", "CLOSE", grey, {0.f, -402.f}, {200.f, 48.f}), &DebugController::ToggleDebugUI);
    bind(toggle, &DebugController::ToggleDebugUI);
}

}  // namespace

// Defined here because BuildPanel is local to this source. It must run before kTemplate is
// instantiated.
void DebugController::Register() { engine::Resources::RegisterTemplate(kTemplate, BuildPanel); }

}  // namespace OrvanGames
