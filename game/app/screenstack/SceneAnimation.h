#pragma once
// A screen's show and hide animation: drives the SimpleAnimObject of the
// screen and reports the end of the whole show or hide exactly once.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Halvorin::SimpleAnimation {
class SimpleAnimObject;
}

namespace Halvorin::ScenesManager {

class SceneAnimation : public engine::Component {
public:
    engine::Handle<SimpleAnimation::SimpleAnimObject> animObject;
    bool showInstantly = false;
    bool hideInstantly = false;

    virtual void Show(std::function<void()> onEndShow);
    virtual void Hide(std::function<void()> onEndHide);

private:
    void Run(bool show, std::function<void()> onEnd);
};

}  // namespace Halvorin::ScenesManager
