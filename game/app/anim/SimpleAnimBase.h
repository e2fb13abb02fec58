#pragma once
// The show and hide animation kit: each animation component animates one
// property of its own object between a start value (hidden) and an end value
// (shown) with a short tween. SimpleAnimObject groups the components of an
// object; SimpleAnimSequenceRunner chains other objects; SimpleAnimTimeline
// plays two timelines.
#include <functional>

#include "engine/core/Component.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace Halvorin::SimpleAnimation {

enum class TimeTriggerAnim { NotSet = 0, OnEnable = 1, OnStart = 2 };

class SimpleAnimBase : public engine::Component {
public:
    engine::tween::Ease showEase = engine::tween::Ease::Unset;
    engine::tween::Ease hideEase = engine::tween::Ease::Unset;
    bool advancedSetting = true;
    float timeDuration = 0.385f;
    float timeDelay = 0.f;
    TimeTriggerAnim triggerAnim = TimeTriggerAnim::OnStart;
    bool hideOnAwake = true;
    /// Tweens (and the sequence runner's waits) run in real time.
    bool ignoreTimeScale = false;
    /// Hide duration; negative: timeDuration.
    float hideAnimDuration = -1.f;
    bool initialized = false;
    engine::tween::Tween _currentShowTweener;
    engine::tween::Tween _currentHideTweener;

    float TimeDuration() const { return timeDuration; }
    void SetTimeDuration(float v) { timeDuration = v; }
    float TimeDelay() const { return timeDelay; }
    void SetTimeDelay(float v) { timeDelay = v; }
    float HideAnimDuration() const { return hideAnimDuration >= 0 ? hideAnimDuration : timeDuration; }

    virtual engine::tween::Tween GetShowTweener() { return _currentShowTweener; }
    virtual engine::tween::Tween GetHideTweener() { return _currentHideTweener; }
    virtual void Show(bool immediately);
    virtual void Show(std::function<void()> onEndStart, bool immediately);
    virtual void Hide(bool immediately);
    virtual void Hide(std::function<void()> onEndHide, bool immediately);
    /// The creation hook: Initialize, then the hidden state at once when hideOnAwake is set.
    void Awake() override;
    virtual void Initialize();

    void OnEnable() override;
    void Start() override;

protected:
    /// timeDuration, or 0.1 s when it is not positive.
    float ShowDuration() const { return timeDuration > 0 ? timeDuration : 0.1f; }
    float ShowDelay() const { return timeDelay > 0 ? timeDelay : 0.f; }
    /// Applies the run settings shared by every tween of the kit.
    engine::tween::Tween& Configure(engine::tween::Tween& t, bool show, std::function<void()> onEnd) const;
    /// Marks that a show or hide was asked for; the creation hook then leaves
    /// the object as that call put it.
    void NoteRequest() { requested_ = true; }

private:
    bool requested_ = false;
};

}  // namespace Halvorin::SimpleAnimation
