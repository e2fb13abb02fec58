#pragma once
// The ad layer's remote-configuration state: four scalar ad settings and the
// placement table that can switch single placements off. Static; filled by
// OnRemoteConfigFetched, which the ads start-up hands to the remote-
// configuration helper so it runs once the fetch outcome is known. Main thread.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ads/facade/AdEnums.h"
#include "engine/core/Component.h"

namespace engine {
class Object;
}

namespace OrvanGames::OrvanAdsManager::API {

/// One placement entry of the remote table.
struct RemoteConfigAdData {
    int placementID = 0;
    bool show = false;
    std::optional<std::vector<int>> priority;
    float timeBetweenShow = 0;
    std::optional<std::vector<AdNetwork>> adNetworkPriority;

    /// `priority` as networks, built on first call.
    const std::vector<AdNetwork>& GetAdNetworkPriority();
    /// "{placement}: show:{flag}, priority:{list}".
    std::string ToString() const;
};

class AdsRemoteConfigManager : public engine::Component {
public:
    static inline int AD_LOAD_TIME_OUT = 7;
    static inline int TIME_BETWEEN_INTER_SEC = 20;
    static inline int SESSION_BEFORE_FIRST_OPENAD = 2;
    static inline bool IS_USING_COLLAPSIBLE = true;
    static inline bool ENABLE_GDPR = true;
    static inline std::optional<bool> isFirebaseFetched;
    static inline std::string adsplacementsConfig;
    /// The placement table, keyed by the placement number as decimal text.
    static inline std::map<std::string, RemoteConfigAdData> configData;

    static std::optional<bool> IsFirebaseFeteched() { return isFirebaseFetched; }

    /// The fetch handler: stores the outcome, reads the scalars (live, cached
    /// or default values), then the placement table. Also after a failed fetch.
    static void OnRemoteConfigFetched(engine::Object* sender, bool isSucess);
    /// Rebuilds the placement table from "ads_placement_config_2". A text that
    /// does not read as the table keeps the table in force (with an error line).
    static void SetupAdsPlacementRemoteConfig();
    /// Parses a placement text into a new table: the entries of the object's
    /// last member, a later entry replacing an earlier one of the same
    /// placement. None (with the reason) when the text is not of that form.
    static std::optional<std::map<std::string, RemoteConfigAdData>> ParsePlacementTable(const std::string& text,
                                                                                        std::string* error = nullptr);
    /// The facade's local defaults into the four scalars.
    static void SetDefaultValuesWithOutFirebase();

    /// False only for a placement the table lists with show false.
    static bool CheckCanShowAdFromRemoteConfig(const std::string& placementID);
    /// Whether the table lists the placement (false for an empty one).
    static bool CheckCanGetPlacementIDDataFromRemoteConfig(const std::string& placementID);

    /// Everything back to the initial values (between tests).
    static void ResetForTests();
};

}  // namespace OrvanGames::OrvanAdsManager::API
