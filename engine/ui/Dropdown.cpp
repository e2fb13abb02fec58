#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UISystem.h"

namespace engine::ui {

void Dropdown::SetOptions(std::vector<std::string> options) {
    options_ = std::move(options);
    Set(value_, true);
}

void Dropdown::AddOptions(const std::vector<std::string>& options) {
    options_.insert(options_.end(), options.begin(), options.end());
    Set(value_, true);
}

void Dropdown::ClearOptions() {
    options_.clear();
    Set(0, true);
}

void Dropdown::Set(int v, bool notify) {
    int c = options_.empty() ? 0 : std::clamp(v, 0, static_cast<int>(options_.size()) - 1);
    bool changed = c != value_;
    value_ = c;
    RefreshShownValue();
    if (changed && notify) onValueChanged.Raise(value_);
}

void Dropdown::SetValue(int v) { Set(v, true); }
void Dropdown::SetValueWithoutNotify(int v) { Set(v, false); }

void Dropdown::RefreshShownValue() {
    if (Text* t = captionText.Get())
        t->SetText(options_.empty() ? std::string() : options_[static_cast<std::size_t>(value_)]);
}

void Dropdown::OnPointerClick(const PointerEventData&) {
    if (!IsInteractable()) return;
    if (IsExpanded()) Hide();
    else Show();
}

void Dropdown::Show() {
    if (IsExpanded() || options_.empty()) return;
    if (UISystem* ui = UISystem::Current()) ui->UpdateLayout();
    RectTransform* self = GetRectTransform();
    Canvas* canvas = self ? self->LaidOutCanvas() : nullptr;
    if (!canvas) return;
    RectTransform& canvasRt = RectTransform::Of(canvas->GetGameObject());

    // A full-canvas blocker above everything on the canvas: a tap on it closes the list.
    Handle<Dropdown> me(this);
    Image* blocker = CreateImage(&canvasRt.GetTransform(), "Dropdown Blocker", Color::Clear());
    blocker->GetRectTransform()->Stretch();
    blocker->GetGameObject().AddComponent<Button>()->onClick.Add([me] {
        if (me) me->Hide();
    });

    // The list sits just below the drop-down, as wide as it.
    Vec2 corners[4];
    self->GetPixelCorners(corners);
    Vec2 bottomLeft;
    canvasRt.PixelToLocal(corners[0], bottomLeft);
    bottomLeft += canvasRt.Size() * 0.5f;  // from the canvas's bottom-left corner
    Vec2 size{self->Size().x * self->LocalScale().x, itemHeight * static_cast<float>(options_.size())};
    Image* list = CreateImage(&blocker->GetTransform(), "Dropdown List", Color{0.15f, 0.15f, 0.18f, 1.f});
    RectTransform* lrt = list->GetRectTransform();
    lrt->SetAnchors(Vec2(0.f), Vec2(0.f));
    lrt->SetPivot({0.f, 1.f});
    lrt->SetSizeDelta(size);
    lrt->SetAnchoredPosition(bottomLeft);
    auto* layout = list->GetGameObject().AddComponent<VerticalLayoutGroup>();
    layout->childControlWidth = true;
    layout->childForceExpandWidth = true;
    for (std::size_t i = 0; i < options_.size(); ++i) {
        Button* item = CreateButton(&list->GetTransform(), "Item " + std::to_string(i), options_[i], {size.x, itemHeight});
        int index = static_cast<int>(i);
        item->onClick.Add([me, index] {
            if (!me) return;
            me->SetValue(index);
            me->Hide();
        });
    }
    list_.Reset(&blocker->GetGameObject());
}

void Dropdown::Hide() {
    if (GameObject* l = list_.Get()) {
        l->SetActive(false);
        Destroy(l);
    }
    list_.Reset();
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    Hide();
}

void Dropdown::OnDestroy() { Hide(); }

void Dropdown::OnCloned(const CloneMap& map) {
    Selectable::OnCloned(map);
    map.Remap(captionText);
    list_.Reset();  // a copy starts closed
}

}  // namespace engine::ui
