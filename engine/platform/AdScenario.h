#pragma once
// How the desktop ad-mediation stand-in behaves: a JSON scenario file.
//
//   {
//     "seed": 7,                       // same seed, same run
//     "initDelay": 0.4,                // seconds; null: the SDK never reports ready
//     "consentGeography": "gdpr",      // "gdpr" or "other" (reported once initialised)
//     "consentForm": {"delay": 0.5, "error": null},   // error text: the form fails with it
//     "screen": {"density": 1.5},
//     "defaults": { <unit> },          // every ad unit not listed below
//     "adUnits": { "<ad unit id>": { <unit> } }
//   }
//   <unit>: "network": "DesktopNetwork", "fillRate": 0.9, "loadLatency": [0.3, 1.2],
//           "failures": {"noFill": 6, "networkError": 3, "silent": 1}  (weights of the misses),
//           "revenue": 0.0012 (currency units per impression; negative: an error value),
//           "precision": "exact", "adLength": 5, "reward": {"timing": "beforeHidden"|"afterHidden"|"never",
//           "delay": 0.5}, "bannerRefresh": 15,
//           "silentClose": 0.1 (share of shown full-screen ads whose end is never reported: the ad
//           goes away, yet neither its Hidden nor a reward still to come is sent)
//
// A field of the wrong type or out of range is reported (file and field) and
// its default kept; the rest of the file still applies.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine::platform {

enum class RewardTiming { BeforeHidden, AfterHidden, Never };

struct AdUnitBehaviour {
    std::string network = "DesktopNetwork";
    double fillRate = 0.9;
    double latencyMin = 0.3, latencyMax = 1.2;
    double noFillWeight = 6, networkErrorWeight = 3, silentWeight = 1;
    double revenue = 0.0012;
    std::string precision = "exact";
    double adLength = 5.0;
    RewardTiming rewardTiming = RewardTiming::BeforeHidden;
    double rewardDelay = 0.5;
    double bannerRefresh = 15.0;
    double silentClose = 0.0;
};

struct AdScenario {
    std::uint64_t seed = 1;
    /// Seconds until the SDK reports ready; empty: never.
    std::optional<double> initDelay = 0.4;
    bool gdprGeography = false;
    double consentFormDelay = 0.5;
    /// Set: the consent form fails with this message.
    std::optional<std::string> consentFormError;
    float density = 1.5f;
    AdUnitBehaviour defaults;
    std::map<std::string, AdUnitBehaviour> adUnits;

    const AdUnitBehaviour& ForUnit(const std::string& adUnitId) const;

    /// Parses scenario JSON; problems go to `errors` (prefixed with `source`).
    static AdScenario Parse(const std::string& text, const std::string& source, std::vector<std::string>* errors);
    /// Reads and parses a file; a missing or broken file logs an error and gives the defaults.
    static AdScenario Load(const std::string& path);
};

}  // namespace engine::platform
