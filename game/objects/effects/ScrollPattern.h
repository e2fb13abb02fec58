#pragma once
// Scrolls a tiled UI image endlessly.
#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"

namespace OrvanGames {

class ScrollPattern : public engine::Component {
public:
    float xSpeed = 0.5f;
    float ySpeed = 0.2f;
    /// The raw image on the same object, taken when the component wakes.
    engine::Handle<engine::ui::RawImage> rawImage;

    void Awake() override;
    void Update() override;
    void OnCloned(const engine::CloneMap& map) override { map.Remap(rawImage); }
};

}  // namespace OrvanGames
