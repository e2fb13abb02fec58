#pragma once
// The start-up, rating and settings screens (they call the services, the game
// data and the ads facade, so they live above the app shell).
namespace Halvorin::ScenesManager {
void RegisterShellScreens();
}
