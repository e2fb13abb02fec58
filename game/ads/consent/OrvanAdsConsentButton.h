#pragma once
// A ready-made consent button: shown only to users where the GDPR applies
// (asked once, when it starts), a tap opens the consent form through the
// facade. The facade registers itself as the button's consent source; without
// one the answer is "not in the region" and the button hides.
#include <functional>

#include "engine/core/Component.h"

/// The facade's consent operations, as the button uses them.
class IAdsConsentSource {
public:
    virtual ~IAdsConsentSource() = default;
    virtual bool IsUserInGDPRGeography() = 0;
    virtual void ShowConsentForm(std::function<void(bool)> onShownSuccess) = 0;
};

class OrvanAdsConsentButton final : public engine::Component {
public:
    /// Where the button finds the facade (it may make the facade on first use).
    static void SetConsentSource(std::function<IAdsConsentSource*()> source);

    void Start() override;
    void OnConsentTap();

private:
    static IAdsConsentSource* Source();
};
