#pragma once
// The shared look of the app shell's screens: a canvas at the 540 x 960
// portrait reference with a centred panel, a title, a message and buttons.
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

/// A canvas under `root` with a panel of `panelSize` in its centre (a full
/// background instead when `fullScreen`), a title near the panel's top and a
/// message below it. `animated` gives the panel a real-time scale show and hide
/// driven by `controller`'s SceneAnimation.
ScreenLayout Build(engine::GameObject& root, Controller& controller, const std::string& title,
                   const std::string& body, engine::Vec2 panelSize, bool animated, bool fullScreen = false);

/// A button with a label on the panel, `position` from the panel's bottom centre.
engine::ui::Button* AddButton(engine::ui::RectTransform& panel, const std::string& name, const std::string& label,
                              engine::Vec2 position, engine::Vec2 size = {200.f, 76.f},
                              const engine::Color& color = kAccentColor);

}  // namespace layout
}  // namespace Halvorin::ScenesManager
