/*
 * Turns the network JSON asset into a read-only setting object and keeps one shared copy for the
 * process. LoadInstance finds and parses the file, Read checks and converts the record, and Shared
 * stores the outcome, a failure included, in a function-local holder. An AssetError raised on the
 * way is logged inside the load and becomes a null pointer, so callers must test for null.
 */
#include "ads/network/AdsNetworkSetting.h"

#include <nlohmann/json.hpp>

#include "data/assets/AssetReader.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace OrvanGames::OrvanAdsManager::Settings {
namespace {

// The pair tells "not asked yet" (tried false) from "asked and failed" (tried true, setting null);
// a null pointer alone could not.
struct Held {
    std::shared_ptr<const AdsNetworkSetting> setting;
    bool tried = false;
};
Held& H() {
    static Held h;
    return h;
}

std::shared_ptr<AdsNetworkSetting> Read(const AssetReader& r) {
    auto s = std::make_shared<AdsNetworkSetting>();
    if (r.Has("_type") && r.String("_type") != "AdsNetworkSetting")
        r.Fail("_type", "expected AdsNetworkSetting, found " + r.String("_type"));
    const std::string network = r.String("SelectedNework");
    auto selected = API::ParseAdsNetwork(network);
    // The dereference on the next line relies on Fail leaving the function.
    if (!selected) r.Fail("SelectedNework", "'" + network + "' is not GoogleAdmob or AppLovinMAX");
    s->SelectedNework = *selected;
    s->SDKKey = r.String("SDKKey", std::string());
    auto entries = r.Children("AdsFormatIDs", false);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const AssetReader& e = entries[i];
        AdsNetworkSetting::AdsIDsData d;
        const std::string type = e.String("AdType");
        auto format = API::ParseAdFormat(type);
        if (!format) e.Fail("AdType", "'" + type + "' is not an ad format");
        d.AdType = *format;
        d.AndroidAdID = e.String("AndroidAdID", std::string());
        d.iOSAdID = e.String("iOSAdID", std::string());
        // PlacementID has no fallback value, unlike PlacementName: GetNetWorkAdID matches
        // placements on it.
        for (const auto& p : e.Children("AdsPlacementIDs", false))
            d.AdsPlacementIDs.push_back({p.String("PlacementName", std::string()), p.String("PlacementID")});
        s->AdsFormatIDs.push_back(std::move(d));
    }
    return s;
}

}  // namespace

std::shared_ptr<const AdsNetworkSetting> AdsNetworkSetting::LoadInstance() {
    const std::string file = std::string(SettingsFile) + SettingsFileExtension;
    std::shared_ptr<const AdsNetworkSetting> loaded;
    if (engine::Resources::Exists(SettingsFile)) {
        auto json = engine::Resources::LoadJson(SettingsFile);  // logs a file that is not JSON
        try {
            if (!json) throw AssetError(file + ": the file is not valid JSON");
            if (!json->is_object()) throw AssetError(file + ": field '(root)': expected a record");
            loaded = Read(AssetReader(file, *json));
        } catch (const AssetError& e) {
            engine::Log::Error(e.what());
        }
    }
    // A missing file gets this line only; a rejected one has its reason logged just before.
    if (!loaded) engine::Log::Error(std::string("CANT LOAD CONFIF AT PATH: ") + SettingsFile);
    return loaded;
}

std::shared_ptr<const AdsNetworkSetting> AdsNetworkSetting::Shared() {
    // Asked before every ad load: a missing asset is reported once, not each time.
    if (!H().tried) {
        H().setting = LoadInstance();
        H().tried = true;
    }
    return H().setting;
}

void AdsNetworkSetting::SetShared(std::shared_ptr<const AdsNetworkSetting> setting) {
    H().setting = std::move(setting);
    // Reads the stored pointer, as the parameter has been moved from by now.
    H().tried = H().setting != nullptr;
}

}  // namespace OrvanGames::OrvanAdsManager::Settings
