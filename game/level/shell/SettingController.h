#pragma once
// The settings screen ("Setting"), opened on top of the game: music, sound
// and vibration switches over the sound service, the ad-consent form where
// consent is required, and game time held still while it is open (through the
// engine's pause arbiter, so closing it never resumes a game another screen
// holds paused).
#include <string>

#include "app/screenstack/Controller.h"

namespace engine::ui {
class Button;
class Toggle;
}  // namespace engine::ui

namespace Halvorin::ScenesManager {

class SettingController final : public Controller {
public:
    static constexpr const char* SETTING_SCENE_NAME = "Setting";

    engine::Handle<engine::ui::Button> btnConsent;
    engine::Handle<engine::ui::Toggle> bgmToggle;
    engine::Handle<engine::ui::Toggle> sfxToggle;
    engine::Handle<engine::ui::Toggle> vibToggle;

    std::string SceneName() const override { return SETTING_SCENE_NAME; }
    void Awake() override;
    void Start() override;

    void OnBgmToggle(bool isOn);
    void OnSfxToggle(bool isOn);
    void OnVibrationToggle(bool isOn);
    void OnConsentButton();

    static void Register();
};

}  // namespace Halvorin::ScenesManager
