#pragma once
// A gate that adds to, subtracts from, multiplies or divides the carried
// bricks of the stickman running through it, showing its sign and number and
// a floating number of the change.
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "objects/collectables/AbstractCollectableItem.h"

namespace OrvanGames {

class PowerGate : public AbstractCollectableItem {
public:
    enum class GateType : int { Add = 0, Subtract = 1, Mutiply = 2, Divide = 3 };

    GateType _gateType = GateType::Add;
    int _amount = 0;
    engine::Handle<engine::render::TextMesh> _gateText;
    /// The floating number: a 3D text with an animator.
    engine::Handle<engine::GameObject> _textUpEffect;
    engine::Color _additionTextColor = engine::Color(0, 1, 0, 1);
    engine::Handle<engine::GameObject> _positiveVfx;
    engine::Handle<engine::GameObject> _negativeVfx;

    /// "+", "-", "x" or "÷" (UTF-8).
    static std::string Sign(GateType type);
    /// The brick change for `carried` bricks; a divisor of 0 gives a quotient of 0.
    static int Change(GateType type, int amount, int carried);

    void Start() override;
    void ActivateItem(StickmanController& stickman) override;
    void ResetItem() override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    void ShowEffectsByType();
    engine::Routine Co_TextUp(engine::Handle<StickmanController> stickman);
    engine::RoutineHandle _textUpRoutine;
};

}  // namespace OrvanGames
