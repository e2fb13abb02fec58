#pragma once
// A sequence plays tweens, intervals and callbacks on one time line and
// completes or dies as one. Tweens handed to a sequence stop running on their
// own; their own delays still apply inside the sequence, their time base does
// not (the sequence's does). A sequence plays once.
//
//   auto s = Sequence::Create(this);
//   s.Append(tween::Scale(t, 1.f, 0.2f)).Join(tween::LocalMoveY(t, 2.f, 0.2f))
//    .AppendInterval(0.1f).AppendCallback([] { ... });
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine::tween {

namespace detail {

class SequenceCore final : public TweenCore {
public:
    struct Entry {
        double start;
        std::shared_ptr<TweenCore> tween;
    };
    std::vector<Entry> entries;
    double content = 0.0;    // end of the last item
    double lastStart = 0.0;  // where Join places the next item

    double Length() const override { return double(delay) + content; }
    bool Seek(double t) override;
    void Finish() override;

protected:
    void Render(float) override {}
};

}  // namespace detail

class Sequence : public Tween {
public:
    Sequence() = default;
    /// A new running sequence bound to `owner` (it dies with it).
    static Sequence Create(const Object* owner);

    /// Adds `t` at the end of the sequence.
    Sequence& Append(const Tween& t);
    /// Adds `t` at the start of the item added last.
    Sequence& Join(const Tween& t);
    /// Adds `t` at `time` seconds into the sequence.
    Sequence& Insert(float time, const Tween& t);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float time, std::function<void()> fn);

private:
    explicit Sequence(const std::shared_ptr<detail::SequenceCore>& core) : Tween(core), seq_(core) {}
    bool Add(double start, const Tween& t);
    std::weak_ptr<detail::SequenceCore> seq_;
};

}  // namespace engine::tween
