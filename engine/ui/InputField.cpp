#include "engine/ui/InputField.h"

#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

namespace engine::ui {

std::string InputField::Accept(const std::string& t) const {
    std::string out;
    std::size_t count = 0;
    for (std::size_t i = 0; i < t.size();) {
        unsigned char c = static_cast<unsigned char>(t[i]);
        std::size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (len == 0 || i + len > t.size()) {  // a broken UTF-8 byte: dropped
            ++i;
            continue;
        }
        bool ok = true;
        for (std::size_t k = 1; k < len; ++k)
            if ((static_cast<unsigned char>(t[i + k]) & 0xC0) != 0x80) ok = false;
        if (!ok) {
            ++i;
            continue;
        }
        if (len == 1) {
            if (c < 0x20 || c == 0x7F) ok = false;  // a single line: no breaks or control codes
            if (contentType == ContentType::IntegerNumber && !(std::isdigit(c) || (c == '-' && out.empty()))) ok = false;
        } else if (contentType == ContentType::IntegerNumber) {
            ok = false;
        }
        if (ok) {
            if (characterLimit > 0 && count >= static_cast<std::size_t>(characterLimit)) break;
            out.append(t, i, len);
            ++count;
        }
        i += len;
    }
    return out;
}

void InputField::Set(const std::string& t, bool notify) {
    std::string clean = Accept(t);
    bool changed = clean != text_;
    text_ = std::move(clean);
    Refresh();
    if (changed && notify) onValueChanged.Raise(text_);
}

void InputField::SetText(const std::string& t) { Set(t, true); }
void InputField::SetTextWithoutNotify(const std::string& t) { Set(t, false); }

void InputField::Refresh() {
    if (Text* label = textComponent.Get()) label->SetText(focused_ ? text_ + "|" : text_);
    if (GameObject* ph = placeholder.Get()) {
        bool show = text_.empty() && !focused_;
        if (ph->ActiveSelf() != show) ph->SetActive(show);
    }
}

void InputField::OnPointerClick(const PointerEventData&) {
    if (!IsInteractable()) return;
    if (UISystem* ui = UISystem::Current()) ui->Events().SetSelected(this);
}

void InputField::OnSelect() {
    focused_ = true;
    Refresh();
}

void InputField::OnDeselect() {
    if (!focused_) return;
    focused_ = false;
    Refresh();
    onEndEdit.Raise(text_);
}

void InputField::OnTextInput(const std::string& utf8) {
    if (!IsInteractable()) return;
    Set(text_ + utf8, true);
}

void InputField::OnKey(UIKey key) {
    if (!focused_) return;
    if (key == UIKey::Backspace) {
        if (text_.empty() || !IsInteractable()) return;
        std::string t = text_;
        std::size_t n = t.size();
        while (n > 0 && (static_cast<unsigned char>(t[n - 1]) & 0xC0) == 0x80) --n;  // continuation bytes
        t.resize(n > 0 ? n - 1 : 0);
        Set(t, true);
    } else if (UISystem* ui = UISystem::Current(); ui && ui->Events().Selected() == this) {
        ui->Events().SetSelected(nullptr);  // Enter or Escape ends the edit
    } else {
        OnDeselect();
    }
}

void InputField::OnCloned(const CloneMap& map) {
    Selectable::OnCloned(map);
    map.Remap(textComponent);
    map.Remap(placeholder);
    focused_ = false;
}

}  // namespace engine::ui
