#pragma once
// Haptics on the desktop: there is no motor, so each preset is recorded and logged.
#include <mutex>
#include <vector>

#include "engine/platform/Haptics.h"

namespace engine::platform {

class DesktopHaptics final : public IHaptics {
public:
    void Play(HapticPattern pattern) override;
    std::vector<HapticPattern> Played() const;

private:
    mutable std::mutex mutex_;
    std::vector<HapticPattern> played_;
};

}  // namespace engine::platform
