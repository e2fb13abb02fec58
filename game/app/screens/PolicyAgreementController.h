#pragma once
// The privacy-policy consent screen ("PolicyAgreement"). Accepting stores the
// consent, reports it and closes the screen; a link button opens the policy
// page; the back key does nothing (the player has to accept).
#include <string>

#include "app/screenstack/Controller.h"

namespace Halvorin::ScenesManager {

class PolicyAgreementController : public Controller {
public:
    static constexpr const char* kSceneName = "PolicyAgreement";
    static constexpr const char* PREF_HAS_ACCEPTED_POLICY = "HasAcceptedPolicy";
    static constexpr const char* kAcceptEvent = "Policy_Btn_Accept_Tap";
    /// Remote value naming the policy page, and the page used without one.
    static constexpr const char* kPolicyUrlKey = "policy_url";
    static constexpr const char* kDefaultPolicyUrl = "https://brickhatch.example/privacy-policy";

    static bool HasAcceptedPolicy();

    std::string SceneName() const override { return kSceneName; }
    void OnKeyBack() override {}

    /// Stores the consent and sends the accept event (no parameters).
    void OnAccept();
    /// The accept button: OnAccept, then the screen closes.
    void OnAcceptButton();
    /// The link button: opens the policy page.
    bool OnOpenPolicy();
    std::string PolicyUrl() const;

    static void Register();
};

}  // namespace Halvorin::ScenesManager
