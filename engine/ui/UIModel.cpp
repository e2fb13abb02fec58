/*
 * Shows a 3D model in the UI by queuing one draw command for it; GetModel picks the object for
 * both drawing and layer changes.
 */
#include "engine/ui/UIModel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

GameObject* UIModel::GetModel() const {
    // A live handle wins; otherwise the children are searched on each call, so one added later is
    // found.
    if (GameObject* m = model.Get()) return m;
    const Transform& t = GetTransform();
    for (std::size_t i = 0; i < t.ChildCount(); ++i) {
        GameObject& child = t.GetChild(i)->Owner();
        if (!child.IsDestroyPending() && !child.GetComponent<RectTransform>()) return &child;
    }
    return nullptr;
}

// Null only clears the handle, so GetModel goes back to searching the children.
void UIModel::SetModel(GameObject* obj) {
    if (obj && obj->GetTransform().Parent() != &GetTransform()) obj->GetTransform().SetParent(&GetTransform(), false);
    model.Reset(obj);
}

void UIModel::SetLit(bool lit) {
    if (GameObject* m = GetModel()) m->SetLayerRecursively(lit ? kLitLayer : kUnlitLayer);
}

void UIModel::Populate(const DrawContext& ctx) const {
    GameObject* m = GetModel();
    if (!m || !m->ActiveInHierarchy()) return;
    auto cmd = ctx.MakeCmd(ctx.rect->LocalRect());
    cmd.kind = render::DrawCmd2D::Kind::Model;
    cmd.color = ctx.Shade(color);
    cmd.model.Reset(m);
    cmd.camera = camera;
    ctx.out->push_back(std::move(cmd));
}

}  // namespace engine::ui
