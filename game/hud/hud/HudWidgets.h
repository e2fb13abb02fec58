#pragma once
// Small pieces of the HUD's look: the clock's "TimeUp" state and the
// count-down display of the preparation seconds.
#include <string>

#include "data/events/GameEvents.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/render/Texture.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace OrvanGames {

/// A white disc with an anti-aliased edge: tinted by an image's colour it draws coins,
/// the tutorial hand's round parts and other round marks of the HUD screens.
engine::render::TextureId HudDiscTexture();
/// Gives an image the disc texture, so it draws round instead of square.
void MakeRound(engine::ui::Image& image);

/// The clock's animator: the trigger "TimeUp" turns it red and makes it beat.
class HudClockAnimator : public engine::Component {
public:
    static constexpr const char* kTimeUp = "TimeUp";
    engine::Handle<engine::ui::Image> _background;
    engine::Handle<engine::ui::Text> _text;

    void SetTrigger(const std::string& name);
    int TimeUpCount() const { return _timeUpCount; }
    bool IsTimeUp() const { return _timeUpCount > 0; }

private:
    int _timeUpCount = 0;
    engine::tween::Tween _beat;
};

/// The big preparation count ("3", "2", "1", then "GO!").
class HudCountDown : public engine::Component {
public:
    engine::Handle<engine::ui::Text> _text;

    /// Shows one preparation second (0 shows "GO!").
    void ShowSecond(int secondsLeft);
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnMMEvent(const GameEvents& e);
    engine::EventToken _busToken = 0;
};

}  // namespace OrvanGames
