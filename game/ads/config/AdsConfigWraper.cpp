/*
 * Keeps two records in memory, the ad-unit ids and the per-format waterfall lists, and replaces
 * them from remote JSON. SetUpAdsConfig handles the ids and then calls SetUpWaterFall. Each step
 * writes the current record as JSON, offers it as the default for the remote lookup, and parses
 * the answer into a fresh record, which is stored only when the whole text reads well. The lookups
 * and the retry interval read those records directly, so they also work before any set-up.
 */
#include "ads/config/AdsConfigWraper.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "ads/config/AdsSettingsSource.h"
#include "engine/core/Log.h"
#include "services/remoteconfig/FirebaseRemoteConfigHelper.h"

namespace OrvanGames::OrvanAdsManager::API {
namespace {

using Json = nlohmann::ordered_json;
using Halvorin::FirebaseManagerNS::FirebaseRemoteConfigHelper;

struct Records {
    AdsConfigWraper::AdsConfigData ids;
    AdsConfigWraper::AdsWaterfallConfigData waterfall;
};
// Built on first use with the defaults. Set-up assigns into this one object, so references from
// AdsConfig() stay valid but show new contents after the next load.
Records& R() {
    static Records r;
    return r;
}

const char* Flag(bool b) { return b ? "True" : "False"; }

/// Reads the object `text`; none (with the reason) unless it is one.
std::optional<Json> ReadObject(const std::string& text, std::string* error) {
    // With exceptions off, malformed text gives a discarded value instead of a throw. Testing for
    // that before the type keeps the two error texts distinct.
    Json j = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded()) {
        if (error) *error = "not valid JSON";
        return std::nullopt;
    }
    if (!j.is_object()) {
        if (error) *error = "not a JSON object";
        return std::nullopt;
    }
    return j;
}

// A member that is present must have its type; a missing one keeps the default.
bool ReadBool(const Json& j, const char* key, bool& out, std::string* error) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    // A JSON null is present but not a boolean, so it fails here instead of counting as missing.
    // On failure out keeps its value.
    if (!it->is_boolean()) {
        if (error) *error = std::string("member '") + key + "' is not true or false";
        return false;
    }
    out = it->get<bool>();
    return true;
}
bool ReadString(const Json& j, const char* key, std::string& out, std::string* error) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    if (!it->is_string()) {
        if (error) *error = std::string("member '") + key + "' is not a string";
        return false;
    }
    out = it->get<std::string>();
    return true;
}
bool ReadStrings(const Json& j, const char* key, std::vector<std::string>& out, std::string* error) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    // All elements are checked before out is cleared, so a list such as ["a", 5] fails without
    // leaving half of it behind. An empty array passes and gives an empty list.
    if (!it->is_array() || !std::all_of(it->begin(), it->end(), [](const Json& e) { return e.is_string(); })) {
        if (error) *error = std::string("member '") + key + "' is not a list of strings";
        return false;
    }
    out.clear();
    for (const auto& e : *it) out.push_back(e.get<std::string>());
    return true;
}

/// The remote text of `key`, with the record in force as the default; an empty value means the default.
std::string RemoteText(const char* key, const std::string& defaultText) {
    std::string text = FirebaseRemoteConfigHelper::GetString(key, defaultText);
    return text.empty() ? defaultText : text;
}

// Only four formats have a waterfall; null for the others is distinct from a list that is merely
// empty.
const std::vector<std::string>* WaterfallList(AdFormat format) {
    const auto& w = R().waterfall;
    switch (format) {
        case AdFormat::Banner: return &w.BannerIDs;
        case AdFormat::OpenAd: return &w.OpenAdIDs;
        case AdFormat::Interstitial: return &w.InterstitialIDs;
        case AdFormat::Rewarded: return &w.RewardIds;
        default: return nullptr;
    }
}

}  // namespace

