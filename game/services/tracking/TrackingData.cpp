/*
 * Turns scene names and event keys into analytics names. The fixed event table is separate from
 * the editable table of tracked scenes, and both are built on first use. Adding a scene to the
 * editable table affects the next lookup, but not names that callers have already copied.
 */
#include "services/tracking/TrackingData.h"

#include "engine/core/Log.h"
#include "services/tracking/TrackingName.h"

namespace OrvanGames::Common {

const std::map<TrackingConst, std::string>& TrackingData::data() {
    static const std::map<TrackingConst, std::string> d{
        {TrackingConst::paid_ad_interstitial, "paid_ad_interstitial"},
        {TrackingConst::paid_ad_native, "paid_ad_native"},
        {TrackingConst::paid_ad_banner, "paid_ad_banner"},
        {TrackingConst::paid_ad_open_ads, "paid_ad_open_ads"},
        {TrackingConst::paid_ad_rewarded, "paid_ad_rewarded"},
        {TrackingConst::end_screen_X, "end_screen_{0}"},
        {TrackingConst::end_screen_Main, "end_screen_1"},
        {TrackingConst::end_screen_Home, "end_screen_2"},
        {TrackingConst::end_screen_Gameplay, "end_screen_3"},
        {TrackingConst::end_screen_Shop, "end_screen_4"},
        {TrackingConst::end_screen_Skin, "end_screen_5"},
        {TrackingConst::in_background, "in_background"},
    };
    return d;
}

std::map<std::string, std::string>& TrackingData::SceneTrackingNames() {
    static std::map<std::string, std::string> names;
    return names;
}

// Throws std::out_of_range for a key with no row, so a new TrackingConst needs a row in the table
// too.
const std::string& TrackingData::Value(TrackingConst key) { return data().at(key); }

std::string TrackingData::GetSceneTrackingName(const std::string& sceneName) {
    auto& names = SceneTrackingNames();
    auto it = names.find(sceneName);
    return it == names.end() ? sceneName : it->second;
}

std::optional<std::string> TrackingData::GetSceneEndEventName(const std::string& sceneName) {
    auto& names = SceneTrackingNames();
    auto it = names.find(sceneName);
    // An untracked scene gets no event name here, whereas GetSceneTrackingName falls back to the
    // scene's own name.
    if (it == names.end()) {
        engine::Log::Warning("No matching end screen event for scene " + sceneName);
        return std::nullopt;
    }
    // A scene mapped to "2" gives "end_screen_2", the same text as the end_screen_Home row.
    return TrackingName::Format(Value(TrackingConst::end_screen_X), it->second);
}

}  // namespace OrvanGames::Common
