/*
 * Drives coroutines and delayed calls from the engine's frame count and clocks. Start takes over a
 * coroutine frame and resumes it at once; each wait comes back through Suspend, which records what
 * to wait for, and Run later resumes the records whose wait is over. Stopping flags the record,
 * and the frame is freed only when it is not executing. Ended records stay listed until Sweep, so
 * Run can walk the list by index. Delayed calls live in a list of their own, which RunDelayedCalls
 * filters before it invokes what is due.
 */
#include "engine/core/RoutineScheduler.h"

#include <exception>
#include <string>

#include "engine/core/Assert.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineDetail.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

using detail::kTimeEpsilon;

// Start released the frames from their Routine objects and a bare coroutine handle frees nothing,
// so they must be destroyed here.
RoutineScheduler::~RoutineScheduler() { Clear(); }

void RoutineScheduler::Clear() {
    for (auto& s : routines_) {
        // A frame that is executing must not be destroyed, so a running routine is passed over.
        if (s->root && !s->running) {
            auto root = s->root;
            // The record is emptied before the frame goes: destructors of the frame's locals may
            // call back into Stop, which must not find a handle to destroy a second time.
            s->root = {};
            s->current = {};
            root.destroy();
        }
    }
    routines_.clear();
    delayed_.clear();
    fixedWaiters_ = false;
}

// --- routines ------------------------------------------------------------------

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    // An empty Routine gives an empty handle. When the owner is refused below, `routine` still
    // owns its frame and frees it unrun.
    if (!routine.Valid()) return {};
    GameObject* go = &owner.GetGameObject();
    if (owner.IsDestroyPending() || !go || !go->ActiveInHierarchy()) {
        Log::Warning("Coroutine couldn't be started because the game object '" + (go ? go->Name() : std::string("?")) +
                     "' is inactive!");
        return {};
    }
    auto s = std::make_shared<RoutineState>();
    s->id = nextRoutineId_++;
    s->scheduler = this;
    s->root = routine.Release();
    // Must precede Resume: the first co_await already looks up its scheduler through this pointer.
    s->root.promise().state = s.get();
    s->current = s->root;
    s->owner = owner.weak_from_this();
    s->ownerKey = &owner;
    s->frameStarted = engine_.FrameCount();
    routines_.push_back(s);
    Resume(*s);
    return RoutineHandle(s);
}

// Continues the innermost suspended frame and returns when the routine waits again, ends or
// throws. `running` is set meanwhile, so a Stop from inside only flags the record and the frame is
// discarded here, once off the stack.
void RoutineScheduler::Resume(RoutineState& s) {
    if (s.stopped || s.done || !s.current) return;
    BH_ASSERT(!s.running, "a routine resumed while it was already running");
    BH_ASSERT(s.scheduler == this, "a routine resumed by a scheduler that did not start it");
    s.running = true;
    s.current.resume();
    s.running = false;
    // The root is tested, not `current`, because a nested frame may end while its parent still has
    // work to do.
    if (s.root && s.root.done()) s.done = true;
    if (s.stopped) DiscardFrame(s);
}

void RoutineScheduler::DiscardFrame(RoutineState& s) {
    // A routine stopped while it ran (by itself, its wait condition or its owner's
    // Destroy) unwinds as soon as it is off the stack, while its owner still exists.
    if (s.running || !s.root) return;
    auto root = s.root;
    s.root = {};
    s.current = {};
    root.destroy();
}

// A routine that stops itself keeps executing up to its next suspension; only then does Resume
// free its frame.
void RoutineScheduler::Stop(const RoutineHandle& h) {
    auto s = h.Lock();
    if (!s || s->done) return;
    s->stopped = true;
    if (!s->running && s->root) {
        s->root.destroy();
        s->root = {};
        s->current = {};
    }
}

// The key is only compared, never dereferenced. Records stay in the list for Sweep, so this can be
// called while Run is walking it.
void RoutineScheduler::StopAllOf(const void* ownerKey) {
    for (auto& s : routines_) {
        if (s->ownerKey != ownerKey || s->done || s->stopped) continue;
        s->stopped = true;
        if (!s->running && s->root) {
            auto root = s->root;
            s->root = {};
            s->current = {};
            root.destroy();
        }
    }
}

