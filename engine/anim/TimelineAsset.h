#pragma once
// A timeline asset: a duration and tracks of timed clips, loaded from JSON by
// resource path and shared read-only.
//
//   {
//     "duration": 1.2,                                  // optional: the end of the last item
//     "tracks": [
//       {"name": "Body", "kind": "animation", "clips": [{"name": "Attack", "start": 0, "duration": 1}]},
//       {"name": "Show", "kind": "custom", "type": "SimpleAnim",
//        "clips": [{"start": 0.2, "duration": 0.385, "data": {"anim": "Panel", "type": "Show"}}]},
//       {"name": "Fx", "kind": "signal", "emitters": [{"time": 0.4, "method": "FireProjectile"}]}
//     ]
//   }
//
// Custom tracks name a clip type registered with TimelinePlayer::RegisterClipType;
// each clip's "data" goes to that type's factory as it stands.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine::anim {

enum class TrackKind { Animation, Custom, Signal };
const char* TrackKindName(TrackKind kind);

struct TimelineClip {
    std::string name;
    double start = 0.0;
    double duration = 0.0;
    nlohmann::json data;
    double End() const { return start + duration; }
};

struct SignalEmitter {
    double time = 0.0;
    std::string method;
};

struct TimelineTrack {
    std::string name;
    TrackKind kind = TrackKind::Animation;
    std::string type;  // custom tracks: the clip type
    std::vector<TimelineClip> clips;
    std::vector<SignalEmitter> emitters;  // signal tracks, in time order
};

class TimelineAsset {
public:
    /// Loads (and caches) the asset at a resource path; nullptr, logged, when it is missing or invalid.
    static std::shared_ptr<const TimelineAsset> Load(const std::string& path);
    /// Validates `json`; on the first bad field logs an error naming `source` and the field, and returns nullptr.
    static std::shared_ptr<const TimelineAsset> FromJson(const nlohmann::json& json, const std::string& source);

    const std::string& Source() const { return source_; }
    double Duration() const { return duration_; }
    const std::vector<TimelineTrack>& Tracks() const { return tracks_; }
    /// Index of the track named `name`, or -1.
    int FindTrack(const std::string& name) const;

private:
    std::string source_;
    double duration_ = 0.0;
    std::vector<TimelineTrack> tracks_;
};

}  // namespace engine::anim
