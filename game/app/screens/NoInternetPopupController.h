#pragma once
// The no-internet blocker ("NoInternetPopup"): opened over every screen by the
// watchdog, it holds the game's time paused while it exists and ignores the
// back key; only the watchdog closes it.
#include "app/screenstack/Controller.h"

namespace Halvorin::ScenesManager {

class NoInternetPopupController : public Controller {
public:
    static constexpr const char* kSceneName = "NoInternetPopup";

    static NoInternetPopupController* Instance();

    void Awake() override;
    std::string SceneName() const override { return kSceneName; }
    void OnKeyBack() override {}
    void OnDestroy() override;

    static void Register();

private:
    static engine::Handle<NoInternetPopupController> instance_;
};

}  // namespace Halvorin::ScenesManager
