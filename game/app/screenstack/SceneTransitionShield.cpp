/*
 * Fades one image between two colours with a single tween. Show activates the object and runs from
 * startColor to endColor; Hide runs the other way and lets the tween's completion deactivate the
 * object. Both pass through StartTween, which ends the running tween first, so the latest call
 * wins.
 */
#include "app/screenstack/SceneTransitionShield.h"

#include "app/screenstack/Manager.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"

namespace Halvorin::ScenesManager {

void SceneTransitionShield::Init() {
    if (initialized) return;
    m_Image = GetComponent<engine::ui::Image>();
    initialized = true;
}

void SceneTransitionShield::Show() {
    // Init returns at once after its first run, so calling it here also covers a Show that comes
    // before Awake.
    Init();
    GetGameObject().SetActive(true);
    StartTween(startColor, endColor, false);
}

void SceneTransitionShield::Hide() {
    Init();
    StartTween(endColor, startColor, true);
}

void SceneTransitionShield::OnFadeComplete() { GetGameObject().SetActive(false); }

void SceneTransitionShield::StartTween(const engine::Color& from, const engine::Color& to, bool deactivateAtEnd) {
    // A fade that starts before the last one ended must not be switched off
    // by the old tween's completion.
    tween_.Kill();
    engine::ui::Image* image = m_Image.Get();
    if (!image) return;
    // The colour jumps to the start of the new fade, even if the previous one was cut off halfway.
    image->color = from;
    engine::Handle<engine::ui::Image> img(image);
    tween_ = engine::tween::To(
                 image, [img] { return img ? img->color : engine::Color::Clear(); },
                 [img](const engine::Color& c) {
                     if (img) img->color = c;
                 },
                 to, Manager::SceneFadeDuration())
                 .SetRealtime(true)
                 .SetOwner(this);
    if (deactivateAtEnd) {
        engine::Handle<SceneTransitionShield> self(this);
        tween_.OnComplete([self] {
            if (self) self->OnFadeComplete();
        });
    }
}

}  // namespace Halvorin::ScenesManager
