/*
 * Plays a timeline asset by moving a clock, firing the signals it passes and driving the
 * behaviours of custom clips. Advance does one step in a fixed order: time, signals, clips, then
 * Finish at the end. Callbacks may stop, seek or restart the player in the middle of a step, so
 * those changes bump serial_, and a stage that sees a new value abandons the step. The entries of
 * clips_ are indices into the current asset, so they are dropped with it and rebuilt by the next
 * Play.
 */
#include "engine/anim/TimelinePlayer.h"

#include <cmath>
#include <exception>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/MethodRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine::anim {
namespace {

// Seconds of tolerance for rounding in summed steps: ten steps of 0.1 add up to
// 0.9999999999999999, which must still count as reaching 1.0.
constexpr double kTimeEpsilon = 1e-6;

std::unordered_map<std::string, ClipBehaviourFactory>& ClipTypes() {
    static std::unordered_map<std::string, ClipBehaviourFactory> types;
    return types;
}

const std::vector<TimelineTrack>& NoTracks() {
    static const std::vector<TimelineTrack> none;
    return none;
}

// Logs whatever the callback throws and returns normally, so one failing clip does not stop the
// others or the step.
template <typename Fn>
void Guarded(const char* what, const std::string& who, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& ex) {
        Log::Exception(std::string("Timeline ") + what + " on '" + who + "' threw: " + ex.what());
    } catch (...) {
        Log::Exception(std::string("Timeline ") + what + " on '" + who + "' threw");
    }
}

}  // namespace

// Behaviours and playback state are not copied: each behaviour is held by a unique_ptr in the
// player it was built for.
TimelinePlayer::TimelinePlayer(const TimelinePlayer& other)
    : Component(other), asset_(other.asset_), bindings_(other.bindings_), references_(other.references_),
      speed_(other.speed_) {}

// Also freed without its teardown (its scene dropped it): never left in the pass.
TimelinePlayer::~TimelinePlayer() {
    if (!registered_) return;
    // Find with a null test lets the destructor run when there is no system to be removed from.
    if (auto* s = AnimationSystem::Find()) s->Remove(this);
}

void TimelinePlayer::RegisterClipType(const std::string& type, ClipBehaviourFactory factory) {
    ClipTypes()[type] = std::move(factory);
}

void TimelinePlayer::OnEnable() {
    AnimationSystem::Install().Add(this);
    registered_ = true;
}
void TimelinePlayer::OnDisable() {
    // The flag makes a second call harmless, as when OnDestroy follows an earlier disable.
    if (registered_) AnimationSystem::Install().Remove(this);
    registered_ = false;
}
void TimelinePlayer::OnDestroy() {
    OnDisable();
    // Cleared directly instead of through Stop, so destruction raises neither OnPause nor the
    // stopped event.
    playing_ = false;
}

void TimelinePlayer::OnCloned(const CloneMap& map) {
    for (auto& [name, h] : bindings_) map.Remap(h);
    for (auto& [name, h] : references_) map.Remap(h);
}

void TimelinePlayer::SetAsset(std::shared_ptr<const TimelineAsset> asset) {
    // Must come before the swap: Finish pauses clips through indices that are valid only for the
    // old asset.
    if (playing_) Stop();
    asset_ = std::move(asset);
    clips_.clear();
    graphBuilt_ = false;
    time_ = 0.0;
}

bool TimelinePlayer::SetAsset(const std::string& path) {
    auto a = TimelineAsset::Load(path);
    // Also runs when loading failed, so the player then has no asset rather than the previous one.
    SetAsset(a);
    return a != nullptr;
}

const std::vector<TimelineTrack>& TimelinePlayer::Tracks() const { return asset_ ? asset_->Tracks() : NoTracks(); }

void TimelinePlayer::SetBinding(const std::string& track, Object* object) { bindings_[track].Reset(object); }
Object* TimelinePlayer::GetBinding(const std::string& track) const {
    auto it = bindings_.find(track);
    return it == bindings_.end() ? nullptr : it->second.Get();
}
void TimelinePlayer::SetReference(const std::string& name, Object* object) { references_[name].Reset(object); }
Object* TimelinePlayer::ResolveReference(const std::string& name) const {
    auto it = references_.find(name);
    return it == references_.end() ? nullptr : it->second.Get();
}

void TimelinePlayer::RebuildGraph() {
    // Gives behaviours that are inside their clip an OnPause before the clear destroys them.
    if (playing_) PauseAll();
    clips_.clear();
    graphBuilt_ = true;
    if (!asset_) return;
    const auto& tracks = asset_->Tracks();
    for (std::size_t ti = 0; ti < tracks.size(); ++ti) {
        const TimelineTrack& track = tracks[ti];
        if (track.kind != TrackKind::Custom) continue;
        auto it = ClipTypes().find(track.type);
        if (it == ClipTypes().end()) {
            Log::Error("Timeline '" + asset_->Source() + "': no clip type '" + track.type + "' for track '" +
                       track.name + "'; its clips do nothing");
            continue;
        }
        for (std::size_t ci = 0; ci < track.clips.size(); ++ci) {
            std::unique_ptr<ClipBehaviour> b;
            // A factory that throws or returns null leaves b empty, and the clip is left out.
            Guarded("clip factory", track.name, [&] { b = it->second(track.clips[ci], *this); });
            if (b) clips_.push_back({ti, ci, std::move(b), false});
        }
    }
}

double TimelinePlayer::Duration() const { return asset_ ? asset_->Duration() : 0.0; }

void TimelinePlayer::SetSpeed(double speed) {
    if (!std::isfinite(speed)) return;
    if (speed < 0.0) {
        Log::Warning("TimelinePlayer: speed " + std::to_string(speed) + " is taken as 0");
        speed = 0.0;
    }
    speed_ = speed;
}

