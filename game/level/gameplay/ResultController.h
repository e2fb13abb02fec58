#pragma once
// "Result": one screen with a win and a lose layout, chosen by its payload (a
// bool, true for the win layout). Its buttons have no handlers yet.
#include <string>

#include "app/screenstack/Controller.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace OrvanGames {

class ResultController : public Halvorin::ScenesManager::Controller {
public:
    static constexpr const char* RESULT_SCENE_NAME = "Result";

    engine::Handle<engine::ui::Text> _winGameText;
    engine::Handle<engine::ui::Button> _nextLevelButton;
    engine::Handle<engine::ui::Text> _loseGameText;
    engine::Handle<engine::ui::Button> _replayButton;
    engine::Handle<engine::ui::Button> _adsReward;

    std::string SceneName() const override { return RESULT_SCENE_NAME; }
    /// A payload that is not a bool shows the lose layout, with a warning.
    void OnActive(const std::any& data) override;

    static void Register();
};

}  // namespace OrvanGames
