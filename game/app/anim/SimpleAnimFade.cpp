/*
 * Show and hide feed one routine with the two opacities swapped; it either writes the final alpha
 * at once or starts a tween set up by the base class.
 */
#include "app/anim/SimpleAnimFade.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"

namespace Halvorin::SimpleAnimation {

void SimpleAnimFade::Initialize() {
    const bool first = !initialized;
    SimpleAnimBase::Initialize();
    // Looks the group up again while the handle is empty, so one added after the first call is
    // still found.
    if (first || !canvasGroup) canvasGroup = GetComponent<engine::ui::CanvasGroup>();
}

void SimpleAnimFade::Show(std::function<void()> onEndStart, bool immediately) {
    Run(opacityStart, opacityEnd, true, std::move(onEndStart), immediately);
}

void SimpleAnimFade::Hide(std::function<void()> onEndHide, bool immediately) {
    Run(opacityEnd, opacityStart, false, std::move(onEndHide), immediately);
}

void SimpleAnimFade::Run(float from, float to, bool show, std::function<void()> onEnd, bool immediately) {
    NoteRequest();
    Initialize();
    engine::ui::CanvasGroup* group = canvasGroup.Get();
    if (!group) {
        // A set-up fault; whoever waits for the end must not wait for ever.
        engine::Log::Error("SimpleAnimFade on '" + GetGameObject().Name() + "' has no CanvasGroup");
        if (onEnd) onEnd();
        return;
    }
    if (immediately) {
        group->alpha = to;
        if (onEnd) onEnd();
        return;
    }
    // Written before the tween starts, so a delayed show waits at opacityStart instead of at its
    // previous alpha.
    group->alpha = from;
    // The handle reads as null once the group is destroyed, and a late tween step then writes
    // nothing.
    engine::Handle<engine::ui::CanvasGroup> g(group);
    auto t = engine::tween::To(
        group, [g] { return g ? g->alpha : 0.f; },
        [g](float a) {
            if (g) g->alpha = a;
        },
        to, ShowDuration());
    Configure(t, show, std::move(onEnd));
}

}  // namespace Halvorin::SimpleAnimation
