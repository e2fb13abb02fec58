#pragma once
// The start-up, rating and settings screens (they call the services, the game
// data and the ads facade, so they live above the app shell).
#include "app/GameMain.h"

namespace Halvorin::ScenesManager {
void RegisterShellScreens();
/// Development: "--open-screen Setting|Rating" opens that screen over the
/// first level once it has started (to look at it).
brickhatch::CommandLineOption OpenScreenOption();
}  // namespace Halvorin::ScenesManager
