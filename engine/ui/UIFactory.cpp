/*
 * Builds ready-made widgets out of game objects, rect transforms and UI components. CreateNode is
 * the base step; CreateImage and CreateText add one graphic to it, and the larger widgets put
 * their main component on a root image, add child graphics and then hand those to the component
 * through its handles. Child order matters: UISystem lists a parent before its children and
 * siblings in order, so later children draw on top and are hit first. Proportions inside a widget
 * come from the size passed in, so resizing the root later does not rescale fonts or fixed insets.
 */
#include "engine/ui/UIFactory.h"

namespace engine::ui {
namespace {
// kAccent fills buttons, check marks and slider fills; kLight serves for labels, handles and light
// boxes, kFaint for secondary text.
const Color kPanel{0.22f, 0.24f, 0.30f, 1.f};
const Color kAccent{0.20f, 0.60f, 0.95f, 1.f};
const Color kLight{0.95f, 0.95f, 0.97f, 1.f};
const Color kFaint{0.6f, 0.6f, 0.65f, 1.f};

// The right inset is negative because the upper offset is added to the parent's far corner: with
// inset 20 in a parent 300 wide, the label runs from 20 to 280.
Text* StretchedLabel(Transform* parent, const std::string& name, const std::string& text, float fontSize,
                     render::TextAlign align, const Color& color, float inset = 0.f) {
    Text* t = CreateText(parent, name, text, fontSize);
    t->GetRectTransform()->Stretch({inset, 0.f}, {-inset, 0.f});
    t->alignment = align;
    t->color = color;
    return t;
}
}  // namespace

Canvas* CreateCanvas(const std::string& name, int sortingOrder, Vec2 referenceResolution, Transform* parent) {
    GameObject* go = GameObject::Create(name, parent);
    RectTransform::Of(*go);
    auto* canvas = go->AddComponent<Canvas>();
    canvas->SetSortingOrder(sortingOrder);
    // Both axes must be above zero; (1920, 0) adds no scaler.
    if (referenceResolution.x > 0 && referenceResolution.y > 0) {
        auto* scaler = go->AddComponent<CanvasScaler>();
        scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
        scaler->referenceResolution = referenceResolution;
        scaler->matchWidthOrHeight = 0.5f;
    }
    return canvas;
}

RectTransform* CreateNode(const std::string& name, Transform* parent) {
    GameObject* go = GameObject::Create(name, parent);
    return &RectTransform::Of(*go);
}

Image* CreateImage(Transform* parent, const std::string& name, const Color& color, Vec2 size) {
    RectTransform* rt = CreateNode(name, parent);
    // This is the actual size only while the anchors coincide; with stretched anchors the parent's
    // span is added to it, so callers that stretch the node replace it.
    rt->SetSizeDelta(size);
    auto* img = rt->GetGameObject().AddComponent<Image>();
    img->color = color;
    return img;
}

Text* CreateText(Transform* parent, const std::string& name, const std::string& text, float fontSize, Vec2 size) {
    RectTransform* rt = CreateNode(name, parent);
    rt->SetSizeDelta(size);
    auto* t = rt->GetGameObject().AddComponent<Text>();
    t->SetText(text);
    t->fontSize = fontSize;
    return t;
}

Button* CreateButton(Transform* parent, const std::string& name, const std::string& label, Vec2 size) {
    Image* bg = CreateImage(parent, name, kAccent, size);
    auto* b = bg->GetGameObject().AddComponent<Button>();
    b->targetGraphic.Reset(bg);
    // The font follows the height: the default 90 gives 36.
    if (!label.empty()) StretchedLabel(&bg->GetTransform(), "Label", label, size.y * 0.4f, render::TextAlign::Center, kLight);
    return b;
}

// At the default 300 x 60 the box is 60 x 60, the check mark is inset by 12 on each side to 36 x
// 36, and the label uses font size 36.
Toggle* CreateToggle(Transform* parent, const std::string& name, const std::string& label, Vec2 size) {
    // A clear image over the whole row, so a tap on the label toggles too.
    Image* hit = CreateImage(parent, name, Color::Clear(), size);
    auto* toggle = hit->GetGameObject().AddComponent<Toggle>();
    Image* box = CreateImage(&hit->GetTransform(), "Background", kLight, {size.y, size.y});
    box->GetRectTransform()->Place({0.f, 0.5f}, {size.y, size.y});
    toggle->targetGraphic.Reset(box);
    Image* check = CreateImage(&box->GetTransform(), "Checkmark", kAccent);
    check->GetRectTransform()->Stretch({size.y * 0.2f, size.y * 0.2f}, {-size.y * 0.2f, -size.y * 0.2f});
    // With the check mark out of raycasts, a tap on it reaches the box beneath.
    check->raycastTarget = false;
    toggle->graphic.Reset(&check->GetGameObject());
    toggle->SetIsOnWithoutNotify(false);
    Text* t = StretchedLabel(&hit->GetTransform(), "Label", label, size.y * 0.6f, render::TextAlign::Left, kLight);
    // Moves only the left edge: at height 60 the text starts at 78, which leaves 18 units after
    // the box.
    t->GetRectTransform()->SetOffsetMin({size.y * 1.3f, 0.f});
    return toggle;
}

// The clear root takes presses over the full height, while the visible track is the middle half:
// at height 40 it is inset by 10 above and below.
Slider* CreateSlider(Transform* parent, const std::string& name, float min, float max, Vec2 size) {
    Image* hit = CreateImage(parent, name, Color::Clear(), size);
    auto* slider = hit->GetGameObject().AddComponent<Slider>();
    Image* bg = CreateImage(&hit->GetTransform(), "Background", kPanel);
    bg->GetRectTransform()->Stretch({0.f, size.y * 0.25f}, {0.f, -size.y * 0.25f});
    Image* fill = CreateImage(&bg->GetTransform(), "Fill", kAccent);
    fill->GetRectTransform()->Stretch();
    fill->raycastTarget = false;
    Image* handle = CreateImage(&hit->GetTransform(), "Handle", kLight);
    RectTransform* h = handle->GetRectTransform();
    // Both anchors share x = 0 and span the full height, so the size delta below means 40 wide and
    // exactly as tall as the slider at the default size.
    h->SetAnchors({0.f, 0.f}, {0.f, 1.f});
    h->SetPivot(Vec2(0.5f));
    h->SetSizeDelta({size.y, 0.f});
    h->SetAnchoredPosition(Vec2(0.f));
    slider->fillRect.Reset(fill->GetRectTransform());
    slider->handleRect.Reset(h);
    slider->targetGraphic.Reset(handle);
    // The range is set before the value, so the starting value is already its lower end; no change
    // event is raised for it.
    slider->SetRange(min, max);
    slider->SetValueWithoutNotify(min);
    return slider;
}

Dropdown* CreateDropdown(Transform* parent, const std::string& name, const std::vector<std::string>& options, Vec2 size) {
    Image* bg = CreateImage(parent, name, kPanel, size);
    auto* dd = bg->GetGameObject().AddComponent<Dropdown>();
    dd->targetGraphic.Reset(bg);
    dd->itemHeight = size.y;
    // Caption and arrow share one inset rect and stay apart by alignment alone. The arrow is
    // decoration, so the dropdown gets no handle to it.
    Text* caption = StretchedLabel(&bg->GetTransform(), "Label", "", size.y * 0.45f, render::TextAlign::Left, kLight, 20.f);
    Text* arrow = StretchedLabel(&bg->GetTransform(), "Arrow", "v", size.y * 0.45f, render::TextAlign::Right, kFaint, 20.f);
    (void)arrow;
    // The caption is connected before the options are set, so it is already in place when
    // SetOptions runs.
    dd->captionText.Reset(caption);
    dd->SetOptions(options);
    return dd;
}

InputField* CreateInputField(Transform* parent, const std::string& name, const std::string& placeholder, Vec2 size) {
    Image* bg = CreateImage(parent, name, kLight, size);
    auto* field = bg->GetGameObject().AddComponent<InputField>();
    field->targetGraphic.Reset(bg);
    // Placeholder and typed text fill the same rect with equal inset and font size, so the text
    // starts where the hint did.
    Text* ph = StretchedLabel(&bg->GetTransform(), "Placeholder", placeholder, size.y * 0.45f, render::TextAlign::Left, kFaint, 16.f);
    Text* text = StretchedLabel(&bg->GetTransform(), "Text", "", size.y * 0.45f, render::TextAlign::Left, Color{0.1f, 0.1f, 0.12f, 1.f}, 16.f);
    text->richText = false;  // what the player types is shown as typed
    field->placeholder.Reset(&ph->GetGameObject());
    field->textComponent.Reset(text);
    return field;
}

ScrollRect* CreateScrollView(Transform* parent, const std::string& name, Vec2 size) {
    Image* bg = CreateImage(parent, name, kPanel, size);
    auto* scroll = bg->GetGameObject().AddComponent<ScrollRect>();
    // The viewport catches drags that start between tiles.
    Image* viewport = CreateImage(&bg->GetTransform(), "Viewport", Color::Clear());
    viewport->GetRectTransform()->Stretch();
    // The mask sits on the viewport, so it clips the viewport and everything below it but not the
    // panel behind.
    viewport->GetGameObject().AddComponent<RectMask2D>();
    RectTransform* content = CreateNode("Content", &viewport->GetTransform());
    // The content is a strip along the viewport's top edge with its pivot there, so it takes the
    // viewport's width and grows downwards. As its vertical anchors coincide, the height the
    // fitter writes is the content's full height.
    content->SetAnchors({0.f, 1.f}, {1.f, 1.f});
    content->SetPivot({0.5f, 1.f});
    content->SetSizeDelta({0.f, 0.f});
    content->SetAnchoredPosition(Vec2(0.f));
    auto* layout = content->GetGameObject().AddComponent<VerticalLayoutGroup>();
    layout->childAlignment = Alignment::UpperCenter;
    layout->spacing = 10.f;
    layout->padding = {10.f, 10.f, 10.f, 10.f};
    auto* fitter = content->GetGameObject().AddComponent<ContentSizeFitter>();
    fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    scroll->SetViewport(viewport->GetRectTransform());
    scroll->SetContent(content);
    return scroll;
}

}  // namespace engine::ui
