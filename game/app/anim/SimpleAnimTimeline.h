#pragma once
// Shows and hides by playing one of two timeline players; the show or hide
// ends when its player stops.
#include <functional>
#include <string>

#include "app/anim/SimpleAnimBase.h"
#include "engine/anim/TimelineAsset.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine::anim {
class TimelinePlayer;
}

namespace Halvorin::SimpleAnimation {

class SimpleAnimTimeline : public SimpleAnimBase {
public:
    engine::Handle<engine::anim::TimelinePlayer> _showPlayableDirector;
    engine::Handle<engine::anim::TimelinePlayer> _hidePlayableDirector;
    bool _detectAnimDuration = false;  // not read by the show or hide
    std::function<void()> _onEndStart;
    std::function<void()> _onEndHide;

    using SimpleAnimBase::Hide;
    using SimpleAnimBase::Show;
    /// There is no immediate form: asked for one, it logs and plays normally.
    void Show(std::function<void()> onEndStart, bool immediately) override;
    void Hide(std::function<void()> onEndHide, bool immediately) override;
    /// Also clears hideOnAwake on every call: a timeline animation never hides itself when created.
    void Initialize() override;

    /// The signal emitter with the latest time on the asset's signal tracks (nullptr when none).
    static const engine::anim::SignalEmitter* GetLastSignalEmitterClip(const engine::anim::TimelineAsset& timeline);

private:
    void Play(engine::anim::TimelinePlayer* player, bool show);
    engine::EventToken showToken_ = 0;
    engine::EventToken hideToken_ = 0;
    engine::Handle<engine::anim::TimelinePlayer> showSubscribed_;
    engine::Handle<engine::anim::TimelinePlayer> hideSubscribed_;
};

}  // namespace Halvorin::SimpleAnimation
