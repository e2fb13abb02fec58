#pragma once
// Names of the screen-engagement events, and the table of tracked screens
// (scene name -> tracking name). The shipped table is empty: filling it
// switches the engagement events on.
#include <map>
#include <optional>
#include <string>

namespace OrvanGames::Common {

enum class TrackingConst {
    paid_ad_interstitial = 0,
    paid_ad_native = 1,
    paid_ad_banner = 2,
    paid_ad_open_ads = 3,
    paid_ad_rewarded = 4,
    end_screen_X = 5,
    end_screen_Main = 6,
    end_screen_Home = 7,
    end_screen_Gameplay = 8,
    end_screen_Shop = 9,
    end_screen_Skin = 10,
    in_background = 11,
};

class TrackingData {
public:
    static const std::map<TrackingConst, std::string>& data();
    /// Tracked screens: scene name -> tracking name.
    static std::map<std::string, std::string>& SceneTrackingNames();

    static const std::string& Value(TrackingConst key);
    /// The mapped tracking name, or the scene name itself.
    static std::string GetSceneTrackingName(const std::string& sceneName);
    /// "end_screen_<tracking name>" for a tracked scene; none (with a warning) otherwise.
    static std::optional<std::string> GetSceneEndEventName(const std::string& sceneName);
};

}  // namespace OrvanGames::Common