bool RoutineScheduler::TestCondition(RoutineState& s) {
    // Counts as running: the condition may stop or destroy its own routine.
    bool ready = false;
    s.running = true;
    try {
        bool v = s.predicate ? s.predicate() : true;
        // WaitUntil is over when the predicate gives true, WaitWhile when it gives false. After a
        // throw `ready` stays false and the routine is stopped.
        ready = s.wait == WaitKind::Until ? v : !v;
    } catch (const std::exception& ex) {
        Log::Exception(std::string("Routine wait condition threw: ") + ex.what());
        s.stopped = true;
    } catch (...) {
        Log::Exception("Routine wait condition threw");
        s.stopped = true;
    }
    s.running = false;
    if (s.stopped) DiscardFrame(s);
    return ready;
}

void RoutineScheduler::Run(bool fixedPhase) {
    if (fixedPhase && !fixedWaiters_) return;
    // The clocks stand still while the routines run.
    const std::uint64_t frame = engine_.FrameCount(), fixedStep = engine_.fixedStepIndex();
    // The small allowance keeps rounding in the summed clock from delaying a wait by one more
    // frame.
    const double gameTime = engine_.GameTime() + kTimeEpsilon, realTime = engine_.RealTime() + kTimeEpsilon;
    // Routines started during this pass are appended and not eligible until a later frame.
    // Records are only dropped by Sweep and Clear, so a reference stays good while
    // a resumed routine starts others and the list grows.
    const std::size_t n = routines_.size();
    // With three routines listed, a fourth started by the second is left for a later pass, since
    // `n` stays 3.
    for (std::size_t i = 0; i < n && i < routines_.size(); ++i) {
        BH_ASSERT(routines_[i], "an empty slot in the routine list");
        RoutineState& s = *routines_[i];
        if (s.done || s.stopped || s.running) continue;
        // The owner died without stopping its routine. It is only flagged here, and Sweep frees
        // the frame.
        if (s.owner.expired()) {
            s.stopped = true;
            continue;
        }
        bool ready = false;
        if (fixedPhase) {
            // For this kind `frameStarted` holds a fixed-step index, not a frame number: a wait
            // begun at step 7 is over once the index reads 8.
            ready = s.wait == WaitKind::FixedStep && fixedStep > s.frameStarted;
        } else if (frame > s.frameStarted) {
            switch (s.wait) {
                case WaitKind::NextFrame: ready = true; break;
                case WaitKind::GameTime: ready = gameTime >= s.until; break;
                case WaitKind::RealTime: ready = realTime >= s.until; break;
                case WaitKind::Until:
                case WaitKind::While: ready = TestCondition(s); break;
                default: break;
            }
        }
        // A condition can stop its own routine and still report ready, in which case the frame is
        // already gone.
        if (ready && !s.stopped) {
            // Cleared before resuming, not after, because the resumed routine may reach another
            // WaitUntil and store a new predicate.
            s.predicate = nullptr;
            Resume(s);
        }
    }
}

void RoutineScheduler::Sweep() {
    bool fixedWaiters = false;
    std::erase_if(routines_, [&](const std::shared_ptr<RoutineState>& s) {
        if (!s->running && (s->done || s->stopped)) {
            // A routine that ran to its end still has its frame, suspended at the final point, and
            // gives it up here.
            if (s->root) {
                auto root = s->root;
                s->root = {};
                s->current = {};
                root.destroy();
            }
            return true;
        }
        // Recomputed from the surviving records, so the flag drops once the last fixed-step wait
        // is gone.
        fixedWaiters = fixedWaiters || s->wait == WaitKind::FixedStep;
        return false;
    });
    fixedWaiters_ = fixedWaiters;
}

