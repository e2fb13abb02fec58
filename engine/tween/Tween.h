#pragma once
// A running tween and the handle the game keeps of it.
//
// Every tween has an owner and usually a target (both engine Objects, held
// weakly): once either is destroyed (from the moment Destroy is asked) the tween
// is dropped without touching anything and without its completion. Tweens run
// on game time unless SetRealtime is asked, start after their delay, capture
// their start value when they start, and land exactly on their end value.
//
// Timing: a tween created during a frame first advances in the next frame, so
// one made at game time T with delay D and duration L completes in the first
// frame whose game time reaches T + D + L (the same rule as delayed calls).
// Tweens advance in the engine's tween phase, after Update and routines and
// before LateUpdate.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

namespace engine::tween {

enum class LoopType { Restart, Yoyo };

namespace detail {

/// Weak reference to an Object that can be tested without locking.
struct ObjectRef {
    std::weak_ptr<const Object> ref;
    const Object* raw = nullptr;

    void Set(const Object* o) {
        raw = o;
        if (o) ref = o->weak_from_this();
        else ref.reset();
    }
    /// True when unset, or set and not destroyed (nor asked to be).
    bool AliveOrUnset() const { return !raw || (!ref.expired() && !raw->IsDestroyPending()); }
    bool Is(const Object* o) const { return o && raw == o && !ref.expired(); }
};

class SequenceCore;

class TweenCore {
public:
    virtual ~TweenCore() = default;

    // Settings.
    float delay = 0.f;
    float duration = 0.f;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::Unset;
    bool realtime = false;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;
    ObjectRef owner;
    ObjectRef target;

    // State.
    double elapsed = 0.0;
    std::uint64_t frameCreated = 0;
    bool begun = false;
    bool done = false;    // completed or killed: never runs again
    bool nested = false;  // driven by a sequence, not by the system

    bool Alive() const { return owner.AliveOrUnset() && target.AliveOrUnset(); }
    /// Total length: delay plus every loop.
    virtual double Length() const { return double(delay) + double(duration) * loops; }
    /// Moves to local time `t` (since this tween's own start, delay included).
    /// Returns true once the tween is done.
    virtual bool Seek(double t);
    /// Jumps to the end, running the completion once (unless already done).
    virtual void Finish();
    void Kill() { done = true; }

protected:
    /// Captures the start value (the first time the tween runs past its delay).
    virtual void Begin() {}
    /// Shows progress `p` of one loop (yoyo folded in); 0 and 1 show the exact start and end.
    virtual void Render(float p) = 0;
    float Eased(float p) const { return Evaluate(ease, p); }
    void RunCallback(std::function<void()>& fn, const char* what);
    void Complete();
    float FinalProgress() const { return (loopType == LoopType::Yoyo && loops % 2 == 0) ? 0.f : 1.f; }
};

/// A tween that only waits and then runs `fn` as its completion.
std::shared_ptr<TweenCore> MakeCallbackCore(std::function<void()> fn);

}  // namespace detail

/// Handle to a tween (or sequence). Empty or stale handles are ignored.
/// Settings return the handle so they chain:
///   tween::LocalMove(t, {0, 1, 0}, 0.3f).SetEase(Ease::OutBack).OnComplete([] {...});
class Tween {
public:
    Tween() = default;
    explicit Tween(const std::shared_ptr<detail::TweenCore>& core) : core_(core) {}

    Tween& SetDelay(float seconds);
    Tween& SetEase(Ease ease);
    /// Plays `count` times (at least 1); Yoyo plays every other loop backwards.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    /// Real time ignores the time scale (fades that must run while the game is paused).
    Tween& SetRealtime(bool realtime = true);
    /// Binds the tween to another owner; it then dies with either the owner or its target.
    Tween& SetOwner(const Object* owner);
    Tween& OnUpdate(std::function<void()> fn);
    Tween& OnComplete(std::function<void()> fn);

    /// Stops the tween; with `complete` it first jumps to its end and runs its completion.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }
    /// Still running (or waiting for its delay).
    bool IsActive() const;
    /// Duration of one loop, 0 for an empty handle.
    float Duration() const;
    /// Seconds run so far, delay included.
    float Elapsed() const;

    std::shared_ptr<detail::TweenCore> Core() const { return core_.lock(); }

private:
    std::weak_ptr<detail::TweenCore> core_;
};

}  // namespace engine::tween
