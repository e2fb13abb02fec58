#pragma once
// Start-up of the game data: connects the pieces that the app shell and the
// services reach through doors of their own, since they build before the data.
namespace OrvanGames {

/// Call once from the game's start-up, after the services are installed:
///  - the saved level number becomes the stage of the analytics' common
///    parameters (Common::TrackingCommonMethod::stageSource),
///  - the UI click sound becomes the app shell's (AppShell::Services).
void InstallGameData();

}  // namespace OrvanGames
