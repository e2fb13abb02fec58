/*
 * Runs the generic message box from its payload to its answer. OnActive reads the PopupData, sets
 * texts and visible buttons, and connects the clicks. A tap records the answer and asks the
 * Manager to close the popup; the matching callback waits until OnHidden. Register builds the
 * widgets and stores the handles that OnActive works on.
 */
#include "app/screens/PopupController.h"

#include "app/screens/ScreenLayout.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace Halvorin::ScenesManager {

namespace {
constexpr engine::Vec2 kPanelSize{460.f, 400.f};

void SetShown(const engine::Handle<engine::ui::Button>& b, bool shown) {
    if (auto* button = b.Get()) button->GetGameObject().SetActive(shown);
}
// Does nothing when the button or its text is missing, and is also used for buttons that SetShown
// has just hidden.
void SetLabel(const engine::Handle<engine::ui::Button>& b, const std::string& label) {
    if (auto* button = b.Get())
        if (auto* t = button->GetGameObject().GetComponentInChildren<engine::ui::Text>(true)) t->SetText(label);
}
}  // namespace

void PopupController::OnActive(const std::any& data) {
    Controller::OnActive(data);
    // Null when the payload is empty or of another type; the popup then keeps its texts and
    // buttons as built.
    m_PopupData = PopupData::FromPayload(data);
    if (m_PopupData) {
        const PopupData& d = *m_PopupData;
        if (activateButtonsOnActive) {
            // Any type other than OK shows the Yes and No pair, so exactly one of the two sets is
            // visible.
            const bool ok = d.type == PopupType::OK;
            SetShown(m_OkButton, ok);
            SetShown(m_YesButton, !ok);
            SetShown(m_NoButton, !ok);
        }
        if (auto* t = m_Title.Get()) t->SetText(d.title);
        if (auto* t = m_Text.Get()) t->SetText(d.text);
        ScreenLayout l;
        l.panel = panel_.Get();
        l.body = m_Text.Get();
        // Has to follow SetText, as the panel is fitted to the message now in the body. Only the
        // panel and body of the layout are filled in for this call.
        layout::FitPanelToMessage(l, kPanelSize.y);
        // One text serves both confirming buttons, whichever is shown. With YES_NO, okText "Retry"
        // and no cancelText, the visible buttons read "Retry" and "No".
        if (!d.okText.empty()) {
            SetLabel(m_YesButton, d.okText);
            SetLabel(m_OkButton, d.okText);
        }
        if (!d.cancelText.empty()) SetLabel(m_NoButton, d.cancelText);
    }
    // Outside the payload check, so a popup opened without data can still be closed with its OK
    // button.
    if (autoAddListenerToButtons) {
        engine::Handle<PopupController> self(this);
        auto ok = [self] {
            if (self) self->OnOkButton();
        };
        auto cancel = [self] {
            if (self) self->OnCancelButton();
        };
        if (auto* b = m_OkButton.Get()) b->onClick.Add(this, ok);
        if (auto* b = m_YesButton.Get()) b->onClick.Add(this, ok);
        if (auto* b = m_NoButton.Get()) b->onClick.Add(this, cancel);
    }
}

// The first answer stands: a second tap while the popup hides changes nothing.
void PopupController::OnOkButton() {
    // answered_ rejects a second answer, while IsHiding() rejects a tap after other code has
    // started closing the popup.
    if (answered_ || IsHiding()) return;
    answered_ = true;
    m_OkTapped = true;
    Manager::Close(this);
}

void PopupController::OnCancelButton() {
    if (answered_ || IsHiding()) return;
    answered_ = true;
    m_OkTapped = false;
    Manager::Close(this);
}

void PopupController::OnHidden() {
    if (!m_PopupData) return;
    // The shared pointer's copy keeps the callbacks alive even if the one running replaces or
    // destroys this popup.
    auto data = m_PopupData;  // a callback may open the next popup
    // m_OkTapped starts false, so a popup closed without any tap ends in onCancel. A tap on OK
    // with no onOk set calls nothing; it does not fall through to onCancel.
    if (m_OkTapped) {
        if (data->onOk) data->onOk();
    } else if (data->onCancel) {
        data->onCancel();
    }
}

void PopupController::Register() {
    engine::SceneManager::RegisterScene(kSceneName, [](engine::Scene&) {
        engine::GameObject* root = engine::GameObject::Create(kSceneName);
        auto* c = root->AddComponent<PopupController>();
        ScreenLayout l = layout::Build(*root, *c, "Notice", "", kPanelSize, true);
        c->panel_ = l.panel;
        c->m_Title = l.title;
        c->m_Text = l.body;
        c->m_OkButton = layout::AddButton(*l.panel, "OkButton", "OK", {0.f, 32.f});
        c->m_YesButton = layout::AddButton(*l.panel, "YesButton", "Yes", {-110.f, 32.f});
        c->m_NoButton = layout::AddButton(*l.panel, "NoButton", "No", {110.f, 32.f}, {200.f, 76.f},
                                          layout::kNeutralColor);
        // As designed, without a payload: a plain notice with one OK button.
        c->m_YesButton->GetGameObject().SetActive(false);
        c->m_NoButton->GetGameObject().SetActive(false);
    });
}

}  // namespace Halvorin::ScenesManager
