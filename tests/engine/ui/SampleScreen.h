#pragma once
// A small screen made of every kind of widget, for a check of the UI drawing.
#include "engine/core/GameObject.h"

namespace engine::ui {

/// Builds the sample screen (a canvas at a 1080 x 1920 reference) in the
/// current creation scene and returns its root object.
GameObject* BuildSampleScreen();

}  // namespace engine::ui