void TimelinePlayer::SetTime(double seconds) {
    if (!std::isfinite(seconds)) return;
    // With a duration of 1.2, a request for 5 lands on 1.2 and one for -1 on 0.
    time_ = std::clamp(seconds, 0.0, Duration());
    ++serial_;
    if (playing_) Hold();  // evaluate the new time without firing what was skipped
}

void TimelinePlayer::Play() {
    if (!asset_) {
        Log::Warning("TimelinePlayer on '" + (HasGameObject() ? GetGameObject().Name() : std::string("?")) +
                     "': Play without an asset");
        return;
    }
    if (playing_) return;
    if (!graphBuilt_) RebuildGraph();
    // time_ is left as it is, so playback begins where SetTime put it, or at 0 after a Finish.
    playing_ = true;
    Hold();
    ++serial_;
    AnimationSystem::Install();
}

// Makes the next step include signals lying exactly on the current time, such as one at 0 after
// Play, and keeps a step in this same frame from adding its dt.
void TimelinePlayer::Hold() {
    inclusive_ = true;
    holdFrame_ = Engine::Get().FrameCount();
}

void TimelinePlayer::Stop() {
    if (!playing_) return;
    Finish();
}

void TimelinePlayer::PauseAll() {
    for (auto& c : clips_) {
        if (!c.inside) continue;
        // Cleared before the callback, so a nested stop does not pause the same clip twice.
        c.inside = false;
        Guarded("clip pause", asset_->Tracks()[c.track].name, [&] { c.behaviour->OnPause(*this); });
    }
}

// The player is already stopped and back at 0 when the event is raised, so a listener can call
// Play to start over. An early Stop raises the event too.
void TimelinePlayer::Finish() {
    ++serial_;
    playing_ = false;
    inclusive_ = false;
    PauseAll();
    time_ = 0.0;
    stopped.Raise(*this);
}

const TimelineClip* TimelinePlayer::ActiveClip(std::size_t track) const {
    if (!asset_ || track >= asset_->Tracks().size()) return nullptr;
    for (const auto& c : asset_->Tracks()[track].clips)
        if (time_ + kTimeEpsilon >= c.start && time_ < c.End()) return &c;
    return nullptr;
}

// Returns false when a receiver stopped, restarted or moved the timeline.
bool TimelinePlayer::FireSignals(double from, bool inclusive, double to) {
    const std::uint64_t serial = serial_;
    const auto asset = asset_;  // a receiver may swap the asset
    for (const auto& track : asset->Tracks()) {
        if (track.kind != TrackKind::Signal) continue;
        for (const auto& e : track.emitters) {
            // A step from 0.3 to 0.5 fires an emitter at 0.4 and one at 0.5. One at 0.3 belonged
            // to the previous step and fires only when the start is inclusive.
            const bool after = inclusive ? e.time + kTimeEpsilon >= from : e.time > from + kTimeEpsilon;
            if (!after || e.time > to + kTimeEpsilon) continue;
            Object* bound = GetBinding(track.name);
            GameObject* go = dynamic_cast<GameObject*>(bound);
            // A track may be bound to a component instead of an object; its game object then
            // receives the signal.
            if (!go)
                if (auto* c = dynamic_cast<Component*>(bound)) go = &c->GetGameObject();
            if (!go) {
                Log::Warning("Timeline '" + asset->Source() + "': signal '" + e.method + "' on track '" +
                             track.name + "' has no bound object");
                continue;
            }
            MethodRegistry::Send(*go, e.method);
            if (serial != serial_) return false;
        }
    }
    return true;
}

bool TimelinePlayer::ProcessClips(double t, bool ending) {
    const std::uint64_t serial = serial_;
    for (std::size_t i = 0; i < clips_.size(); ++i) {
        auto& c = clips_[i];
        const TimelineTrack& track = asset_->Tracks()[c.track];
        const TimelineClip& clip = track.clips[c.clip];
        // At the end of the timeline every clip counts as left, so those still running get their
        // OnPause. A clip shorter than the step can be jumped over and then gets neither call.
        const bool inside = !ending && t + kTimeEpsilon >= clip.start && t < clip.End();
        if (inside) {
            c.inside = true;
            // Local time can fall below 0 by up to the tolerance.
            ClipFrame frame{clip, t - clip.start, GetBinding(track.name), *this};
            Guarded("clip", track.name, [&] { c.behaviour->ProcessFrame(frame); });
        } else if (c.inside) {
            c.inside = false;
            Guarded("clip pause", track.name, [&] { c.behaviour->OnPause(*this); });
        }
        // Tested before the clip list or the asset is read again, since the callback may have
        // replaced either.
        if (serial != serial_) return false;
    }
    return true;
}

void TimelinePlayer::Advance(float dt) {
    if (!playing_ || !asset_) return;
    const double from = time_;
    const bool inclusive = inclusive_;
    // Cleared before any callback runs, so a Hold made by a receiver during this step survives
    // until the next one.
    inclusive_ = false;
    if (Engine::Get().FrameCount() != holdFrame_) time_ += double(dt) * speed_;
    const double end = Duration();
    const bool ending = time_ + kTimeEpsilon >= end;
    // Signals up to and including the duration fire on the last step, and later ones do not.
    if (ending) time_ = end;
    if (!FireSignals(from, inclusive, time_)) return;
    if (!ProcessClips(time_, ending)) return;
    // Reached only if no callback changed the playback, so a timeline restarted by a receiver is
    // not finished here.
    if (ending) Finish();
}

}  // namespace engine::anim
