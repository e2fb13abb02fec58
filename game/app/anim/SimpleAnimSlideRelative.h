#pragma once
// As SimpleAnimSlide, with positions taken relative to where the object stood
// when it was initialised (moveType Relative) or as they are (LocalPosition).
#include "app/anim/SimpleAnimSlide.h"

namespace Halvorin::SimpleAnimation {

class SimpleAnimSlideRelative : public SimpleAnimSlide {
public:
    enum class MoveType { LocalPosition = 0, Relative = 1 };

    engine::Vec2 initialPos{0.f, 0.f};
    MoveType moveType = MoveType::Relative;

    using SimpleAnimBase::Hide;
    using SimpleAnimBase::Show;
    void Show(std::function<void()> onEndStart, bool immediately) override;
    /// Hides over the show duration (the hide duration is not used here).
    void Hide(std::function<void()> onEndHide, bool immediately) override;
    void Initialize() override;

    engine::ui::RectTransform* GetRect();
    engine::Vec2 GetFinalPosition(engine::Vec2 p) const {
        return moveType == MoveType::Relative ? initialPos + p : p;
    }
};

}  // namespace Halvorin::SimpleAnimation
