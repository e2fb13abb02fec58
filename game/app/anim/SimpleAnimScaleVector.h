#pragma once
// Scales the object per axis between scaleStart (hidden) and scaleEnd (shown).
#include "app/anim/SimpleAnimBase.h"
#include "engine/core/Math.h"

namespace Halvorin::SimpleAnimation {

class SimpleAnimScaleVector : public SimpleAnimBase {
public:
    engine::Vec3 scaleStart{0.f, 0.f, 0.f};
    engine::Vec3 scaleEnd{1.f, 1.f, 1.f};

    void Show(bool immediately) override;
    void Show(std::function<void()> onEndStart, bool immediately) override;
    void Hide(bool immediately) override;
    void Hide(std::function<void()> onEndHide, bool immediately) override;
};

}  // namespace Halvorin::SimpleAnimation
