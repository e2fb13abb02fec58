#include "app/screenstack/SceneAnimation.h"

#include <memory>
#include <vector>

#include "app/anim/SimpleAnimBase.h"
#include "app/anim/SimpleAnimObject.h"
#include "app/anim/SimpleAnimSequenceRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace Halvorin::ScenesManager {

namespace {

using SimpleAnimation::SimpleAnimBase;
using SimpleAnimation::SimpleAnimObject;
using SimpleAnimation::SimpleAnimSequence;
using SimpleAnimation::SimpleAnimSequenceRunner;

// A runner nested in the objects it drives is a set-up fault; stop counting there.
constexpr int kMaxNesting = 8;

int CallbacksOfObject(SimpleAnimObject& object, bool show, int depth);

// How often one Show or Hide of the component runs its callback. A tween
// component calls once; a sequence runner passes the callback to its last
// step, so it calls once per completion of that step's target (once for a
// wait, an empty list or an inactive runner; never for a target whose
// animations are all switched off).
int CallbacksOf(SimpleAnimBase& component, bool show, int depth) {
    auto* runner = dynamic_cast<SimpleAnimSequenceRunner*>(&component);
    if (!runner) return 1;
    if (depth > kMaxNesting || !runner->GetGameObject().ActiveInHierarchy()) return 1;
    const std::vector<SimpleAnimSequence>& steps = show ? runner->showSequences : runner->hideSequences;
    if (steps.empty()) return 1;
    const SimpleAnimSequence& last = steps.back();
    if (last.sequenceType == SimpleAnimSequence::Type::Wait) return 1;
    SimpleAnimObject* target = last.targetObject.Get();
    if (!target) return 1;
    return CallbacksOfObject(*target, last.sequenceType == SimpleAnimSequence::Type::Show, depth + 1);
}

int CallbacksOfObject(SimpleAnimObject& object, bool show, int depth) {
    object.Initialize();
    if (object.simpleAnim.empty()) return 1;  // it reports once after its error line
    int calls = 0;
    for (const auto& h : object.simpleAnim)
        if (SimpleAnimBase* c = h.Get(); c && c->Enabled()) calls += CallbacksOf(*c, show, depth);
    return calls;
}

}  // namespace

void SceneAnimation::Show(std::function<void()> onEndShow) { Run(true, std::move(onEndShow)); }

void SceneAnimation::Hide(std::function<void()> onEndHide) { Run(false, std::move(onEndHide)); }

void SceneAnimation::Run(bool show, std::function<void()> onEnd) {
    SimpleAnimObject* anim = animObject.Get();
    const bool instantly = show ? showInstantly : hideInstantly;
    if (!anim) {
        engine::Log::Warning("SceneAnimation on '" + GetGameObject().Name() + "' has no animObject");
        if (onEnd) onEnd();
        return;
    }
    anim->Initialize();
    if (anim->simpleAnim.empty()) {
        // The object logs its error and calls back once.
        if (show) anim->Show(std::move(onEnd), instantly);
        else anim->Hide(std::move(onEnd), instantly);
        return;
    }
    // The screen hears of the end once, after every component has called back
    // as often as it will. Each component gets a callback of its own, so an
    // early or extra call of one cannot stand in for another's.
    struct Join {
        std::vector<int> remaining;
        int open = 0;
        bool ended = false;
        std::function<void()> onEnd;
        void Finish() {
            if (ended) return;
            ended = true;
            if (auto cb = std::move(onEnd)) cb();
        }
    };
    auto join = std::make_shared<Join>();
    join->onEnd = std::move(onEnd);
    std::vector<SimpleAnimBase*> components;
    for (const auto& h : anim->simpleAnim) {
        SimpleAnimBase* c = h.Get();
        if (!c || !c->Enabled()) continue;
        components.push_back(c);
        const int calls = CallbacksOf(*c, show, 0);
        join->remaining.push_back(calls);
        if (calls > 0) ++join->open;
    }
    for (std::size_t i = 0; i < components.size(); ++i) {
        std::function<void()> callback;
        if (join->remaining[i] > 0) {
            callback = [join, i] {
                int& left = join->remaining[i];
                if (left <= 0) return;
                if (--left == 0 && --join->open == 0) join->Finish();
            };
        }
        if (show) components[i]->Show(callback, instantly);
        else components[i]->Hide(callback, instantly);
    }
    anim->hasShown = show;
    // Nothing to wait for (every animation off, or every one already done).
    if (join->open == 0) join->Finish();
}

}  // namespace Halvorin::ScenesManager
