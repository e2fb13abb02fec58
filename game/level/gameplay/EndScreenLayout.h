#pragma once
// The shared look of the end-of-level screens: a panel over the dimmed level
// with a coloured ribbon title, scaled in and out.
#include <string>

#include "app/screens/ScreenLayout.h"
#include "engine/core/Math.h"

namespace OrvanGames::endscreen {

inline const engine::Color kWinColor{0.98f, 0.74f, 0.16f, 1.f};
inline const engine::Color kLoseColor{0.86f, 0.27f, 0.25f, 1.f};
inline const engine::Color kNextColor{0.22f, 0.66f, 0.32f, 1.f};

/// The panel with `title` on a ribbon of `ribbon` colour and an empty message.
Halvorin::ScenesManager::ScreenLayout Build(engine::GameObject& root, Halvorin::ScenesManager::Controller& controller,
                                            const std::string& title, const engine::Color& ribbon);
/// A big button on the panel's bottom that gently pulses to invite the tap.
engine::ui::Button* AddMainButton(const Halvorin::ScenesManager::ScreenLayout& l, const std::string& name,
                                  const std::string& label, const engine::Color& color);

}  // namespace OrvanGames::endscreen
