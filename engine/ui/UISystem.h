#pragma once
// The UI's place in the frame loop. PreFrame lays out every canvas and then
// feeds the pointer source's events to the event system; Render lays out again
// (so changes made during the frame show) and builds the ordered draw list,
// which goes to the draw sink when one is set. Headless, the draw list is
// still built, so tests can read what would be drawn.
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Draw2D.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Geometry.h"

namespace engine::ui {

class Canvas;
class Graphic;
class RectTransform;
class ScrollRect;

class UISystem final : public EngineSystem {
public:
    UISystem();
    ~UISystem() override;
    UISystem(const UISystem&) = delete;
    UISystem& operator=(const UISystem&) = delete;

    /// The UI system of the running engine, added to it when missing.
    static UISystem& Install();
    /// The UI system of the running engine, or nullptr.
    static UISystem* Current();

    void SetDrawSink(render::IDraw2DSink* sink) { sink_ = sink; }
    render::IDraw2DSink* DrawSink() const { return sink_; }
    /// Text width through the sink of the running UI, else 0.55 x size per character.
    static float MeasureText(const std::string& text, float fontSize, bool bold);

    EventSystem& Events() { return events_; }

    /// Lays out every enabled root canvas now.
    void UpdateLayout();
    /// Lays out and builds the draw list now (without submitting it).
    const std::vector<render::DrawCmd2D>& BuildDrawList();
    const std::vector<render::DrawCmd2D>& DrawList() const { return drawList_; }

    /// The topmost raycast target at a canvas pixel (bottom-left origin), after a layout.
    Graphic* RaycastPixel(Vec2 canvasPixel);
    /// Root canvases of the last layout, bottom first.
    std::vector<Canvas*> SortedCanvases() const;

    void PreFrame() override;
    void Render() override;
    void EndOfFrame() override { layerCount_ = 0; }
    void OnObjectDestroyed(GameObject&) override { layerCount_ = 0; }

private:
    struct Entry {
        Graphic* graphic;
        RectTransform* rect;
    };
    struct Layer {
        Canvas* canvas;
        std::vector<Entry> entries;
    };
    friend class EventSystem;
    void LayoutCanvas(Canvas& canvas, Layer& layer);
    void Resolve(RectTransform& rt, const RectTransform* parent, Layer& layer);
    /// Raycast over the last layout (its pointers are valid until the end of the frame).
    Graphic* RaycastNow(Vec2 canvasPixel) const;

    render::IDraw2DSink* sink_ = nullptr;
    EventSystem events_;
    std::vector<Layer> layers_;  // the first layerCount_ are in use
    std::size_t layerCount_ = 0;
    std::vector<Handle<ScrollRect>> scrollNotify_;
    std::vector<render::DrawCmd2D> drawList_;
};

}  // namespace engine::ui
