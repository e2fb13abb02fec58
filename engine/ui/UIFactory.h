#pragma once
// Builders for the common widgets, for screen builders and tests. Each makes
// a game object with a rect transform under `parent` and returns its main
// component; sizes are canvas units and can be changed afterwards.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine::ui {

/// A root canvas; a reference resolution above zero adds a scaler matching width and height equally.
Canvas* CreateCanvas(const std::string& name, int sortingOrder = 0, Vec2 referenceResolution = Vec2(0.f),
                     Transform* parent = nullptr);
/// A plain node (a rect transform only).
RectTransform* CreateNode(const std::string& name, Transform* parent);
Image* CreateImage(Transform* parent, const std::string& name, const Color& color = Color::White(), Vec2 size = {100, 100});
Text* CreateText(Transform* parent, const std::string& name, const std::string& text, float fontSize = 32.f,
                 Vec2 size = {300, 60});
/// A button with a background image and a label ("Label" child; empty text: no label).
Button* CreateButton(Transform* parent, const std::string& name, const std::string& label, Vec2 size = {300, 90});
/// A toggle with a box, a check mark and a label.
Toggle* CreateToggle(Transform* parent, const std::string& name, const std::string& label, Vec2 size = {300, 60});
/// A horizontal slider with a background, a fill and a handle.
Slider* CreateSlider(Transform* parent, const std::string& name, float min, float max, Vec2 size = {400, 40});
Dropdown* CreateDropdown(Transform* parent, const std::string& name, const std::vector<std::string>& options,
                         Vec2 size = {300, 70});
InputField* CreateInputField(Transform* parent, const std::string& name, const std::string& placeholder,
                             Vec2 size = {400, 70});
/// A vertical scroll view: "Viewport" (clipping) holding "Content" (a vertical
/// layout group whose height follows its children, anchored to the top).
ScrollRect* CreateScrollView(Transform* parent, const std::string& name, Vec2 size = {600, 800});

}  // namespace engine::ui
