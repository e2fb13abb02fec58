#pragma once
// Runs the tweens of the current engine in its tween phase. Install() adds it
// to the engine once (every tween factory calls it, so it is there as soon as
// the first tween starts); a new engine gets a fresh system.
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/tween/Tween.h"

namespace engine {
class Transform;
}

namespace engine::tween {

class TweenSystem final : public EngineSystem {
public:
    /// The system of the running engine, added to it on first use.
    static TweenSystem& Install();

    /// Starts running `core` (from the next frame on) and returns its handle.
    Tween Add(std::shared_ptr<detail::TweenCore> core);

    /// Stops the tweens whose target is `target`; with `complete` they first
    /// jump to their end and run their completion. Returns how many stopped.
    int KillTarget(const Object* target, bool complete);
    /// The same for the tweens (and delayed calls) bound to `owner`.
    int KillOwner(const Object* owner, bool complete);

    /// Tweens and sequences still running at the top level.
    std::size_t ActiveCount() const;

    void TweenPhase() override;

private:
    template <typename Match>
    int KillWhere(Match&& match, bool complete);

    Engine* engine_ = nullptr;
    std::vector<std::shared_ptr<detail::TweenCore>> tweens_;
};

/// Kills the tweens targeting `target` (a transform's target is its game object).
int KillTweensOf(const Object* target, bool complete = false);
int KillTweensOf(const Transform& target, bool complete = false);
/// Kills the tweens and delayed calls bound to `owner`.
int KillTweensOwnedBy(const Object* owner, bool complete = false);

}  // namespace engine::tween
