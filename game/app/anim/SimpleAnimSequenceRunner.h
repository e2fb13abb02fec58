#pragma once
// Shows or hides other objects in order. Show and hide steps start at once
// one after the other; only wait steps separate them. The callback goes to
// the last step.
#include <vector>

#include "app/anim/SimpleAnimBase.h"
#include "app/anim/SimpleAnimSequence.h"
#include "engine/core/Routine.h"

namespace Halvorin::SimpleAnimation {

class SimpleAnimSequenceRunner : public SimpleAnimBase {
public:
    std::vector<SimpleAnimSequence> showSequences;
    std::vector<SimpleAnimSequence> hideSequences;

    const std::vector<SimpleAnimSequence>& ShowSequences() const { return showSequences; }
    const std::vector<SimpleAnimSequence>& HideSequences() const { return hideSequences; }

    using SimpleAnimBase::Hide;
    using SimpleAnimBase::Show;
    void Show(std::function<void()> onEnd, bool immediately) override;
    void Hide(std::function<void()> onEnd, bool immediately) override;

private:
    void Run(const std::vector<SimpleAnimSequence>& steps, std::function<void()> onEnd, bool immediately);
    engine::Routine CoRun(std::vector<SimpleAnimSequence> steps, std::function<void()> onEnd, bool immediately);
};

}  // namespace Halvorin::SimpleAnimation
