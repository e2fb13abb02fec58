#pragma once
// Link buttons. OpenUrlHelper hands an address to the platform; OpenUrlScript
// opens an app link first and falls back to the web address 1 s (real time)
// later unless the app lost focus meanwhile (the link took the player away);
// OpenUrlMyStore points it at the game's own store page.
//
// The fallback wait runs on a persistent runner object, not on the button:
// a rating screen closes right after its store link, and the web page must
// still open once the screen is gone.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace Halvorin::ScenesManager {

class OpenUrlHelper {
public:
    /// False when the address is refused or could not be handed on.
    static bool OpenUrl(const std::string& url);
};

class OpenUrlScript : public engine::Component {
public:
    static constexpr const char* kDefaultUrl = "https://brickhatch.example/privacy-policy";
    static constexpr float kWebFallbackDelay = 1.f;

    std::string url = kDefaultUrl;
    std::string appUrl;

    void OpenUrl();
};

class OpenUrlMyStore : public OpenUrlScript {
public:
    /// "market://details?id=<package>"
    static std::string PLAY_STORE_APP_URL();
    /// "https://<store host>/store/apps/details?id=<package>"
    static std::string PLAY_STORE_URL();
    void Awake() override;
};

/// The persistent object that runs the app-link routines and follows focus.
class OpenUrlRunner final : public engine::Component {
public:
    static OpenUrlRunner* Instance();
    /// Opens `appUrl`, then `url` after the delay unless focus changed meanwhile.
    void Run(std::string appUrl, std::string url);
    bool Clicked() const { return _clicked; }
    void OnApplicationFocus(bool hasFocus) override;
    void OnDestroy() override;

private:
    engine::Routine Co_OpenUrl(std::string appUrl, std::string url);
    bool _leftApp = false;
    bool _clicked = false;
};

}  // namespace Halvorin::ScenesManager
