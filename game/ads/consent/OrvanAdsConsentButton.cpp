/*
 * Decides at start whether the button's object is active, and routes taps to the consent source.
 * The source is looked up afresh at start and at each tap, so no pointer to it is kept between
 * them.
 */
#include "ads/consent/OrvanAdsConsentButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"

namespace {
std::function<IAdsConsentSource*()>& SourceFn() {
    static std::function<IAdsConsentSource*()> fn;
    return fn;
}
}  // namespace

void OrvanAdsConsentButton::SetConsentSource(std::function<IAdsConsentSource*()> source) {
    SourceFn() = std::move(source);
}

IAdsConsentSource* OrvanAdsConsentButton::Source() { return SourceFn() ? SourceFn()() : nullptr; }

void OrvanAdsConsentButton::Start() {
    IAdsConsentSource* source = Source();
    if (!source || !source->IsUserInGDPRGeography()) {
        GetGameObject().SetActive(false);
        return;
    }
    GetGameObject().SetActive(true);
    if (auto* button = GetComponent<engine::ui::Button>()) {
        // The listener tests a handle before calling, where a bare `this` could dangle.
        engine::Handle<OrvanAdsConsentButton> self(this);
        button->onClick.Add(this, [self] {
            if (self) self->OnConsentTap();
        });
    }
}

void OrvanAdsConsentButton::OnConsentTap() {
    if (IAdsConsentSource* source = Source()) source->ShowConsentForm([](bool) {});
}
