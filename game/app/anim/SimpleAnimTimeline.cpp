/*
 * Plays one of two timeline players for a show or a hide, and calls back when that player stops.
 * Show and Hide store their callback in a member, and Play subscribes a handler that reads the
 * member when the stopped event fires. Each direction has its own callback, token and subscribed
 * player, so a hide does not replace what a show is waiting for.
 */
#include "app/anim/SimpleAnimTimeline.h"

#include "app/anim/SimpleAnimTrack.h"
#include "engine/anim/TimelinePlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace Halvorin::SimpleAnimation {

void SimpleAnimTimeline::Initialize() {
    initialized = true;
    hideOnAwake = false;
    SimpleAnimTrack::Register();  // the timelines it plays may carry kit clips
}

void SimpleAnimTimeline::Show(std::function<void()> onEndStart, bool immediately) {
    NoteRequest();
    Initialize();
    if (immediately) engine::Log::Error("SimpleAnimTimeline does not support show immediately.");
    // Stored before Play, because the stop handler and the missing-player path both read it from
    // the member. A second Show replaces the callback of the first.
    _onEndStart = std::move(onEndStart);
    Play(_showPlayableDirector.Get(), true);
}

void SimpleAnimTimeline::Hide(std::function<void()> onEndHide, bool immediately) {
    NoteRequest();
    Initialize();
    if (immediately) engine::Log::Error("SimpleAnimTimeline does not support hide immediately.");
    _onEndHide = std::move(onEndHide);
    Play(_hidePlayableDirector.Get(), false);
}

void SimpleAnimTimeline::Play(engine::anim::TimelinePlayer* player, bool show) {
    std::function<void()>& pending = show ? _onEndStart : _onEndHide;
    if (!player) {
        // A set-up fault: report it, and do not leave the caller waiting.
        engine::Log::Error("SimpleAnimTimeline on '" + GetGameObject().Name() + "' has no " +
                           (show ? "show" : "hide") + " timeline player");
        // Called through a copy: the callback may start another Show or Hide, which would
        // otherwise assign to the function being run.
        if (auto cb = pending) cb();
        return;
    }
    engine::EventToken& token = show ? showToken_ : hideToken_;
    engine::Handle<engine::anim::TimelinePlayer>& subscribed = show ? showSubscribed_ : hideSubscribed_;
    // Subscribed once, however often it plays.
    if (engine::anim::TimelinePlayer* old = subscribed.Get()) old->stopped.Remove(token);
    engine::Handle<SimpleAnimTimeline> self(this);
    token = player->stopped.Add(this, [self, show](engine::anim::TimelinePlayer&) {
        if (!self) return;
        if (auto cb = show ? self->_onEndStart : self->_onEndHide) cb();
    });
    subscribed = player;
    player->Play();
}

const engine::anim::SignalEmitter* SimpleAnimTimeline::GetLastSignalEmitterClip(
    const engine::anim::TimelineAsset& timeline) {
    // The comparison is strict, so on equal times the first one found stays: with times 1.0, 2.5
    // and 2.5 the second emitter is returned.
    const engine::anim::SignalEmitter* last = nullptr;
    for (const auto& track : timeline.Tracks()) {
        engine::Log::Info("Track found: " + track.name + " of type: " + engine::anim::TrackKindName(track.kind));
        if (track.kind != engine::anim::TrackKind::Signal) continue;
        for (const auto& e : track.emitters)
            if (!last || e.time > last->time) last = &e;
    }
    return last;
}

}  // namespace Halvorin::SimpleAnimation
