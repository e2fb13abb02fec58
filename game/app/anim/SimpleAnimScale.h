#pragma once
// Scales the object by one factor on all axes between scaleStart (hidden) and scaleEnd (shown).
#include "app/anim/SimpleAnimBase.h"

namespace Halvorin::SimpleAnimation {

class SimpleAnimScale : public SimpleAnimBase {
public:
    float scaleStart = 0.f;
    float scaleEnd = 1.f;

    void Show(bool immediately) override;
    void Show(std::function<void()> onEndStart, bool immediately) override;
    void Hide(bool immediately) override;
    void Hide(std::function<void()> onEndHide, bool immediately) override;
};

}  // namespace Halvorin::SimpleAnimation
