#pragma once
// Haptic feedback by preset pattern.
namespace engine::platform {

enum class HapticPattern : int {
    None = -1,
    Selection = 0,
    Success,
    Warning,
    Failure,
    LightImpact,
    MediumImpact,
    HeavyImpact,
    RigidImpact,
    SoftImpact,
};
/// The preset's name, or nullptr for a value that is not a preset.
const char* HapticPatternName(HapticPattern pattern);

class IHaptics {
public:
    virtual ~IHaptics() = default;
    virtual void Play(HapticPattern pattern) = 0;
};

}  // namespace engine::platform
