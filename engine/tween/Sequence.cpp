/*
 * Runs tweens and callbacks along one timeline. The building calls place entries by start time and
 * keep two marks, content for the end of the timeline and lastStart for the latest entry or gap.
 * Seek and Finish then drive the entries in the order they were added, not by start time.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/tween/TweenSystem.h"

namespace engine::tween {
namespace detail {
namespace {
constexpr double kTimeEpsilon = 1e-6;

// Draws nothing; its function hangs on onComplete, so it runs when the core completes.
class CallbackCore final : public TweenCore {
protected:
    void Render(float) override {}
};
}  // namespace

// Converts t to each child's own time: with a delay of 1 and a child starting at 0.5, t = 2 seeks
// that child to 0.5.
bool SequenceCore::Seek(double t) {
    if (done) return true;
    if (t + kTimeEpsilon < delay) return false;
    if (!Alive()) {
        done = true;
        return true;
    }
    begun = true;
    const double local = t - delay;
    // Index loop: a callback may append more items while the sequence runs.
    for (std::size_t i = 0; i < entries.size() && !done; ++i) {
        auto child = entries[i].tween;  // keeps it alive through its callbacks
        if (!child->done) child->Seek(local - entries[i].start);
    }
    if (done) return true;
    RunCallback(onUpdate, "update");
    // Content is read after the callbacks, so an item they append past this point keeps the
    // sequence running.
    if (!done && local + kTimeEpsilon >= content) Complete();
    return done;
}

void SequenceCore::Finish() {
    if (done) return;
    if (!Alive()) {
        done = true;
        return;
    }
    begun = true;
    elapsed = Length();
    for (std::size_t i = 0; i < entries.size() && !done; ++i) {
        auto child = entries[i].tween;
        if (!child->done) child->Finish();
    }
    if (done) return;
    RunCallback(onUpdate, "update");
    if (!done) Complete();
}

std::shared_ptr<TweenCore> MakeCallbackCore(std::function<void()> fn) {
    auto c = std::make_shared<CallbackCore>();
    c->onComplete = std::move(fn);
    return c;
}

}  // namespace detail

Sequence Sequence::Create(const Object* owner) {
    auto core = std::make_shared<detail::SequenceCore>();
    core->owner.Set(owner);
    TweenSystem::Install().Add(core);
    return Sequence(core);
}

bool Sequence::Add(double start, const Tween& t) {
    auto seq = seq_.lock();
    auto child = t.Core();
    if (!seq || !child) return false;
    if (child.get() == seq.get() || child->nested || child->begun || child->done) {
        Log::Warning("Sequence: only a fresh tween can join a sequence; this one is ignored");
        return false;
    }
    if (seq->done) return false;
    // Marks the tween as taken, so adding it a second time is refused.
    child->nested = true;
    child->elapsed = 0;
    start = std::max(0.0, start);
    seq->entries.push_back({start, child});
    seq->lastStart = start;
    // An entry ending inside the timeline leaves the end alone: with content 2, a 1 second tween
    // at 0.5 keeps 2, at 1.5 it gives 2.5.
    seq->content = std::max(seq->content, start + child->Length());
    return true;
}

Sequence& Sequence::Append(const Tween& t) {
    if (auto seq = seq_.lock()) Add(seq->content, t);
    return *this;
}
Sequence& Sequence::Join(const Tween& t) {
    if (auto seq = seq_.lock()) Add(seq->lastStart, t);
    return *this;
}
Sequence& Sequence::Insert(float time, const Tween& t) {
    Add(time, t);
    return *this;
}
// Adds no entry and just moves the marks, so a Join right after it starts together with the gap.
Sequence& Sequence::AppendInterval(float seconds) {
    if (auto seq = seq_.lock()) {
        seq->lastStart = seq->content;
        seq->content += std::max(0.f, seconds);
    }
    return *this;
}
Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    if (auto seq = seq_.lock()) InsertCallback(static_cast<float>(seq->content), std::move(fn));
    return *this;
}
Sequence& Sequence::InsertCallback(float time, std::function<void()> fn) {
    auto seq = seq_.lock();
    if (!seq || seq->done) return *this;
    auto c = detail::MakeCallbackCore(std::move(fn));
    c->nested = true;
    const double start = std::max(0.f, time);
    seq->entries.push_back({start, c});
    seq->lastStart = start;
    // A callback counts as zero length, but one placed past the end stretches the timeline to its
    // start; otherwise the sequence could complete before reaching it.
    seq->content = std::max(seq->content, start);
    return *this;
}

}  // namespace engine::tween
