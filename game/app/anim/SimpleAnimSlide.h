#pragma once
// Slides the object between posStart (hidden) and posEnd (shown): the anchored
// position of its rect transform, or its local position (x, y, 0) without one.
#include "app/anim/SimpleAnimBase.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine::ui {
class RectTransform;
}

namespace Halvorin::SimpleAnimation {

class SimpleAnimSlide : public SimpleAnimBase {
public:
    engine::Vec2 posStart{0.f, 0.f};
    engine::Vec2 posEnd{0.f, 0.f};
    engine::Handle<engine::ui::RectTransform> rect;

    engine::Vec2 PosStart() const { return posStart; }
    void SetPosStart(engine::Vec2 p) { posStart = p; }
    engine::Vec2 PosEnd() const { return posEnd; }
    void SetPosEnd(engine::Vec2 p) { posEnd = p; }

    using SimpleAnimBase::Hide;
    using SimpleAnimBase::Show;
    void Show(std::function<void()> onEndStart, bool immediately) override;
    void Hide(std::function<void()> onEndHide, bool immediately) override;
    void Initialize() override;

    /// The animated position (anchored position, or local x and y).
    engine::Vec2 Position() const;
    void SetPosition(engine::Vec2 p);

protected:
    /// Slides to `to` (from `from` when given) and keeps the tween as the current show or hide tween.
    void Slide(const engine::Vec2* from, engine::Vec2 to, float duration, bool show, std::function<void()> onEnd,
               bool immediately);
};

}  // namespace Halvorin::SimpleAnimation
