/*
 * Keeps the analytics and configuration names in one place, so that callers share one spelling.
 * Names with a slot go through TrackingName::Format before use; the others are used as they stand.
 * The text on the right is what leaves the program, and the identifier on the left may differ from
 * it.
 */
#pragma once
// The game's analytics vocabulary: event names, parameter names and the
// game-wide remote-configuration keys. A name holding "{0}" is a format for the
// saved level number (see Format).
#include <cstdint>
#include <string>

namespace OrvanGames::Common {

class TrackingName {
public:
    // These are constant pointers: comparing two with == compares addresses, not text.
    static constexpr const char* Policy_Btn_Accept_Tap = "Policy_Btn_Accept_Tap";
    static constexpr const char* Policy_Btn_OpenPolicy_Tap = "Policy_Btn_OpenPolicy_Tap";
    static constexpr const char* GDPR_error = "GDPR_error";
    static constexpr const char* GDPR_call = "GDPR_call";
    static constexpr const char* GDPR_consent = "GDPR_consent";

    // The std::string names bind to Format's reference parameters without a temporary. They are
    // not const, so an assignment would change the name for the whole program.
    static inline std::string Main_Show = "Main_Show";
    static inline std::string Gameplay_win = "Gameplay_win";
    static inline std::string Gameplay_lose = "Gameplay_lose";
    // Format with level 12 gives "Gameplay_win_stage_12"; Gameplay_win has no slot and would come
    // back unchanged.
    static inline std::string Gameplay_win_stage_ = "Gameplay_win_stage_{0}";
    static inline std::string Gameplay_lose_stage_ = "Gameplay_lose_stage_{0}";
    static inline std::string Gameplay_start = "Gameplay_start";
    static inline std::string Gameplay_start_stage_ = "Gameplay_start_stage_{0}";
    static inline std::string PopWin_Btn_Ads_Tap = "PopWin_Btn_Ads_Tap";
    static inline std::string PopWin_Btn_Next_Tap = "PopWin_Btn_Next_Tap";
    static inline std::string PopLose_Btn_TryAgain_Tap = "PopLose_Btn_TryAgain_Tap";
    static inline std::string PopTreasure_Show = "PopTreasure_Show";
    static inline std::string PopTreasure_Btn_Ads_Tap = "PopTreasure_Btn_Ads_Tap";
    static inline std::string PopTreasure_Btn_Claim_Tap = "PopTreasure_Btn_Claim_Tap";
    static inline std::string Shop_show = "Shop_show";
    static inline std::string Shop_skin_buy_done = "Shop_skin_buy_done";
    static inline std::string Shop_color_buy_done = "Shop_color_buy_done";
    static inline std::string Setting_sound_on = "Setting_sound_on";
    static inline std::string Setting_sound_off = "Setting_sound_off";
    static inline std::string Setting_haptic_on = "Setting_haptic_on";
    static inline std::string Setting_haptic_off = "Setting_haptic_off";
    static inline std::string Gameplay_end_collect_stage_ = "Gameplay_end_collect_stage_{0}";

    /// Puts `value` in place of every "{0}" of `pattern`.
    static std::string Format(const std::string& pattern, std::int64_t value);
    // A plain int picks the integer overload, and a string literal picks this one.
    static std::string Format(const std::string& pattern, const std::string& value);
};

class TrackingParameter {
public:
    static constexpr const char* consent_status = "consent_status";
    static constexpr const char* error_reason = "error_reason";
    // SceneTrackingEvent::OnEndScene sends this as text, together with engagement_time.
    static constexpr const char* previous_screen = "previous_screen";
    // Carries whole milliseconds, not seconds: a visit of 2.5 s is sent as 2500.
    static constexpr const char* engagement_time = "engagement_time";

    // GetStageIDSessionNumberTracking puts this first and session_number second, ahead of whatever
    // the caller appends.
    static inline std::string stage_id = "stage_id";
    static inline std::string skin_id = "skin_id";
    static inline std::string color_id = "color_id";
    static inline std::string session_number = "session_number";
    static inline std::string play_time_fight_sec = "play_time_fight_sec";
    static inline std::string gun_level = "gun_level";
    static inline std::string bullet_picked_up = "bullet_picked_up";
    static inline std::string gate_up_used = "gate_up_used";
    static inline std::string gate_reduce_used = "gate_reduce_used";
    static inline std::string speed_up_used = "speed_up_used";
    // The dashboards know this one by its shorter name.
    static inline std::string magnet_up_used = "magnet_used";
    static inline std::string first_win_rate = "first_win_rate";
};

class RemoteConfigKey {
public:
    // The lower-case text is the key, not the upper-case identifier, so renaming the constant
    // leaves the configuration lookup unchanged.
    static constexpr const char* TIME_BETWEEN_INTER_SEC = "time_between_inter_sec";
    static constexpr const char* show_ad_stage_played = "show_ad_stage_played";
    static constexpr const char* require_internet = "require_internet";
    static constexpr const char* show_policy_on_start = "show_policy_on_start";
};

}  // namespace OrvanGames::Common
