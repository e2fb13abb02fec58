#pragma once
// Puts the pick-ups of a level on their places and joins them to the game
// session and the ads facade, which sit above the level objects.
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace OrvanGames {

class PickUpPlace;

class LevelPickUps {
public:
    /// The pick-up of its kind under the place, with the place's designer values;
    /// nullptr (logged) for an unknown kind or an unregistered template.
    static engine::GameObject* Place(PickUpPlace& place);
    /// Every other stored-settings key of the game: a pick-up id must be none of them,
    /// since the id is where its label's seen flag is stored.
    static const std::vector<std::string>& StoredSettingsKeys();
    static bool IsReservedItemID(const std::string& id);

    /// Joins the pick-ups to the running gameplay screen's session and to the ads facade.
    static void InstallLinks();
};

/// Subsystem installer line: the links of the pick-ups (game/Installers.cpp).
void InstallCollectableLinks();

}  // namespace OrvanGames
