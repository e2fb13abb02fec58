/*
 * Stands in for vibration by logging the pattern's name and remembering the pattern in played_,
 * which Played copies out under the same mutex.
 */
#include "engine/platform/DesktopHaptics.h"

#include <string>

#include "engine/core/Log.h"

namespace engine::platform {

const char* HapticPatternName(HapticPattern p) {
    switch (p) {
        case HapticPattern::None: return "None";
        case HapticPattern::Selection: return "Selection";
        case HapticPattern::Success: return "Success";
        case HapticPattern::Warning: return "Warning";
        case HapticPattern::Failure: return "Failure";
        case HapticPattern::LightImpact: return "LightImpact";
        case HapticPattern::MediumImpact: return "MediumImpact";
        case HapticPattern::HeavyImpact: return "HeavyImpact";
        case HapticPattern::RigidImpact: return "RigidImpact";
        case HapticPattern::SoftImpact: return "SoftImpact";
    }
    // Null marks a value outside the enumerators; Play relies on it to warn and skip the record.
    return nullptr;
}

void DesktopHaptics::Play(HapticPattern pattern) {
    // None is a valid request for nothing, so it leaves no record and no log line.
    if (pattern == HapticPattern::None) return;
    const char* name = HapticPatternName(pattern);
    if (!name) {
        Log::Warning("Haptic: unknown preset " + std::to_string(static_cast<int>(pattern)) + " ignored");
        return;
    }
    {
        // The lock covers only the list; logging happens after it is released.
        std::lock_guard lock(mutex_);
        played_.push_back(pattern);
    }
    Log::Info(std::string("Haptic: ") + name);
}

std::vector<HapticPattern> DesktopHaptics::Played() const {
    std::lock_guard lock(mutex_);
    return played_;
}

}  // namespace engine::platform
