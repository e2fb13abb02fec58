#pragma once
// Start-up of the analytics, remote-configuration, attribution and
// screen-engagement services: the persistent objects, built from their
// templates in the order they depend on each other.
namespace Halvorin::FirebaseManagerNS {

/// Registers the object templates "FirebaseManager", "FirebaseRemoteConfigHelper"
/// and "AppsFlyerWrapper" with their designer values (idempotent).
void RegisterServiceTemplates();

/// Gives the app shell its doors to remote values and analytics events
/// (AppShell::Services::Defaults) and puts them in place; the click sound is
/// the game data's (InstallGameData).
void ConnectAppShell();

/// Call once from the game's start-up, with the engine and the storage open:
///  1. analytics (starts the readiness check),
///  2. the remote-configuration helper (before any reader asks for a value),
///     installed as the game data's remote-config reader,
///  3. the attribution wrapper (starts when its object starts),
///  4. the screen-engagement tracker,
///  5. the app shell's doors (ConnectAppShell).
void InstallServices();

}  // namespace Halvorin::FirebaseManagerNS
