#pragma once
// Advances the enabled animators and the playing timelines on game time in the
// engine's tween phase: after every Update and routine, before LateUpdate, so
// parameters set during Update are seen in the same frame. Installed by the
// first animator or timeline player that is switched on.
#include <vector>

#include "engine/core/Engine.h"

namespace engine::anim {

class Animator;
class TimelinePlayer;

class AnimationSystem final : public EngineSystem {
public:
    static AnimationSystem& Install();
    /// The running engine's system, or nullptr.
    static AnimationSystem* Find();

    void Add(Animator* a);
    void Remove(Animator* a);
    void Add(TimelinePlayer* p);
    void Remove(TimelinePlayer* p);

    void TweenPhase() override;

private:
    Engine* engine_ = nullptr;
    std::vector<Animator*> animators_;
    std::vector<TimelinePlayer*> players_;
    bool dirty_ = false;
};

}  // namespace engine::anim
