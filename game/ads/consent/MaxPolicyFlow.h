#pragma once
// The consent flow over the ad-mediation SDK's consent service. The service
// may answer on its own thread; the answer is handed to the main thread, so
// `onShown` always runs there.
#include "ads/consent/AbstractPolicyFlow.h"

namespace OrvanGames::OrvanAdsManager {

class MaxPolicyFlow final : public AbstractPolicyFlow {
public:
    void InitPolicyFlow() override {}
    void ShowConsentForm(ShownCallback onShown) override;
    void ResetForm() override {}
    /// Reads the SDK's user geography (logged at error level); true only for the GDPR region.
    bool IsUserInGDPRGeography() override;
};

}  // namespace OrvanGames::OrvanAdsManager
