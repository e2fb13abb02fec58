/*
 * Holds the cores of the running tweens and moves each on by the frame's time. Install finds or
 * creates the system, Add puts a core in the list, and TweenPhase advances the list once per frame
 * and then drops what is finished. Kills only mark a core done; it stays listed until the next
 * sweep, which is why counting and matching test the flags. Cores nested in a sequence are left to
 * that sequence.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine::tween {

TweenSystem& TweenSystem::Install() {
    Engine& e = Engine::Get();
    if (auto* existing = e.FindSystem<TweenSystem>()) return *existing;
    // One per engine, owned by it: a new engine starts without one.
    auto& system = e.AddOwnedSystem(std::make_unique<TweenSystem>());
    system.engine_ = &e;
    return system;
}

Tween TweenSystem::Add(std::shared_ptr<detail::TweenCore> core) {
    // TweenPhase compares this stamp with the current frame to hold the tween back until the next
    // one.
    core->frameCreated = engine_ ? engine_->FrameCount() : 0;
    // Made before the move below, which leaves core empty.
    Tween handle(core);
    tweens_.push_back(std::move(core));
    return handle;
}

void TweenSystem::TweenPhase() {
    if (!engine_) return;
    const std::uint64_t frame = engine_->FrameCount();
    const double gameDt = engine_->DeltaTime();
    const double realDt = engine_->UnscaledDeltaTime();
    bool anyDone = false;
    // Tweens started by callbacks during this loop are appended and wait for the next frame.
    const std::size_t n = tweens_.size();
    // Callbacks may add tweens and so move the vector's storage; an index and a pointer to the
    // core itself both survive that.
    for (std::size_t i = 0; i < n; ++i) {
        detail::TweenCore* t = tweens_[i].get();
        if (t->done || t->nested) {
            anyDone = true;
            continue;
        }
        if (t->frameCreated == frame) continue;
        t->elapsed += t->realtime ? realDt : gameDt;
        if (t->Seek(t->elapsed)) anyDone = true;
    }
    // Erasing waits until the loop is over, since removing entries earlier would shift the indexes
    // still to be visited.
    if (anyDone) std::erase_if(tweens_, [](const auto& t) { return t->done || t->nested; });
}

template <typename Match>
int TweenSystem::KillWhere(Match&& match, bool complete) {
    // Snapshot: completions may start or kill other tweens.
    std::vector<std::shared_ptr<detail::TweenCore>> hit;
    for (auto& t : tweens_)
        if (!t->done && !t->nested && match(*t)) hit.push_back(t);
    // The shared pointers in hit keep each core alive while callbacks run, and the done test skips
    // one that an earlier completion has already ended.
    for (auto& t : hit) {
        if (t->done) continue;
        if (complete) t->Finish();
        t->Kill();
    }
    return static_cast<int>(hit.size());
}

int TweenSystem::KillTarget(const Object* target, bool complete) {
    if (!target) return 0;
    // Is also requires the reference to be unexpired, so a new object at a reused address does not
    // match tweens of the old one.
    return KillWhere([&](const detail::TweenCore& t) { return t.target.Is(target); }, complete);
}

int TweenSystem::KillOwner(const Object* owner, bool complete) {
    if (!owner) return 0;
    return KillWhere([&](const detail::TweenCore& t) { return t.owner.Is(owner); }, complete);
}

std::size_t TweenSystem::ActiveCount() const {
    return static_cast<std::size_t>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return !t->done && !t->nested; }));
}

int KillTweensOf(const Object* target, bool complete) { return TweenSystem::Install().KillTarget(target, complete); }
int KillTweensOf(const Transform& target, bool complete) {
    return TweenSystem::Install().KillTarget(target.GetGameObject(), complete);
}
int KillTweensOwnedBy(const Object* owner, bool complete) {
    return TweenSystem::Install().KillOwner(owner, complete);
}

}  // namespace engine::tween
