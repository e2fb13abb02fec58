#pragma once
// Fades the object's canvas group between opacityStart (hidden) and opacityEnd (shown).
#include "app/anim/SimpleAnimBase.h"
#include "engine/core/Object.h"

namespace engine::ui {
class CanvasGroup;
}

namespace Halvorin::SimpleAnimation {

class SimpleAnimFade : public SimpleAnimBase {
public:
    float opacityStart = 0.f;
    float opacityEnd = 1.f;
    engine::Handle<engine::ui::CanvasGroup> canvasGroup;

    using SimpleAnimBase::Hide;
    using SimpleAnimBase::Show;
    void Show(std::function<void()> onEndStart, bool immediately) override;
    /// Hides over the show duration (the hide duration is not used here).
    void Hide(std::function<void()> onEndHide, bool immediately) override;
    void Initialize() override;

private:
    void Run(float from, float to, bool show, std::function<void()> onEnd, bool immediately);
};

}  // namespace Halvorin::SimpleAnimation
