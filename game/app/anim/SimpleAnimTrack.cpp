/*
 * Connects timeline clips to show and hide animations. Register gives the timeline player a
 * factory that reads a clip's JSON with FromClip and turns the settings into a behaviour with
 * CreatePlayable. During play, ProcessFrame starts the animation on the first frame that has a
 * target, and OnPause re-arms it for the next pass.
 */
#include "app/anim/SimpleAnimTrack.h"

#include "app/anim/SimpleAnimBase.h"
#include "engine/core/Log.h"

namespace Halvorin::SimpleAnimation {

void SimpleAnimPlayableBehaviour::ProcessFrame(const engine::anim::ClipFrame& frame) {
    // An animation named by the clip takes precedence; the track's binding is the fallback, and is
    // kept once found.
    if (!SimpleAnim)
        if (auto* bound = dynamic_cast<SimpleAnimBase*>(frame.binding)) SimpleAnim = bound;
    SimpleAnimBase* anim = SimpleAnim.Get();
    // Without a target the flag stays false, so a later frame tries again.
    if (!anim || _firstFramePassed) return;
    // The clip's length replaces the animation's own timeDuration, and has to be set before Show
    // or Hide starts it.
    anim->timeDuration = static_cast<float>(frame.clip.duration);
    // Default takes the same path as Show.
    if (AnimType == AnimTypeEnum::Hide) anim->Hide(false);
    else anim->Show(false);
    _firstFramePassed = true;
}

void SimpleAnimPlayableBehaviour::OnPause(engine::anim::TimelinePlayer& /*player*/) { _firstFramePassed = false; }

SimpleAnimPlayableAsset SimpleAnimPlayableAsset::FromClip(const engine::anim::TimelineClip& clip) {
    SimpleAnimPlayableAsset asset;
    const nlohmann::json& d = clip.data;
    // Absent data is no error: the clip then uses the default settings, without a log entry.
    if (d.is_null()) return asset;
    if (!d.is_object()) {
        engine::Log::Error("SimpleAnim clip '" + clip.name + "': data is not an object");
        return asset;
    }
    if (auto it = d.find("anim"); it != d.end()) {
        if (it->is_string()) asset.SimpleAnim = it->get<std::string>();
        else engine::Log::Error("SimpleAnim clip '" + clip.name + "': field 'anim' is not a string");
    }
    if (auto it = d.find("type"); it != d.end()) {
        // A type that is not a string ends in the same error as an unknown name, and AnimType
        // keeps its default of Show.
        const std::string t = it->is_string() ? it->get<std::string>() : std::string();
        if (t == "Default") asset.AnimType = AnimTypeEnum::Default;
        else if (t == "Show") asset.AnimType = AnimTypeEnum::Show;
        else if (t == "Hide") asset.AnimType = AnimTypeEnum::Hide;
        else engine::Log::Error("SimpleAnim clip '" + clip.name + "': field 'type' is not Default, Show or Hide");
    }
    return asset;
}

std::unique_ptr<SimpleAnimPlayableBehaviour> SimpleAnimPlayableAsset::CreatePlayable(
    engine::anim::TimelinePlayer& player) const {
    auto behaviour = std::make_unique<SimpleAnimPlayableBehaviour>();
    // The name is resolved once, here. If it leads to no SimpleAnimBase the handle is null, and
    // ProcessFrame falls back to the binding.
    if (!SimpleAnim.empty()) behaviour->SimpleAnim = dynamic_cast<SimpleAnimBase*>(player.ResolveReference(SimpleAnim));
    behaviour->AnimType = AnimType;
    return behaviour;
}

void SimpleAnimTrack::Register() {
    engine::anim::TimelinePlayer::RegisterClipType(
        kClipType, [](const engine::anim::TimelineClip& clip, engine::anim::TimelinePlayer& player)
                       -> std::unique_ptr<engine::anim::ClipBehaviour> {
            return SimpleAnimPlayableAsset::FromClip(clip).CreatePlayable(player);
        });
}

engine::anim::TimelineClip SimpleAnimTrack::CreateClip(double start) {
    engine::anim::TimelineClip clip;
    clip.name = "SimpleAnimPlayableAsset";
    clip.start = start;
    clip.duration = kDefaultClipDuration;
    return clip;
}

}  // namespace Halvorin::SimpleAnimation
