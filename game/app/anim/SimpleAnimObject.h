#pragma once
// Groups the animation components of one object: one call shows or hides
// them all. The completion callback goes to every enabled component, so it
// runs once per enabled component that completes (SceneAnimation joins them
// for the screens).
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Halvorin::SimpleAnimation {

class SimpleAnimBase;

class SimpleAnimObject : public engine::Component {
public:
    std::vector<engine::Handle<SimpleAnimBase>> simpleAnim;
    bool checkInit = false;
    float timeDuration = 0.f;  // not read: TimeDuration works on the components
    bool hasShown = false;

    void Awake() override { Initialize(); }
    /// Collects the object's animation components, once.
    void Initialize();

    void Show(bool immediately) { Show(nullptr, immediately); }
    void Show(std::function<void()> onEndStart, bool immediately);
    void Hide(bool immediately) { Hide(nullptr, immediately); }
    void Hide(std::function<void()> onEndHide, bool immediately);

    SimpleAnimBase* GetAnimBase();
    float TimeDuration();
    void SetTimeDuration(float seconds);
    bool HasShown() const { return hasShown; }

private:
    void Run(bool show, const std::function<void()>& onEnd, bool immediately);
};

}  // namespace Halvorin::SimpleAnimation