void RoutineScheduler::Suspend(Routine::Handle h, WaitKind kind, double until) {
    BH_ASSERT(h.promise().state, "a wait was awaited by a routine that StartRoutine did not start");
    RoutineState* s = h.promise().state;
    BH_ASSERT(s->running, "a routine waited while no resume of it was under way");
    // `h` may be a nested frame. Resuming the root instead would continue a parent that is still
    // waiting for its child.
    s->current = h;
    s->wait = kind;
    s->until = until;
    if (kind == WaitKind::FixedStep) {
        s->frameStarted = engine_.fixedStepIndex();
        // Without this the next fixed pass would return early and miss the wait.
        fixedWaiters_ = true;
    } else {
        s->frameStarted = engine_.FrameCount();
    }
}

void RoutineScheduler::Suspend(Routine::Handle h, WaitKind kind, std::function<bool()> predicate) {
    Suspend(h, kind);
    h.promise().state->predicate = std::move(predicate);
}

// --- delayed calls -------------------------------------------------------------

void RoutineScheduler::Schedule(const Object* owner, double seconds, bool realtime, std::function<void()> fn) {
    DelayedCall d;
    d.id = nextDelayedId_++;
    // Kept apart from the weak pointer, which reads null both for a call without an owner and for
    // one whose owner has died.
    d.hasOwner = owner != nullptr;
    if (owner) d.owner = owner->weak_from_this();
    d.realtime = realtime;
    d.until = (realtime ? engine_.RealTime() : engine_.GameTime()) + seconds;
    // A delay of 0 still waits for a later frame, because RunDelayedCalls requires the frame count
    // to have passed this value.
    d.frameStarted = engine_.FrameCount();
    d.fn = std::move(fn);
    delayed_.push_back(std::move(d));
}

void RoutineScheduler::Cancel(const Object* owner) {
    if (!owner) return;
    for (auto& d : delayed_) {
        if (!d.hasOwner) continue;
        auto sp = d.owner.lock();
        // The call is emptied, not erased, so the list keeps its shape; RunDelayedCalls removes
        // the entry. Calls whose owner has already died are emptied along the way.
        if (!sp || sp.get() == owner) d.fn = nullptr;
    }
}

// Due calls are moved out and the list is compacted before any of them runs, so a call may
// schedule others freely. They run in the order they were scheduled, not by deadline: of two that
// fall due in the same frame, the one added first goes first.
void RoutineScheduler::RunDelayedCalls() {
    const std::size_t n = delayed_.size();
    std::vector<DelayedCall> due;
    due.swap(due_);  // reuse last frame's storage
    std::size_t w = 0;
    for (std::size_t i = 0; i < delayed_.size(); ++i) {
        DelayedCall& d = delayed_[i];
        bool keep = true;
        if (!d.fn) keep = false;
        else if (d.hasOwner) {
            auto sp = d.owner.lock();
            if (!sp || sp->IsDestroyed()) keep = false;
        }
        if (keep && i < n && engine_.FrameCount() > d.frameStarted &&
            (d.realtime ? engine_.RealTime() : engine_.GameTime()) + kTimeEpsilon >= d.until) {
            due.push_back(std::move(d));
            keep = false;
        }
        if (keep) {
            // Survivors slide down over the gaps: with entries 0 and 2 due out of four, 1 moves to
            // slot 0, 3 moves to slot 1, and the resize keeps two.
            if (w != i) delayed_[w] = std::move(d);
            ++w;
        }
    }
    delayed_.resize(w);
    for (auto& d : due) {
        if (d.hasOwner) {  // an earlier call of this batch may have destroyed the owner
            auto sp = d.owner.lock();
            if (!sp || sp->IsDestroyPending()) continue;
        }
        if (!d.fn) continue;
        try {
            d.fn();
        } catch (const std::exception& ex) {
            Log::Exception(std::string("Delayed call threw: ") + ex.what());
        } catch (...) {
            Log::Exception("Delayed call threw");  // the rest of this frame's calls still run
        }
    }
    // Clearing releases the captured state but keeps the capacity, which the swap hands back for
    // the next frame.
    due.clear();
    due_.swap(due);
}

// Goes to the running engine's scheduler. With a null owner the call runs without any lifetime
// check, so its captures must stay valid until then.
void DelayedCall(const Object* owner, float seconds, std::function<void()> fn, bool realtime) {
    Engine::Get().Routines().Schedule(owner, seconds, realtime, std::move(fn));
}

}  // namespace engine
