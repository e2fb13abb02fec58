#pragma once
// The payload of the generic "Popup" screen.
#include <any>
#include <functional>
#include <memory>
#include <string>

namespace Halvorin::ScenesManager {

enum class PopupType { OK = 0, YES_NO = 1 };

class PopupData {
public:
    PopupData(PopupType type, std::string title, std::string text, std::function<void()> onOk = {},
              std::function<void()> onCancel = {})
        : title(std::move(title)), text(std::move(text)), type(type), onOk(std::move(onOk)),
          onCancel(std::move(onCancel)) {}
    /// Titled "Notice".
    PopupData(PopupType type, std::string text, std::function<void()> onOk = {}, std::function<void()> onCancel = {})
        : PopupData(type, "Notice", std::move(text), std::move(onOk), std::move(onCancel)) {}

    PopupData& SetOkText(std::string s) {
        okText = std::move(s);
        return *this;
    }
    PopupData& SetCancelText(std::string s) {
        cancelText = std::move(s);
        return *this;
    }

    std::string title;
    std::string text;
    PopupType type = PopupType::OK;
    /// Runs after the popup has hidden when OK or Yes was tapped.
    std::function<void()> onOk;
    /// Runs after the popup has hidden otherwise.
    std::function<void()> onCancel;
    /// Label of the OK and Yes buttons (empty: as designed).
    std::string okText;
    /// Label of the No button (empty: as designed).
    std::string cancelText;
    /// Free payload for the caller.
    std::any obj;

    /// The PopupData in a screen payload (a PopupData or a shared pointer to one), or nullptr.
    static std::shared_ptr<PopupData> FromPayload(const std::any& data);
};

inline std::shared_ptr<PopupData> PopupData::FromPayload(const std::any& data) {
    if (const auto* p = std::any_cast<std::shared_ptr<PopupData>>(&data)) return *p;
    if (const auto* v = std::any_cast<PopupData>(&data)) return std::make_shared<PopupData>(*v);
    return nullptr;
}

}  // namespace Halvorin::ScenesManager
