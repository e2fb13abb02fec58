/*
 * Connects the consent flow interface to the ad-mediation SDK's consent form and region lookup. A
 * form request passes through two lambdas: the outer one receives the SDK's answer, and the inner
 * one runs later from the ThreadDispatcher queue and turns the optional error into the callback's
 * bool.
 */
#include "ads/consent/MaxPolicyFlow.h"

#include "ads/dispatch/ThreadDispatcher.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

namespace OrvanGames::OrvanAdsManager {

void MaxPolicyFlow::ShowConsentForm(ShownCallback onShown) {
    using engine::platform::AdError;
    // The answer owns only the caller's callback: it may come after this flow is gone.
    engine::platform::Platform::AdMediation().ShowConsentFlowForExistingUser(
        [onShown = std::move(onShown)](const std::optional<AdError>& error) {
            // The error is copied into the action, because the SDK's reference need not outlive
            // its own call.
            ThreadDispatcher::ExecuteOnMainThread([onShown, error] {
                if (!error) {
                    if (onShown) onShown(true);
                    engine::Log::Info("Consent Form Shown Success");
                } else {
                    if (onShown) onShown(false);
                    engine::Log::Info("Consent form failed to Show with Error: " + error->message);
                }
            });
        });
}

bool MaxPolicyFlow::IsUserInGDPRGeography() {
    using engine::platform::ConsentGeography;
    const ConsentGeography geography = engine::platform::Platform::AdMediation().Configuration().consentGeography;
    engine::Log::Error(std::string("Check User GDPR Area: ") + engine::platform::ToString(geography));
    return geography == ConsentGeography::Gdpr;
}

}  // namespace OrvanGames::OrvanAdsManager
