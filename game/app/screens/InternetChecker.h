#pragma once
// The connectivity watchdog. Once switched on (and while the remote value
// "require_internet" allows), it checks the platform's reachability every
// 0.5 s of real time and keeps the blocking screen "NoInternetPopup" open
// exactly while the device is offline:
//  - offline and no blocker: opens it (not during a main-screen change; the
//    next check does);
//  - online again: closes it, also when it only appears after the device came back;
//  - a blocker taken away by anything else (a main-screen change unloads it)
//    is opened again by the next check while the device is still offline.
// Created on first use of Instance() and kept for the whole run.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Halvorin::ScenesManager {

class NoInternetPopupController;

class InternetChecker : public engine::Component {
public:
    static constexpr const char* kRemoteKey = "require_internet";

    /// The watchdog has opened the blocker and not closed it yet.
    static bool ShowingNoInternetPopup;

    /// Real time of the next check.
    double timer = 0;
    float checkInterval = 0.5f;
    bool checkInternet = false;

    /// The single watchdog, created (and kept across scene changes) on first use.
    static InternetChecker* Instance();
    static bool HasInstance();

    /// On: watches while "require_internet" (default true) says so. Off: stops
    /// watching and takes an open blocker away.
    void ToggleCheckInternet(bool isOn);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    /// The blocker is going away (its scene unloaded).
    static void OnBlockerDestroyed(NoInternetPopupController& blocker);

    /// Forgets the instance and the flag (between tests).
    static void ResetForTests();

private:
    void Check();
    void CloseStrayBlocker();
    std::uint64_t switchedOnFrame_ = 0;
};

}  // namespace Halvorin::ScenesManager
