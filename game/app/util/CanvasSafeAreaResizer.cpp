/*
 * Fits a panel to the screen's safe area through its anchors and raises an event when orientation
 * or resolution changes. Awake registers each resizer in the shared helpers list and fits its
 * panel once. From then on a single resizer per frame compares the screen with the shared last
 * values, refits all the registered panels when the safe area differs, and raises the shared
 * event. OnDestroy takes the resizer off the list.
 */
#include "app/util/CanvasSafeAreaResizer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/core/RunState.h"

namespace Halvorin {

using engine::platform::Platform;

std::vector<CanvasSafeAreaResizer*> CanvasSafeAreaResizer::helpers;
engine::Event<> CanvasSafeAreaResizer::OnResolutionOrOrientationChanged;
bool CanvasSafeAreaResizer::screenChangeVarsInitialized = false;
engine::platform::ScreenOrientation CanvasSafeAreaResizer::lastOrientation =
    engine::platform::ScreenOrientation::LandscapeLeft;
engine::Vec2 CanvasSafeAreaResizer::lastResolution{0.f};
engine::SafeArea CanvasSafeAreaResizer::lastSafeArea{};

namespace {
engine::Vec2 ScreenSize() {
    return {static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height())};
}
}  // namespace

void CanvasSafeAreaResizer::Awake() {
    if (std::find(helpers.begin(), helpers.end(), this) == helpers.end()) helpers.push_back(this);
    canvas = GetComponent<engine::ui::Canvas>();
    rectTransform = GetComponent<engine::ui::RectTransform>();
    // Only the first resizer records the starting values. If a later one overwrote them, a change
    // that Update has not yet seen would be lost for the others.
    if (!screenChangeVarsInitialized) {
        lastOrientation = Platform::Device().Orientation();
        lastResolution = ScreenSize();
        lastSafeArea = engine::Screen::GetSafeArea();
        screenChangeVarsInitialized = true;
    }
    ApplySafeArea();
}

void CanvasSafeAreaResizer::Update() {
    // The first resizer that runs checks the screen. One whose canvas is
    // switched off gets no Update, so the check must not wait for it.
    auto checker = std::find_if(helpers.begin(), helpers.end(),
                                [](const CanvasSafeAreaResizer* h) { return h->IsActiveAndEnabled(); });
    if (checker == helpers.end() || *checker != this) return;
    auto& device = Platform::Device();
    if (engine::platform::IsMobilePlatform(device.Platform())) {
        auto orientation = device.Orientation();
        if (orientation != lastOrientation) {
            lastOrientation = orientation;
            // The new size is stored along with the orientation, so the size check further down
            // does not raise the event again for the same turn. Going from 1080x1920 to 1920x1080
            // therefore gives one event, not two.
            lastResolution = ScreenSize();
            OnResolutionOrOrientationChanged.Raise();
        }
    }
    engine::SafeArea area = engine::Screen::GetSafeArea();
    if (!(area == lastSafeArea)) {
        lastSafeArea = area;
        auto copy = helpers;  // a resizer may go away while the others are fitted
        for (auto* h : copy)
            if (std::find(helpers.begin(), helpers.end(), h) != helpers.end()) h->ApplySafeArea();
    }
    engine::Vec2 size = ScreenSize();
    if (size != lastResolution) {
        lastResolution = size;
        OnResolutionOrOrientationChanged.Raise();
    }
}

// The list holds plain pointers, so a resizer must leave it before its memory goes; Update would
// otherwise call into a dead object.
void CanvasSafeAreaResizer::OnDestroy() { std::erase(helpers, this); }

void CanvasSafeAreaResizer::Reset() {
    auto& t = GetTransform();
    if (t.ChildCount() > 0)
        if (auto* rt = t.GetChild(0)->Owner().GetComponent<engine::ui::RectTransform>()) safeAreaTransform = rt;
}

void CanvasSafeAreaResizer::ApplySafeArea() {
    engine::ui::RectTransform* panel = safeAreaTransform.Get();
    if (!panel) return;
    engine::ui::Rect px;
    // The canvas's own pixel rectangle is the reference for the anchors; without a canvas the
    // whole screen stands in, starting at 0, 0.
    if (auto* c = canvas.Get()) px = c->PixelRect();
    else px = {0.f, 0.f, static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height())};
    // A minimised window has no size: keep the panel as it is until it has one again.
    if (px.Empty()) return;
    engine::ui::AnchorPair a = engine::ui::SafeAreaAnchors(engine::Screen::GetSafeArea(), px);
    panel->SetAnchors(a.min, a.max);
}

// Besides the last values this drops the registered resizers and the event's subscribers. A
// resizer that is still alive takes no part in the checks until its Awake runs again.
void CanvasSafeAreaResizer::ResetForTests() {
    helpers.clear();
    OnResolutionOrOrientationChanged.Clear();
    screenChangeVarsInitialized = false;
    lastOrientation = engine::platform::ScreenOrientation::LandscapeLeft;
    lastResolution = engine::Vec2(0.f);
    lastSafeArea = {};
}

namespace {
// Per-run state, reset along with the rest (see engine/core/RunState.h).
const engine::RunState::Registrar kRunStateReset{"CanvasSafeAreaResizer", &CanvasSafeAreaResizer::ResetForTests};
}  // namespace

}  // namespace Halvorin
