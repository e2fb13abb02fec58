#pragma once
// Plays a timeline asset on its object, on game time x speed.
//
// Play() starts from the current time (0 unless SetTime moved it). Like a tween,
// a timeline played during a frame first advances in the next frame (the frame
// of the call still evaluates the start time), so a signal at timeline time t
// fires in the first frame whose game time is t / speed past the call. Signals on a
// signal track call their method (MethodRegistry) on the track's bound object
// when the time passes them, so one at timeline time t fires t / speed seconds
// of game time after Play. Custom clips get a behaviour (made by the factory
// registered for the track's type) that is processed every frame the time is
// inside the clip and paused when it leaves the clip or the timeline stops.
// Reaching the end, or Stop() while playing, stops the timeline, rewinds it to
// 0 and raises `stopped` once.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/anim/TimelineAsset.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine::anim {

class TimelinePlayer;

/// What a custom clip's behaviour sees each processed frame.
struct ClipFrame {
    const TimelineClip& clip;
    double localTime;  // seconds into the clip
    Object* binding;   // the track's bound object (may be null)
    TimelinePlayer& player;
};

class ClipBehaviour {
public:
    virtual ~ClipBehaviour() = default;
    virtual void ProcessFrame(const ClipFrame& /*frame*/) {}
    /// The clip was left, or the timeline stopped while inside it.
    virtual void OnPause(TimelinePlayer& /*player*/) {}
};

using ClipBehaviourFactory = std::function<std::unique_ptr<ClipBehaviour>(const TimelineClip&, TimelinePlayer&)>;

class TimelinePlayer : public Component {
public:
    TimelinePlayer() = default;
    /// Copies the asset, bindings, references and speed; a copy starts stopped.
    TimelinePlayer(const TimelinePlayer& other);
    ~TimelinePlayer() override;

    /// Registers how custom tracks of `type` make their clips' behaviours.
    static void RegisterClipType(const std::string& type, ClipBehaviourFactory factory);

    void SetAsset(std::shared_ptr<const TimelineAsset> asset);
    /// Loads by resource path; false (logged) when it cannot be used.
    bool SetAsset(const std::string& path);
    const TimelineAsset* Asset() const { return asset_.get(); }
    /// The asset's tracks (names and kinds), empty without an asset.
    const std::vector<TimelineTrack>& Tracks() const;

    /// The object a track works on (signal receivers, custom clips' targets).
    void SetBinding(const std::string& track, Object* object);
    Object* GetBinding(const std::string& track) const;
    /// Named references that clip data can point at.
    void SetReference(const std::string& name, Object* object);
    Object* ResolveReference(const std::string& name) const;

    /// Makes the custom clips' behaviours anew (after changing bindings or references).
    void RebuildGraph();

    void Play();
    void Stop();
    bool IsPlaying() const { return playing_; }
    double Time() const { return time_; }
    /// Moves the time without firing the signals in between.
    void SetTime(double seconds);
    double Duration() const;
    double Speed() const { return speed_; }
    /// Playback speed; below 0 is taken as 0 (logged).
    void SetSpeed(double speed);
    /// The clip of a track under the current time, or nullptr.
    const TimelineClip* ActiveClip(std::size_t track) const;

    Event<TimelinePlayer&> stopped;

    /// One frame of playback; the animation system calls it.
    void Advance(float dt);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnCloned(const CloneMap& map) override;

private:
    struct ClipInstance {
        std::size_t track;
        std::size_t clip;
        std::unique_ptr<ClipBehaviour> behaviour;
        bool inside = false;
    };

    bool FireSignals(double from, bool inclusive, double to);
    bool ProcessClips(double t, bool ending);
    void PauseAll();
    void Finish();
    void Hold();

    std::shared_ptr<const TimelineAsset> asset_;
    std::unordered_map<std::string, Handle<Object>> bindings_;
    std::unordered_map<std::string, Handle<Object>> references_;
    std::vector<ClipInstance> clips_;
    bool graphBuilt_ = false;
    bool playing_ = false;
    bool inclusive_ = false;        // the next evaluation also fires signals exactly at the current time
    std::uint64_t holdFrame_ = ~0ull;  // the frame Play or SetTime was called in: no advance then
    double time_ = 0.0;
    double speed_ = 1.0;
    std::uint64_t serial_ = 0;  // bumped by Play, Stop and SetTime, so a callback that calls them ends the walk
    bool registered_ = false;
};

}  // namespace engine::anim
