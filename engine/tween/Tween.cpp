/*
 * Advances one tween along its own time line and gives the game a weak handle to steer it. Seek
 * and Finish follow the same path: check that owner and target live, call Begin once, Render a
 * progress, run onUpdate, then Complete. The done flag ends that path, and a callback may set it
 * midway. The handle's setters write straight into the shared core and do nothing once the core is
 * gone.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Log.h"

namespace engine::tween {
namespace detail {
namespace {
// Slack in seconds for rounding in summed frame times: a 1 s tween that has reached 0.9999999 ends
// in this frame, not one later.
constexpr double kTimeEpsilon = 1e-6;
}

bool TweenCore::Seek(double t) {
    if (done) return true;
    if (t + kTimeEpsilon < delay) return false;
    // Tested before Begin and Render, which reach into the target; a dead tween ends here without
    // its completion.
    if (!Alive()) {
        done = true;
        return true;
    }
    if (!begun) {
        begun = true;
        Begin();
    }
    const double active = t - delay;
    const double total = double(duration) * loops;
    // A zero duration makes total 0 and ends here, so the divisions below never see it.
    if (active + kTimeEpsilon >= total) {
        Render(FinalProgress());
        RunCallback(onUpdate, "update");
        // onUpdate may have killed the tween, and then the completion must not run.
        if (!done) Complete();
        return true;
    }
    const int loop = static_cast<int>(active / duration);
    float p = static_cast<float>((active - loop * double(duration)) / duration);
    // With duration 2 and active 2.5, loop is 1 and p is 0.25, which a yoyo shows as 0.75.
    if (loopType == LoopType::Yoyo && loop % 2 == 1) p = 1.f - p;
    Render(std::clamp(p, 0.f, 1.f));
    RunCallback(onUpdate, "update");
    return done;
}

void TweenCore::Finish() {
    if (done) return;
    if (!Alive()) {
        done = true;
        return;
    }
    // A tween finished during its delay still needs its start value: a yoyo with an even loop
    // count ends on it.
    if (!begun) {
        begun = true;
        Begin();
    }
    elapsed = Length();
    Render(FinalProgress());
    RunCallback(onUpdate, "update");
    if (!done) Complete();
}

void TweenCore::Complete() {
    // Set before the callback runs, so a Kill(true) from inside it returns at once and the
    // completion runs a single time.
    done = true;
    RunCallback(onComplete, "completion");
}

void TweenCore::RunCallback(std::function<void()>& fn, const char* what) {
    if (!fn) return;
    try {
        // A copy: the callback may replace or clear the tween's own callbacks.
        auto call = fn;
        call();
    } catch (const std::exception& ex) {
        Log::Exception(std::string("Tween ") + what + " callback threw: " + ex.what());
    } catch (...) {
        Log::Exception(std::string("Tween ") + what + " callback threw");
    }
}

}  // namespace detail

Tween& Tween::SetDelay(float seconds) {
    if (auto c = core_.lock()) c->delay = std::max(0.f, seconds);
    return *this;
}
Tween& Tween::SetEase(Ease ease) {
    if (auto c = core_.lock()) c->ease = ease;
    return *this;
}
Tween& Tween::SetLoops(int count, LoopType type) {
    if (auto c = core_.lock()) {
        c->loops = std::max(1, count);
        c->loopType = type;
    }
    return *this;
}
Tween& Tween::SetRealtime(bool realtime) {
    if (auto c = core_.lock()) c->realtime = realtime;
    return *this;
}
Tween& Tween::SetOwner(const Object* owner) {
    if (auto c = core_.lock()) c->owner.Set(owner);
    return *this;
}
Tween& Tween::OnUpdate(std::function<void()> fn) {
    if (auto c = core_.lock()) c->onUpdate = std::move(fn);
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
    if (auto c = core_.lock()) c->onComplete = std::move(fn);
    return *this;
}

void Tween::Kill(bool complete) {
    auto c = core_.lock();
    if (!c || c->done) return;
    if (complete) c->Finish();
    c->Kill();
}

bool Tween::IsActive() const {
    auto c = core_.lock();
    return c && !c->done;
}
float Tween::Duration() const {
    auto c = core_.lock();
    return c ? c->duration : 0.f;
}
float Tween::Elapsed() const {
    auto c = core_.lock();
    return c ? static_cast<float>(c->elapsed) : 0.f;
}

}  // namespace engine::tween
