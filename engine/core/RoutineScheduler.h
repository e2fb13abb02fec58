#pragma once
// Started routines and delayed calls, owned by the engine. The engine asks it
// to run the routines whose wait is over at two points of the frame (after each
// fixed step, after Update), to run due delayed calls after the tween phase, and
// to sweep finished routines at the end of the frame. Awaiters set the wait of
// the routine they suspend through Suspend.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class Component;
class Engine;
class Object;

class RoutineScheduler {
public:
    /// Reads frame count and clocks from `engine`.
    explicit RoutineScheduler(const Engine& engine) : engine_(engine) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Routines.
    /// Runs `routine` at once up to its first wait; an empty handle when the owner is inactive.
    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(const RoutineHandle& h);
    void StopAllOf(const void* ownerKey);
    /// Resumes the routines whose wait is over; `fixedPhase` picks those waiting for a physics step.
    void Run(bool fixedPhase);
    /// Frees finished and stopped routines (end of frame).
    void Sweep();
    /// Sets the wait of the routine whose frame `h` is; `until` is the clock reading it waits for.
    void Suspend(Routine::Handle h, WaitKind kind, double until = 0);
    /// The same for WaitUntil and WaitWhile, which test `predicate` each frame.
    void Suspend(Routine::Handle h, WaitKind kind, std::function<bool()> predicate);
    std::size_t Count() const { return routines_.size(); }

    // Delayed calls.
    void Schedule(const Object* owner, double seconds, bool realtime, std::function<void()> fn);
    /// Drops the pending delayed calls bound to `owner`.
    void Cancel(const Object* owner);
    void RunDelayedCalls();

    /// Frees every routine frame and drops every delayed call (engine teardown).
    void Clear();

private:
    struct DelayedCall {
        std::uint64_t id;
        std::weak_ptr<const Object> owner;
        bool hasOwner;
        double until;
        bool realtime;
        std::uint64_t frameStarted;
        std::function<void()> fn;
    };

    void Resume(RoutineState& s);
    void DiscardFrame(RoutineState& s);
    /// Tests a WaitUntil/WaitWhile condition; a throwing one stops its routine.
    bool TestCondition(RoutineState& s);

    const Engine& engine_;
    std::vector<std::shared_ptr<RoutineState>> routines_;
    std::uint64_t nextRoutineId_ = 1;
    // Some routine may be waiting for a physics step; cleared by Sweep when none is,
    // so the fixed-step pass skips the list in the usual case.
    bool fixedWaiters_ = false;

    std::vector<DelayedCall> delayed_;
    std::vector<DelayedCall> due_;  // kept between frames: no allocation per frame
    std::uint64_t nextDelayedId_ = 1;
};

}  // namespace engine
