#pragma once
// The shared look of the app shell's screens: a canvas at the 540 x 960
// portrait reference with a centred panel, a title, a message and buttons.
// The message wraps at the panel's width and sits centred between the title
// and the buttons, so any text a caller passes stays inside the panel.
// Popups scale their panel in and out in real time (the game may be paused
// beneath them).
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine::ui {
class Button;
class Canvas;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace Halvorin::ScenesManager {

class Controller;

struct ScreenLayout {
    engine::GameObject* root = nullptr;
    engine::ui::Canvas* canvas = nullptr;
    engine::ui::RectTransform* panel = nullptr;
    engine::ui::Text* title = nullptr;
    engine::ui::Text* body = nullptr;
};

namespace layout {

inline constexpr float kReferenceWidth = 540.f;
inline constexpr float kReferenceHeight = 960.f;
inline const engine::Color kPanelColor{0.16f, 0.18f, 0.24f, 1.f};
inline const engine::Color kAccentColor{0.22f, 0.62f, 0.36f, 1.f};
inline const engine::Color kNeutralColor{0.42f, 0.45f, 0.52f, 1.f};
/// Space kept free under a popup's message: the usual row of buttons (AddButton
/// at 32 from the bottom, 76 high) and a gap.
inline constexpr float kButtonRowTop = 124.f;

/// A canvas under `root` with a panel of `panelSize` in its centre (a full
/// background instead when `fullScreen`), a title near the panel's top and a
/// wrapped message below it (on a popup down to kButtonRowTop above the
/// panel's bottom; on a full screen over the upper half). `animated` gives
/// the panel a real-time scale show and hide driven by `controller`'s
/// SceneAnimation.
ScreenLayout Build(engine::GameObject& root, Controller& controller, const std::string& title,
                   const std::string& body, engine::Vec2 panelSize, bool animated, bool fullScreen = false);

/// Lets a popup's message reach down to `fromBottom` above the panel's bottom
/// edge (less for a popup without buttons, more for one with two rows).
void SetMessageBottom(const ScreenLayout& l, float fromBottom);

/// Makes the panel `designedHeight` high, or taller (up to the screen less a
/// margin) when the message needs more lines than fit; the buttons, anchored
/// to the panel's bottom, move down with it. A message too long even then
/// gets smaller type (not below 16). Call again after the message changes.
void FitPanelToMessage(const ScreenLayout& l, float designedHeight);

/// A button with a label on the panel, `position` from the panel's bottom centre.
engine::ui::Button* AddButton(engine::ui::RectTransform& panel, const std::string& name, const std::string& label,
                              engine::Vec2 position, engine::Vec2 size = {200.f, 76.f},
                              const engine::Color& color = kAccentColor);

}  // namespace layout
}  // namespace Halvorin::ScenesManager
