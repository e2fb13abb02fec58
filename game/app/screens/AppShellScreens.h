#pragma once
// Registers the app shell's screens ("NoInternetPopup", "Popup",
// "PolicyAgreement", "Template", "PopupTemplate"), the debugging kit's sample
// scene ("DebugSwitchExample") and the object templates "LoadingScreen" and
// "ToastMessageCanvas". Call once at start-up, before any of them is opened.
namespace Halvorin {

void RegisterAppShellScreens();

}  // namespace Halvorin
