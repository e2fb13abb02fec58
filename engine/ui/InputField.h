#pragma once
// A single-line text field. A press focuses it; while it is focused the
// window's typed text and Backspace reach it through the event system, and
// Enter (or a press elsewhere) ends the edit.
#include <string>

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Text;

class InputField final : public Selectable {
public:
    enum class ContentType { Standard, IntegerNumber };

    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;
    Handle<Text> textComponent;
    /// Shown while the field is empty.
    Handle<GameObject> placeholder;
    /// Longest text in characters; 0 for no limit.
    int characterLimit = 0;
    ContentType contentType = ContentType::Standard;

    const std::string& GetText() const { return text_; }
    /// Sets the text (cut to the limit); listeners of onValueChanged run when it changed.
    void SetText(const std::string& t);
    void SetTextWithoutNotify(const std::string& t);
    bool IsFocused() const { return focused_; }

    void OnPointerClick(const PointerEventData&) override;
    void OnSelect() override;
    void OnDeselect() override;
    bool WantsTextInput() const override { return focused_ && IsInteractable(); }
    void OnTextInput(const std::string& utf8) override;
    void OnKey(UIKey key) override;
    void Start() override { Refresh(); }
    void OnCloned(const CloneMap& map) override;

private:
    std::string Accept(const std::string& t) const;
    void Set(const std::string& t, bool notify);
    void Refresh();
    std::string text_;
    bool focused_ = false;
};

}  // namespace engine::ui
