#pragma once
// The generic message box ("Popup"): one OK button, or Yes and No, driven by a
// PopupData payload. The answer's callback runs once, after the popup has
// hidden; the back key does not answer it.
#include <memory>

#include "app/screens/PopupData.h"
#include "app/screenstack/Controller.h"

namespace engine::ui {
class Button;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace Halvorin::ScenesManager {

class PopupController : public Controller {
public:
    static constexpr const char* kSceneName = "Popup";

    engine::Handle<engine::ui::Text> m_Title;
    engine::Handle<engine::ui::Text> m_Text;
    engine::Handle<engine::ui::Button> m_OkButton;
    engine::Handle<engine::ui::Button> m_YesButton;
    engine::Handle<engine::ui::Button> m_NoButton;
    std::shared_ptr<PopupData> m_PopupData;
    bool m_OkTapped = false;
    bool autoAddListenerToButtons = true;
    bool activateButtonsOnActive = true;

    std::string SceneName() const override { return kSceneName; }
    void OnActive(const std::any& data) override;
    void OnHidden() override;
    void OnKeyBack() override {}

    virtual void OnOkButton();
    virtual void OnCancelButton();

    static void Register();

private:
    bool answered_ = false;
    engine::Handle<engine::ui::RectTransform> panel_;  // grows to the message it is given
};

}  // namespace Halvorin::ScenesManager
