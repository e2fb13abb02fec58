#pragma once
// The timeline pieces that let a timeline start a kit animation at a clip.
// A custom track of type "SimpleAnim" is bound to a SimpleAnimBase; each of
// its clips carries {"anim": <reference name>, "type": "Default"|"Show"|"Hide"}.
#include <memory>
#include <string>

#include "engine/anim/TimelineAsset.h"
#include "engine/anim/TimelinePlayer.h"
#include "engine/core/Object.h"

namespace Halvorin::SimpleAnimation {

class SimpleAnimBase;

enum class AnimTypeEnum { Default = 0, Show = 1, Hide = 2 };

/// A clip's run-time behaviour: plays its animation once per pass over the clip.
class SimpleAnimPlayableBehaviour : public engine::anim::ClipBehaviour {
public:
    engine::Handle<SimpleAnimBase> SimpleAnim;
    AnimTypeEnum AnimType = AnimTypeEnum::Show;
    bool _firstFramePassed = false;

    void ProcessFrame(const engine::anim::ClipFrame& frame) override;
    void OnPause(engine::anim::TimelinePlayer& player) override;
};

/// A clip's settings, as the timeline asset holds them.
class SimpleAnimPlayableAsset {
public:
    /// Reference name of the animation, resolved through the timeline player.
    std::string SimpleAnim;
    AnimTypeEnum AnimType = AnimTypeEnum::Show;
    /// No looping, blending or speed change.
    static constexpr int clipCaps = 0;

    /// Reads a clip's data; bad fields are logged and keep their defaults.
    static SimpleAnimPlayableAsset FromClip(const engine::anim::TimelineClip& clip);
    std::unique_ptr<SimpleAnimPlayableBehaviour> CreatePlayable(engine::anim::TimelinePlayer& player) const;
};

class SimpleAnimTrack {
public:
    static constexpr const char* kClipType = "SimpleAnim";
    static constexpr double kDefaultClipDuration = 0.385;

    /// Makes "SimpleAnim" tracks known to the timeline players (call at start-up; repeats are harmless).
    static void Register();
    /// A new clip for this track: it starts at `start` and lasts 0.385 s.
    static engine::anim::TimelineClip CreateClip(double start = 0.0);
};

}  // namespace Halvorin::SimpleAnimation
