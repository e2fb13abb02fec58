#pragma once
// A gift key on the map: taking it adds one key to the player's inventory (up
// to 3), whoever ran through it. A player who holds 3 already finds none.
#include "objects/collectables/AbstractCollectableItem.h"

namespace OrvanGames {

class KeyItem : public AbstractCollectableItem {
public:
    void Start() override;
    void ActivateItem(StickmanController& stickman) override;
};

}  // namespace OrvanGames
