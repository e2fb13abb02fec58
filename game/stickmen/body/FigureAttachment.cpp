/*
 * Moves this object onto the figure's joint in LateUpdate, adding the offset before the transform
 * so that it turns with the figure.
 */
#include "stickmen/body/FigureAttachment.h"

#include "engine/core/GameObject.h"

namespace OrvanGames {

void FigureAttachment::LateUpdate() {
    engine::render::HumanoidFigure* figure = _figure.Get();
    if (!figure) return;
    const engine::Transform& ft = figure->GetTransform();
    GetTransform().SetPosition(ft.TransformPoint(figure->JointPosition(_joint) + _offset));
}

}  // namespace OrvanGames
