#pragma once
// A brick spot: it holds one brick, takes it back when it is spent and
// respawns it after a short pause; at fight start it shrinks away.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "objects/bricks/BrickController.h"

namespace OrvanGames {

class BrickHolder : public engine::Component {
public:
    /// The brick under the spot (found among the children when the spot starts).
    engine::Handle<BrickController> _brickController;

    bool IsBrickAvailable() const;
    engine::Vec3 GetBrickPosition() const;
    void RespawnBrickAfterUsed();
    void DisableBrickHolder();

    void Start() override;
    void OnDestroy() override;
    void OnCloned(const engine::CloneMap& map) override { map.Remap(_brickController); }

private:
    void Respawn();
    engine::EventToken _usedToken = 0;
};

}  // namespace OrvanGames
