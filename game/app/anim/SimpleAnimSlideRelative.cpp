/*
 * Slides like its base class, but passes both end points through GetFinalPosition first.
 */
#include "app/anim/SimpleAnimSlideRelative.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Halvorin::SimpleAnimation {

void SimpleAnimSlideRelative::Initialize() {
    if (initialized) return;
    SimpleAnimSlide::Initialize();
    // Read after the base call, which finds the rect that Position depends on. With initialPos
    // (100, 50) and posStart (0, -20), a Relative hide ends at (100, 30).
    initialPos = Position();
}

engine::ui::RectTransform* SimpleAnimSlideRelative::GetRect() {
    if (!rect) rect = GetComponent<engine::ui::RectTransform>();
    return rect.Get();
}

void SimpleAnimSlideRelative::Show(std::function<void()> onEndStart, bool immediately) {
    Initialize();
    const engine::Vec2 from = GetFinalPosition(posStart);
    Slide(&from, GetFinalPosition(posEnd), ShowDuration(), true, std::move(onEndStart), immediately);
}

void SimpleAnimSlideRelative::Hide(std::function<void()> onEndHide, bool immediately) {
    Initialize();
    Slide(nullptr, GetFinalPosition(posStart), ShowDuration(), false, std::move(onEndHide), immediately);
}

}  // namespace Halvorin::SimpleAnimation
