#pragma once
// "Lose": opened over the level when it is lost. A 3-second count-down runs on
// game time and leaves by itself; the try-again button leaves at once. Either
// way the tap event is sent once, the interstitial gate runs, the attempt is
// counted and "Gameplay" loads again. The count-down stands still while a
// full-screen ad covers the screen, so the player always gets to see it.
#include <string>

#include "app/screenstack/Controller.h"
#include "engine/tween/Tween.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace OrvanGames {

class LoseController : public Halvorin::ScenesManager::Controller {
public:
    static constexpr const char* LOSE_SCENE_NAME = "Lose";
    static constexpr float kCountdownSeconds = 3.f;

    engine::Handle<engine::ui::Text> txtCountdown;
    engine::Handle<engine::ui::Image> imgCountDown;
    engine::Handle<engine::ui::Button> _tryAgainButton;
    bool _isSceneEnded = false;
    engine::tween::Tween _doCountdown;

    std::string SceneName() const override { return LOSE_SCENE_NAME; }
    void OnActive(const std::any& data) override;
    void OnKeyBack() override {}

    void TryAgain();
    void GoToNextScene();

    static void Register();

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void ShowCountdown(float value);
    void StartCountdown();
    float countdownValue_ = kCountdownSeconds;
};

}  // namespace OrvanGames
