#pragma once
// The facade's templates: "OrvanAdsManager" (the facade with its designer
// values), the ad loading overlay (a full-screen blocker with a spinner,
// shown while a full-screen ad is being fetched) and "BannerBackGroundCanvas"
// (the canvas holding the backdrop image behind the banner).
#include <string>

#include "engine/core/Component.h"

namespace OrvanGames::OrvanAdsManager::API {

/// Turns its node at a steady rate in real time, so it keeps turning while the overlay pauses the game.
class AdLoadingSpinner final : public engine::Component {
public:
    /// Degrees per real second (clockwise).
    float degreesPerSecond = 300.f;
    void Update() override;
};

class OrvanAdsManager;

/// Resource path of the facade's designer values.
inline constexpr const char* kAdsManagerSettingPath = "OrvanAdsManagerSetting";

void RegisterAdsFacadeTemplates();

/// The facade's designer values from `path` (a JSON file under content/), over
/// the built-in ones. A missing or bad file is logged with the file and the
/// field, and the built-in values apply.
void ApplyDesignerValues(OrvanAdsManager& facade, const std::string& path = kAdsManagerSettingPath);

}  // namespace OrvanGames::OrvanAdsManager::API
