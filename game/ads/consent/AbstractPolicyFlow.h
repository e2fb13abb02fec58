#pragma once
// The ad network's consent flow: whether the user is where the GDPR applies,
// and the consent form they can reopen at any time. The network manager holds
// one (`privacyFlow`) and the facade reaches it through the manager.
#include <functional>

#include "engine/core/Component.h"

namespace OrvanGames::OrvanAdsManager {

class AbstractPolicyFlow : public engine::Component {
public:
    using ShownCallback = std::function<void(bool shown)>;

    bool CanRequestAds() const { return canRequestAds; }

    virtual void InitPolicyFlow() = 0;
    /// Shows the form; `onShown` (when given) runs once, on the main thread,
    /// with whether the form was shown.
    virtual void ShowConsentForm(ShownCallback onShown) = 0;
    virtual void ResetForm() = 0;
    virtual bool IsUserInGDPRGeography() = 0;

protected:
    bool canRequestAds = false;
};

}  // namespace OrvanGames::OrvanAdsManager
