/*
 * Runs a list of show, hide and wait steps as a coroutine. Show and Hide differ in the list they
 * give to Run, which either answers the caller at once or starts CoRun. The end callback travels
 * with the last step, and earlier steps get an empty one.
 */
#include "app/anim/SimpleAnimSequenceRunner.h"

#include "app/anim/SimpleAnimObject.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace Halvorin::SimpleAnimation {

void SimpleAnimSequenceRunner::Show(std::function<void()> onEnd, bool immediately) {
    Run(showSequences, std::move(onEnd), immediately);
}

void SimpleAnimSequenceRunner::Hide(std::function<void()> onEnd, bool immediately) {
    Run(hideSequences, std::move(onEnd), immediately);
}

void SimpleAnimSequenceRunner::Run(const std::vector<SimpleAnimSequence>& steps, std::function<void()> onEnd,
                                   bool immediately) {
    NoteRequest();
    Initialize();
    // On an inactive object no step runs: the targets stay as they are, and the caller is answered
    // now.
    if (!GetGameObject().ActiveInHierarchy()) {
        if (onEnd) onEnd();
        return;
    }
    StartRoutine(CoRun(steps, std::move(onEnd), immediately));
}

// Steps and callback are taken by value so that they live in the coroutine frame: a wait can
// outlast the call that started it, and the member lists may change meanwhile.
engine::Routine SimpleAnimSequenceRunner::CoRun(std::vector<SimpleAnimSequence> steps, std::function<void()> onEnd,
                                                bool immediately) {
    if (steps.empty()) {
        if (onEnd) onEnd();
        co_return;
    }
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const SimpleAnimSequence& step = steps[i];
        // With three steps, i = 2 gets onEnd while 0 and 1 get an empty function. A longer
        // animation started by an earlier step may therefore still be running when onEnd is
        // called.
        std::function<void()> callback = i + 1 == steps.size() ? onEnd : std::function<void()>{};
        switch (step.sequenceType) {
            case SimpleAnimSequence::Type::Show:
            case SimpleAnimSequence::Type::Hide:
                if (SimpleAnimObject* target = step.targetObject.Get()) {
                    if (step.sequenceType == SimpleAnimSequence::Type::Show) target->Show(callback, immediately);
                    else target->Hide(callback, immediately);
                } else {
                    // A missing target does not stop the sequence; if it belongs to the last step,
                    // the caller is still answered.
                    engine::Log::Error("SimpleAnimSequenceRunner on '" + GetGameObject().Name() + "': step " +
                                       std::to_string(i) + " has no target object");
                    if (callback) callback();
                }
                break;
            case SimpleAnimSequence::Type::Wait:
                if (!immediately) {
                    if (ignoreTimeScale) co_await engine::WaitForSecondsRealtime(step.waitDuration);
                    else co_await engine::WaitForSeconds(step.waitDuration);
                }
                if (callback) callback();
                break;
        }
    }
}

}  // namespace Halvorin::SimpleAnimation
