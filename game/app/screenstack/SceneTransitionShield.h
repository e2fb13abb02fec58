#pragma once
// The full-screen fade image of the screen host: covers the view before the
// main screen is replaced and uncovers it over the new one, on real time so a
// paused game still fades.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace engine::ui {
class Image;
}

namespace Halvorin::ScenesManager {

class SceneTransitionShield : public engine::Component {
public:
    SceneTransitionShield() = default;
    SceneTransitionShield(const SceneTransitionShield&) = delete;

    engine::Handle<engine::ui::Image> m_Image;
    engine::Color startColor{0, 0, 0, 0};  // the clear end of the fade
    engine::Color endColor{0, 0, 0, 1};    // the covered end
    bool initialized = false;

    void Awake() override { Init(); }
    /// Takes the image of its own object, the first time.
    void Init();
    /// Clear to covered over the fade length.
    void Show();
    /// Covered to clear over the fade length, then the object goes inactive.
    void Hide();
    void OnFadeComplete();

    /// The running fade tween (empty when none).
    const engine::tween::Tween& CurrentTween() const { return tween_; }

private:
    void StartTween(const engine::Color& from, const engine::Color& to, bool deactivateAtEnd);
    engine::tween::Tween tween_;
};

}  // namespace Halvorin::ScenesManager
