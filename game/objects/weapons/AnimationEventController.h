#pragma once
// Sits on a fighter's animated model and hands the shot moment of the
// shooting clip (its "TriggerOnShoot" event) to the fighter's code.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace OrvanGames {

class AnimationEventController : public engine::Component {
public:
    engine::Event<> OnShoot;

    /// Called by the clip event of that name.
    void TriggerOnShoot() { OnShoot.Raise(); }

    /// Makes the clip events reach this component (idempotent).
    static void RegisterEvents();
};

}  // namespace OrvanGames
