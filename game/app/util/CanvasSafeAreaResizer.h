#pragma once
// Keeps a canvas's content panel inside the screen's safe area and follows
// changes of orientation, resolution and safe area while the app runs. Only
// the first live resizer that is active checks the screen each frame; a
// safe-area change is applied to every resizer (switched-off ones included)
// in the same frame.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Screen.h"
#include "engine/platform/Device.h"
#include "engine/ui/Geometry.h"

namespace engine::ui {
class Canvas;
class RectTransform;
}  // namespace engine::ui

namespace Halvorin {

class CanvasSafeAreaResizer : public engine::Component {
public:
    static std::vector<CanvasSafeAreaResizer*> helpers;
    static engine::Event<> OnResolutionOrOrientationChanged;
    static bool screenChangeVarsInitialized;
    static engine::platform::ScreenOrientation lastOrientation;
    static engine::Vec2 lastResolution;
    static engine::SafeArea lastSafeArea;

    engine::Handle<engine::ui::Canvas> canvas;
    engine::Handle<engine::ui::RectTransform> rectTransform;
    /// The panel to fit; Reset() takes the first child's.
    engine::Handle<engine::ui::RectTransform> safeAreaTransform;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    /// Designer reset: the first child's rect transform becomes the panel.
    void Reset();
    /// Fits the panel to the current safe area (nothing without a panel, or
    /// while the canvas has no size, e.g. a minimised window).
    void ApplySafeArea();

    /// Forgets the shared state (between tests).
    static void ResetForTests();
};

}  // namespace Halvorin
