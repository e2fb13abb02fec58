/*
 * Holds plain pointers to the registered animators and timeline players and advances them once per
 * tween phase by the engine's frame time. It does not own them, so each must be removed before it
 * is freed. Removal only blanks the slot and sets dirty_; TweenPhase drops the blanks once both
 * walks are over.
 */
#include "engine/anim/AnimationSystem.h"

#include <algorithm>
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/anim/TimelinePlayer.h"

namespace engine::anim {

AnimationSystem& AnimationSystem::Install() {
    Engine& e = Engine::Get();
    if (auto* existing = e.FindSystem<AnimationSystem>()) return *existing;
    // One per engine, owned by it: a new engine starts without one.
    auto& system = e.AddOwnedSystem(std::make_unique<AnimationSystem>());
    system.engine_ = &e;
    return system;
}

AnimationSystem* AnimationSystem::Find() {
    Engine* e = Engine::TryGet();
    return e ? e->FindSystem<AnimationSystem>() : nullptr;
}

// A second Add of the same pointer is ignored; otherwise it would advance twice per frame.
void AnimationSystem::Add(Animator* a) {
    if (std::find(animators_.begin(), animators_.end(), a) == animators_.end()) animators_.push_back(a);
}
void AnimationSystem::Remove(Animator* a) {
    // Cleared, not erased: the list may be walking right now.
    for (auto*& x : animators_) {
        if (x != a) continue;
        x = nullptr;
        dirty_ = true;
    }
}
void AnimationSystem::Add(TimelinePlayer* p) {
    if (std::find(players_.begin(), players_.end(), p) == players_.end()) players_.push_back(p);
}
void AnimationSystem::Remove(TimelinePlayer* p) {
    for (auto*& x : players_) {
        if (x != p) continue;
        x = nullptr;
        dirty_ = true;
    }
}

void AnimationSystem::TweenPhase() {
    if (!engine_) return;
    const float dt = engine_->DeltaTime();
    // Walked by index with the size read again each time, because Advance can run code that adds
    // an animator and reallocates the vector.
    for (std::size_t i = 0; i < animators_.size(); ++i)
        if (Animator* a = animators_[i]) a->Advance(dt);
    for (std::size_t i = 0; i < players_.size(); ++i)
        if (TimelinePlayer* p = players_[i]) p->Advance(dt);
    if (dirty_) {
        std::erase(animators_, nullptr);
        std::erase(players_, nullptr);
        dirty_ = false;
    }
}

}  // namespace engine::anim
