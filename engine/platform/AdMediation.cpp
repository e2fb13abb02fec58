/*
 * Turns ad formats, ad events and consent regions into fixed text, one switch per enum. The
 * overloads share no state and return string literals, so a caller frees nothing and may keep the
 * pointer.
 */
#include "engine/platform/AdMediation.h"

namespace engine::platform {

const char* ToString(AdKind kind) {
    switch (kind) {
        case AdKind::Banner: return "banner";
        case AdKind::Interstitial: return "interstitial";
        case AdKind::AppOpen: return "app_open";
        case AdKind::Rewarded: return "rewarded";
    }
    // Reached by a value outside the enum, such as one cast from an integer. With no default case
    // in the switch, compilers can warn about an unhandled enumerator.
    return "unknown";
}

const char* ToString(AdEvent event) {
    switch (event) {
        case AdEvent::Loaded: return "loaded";
        case AdEvent::LoadFailed: return "load_failed";
        case AdEvent::Displayed: return "displayed";
        case AdEvent::DisplayFailed: return "display_failed";
        case AdEvent::Clicked: return "clicked";
        case AdEvent::Hidden: return "hidden";
        case AdEvent::RevenuePaid: return "revenue_paid";
        case AdEvent::RewardReceived: return "reward_received";
        case AdEvent::Expanded: return "expanded";
        case AdEvent::Collapsed: return "collapsed";
    }
    return "unknown";
}

const char* ToString(ConsentGeography geography) {
    switch (geography) {
        case ConsentGeography::Unknown: return "Unknown";
        case ConsentGeography::Gdpr: return "Gdpr";
        case ConsentGeography::Other: return "Other";
    }
    return "Unknown";
}

}  // namespace engine::platform
