#pragma once
// Development tools. DebugController is a panel over the "Gameplay" screen
// (only where the debug mode is on): jump to a level, grant coins and keys,
// open the gift screen or the ad debugger, switch name tags off, force a win
// or a loss; it shows the play time. AnimPlayTest drives an animation test
// scene; AutoRotate steps a loading mark round, also while time is paused.
#include <memory>
#include <optional>
#include <string>

#include "data/assets/SO_Currency.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine::anim {
class Animator;
class TimelinePlayer;
}  // namespace engine::anim

namespace engine::ui {
class InputField;
class Text;
}  // namespace engine::ui

namespace OrvanGames {

class DebugController : public engine::Component {
public:
    static constexpr float kCoinAmount = 500.f;

    engine::Handle<engine::ui::InputField> inputField;
    engine::Handle<engine::ui::Text> _gameplayTime;
    engine::Handle<engine::GameObject> _debugUI;
    std::shared_ptr<const SO_Currency> _testCurrency;
    float _addingAmount = 100.f;

    /// A whole decimal number (an optional sign, digits only), else none.
    static std::optional<int> ParseLevelNumber(const std::string& text);

    void LoadLevel();
    void ToggleDebugUI();
    void AddCurrency();
    void AddCoin();
    void AddKey();
    void OpenGift();
    void OpenMax();
    void TurnOffName();
    void Win();
    void Lose();

    bool IsPaused() const { return _pause.has_value(); }

    void Start() override;
    void Update() override;
    void OnDestroy() override { _pause.reset(); }

    /// The panel's template, added over the gameplay screen in a debug-mode run.
    static constexpr const char* kTemplate = "Prefabs/UI/DebugPanel";
    static void Register();

private:
    std::optional<engine::TimePause> _pause;
};

class AnimPlayTest : public engine::Component {
public:
    engine::Handle<engine::anim::TimelinePlayer> attackDirector;
    float moveSpeed = 1.f;

    void Attack();
    void Awake() override;
    void Update() override;

private:
    engine::Handle<engine::anim::Animator> _animator;
};

}  // namespace OrvanGames

namespace Halvorin::Utils {

class AutoRotate : public engine::Component {
public:
    float anglePerRotation = -30.f;
    float rotateInterval = 0.03f;
    bool ignoreTimeScale = true;
    float timeNextRotate = 0.f;

    void Update() override;
};

}  // namespace Halvorin::Utils
