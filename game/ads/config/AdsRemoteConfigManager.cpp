/*
 * Holds the remote ad settings as static state and refreshes them when a fetch ends.
 * OnRemoteConfigFetched stores the outcome, reads four scalars with the settings source's values
 * as fallbacks, then calls SetupAdsPlacementRemoteConfig, which parses the placement text and
 * swaps in the new table only if every entry reads well. The two placement checks look into that
 * table by text key. SetDefaultValuesWithOutFirebase fills the scalars without any fetch and
 * leaves the table alone.
 */
#include "ads/config/AdsRemoteConfigManager.h"

#include <nlohmann/json.hpp>

#include "ads/config/AdsSettingsSource.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "services/remoteconfig/FirebaseRemoteConfigHelper.h"

namespace OrvanGames::OrvanAdsManager::API {
namespace {

using Json = nlohmann::ordered_json;
using Halvorin::FirebaseManagerNS::FirebaseRemoteConfigHelper;

std::string ListText(const std::optional<std::vector<int>>& list) {
    // An unset list and an empty one both print as nothing; {3, 1} prints as 3,1.
    if (!list) return "";
    std::string s;
    for (std::size_t i = 0; i < list->size(); ++i) s += (i ? "," : "") + std::to_string((*list)[i]);
    return s;
}

/// An int member within int range, present and a whole number; missing keeps `out`.
bool ReadInt(const Json& e, const char* key, int& out, std::string* error) {
    auto it = e.find(key);
    if (it == e.end() || it->is_null()) return true;
    // The range is checked before the narrowing, so 3000000000 is refused instead of wrapping. 2.0
    // is refused as well, because the parser stores it as a floating-point number.
    if (!it->is_number_integer() || *it < INT32_MIN || *it > INT32_MAX) {
        if (error) *error = std::string("'") + key + "' is not a whole number";
        return false;
    }
    out = it->get<int>();
    return true;
}

bool ReadEntry(const Json& e, RemoteConfigAdData& d, std::string* error) {
    if (!e.is_object()) {
        if (error) *error = "an entry is not an object";
        return false;
    }
    if (!ReadInt(e, "placementID", d.placementID, error)) return false;
    // show starts as false, so an entry that leaves it out or sets it to null switches its
    // placement off.
    if (auto it = e.find("show"); it != e.end() && !it->is_null()) {
        if (!it->is_boolean()) {
            if (error) *error = "'show' is not true or false";
            return false;
        }
        d.show = it->get<bool>();
    }
    if (auto it = e.find("timeBetweenShow"); it != e.end() && !it->is_null()) {
        if (!it->is_number()) {
            if (error) *error = "'timeBetweenShow' is not a number";
            return false;
        }
        d.timeBetweenShow = it->get<float>();
    }
    // Both lists share the whole-number check and then part: priority takes any int, while
    // adNetworkPriority is limited to 0 to 5 before its values are cast to AdNetwork.
    for (const char* key : {"priority", "adNetworkPriority"}) {
        auto it = e.find(key);
        if (it == e.end() || it->is_null()) continue;
        if (!it->is_array()) {
            if (error) *error = std::string("'") + key + "' is not a list";
            return false;
        }
        std::vector<int> values;
        for (const auto& v : *it) {
            if (!v.is_number_integer() || v < INT32_MIN || v > INT32_MAX) {
                if (error) *error = std::string("'") + key + "' holds something other than whole numbers";
                return false;
            }
            values.push_back(v.get<int>());
        }
        if (std::string(key) == "priority") {
            d.priority = std::move(values);
        } else {
            std::vector<AdNetwork> networks;
            for (int v : values) {
                if (v < 0 || v > 5) {
                    if (error) *error = "'adNetworkPriority' holds a value outside 0 to 5";
                    return false;
                }
                networks.push_back(static_cast<AdNetwork>(v));
            }
            d.adNetworkPriority = std::move(networks);
        }
    }
    return true;
}

}  // namespace

const std::vector<AdNetwork>& RemoteConfigAdData::GetAdNetworkPriority() {
    // The conversion runs once and is kept, even when the result is empty, so later changes to
    // priority do not show. A list read from the entry itself takes precedence.
    if (!adNetworkPriority) {
        adNetworkPriority.emplace();
        if (priority)
            for (int p : *priority) adNetworkPriority->push_back(static_cast<AdNetwork>(p));
    }
    return *adNetworkPriority;
}

std::string RemoteConfigAdData::ToString() const {
    return std::to_string(placementID) + ": show:" + (show ? "True" : "False") + ", priority:" + ListText(priority);
}

void AdsRemoteConfigManager::OnRemoteConfigFetched(engine::Object* /*sender*/, bool isSucess) {
    engine::Log::Info(std::string("Firebase RMCF success ") + (isSucess ? "True" : "False") + "/" +
                      std::to_string(engine::Time::RealtimeSinceStartup()));
    isFirebaseFetched = isSucess;
    // Read anew on every call, so a key without a remote value falls back to the source's default
    // and not to the number from an earlier fetch.
    const RemoteConfigSettingData s = AdsSettingsSource::RemoteConfigSetting();
    AD_LOAD_TIME_OUT = FirebaseRemoteConfigHelper::GetInt(s.ad_time_out_key, s.AD_LOAD_TIME_OUT);
    TIME_BETWEEN_INTER_SEC = FirebaseRemoteConfigHelper::GetInt(s.time_between_inter_sec_key, s.TIME_BETWEEN_INTER_SEC);
    SESSION_BEFORE_FIRST_OPENAD =
        FirebaseRemoteConfigHelper::GetInt(s.session_before_first_openAd_key, s.SESSION_BEFORE_FIRST_OPENAD);
    IS_USING_COLLAPSIBLE = FirebaseRemoteConfigHelper::GetBool(s.is_using_collapsible_key, s.IS_USING_COLLAPSIBLE);
    SetupAdsPlacementRemoteConfig();
}

std::optional<std::map<std::string, RemoteConfigAdData>> AdsRemoteConfigManager::ParsePlacementTable(
    const std::string& text, std::string* error) {
    // The last member in text order: with a repeated member name the reader
    // keeps the first one's position, so the names are followed as they come.
    std::optional<std::string> lastMember;
    Json j = Json::parse(
        text,
        [&lastMember](int depth, Json::parse_event_t event, Json& parsed) {
            // Depth 1 picks the names of the outer object and skips those inside placement
            // entries. In {"a": 1, "b": 2, "a": []} this ends on a, while the stored order ends on
            // b. Returning true keeps every parsed value.
            if (event == Json::parse_event_t::key && depth == 1) lastMember = parsed.get<std::string>();
            return true;
        },
        /*allow_exceptions=*/false);
    if (j.is_discarded()) {
        if (error) *error = "not valid JSON";
        return std::nullopt;
    }
    if (!j.is_object()) {
        if (error) *error = "not a JSON object";
        return std::nullopt;
    }
    if (j.empty() || !lastMember) {
        if (error) *error = "the object has no members";
        return std::nullopt;
    }
    const Json& list = j.at(*lastMember);
    if (!list.is_array()) {
        if (error) *error = "its last member is not a list of placement entries";
        return std::nullopt;
    }
    std::map<std::string, RemoteConfigAdData> table;
    for (const auto& e : list) {
        RemoteConfigAdData d;
        if (!ReadEntry(e, d, error)) return std::nullopt;
        // The key is plain decimal text: placement 7 is found under "7" but not "07". An entry
        // without placementID lands on "0".
        table[std::to_string(d.placementID)] = std::move(d);  // a later entry of a placement wins
    }
    return table;
}

void AdsRemoteConfigManager::SetupAdsPlacementRemoteConfig() {
    const RemoteConfigSettingData s = AdsSettingsSource::RemoteConfigSetting();
    const std::string text = FirebaseRemoteConfigHelper::GetString(s.ads_Placement_Config_Key, std::string());
    // An empty text is turned away before parsing, and the table in force stays.
    if (text.empty()) {
        engine::Log::Error("RemoteConfigAdsPlacement: ads_placement_config is null");
        return;
    }
    std::string error;
    auto table = ParsePlacementTable(text, &error);
    if (!table) {
        engine::Log::Error("RemoteConfigAdsPlacement: " + s.ads_Placement_Config_Key + " is unusable (" + error +
                           "); the placement table in force stays");
        return;
    }
    // An empty list is a valid table: it replaces the old one and lifts every switch-off.
    configData = std::move(*table);
}

void AdsRemoteConfigManager::SetDefaultValuesWithOutFirebase() {
    const RemoteConfigSettingData s = AdsSettingsSource::RemoteConfigSetting();
    AD_LOAD_TIME_OUT = s.AD_LOAD_TIME_OUT;
    TIME_BETWEEN_INTER_SEC = s.TIME_BETWEEN_INTER_SEC;
    SESSION_BEFORE_FIRST_OPENAD = s.SESSION_BEFORE_FIRST_OPENAD;
    IS_USING_COLLAPSIBLE = s.IS_USING_COLLAPSIBLE;
}

bool AdsRemoteConfigManager::CheckCanShowAdFromRemoteConfig(const std::string& placementID) {
    if (placementID.empty()) return true;
    auto it = configData.find(placementID);
    // Unlisted placements may show, so the table can only forbid; while it is empty nothing is
    // blocked.
    return it == configData.end() || it->second.show;
}

bool AdsRemoteConfigManager::CheckCanGetPlacementIDDataFromRemoteConfig(const std::string& placementID) {
    return !placementID.empty() && configData.count(placementID) > 0;
}

void AdsRemoteConfigManager::ResetForTests() {
    // These repeat the initial values in the header and must change along with them.
    AD_LOAD_TIME_OUT = 7;
    TIME_BETWEEN_INTER_SEC = 20;
    SESSION_BEFORE_FIRST_OPENAD = 2;
    IS_USING_COLLAPSIBLE = true;
    ENABLE_GDPR = true;
    // Back to unset, which is different from false: no outcome is known yet, as opposed to a fetch
    // that failed.
    isFirebaseFetched.reset();
    adsplacementsConfig.clear();
    configData.clear();
}

}  // namespace OrvanGames::OrvanAdsManager::API
