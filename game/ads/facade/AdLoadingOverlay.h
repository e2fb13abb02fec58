#pragma once
// The facade's templates: "OrvanAdsManager" (the facade with its designer
// values), the ad loading overlay (a full-screen blocker with a spinner,
// shown while a full-screen ad is being fetched) and "BannerBackGroundCanvas"
// (the canvas holding the backdrop image behind the banner).
#include "engine/core/Component.h"

namespace OrvanGames::OrvanAdsManager::API {

/// Turns its node at a steady rate in real time, so it keeps turning while the overlay pauses the game.
class AdLoadingSpinner final : public engine::Component {
public:
    /// Degrees per real second (clockwise).
    float degreesPerSecond = 300.f;
    void Update() override;
};

void RegisterAdsFacadeTemplates();

}  // namespace OrvanGames::OrvanAdsManager::API
