#pragma once
// Teaches the controls over the "Gameplay" screen. The drag-to-move hand
// shows whenever nobody has touched the screen for a while (collect phase,
// and the combat after level 1). On level 1 two arrows lead the player to its
// egg, and when the combat begins the nearest rival is slowed and shown with a
// shoot hint until the player's fighter moves.
#include <string>
#include <vector>

#include "data/events/GameEvents.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace OrvanGames {

class AbstractStickmanLogicController;

class TutorialController : public engine::Component {
public:
    bool _isUserControlling = false;
    // Designer values.
    engine::Handle<engine::GameObject> _dragToMoveHand;
    /// The hand's trail: cleared (its points dropped) whenever the hand is shown.
    engine::Handle<engine::GameObject> _trail;
    float _idleTimeBeforeShowTutorial = 5.f;
    float _dragToMoveTimer = 0.f;
    float _fightTutorialTime = 3.f;
    engine::Handle<engine::ui::Text> _shootTutorialText;
    engine::Handle<engine::ui::Image> _targetIcon;
    /// Templates of the arrows; their instances once the collect phase of level 1 starts.
    std::string _directionArrowPrefab;
    std::string _chestArrowPrefab;
    engine::Handle<engine::GameObject> _directionArrow;
    engine::Handle<engine::GameObject> _chestArrow;
    float _minDistanceBWCharacterAndChest = 3.f;
    bool _isCollectPhaseTutorialOn = false;
    bool _isFightTutorialOn = false;
    bool _isDragTomoveTutorialAllowed = false;
    engine::Handle<AbstractStickmanLogicController> _playerBrain;

    static constexpr float kTargetSlowSpeed = 2.f;
    static constexpr float kPlayerMovedSpeed = 0.5f;

    bool IsHandShown() const;
    /// Times the hand was shown (each time with a fresh trail).
    int HandShownCount() const { return _handShown; }
    bool IsFightHintRunning() const { return _fightHintRunning; }
    engine::Component* FightHintTarget() const { return _target.Get(); }

    /// Positions ordered nearest first to `from` (stable for ties): the order of the fight hint's targets.
    static std::vector<std::size_t> NearestFirst(const engine::Vec3& from, const std::vector<engine::Vec3>& positions);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;

private:
    void OnMMEvent(const GameEvents& e);
    void ShowHand();
    void HideHand();
    void SetUpCollectArrows();
    void UpdateArrows();
    void HideArrows();
    bool BeginFightHint();
    void EndFightHintCamera();
    bool PlayerFighterMoved() const;
    void EndFightHint();
    engine::Routine Co_FightTutorial();
    static int SavedLevel();

    engine::EventToken _busToken = 0;
    int _handShown = 0;
    bool _fightHintRunning = false;
    engine::Handle<engine::Component> _target;
    float _targetSpeed = 0.f;
};

}  // namespace OrvanGames
