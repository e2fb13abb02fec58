/*
 * Builds the look shared by the end screens on top of the general screen layout. Build makes the
 * panel and replaces its title with a ribbon; AddMainButton then needs the layout Build returned,
 * since it puts the button on that panel.
 */
#include "level/gameplay/EndScreenLayout.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"

namespace OrvanGames::endscreen {

using namespace engine::ui;
namespace SM = Halvorin::ScenesManager;

namespace {
constexpr engine::Vec2 kPanelSize{440.f, 500.f};
}

SM::ScreenLayout Build(engine::GameObject& root, SM::Controller& controller, const std::string& title,
                       const engine::Color& ribbonColor) {
    SM::ScreenLayout l = SM::layout::Build(root, controller, "", "", kPanelSize, true);
    // The ribbon sticks out over the panel's top edge and carries the title.
    Image* ribbon = CreateImage(&l.panel->GetTransform(), "Ribbon", ribbonColor, {480.f, 96.f});
    ribbon->GetComponent<RectTransform>()->Place({0.5f, 1.f}, {480.f, 96.f}, {0.f, 20.f});
    Image* shade = CreateImage(&ribbon->GetTransform(), "Shade", engine::Color{0.f, 0.f, 0.f, 0.18f}, {480.f, 12.f});
    shade->GetComponent<RectTransform>()->Place({0.5f, 0.f}, {480.f, 12.f}, {0.f, 6.f});
    Text* t = CreateText(&ribbon->GetTransform(), "Title", title, 50.f, {460.f, 90.f});
    t->bold = true;
    t->color = engine::Color::White();
    t->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {460.f, 90.f});
    // The layout's own title is hidden and its pointer moved to the ribbon's text, so a caller
    // that changes l.title later changes the title the user sees.
    if (l.title) l.title->GetGameObject().SetActive(false);
    l.title = t;
    if (l.body) {
        l.body->fontSize = 40.f;
        l.body->bold = true;
        l.body->GetComponent<RectTransform>()->Place({0.5f, 1.f}, {400.f, 60.f}, {0.f, -96.f});
    }
    return l;
}

Button* AddMainButton(const SM::ScreenLayout& l, const std::string& name, const std::string& label,
                      const engine::Color& color) {
    Button* b = SM::layout::AddButton(*l.panel, name, label, {0.f, 40.f}, {300.f, 96.f}, color);
    if (Text* t = b->GetGameObject().GetComponentInChildren<Text>(true)) {
        t->fontSize = 38.f;
        t->bold = true;
    }
    // Grows to 1.06 in 0.6 seconds and shrinks back in another 0.6, without end. It runs on real
    // time, so slowing or pausing game time does not stop the pulse.
    engine::tween::Scale(b->GetTransform(), 1.06f, 0.6f)
        .SetLoops(-1, engine::tween::LoopType::Yoyo)
        .SetEase(engine::tween::Ease::InOutQuad)
        .SetRealtime();
    return b;
}

}  // namespace OrvanGames::endscreen
