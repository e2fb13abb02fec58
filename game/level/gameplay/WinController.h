#pragma once
// "Win": opened over the level when it is won. The next button sends its tap
// event on every tap and leaves once: through the interstitial gate, then the
// win is recorded (next level, attempt 1) and "Gameplay" loads again.
#include <string>

#include "app/screenstack/Controller.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace OrvanGames {

class WinController : public Halvorin::ScenesManager::Controller {
public:
    static constexpr const char* WIN_SCENE_NAME = "Win";

    engine::Handle<engine::ui::Text> _levelText;
    engine::Handle<engine::ui::Button> _nextButton;
    bool _isSceneEnded = false;
    float _finalCoinReward = 0.f;

    std::string SceneName() const override { return WIN_SCENE_NAME; }
    void OnActive(const std::any& data) override;
    /// Only the next button leaves; the back key does nothing here.
    void OnKeyBack() override {}

    void ClaimRewardNormal();
    void ClaimRewardThenGoToNextScene(float reward);
    void GoToNextScene();
    void GoToGameplayScene();

    static void Register();
};

}  // namespace OrvanGames