std::string AdsConfigWraper::AdsConfigData::ToJsonText() const {
    Json j;
    j["Is_Using_Custom_ID"] = Is_Using_Custom_ID;
    j["Banner"] = Banner;
    j["CollasibleBanner"] = CollasibleBanner;
    j["OpenAd"] = OpenAd;
    j["InterstitialSplash"] = InterstitialSplash;
    j["Interstitial"] = Interstitial;
    j["Rewarded"] = Rewarded;
    j["InterstitialReward"] = InterstitialReward;
    j["Native"] = Native;
    // No indentation gives one line of text. The replace handler swaps invalid UTF-8 for a
    // substitute character, where the default handler would throw.
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<AdsConfigWraper::AdsConfigData> AdsConfigWraper::AdsConfigData::FromJsonText(const std::string& text,
                                                                                          std::string* error) {
    auto j = ReadObject(text, error);
    if (!j) return std::nullopt;
    // Starts from the defaults, not from the record in force: an id missing from the text becomes
    // "not_set" even if an earlier load had set it. The chain below stops at the first bad member,
    // so error names that one.
    AdsConfigData d;
    if (!ReadBool(*j, "Is_Using_Custom_ID", d.Is_Using_Custom_ID, error) ||
        !ReadString(*j, "Banner", d.Banner, error) ||
        !ReadString(*j, "CollasibleBanner", d.CollasibleBanner, error) ||
        !ReadString(*j, "OpenAd", d.OpenAd, error) ||
        !ReadString(*j, "InterstitialSplash", d.InterstitialSplash, error) ||
        !ReadString(*j, "Interstitial", d.Interstitial, error) || !ReadString(*j, "Rewarded", d.Rewarded, error) ||
        !ReadString(*j, "InterstitialReward", d.InterstitialReward, error) ||
        !ReadString(*j, "Native", d.Native, error))
        return std::nullopt;
    return d;
}

std::string AdsConfigWraper::AdsWaterfallConfigData::ToJsonText() const {
    Json j;
    j["Is_Using_Waterfall"] = Is_Using_Waterfall;
    j["BannerIDs"] = BannerIDs;
    j["OpenAdIDs"] = OpenAdIDs;
    j["InterstitialIDs"] = InterstitialIDs;
    j["RewardIds"] = RewardIds;
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<AdsConfigWraper::AdsWaterfallConfigData> AdsConfigWraper::AdsWaterfallConfigData::FromJsonText(
    const std::string& text, std::string* error) {
    auto j = ReadObject(text, error);
    if (!j) return std::nullopt;
    AdsWaterfallConfigData d;
    if (!ReadBool(*j, "Is_Using_Waterfall", d.Is_Using_Waterfall, error) ||
        !ReadStrings(*j, "BannerIDs", d.BannerIDs, error) || !ReadStrings(*j, "OpenAdIDs", d.OpenAdIDs, error) ||
        !ReadStrings(*j, "InterstitialIDs", d.InterstitialIDs, error) ||
        !ReadStrings(*j, "RewardIds", d.RewardIds, error))
        return std::nullopt;
    return d;
}

void AdsConfigWraper::SetUpAdsConfig() {
    engine::Log::Info("SETUP_RMCF_ADS_IDS");
    const std::string text = RemoteText(AdsIdConfigKey, R().ids.ToJsonText());
    engine::Log::Info("Feched json Value Adconfig: " + text);
    std::string error;
    if (auto parsed = AdsConfigData::FromJsonText(text, &error)) {
        // A text that reads well but has Is_Using_Custom_ID false is dropped without an error
        // line. The built-in defaults take this path too when they come back for want of a remote
        // value.
        if (parsed->Is_Using_Custom_ID) R().ids = std::move(*parsed);
    } else {
        engine::Log::Error(std::string("Ads: \"") + AdsIdConfigKey + "\" is unusable (" + error +
                           "); the ad-unit ids in force stay");
    }
    const auto& ids = R().ids;
    engine::Log::Info(std::string("Is_using_Custom ") + Flag(ids.Is_Using_Custom_ID));
    engine::Log::Info("Auto_Banner ID: " + ids.Banner);
    engine::Log::Info("Colla[_Banner ID: " + ids.CollasibleBanner);
    engine::Log::Info("OpenAd_ID: " + ids.OpenAd);
    engine::Log::Info("Inter ID: " + ids.Interstitial);
    engine::Log::Info("Reward ID " + ids.Rewarded);
    SetUpWaterFall();
}

void AdsConfigWraper::SetUpWaterFall() {
    engine::Log::Info("SETUP_RMCF_Waterfall");
    const std::string defaultText = R().waterfall.ToJsonText();
    engine::Log::Info("Default RMCF WaterFall: " + defaultText);
    const std::string text = RemoteText(AdsWaterfallConfigKey, defaultText);
    engine::Log::Info("Feched json Value WaterFall Config: " + text);
    std::string error;
    // Unlike the ids, this record is taken whatever its flag says. {"Is_Using_Waterfall": true}
    // alone therefore switches the waterfall on with four empty lists, and GetWaterfallID then
    // finds nothing.
    if (auto parsed = AdsWaterfallConfigData::FromJsonText(text, &error))
        R().waterfall = std::move(*parsed);
    else
        engine::Log::Error(std::string("Ads: \"") + AdsWaterfallConfigKey + "\" is unusable (" + error +
                           "); the waterfall in force stays");
}

bool AdsConfigWraper::IsUsingWaterfall() { return R().waterfall.Is_Using_Waterfall; }

std::optional<std::string> AdsConfigWraper::GetWaterfallID(AdFormat format, int retryAttempts) {
    const std::string name = ToString(format);
    engine::Log::Info("Request Waterfall ID " + name);
    const auto* list = WaterfallList(format);
    if (!list || list->empty()) return std::nullopt;
    // The size is limited before the cast so that it fits an int, and the list is not empty here,
    // so last is at least 0 as clamp requires. With three ids, retries 0, 1 and 2 take them in
    // turn, 7 stays on the third and -1 takes the first.
    const int last = static_cast<int>(std::min<std::size_t>(list->size(), 1u << 30)) - 1;
    const int index = std::clamp(retryAttempts, 0, last);
    const std::string& id = (*list)[static_cast<std::size_t>(index)];
    engine::Log::Info("Return Waterfall ID " + name + "Index: " + std::to_string(index));
    engine::Log::Info("Return ID is: " + id);
    return id;
}

std::optional<std::string> AdsConfigWraper::GetAdID(AdFormat adformat) {
    const auto& ids = R().ids;
    // Without this test the "not_set" placeholders would be handed out as ids. Even with custom
    // ids in force a single format can still be "not_set", so the result needs IsIDValid.
    if (!ids.Is_Using_Custom_ID) return std::nullopt;
    switch (adformat) {
        case AdFormat::Banner: return ids.Banner;
        case AdFormat::CollasibleBanner: return ids.CollasibleBanner;
        case AdFormat::OpenAd: return ids.OpenAd;
        case AdFormat::Native: return ids.Native;
        case AdFormat::Interstitial: return ids.Interstitial;
        case AdFormat::Rewarded: return ids.Rewarded;
        case AdFormat::InterstitialReward: return ids.InterstitialReward;
        case AdFormat::InterstitialSplash: return ids.InterstitialSplash;
    }
    return std::nullopt;
}

// "not_set" needs its own test because its seven characters pass the length rule.
bool AdsConfigWraper::IsIDValid(const std::string& adID) { return adID.size() >= 4 && adID != "not_set"; }

bool AdsConfigWraper::IsIDValid(const std::optional<std::string>& adID) { return adID && IsIDValid(*adID); }

// The wait is 2 to the power of the failures beyond the waterfall's length, held between 2 seconds
// and the format's cap. With three ids, failures 1 to 4 wait 2 s, failure 5 waits 4 s and failure
// 6 waits 8 s. With no list, failure 5 gives 32 s, which a 30 s cap cuts to 30.
float AdsConfigWraper::GetReloadTimeInterval(int retryAttempt, AdFormat format) {
    float cap = 30.f;
    const std::vector<std::string>* list = nullptr;
    switch (format) {
        case AdFormat::Banner:
        case AdFormat::OpenAd:
        case AdFormat::Interstitial:
        case AdFormat::Rewarded:
            cap = AdsSettingsSource::MaxWaitToReloadTime(format);
            list = WaterfallList(format);
            break;
        default: break;
    }
    // In 64 bits: a retry count near the int limit minus a list size must not wrap.
    const long long n = static_cast<long long>(retryAttempt) - static_cast<long long>(list ? list->size() : 0);
    // The lower bound covers failures still inside the waterfall. The upper one keeps the power at
    // 64 s, so a cap above that is never reached.
    const int k = static_cast<int>(std::clamp<long long>(n, 0, 6));
    const float t = std::ldexp(1.f, k);
    // Comes before the cap, so this minimum holds even under a smaller cap.
    if (t < 2.f) return 2.f;
    return std::min(cap, t);
}

const AdsConfigWraper::AdsConfigData& AdsConfigWraper::AdsConfig() { return R().ids; }
const AdsConfigWraper::AdsWaterfallConfigData& AdsConfigWraper::WaterFallConfigData() { return R().waterfall; }
bool AdsConfigWraper::IsGettingAdIDsFromRmcf() { return R().ids.Is_Using_Custom_ID; }

void AdsConfigWraper::ResetForTests() { R() = Records{}; }

}  // namespace OrvanGames::OrvanAdsManager::API
