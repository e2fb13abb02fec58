/*
 * Turns timeline JSON into a validated asset and shares it by resource path. FromJson walks the
 * tracks and their items through small field readers, which throw Invalid with the path of the bad
 * field; its catch blocks log the error and drop the half-built asset. On the way it collects the
 * latest item end, the fallback for a missing duration. Load puts a cache of weak pointers in
 * front, so an asset lives only as long as someone holds it.
 */
#include "engine/anim/TimelineAsset.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine::anim {
namespace {

using nlohmann::json;

// Thrown by the field readers and caught in FromJson, so its callers get nullptr and a log line
// instead of this exception.
struct Invalid : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// An absent optional key gives an empty string, but a key that is present must hold a non-empty
// string even when it is optional.
std::string String(const json& obj, const std::string& where, const char* key, bool required) {
    // This also covers the later reads from the same track or clip, because its name is read
    // first.
    if (!obj.is_object()) throw Invalid(where + " must be an object");
    if (!obj.contains(key)) {
        if (required) throw Invalid(where + "." + key + " is missing");
        return {};
    }
    const json& v = obj.at(key);
    if (!v.is_string() || v.get_ref<const std::string&>().empty())
        throw Invalid(where + "." + key + " must be a non-empty string");
    return v.get<std::string>();
}
double Time(const json& obj, const std::string& where, const char* key, bool required, double fallback = 0.0) {
    if (!obj.contains(key)) {
        if (required) throw Invalid(where + "." + key + " is missing");
        return fallback;
    }
    const json& v = obj.at(key);
    // The type test comes first because get<double> throws on a non-number. NaN would pass the
    // comparison with 0, so the finite test has to catch it.
    if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < 0.0)
        throw Invalid(where + "." + key + " must be a number of seconds, 0 or more");
    return v.get<double>();
}
const json& Array(const json& obj, const std::string& where, const char* key) {
    // Static because the function returns a reference, which must outlive the call.
    static const json empty = json::array();
    if (!obj.contains(key)) return empty;
    const json& v = obj.at(key);
    if (!v.is_array()) throw Invalid(where + "." + key + " must be an array");
    return v;
}

}  // namespace

const char* TrackKindName(TrackKind kind) {
    switch (kind) {
        case TrackKind::Animation: return "animation";
        case TrackKind::Custom: return "custom";
        case TrackKind::Signal: return "signal";
    }
    return "animation";
}

int TimelineAsset::FindTrack(const std::string& name) const {
    for (std::size_t i = 0; i < tracks_.size(); ++i)
        if (tracks_[i].name == name) return static_cast<int>(i);
    return -1;
}

std::shared_ptr<const TimelineAsset> TimelineAsset::FromJson(const json& j, const std::string& source) {
    auto a = std::make_shared<TimelineAsset>();
    a->source_ = source;
    try {
        if (!j.is_object()) throw Invalid("the root must be an object");
        double end = 0.0;
        std::unordered_set<std::string> names;
        const json& tracks = Array(j, "", "tracks");
        for (std::size_t i = 0; i < tracks.size(); ++i) {
            const std::string where = "tracks[" + std::to_string(i) + "]";
            TimelineTrack t;
            t.name = String(tracks[i], where, "name", true);
            // Names must be unique because FindTrack returns a single index and TimelinePlayer
            // looks up bindings by track name.
            if (!names.insert(t.name).second) throw Invalid(where + ".name '" + t.name + "' is used twice");
            const std::string kind = String(tracks[i], where, "kind", true);
            if (kind == "animation") t.kind = TrackKind::Animation;
            else if (kind == "custom") t.kind = TrackKind::Custom;
            else if (kind == "signal") t.kind = TrackKind::Signal;
            else throw Invalid(where + ".kind '" + kind + "' is not animation, custom or signal");
            if (t.kind == TrackKind::Custom) t.type = String(tracks[i], where, "type", true);

            if (t.kind == TrackKind::Signal) {
                const json& emitters = Array(tracks[i], where, "emitters");
                for (std::size_t k = 0; k < emitters.size(); ++k) {
                    const std::string ew = where + ".emitters[" + std::to_string(k) + "]";
                    SignalEmitter e;
                    e.time = Time(emitters[k], ew, "time", true);
                    e.method = String(emitters[k], ew, "method", true);
                    end = std::max(end, e.time);
                    t.emitters.push_back(std::move(e));
                }
                // TimelinePlayer fires emitters in list order, so they must be in time order; the
                // stable sort keeps emitters with equal times in file order. Sorting after the
                // loop lets error messages use the indices of the file.
                std::stable_sort(t.emitters.begin(), t.emitters.end(),
                                 [](const SignalEmitter& x, const SignalEmitter& y) { return x.time < y.time; });
            } else {
                const json& clips = Array(tracks[i], where, "clips");
                for (std::size_t k = 0; k < clips.size(); ++k) {
                    const std::string cw = where + ".clips[" + std::to_string(k) + "]";
                    TimelineClip c;
                    c.name = String(clips[k], cw, "name", false);
                    c.start = Time(clips[k], cw, "start", false);
                    c.duration = Time(clips[k], cw, "duration", true);
                    // Time accepts 0, but playback excludes a clip's end, so a clip of length 0
                    // would have no span of its own.
                    if (!(c.duration > 0.0)) throw Invalid(cw + ".duration must be above 0");
                    if (clips[k].contains("data")) c.data = clips[k].at("data");
                    // A clip with start 0.2 and duration 0.385 ends at 0.585; if an emitter on
                    // another track sits at 0.7, the result is 0.7.
                    end = std::max(end, c.End());
                    t.clips.push_back(std::move(c));
                }
            }
            a->tracks_.push_back(std::move(t));
        }
        // A given duration wins even when items end later; the player then stops before reaching
        // them.
        a->duration_ = Time(j, "", "duration", false, end);
    } catch (const Invalid& e) {
        Log::Error("TimelineAsset '" + source + "': " + e.what());
        return nullptr;
    } catch (const json::exception& e) {
        Log::Error("TimelineAsset '" + source + "': " + e.what());
        return nullptr;
    }
    return a;
}

std::shared_ptr<const TimelineAsset> TimelineAsset::Load(const std::string& path) {
    static std::unordered_map<std::string, std::weak_ptr<const TimelineAsset>> cache;
    // On a miss, operator[] adds an empty weak_ptr, whose lock gives null just as an expired one
    // does, so both cases go on to load.
    if (auto hit = cache[path].lock()) return hit;
    auto j = Resources::LoadJson(path);
    if (!j) {
        Log::Error("TimelineAsset '" + path + "' could not be loaded");
        return nullptr;
    }
    auto a = FromJson(*j, path);
    // Failures are not stored, so the next Load of the path tries again.
    if (a) cache[path] = a;
    return a;
}

}  // namespace engine::anim
