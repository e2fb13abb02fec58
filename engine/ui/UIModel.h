#pragma once
// A 3D model shown inside the UI (shop tiles, the character preview). The
// model is a child object of this UI node; it is drawn by the canvas's camera
// (the UI camera) at the node's place in the UI's draw order, into the node's
// rect, clipped by an enclosing scroll viewport. Canvas units are pixels, so
// the model's local transform under the node is in pixels too (a scale of 100
// makes a one-unit model 100 px tall). The renderer lights the parts on
// kLitLayer and leaves those on kUnlitLayer unlit.
#include "engine/ui/Graphic.h"

namespace engine::ui {

class UIModel final : public Graphic {
public:
    static constexpr int kLitLayer = 3;
    static constexpr int kUnlitLayer = 14;

    UIModel() { raycastTarget = false; }

    /// The model; by default the first child without a rect transform.
    Handle<GameObject> model;
    GameObject* GetModel() const;
    /// A camera of its own to draw the model with; none: the UI camera frames the model into the rect.
    Handle<render::Camera> camera;
    /// Puts `obj` under this node (local pose kept) and makes it the model.
    void SetModel(GameObject* obj);
    /// Puts every part of the model on the lit or the unlit layer.
    void SetLit(bool lit);

    void Populate(const DrawContext& ctx) const override;
    void OnCloned(const CloneMap& map) override { map.Remap(model); }  // the camera is outside: kept
};

}  // namespace engine::ui
