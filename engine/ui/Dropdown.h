#pragma once
// A drop-down: a caption showing the chosen option; a click opens a list of
// the options over everything on its canvas (with a full-canvas blocker that
// closes it when the player taps elsewhere); choosing an option sets the value.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Text;

class Dropdown final : public Selectable {
public:
    Event<int> onValueChanged;
    Handle<Text> captionText;
    /// Height of one row of the open list, in canvas units.
    float itemHeight = 60.f;

    const std::vector<std::string>& Options() const { return options_; }
    void SetOptions(std::vector<std::string> options);
    void AddOptions(const std::vector<std::string>& options);
    void ClearOptions();

    int Value() const { return value_; }
    /// Sets the chosen index (clamped to the options); listeners run when it changed.
    void SetValue(int v);
    void SetValueWithoutNotify(int v);

    void Show();
    void Hide();
    bool IsExpanded() const { return list_.Get() != nullptr; }

    void OnPointerClick(const PointerEventData&) override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnCloned(const CloneMap& map) override;

private:
    void Set(int v, bool notify);
    void RefreshShownValue();
    std::vector<std::string> options_;
    int value_ = 0;
    Handle<GameObject> list_;
};

}  // namespace engine::ui
