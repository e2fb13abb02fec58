/*
 * Shows the privacy-policy consent screen and keeps the answer in the settings store. The accept
 * button stores the consent, logs the event and closes the screen, in that order; the link button
 * opens a remotely configured page, with a built-in address as fallback. HasAcceptedPolicy reads
 * the same setting and needs no open screen.
 */
#include "app/screens/PolicyAgreementController.h"

#include "app/screens/ScreenLayout.h"
#include "app/util/AppShellServices.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "engine/storage/Storage.h"
#include "engine/ui/Selectable.h"

namespace Halvorin::ScenesManager {

namespace {
constexpr engine::Vec2 kPanelSize{480.f, 520.f};
}

bool PolicyAgreementController::HasAcceptedPolicy() {
    // A missing key reads as 0, so a new player counts as not having accepted; any stored value
    // other than 1 does too.
    return engine::storage::Settings::GetInt(PREF_HAS_ACCEPTED_POLICY, 0) == 1;
}

void PolicyAgreementController::OnAccept() {
    engine::storage::Settings::SetInt(PREF_HAS_ACCEPTED_POLICY, 1);
    AppShell::LogEvent(kAcceptEvent);
}

void PolicyAgreementController::OnAcceptButton() {
    // The button can still be tapped while the screen hides; without this check a second tap would
    // log the event again.
    if (IsHiding()) return;
    OnAccept();
    Manager::Close(this);
}

std::string PolicyAgreementController::PolicyUrl() const {
    return AppShell::RemoteString(kPolicyUrlKey, kDefaultPolicyUrl);
}

bool PolicyAgreementController::OnOpenPolicy() {
    std::string url = PolicyUrl();
    // Covers a remote value that is present but unusable; PolicyUrl() passes the default to the
    // remote lookup but does not check what comes back. The player thus still gets a policy page
    // to read.
    if (!engine::platform::IsOpenableUrl(url)) {
        engine::Log::Warning("PolicyAgreement: the policy address '" + url + "' cannot be opened; using the default");
        url = kDefaultPolicyUrl;
    }
    return engine::platform::Platform::UrlOpener().OpenUrl(url);
}

void PolicyAgreementController::Register() {
    engine::SceneManager::RegisterScene(kSceneName, [](engine::Scene&) {
        engine::GameObject* root = engine::GameObject::Create(kSceneName);
        auto* c = root->AddComponent<PolicyAgreementController>();
        ScreenLayout l = layout::Build(
            *root, *c, "Privacy Policy",
            "We collect anonymous play data to improve the game and to show ads.\n"
            "Please read our privacy policy and accept it to play.",
            kPanelSize, true);
        // Two rows of buttons: the message ends above the policy link.
        layout::SetMessageBottom(l, 208.f);
        layout::FitPanelToMessage(l, kPanelSize.y);
        // The click handlers hold a handle instead of a raw pointer, so a click after the
        // controller is gone does nothing.
        engine::Handle<PolicyAgreementController> self(c);
        // The heights stack with gaps of 16, counted from the panel's bottom: Accept covers 32 to
        // 112, this link 128 to 192, and the message ends at 208.
        auto* link = layout::AddButton(*l.panel, "PolicyLinkButton", "Read the policy", {0.f, 128.f}, {320.f, 64.f},
                                       layout::kNeutralColor);
        link->onClick.Add(c, [self] {
            if (self) self->OnOpenPolicy();
        });
        auto* accept = layout::AddButton(*l.panel, "AcceptButton", "Accept", {0.f, 32.f}, {320.f, 80.f});
        accept->onClick.Add(c, [self] {
            if (self) self->OnAcceptButton();
        });
    });
}

}  // namespace Halvorin::ScenesManager
