#pragma once
// What the device tells about itself: screen size, density, orientation, safe
// area, the platform it is, and the build's debug flag.
#include <optional>
#include <string>

#include "engine/core/Screen.h"

namespace engine::platform {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

enum class RuntimePlatform { Linux, Windows, MacOS, Android, IOS };
const char* RuntimePlatformName(RuntimePlatform platform);
bool IsMobilePlatform(RuntimePlatform platform);

/// Pixels kept clear at each edge (an emulated notch and home bar).
struct SafeAreaInsets {
    float left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const SafeAreaInsets&) const = default;
};
/// "notch" or "LEFT,TOP,RIGHT,BOTTOM" in pixels; nullopt when malformed.
std::optional<SafeAreaInsets> ParseSafeAreaInsets(const std::string& text);

class IDevice {
public:
    virtual ~IDevice() = default;
    virtual int ScreenWidth() const = 0;
    virtual int ScreenHeight() const = 0;
    virtual float Dpi() const = 0;
    virtual ScreenOrientation Orientation() const = 0;
    /// Pixels, origin bottom-left.
    virtual SafeArea GetSafeArea() const = 0;
    virtual RuntimePlatform Platform() const = 0;
    virtual bool IsDebugBuild() const = 0;
};

}  // namespace engine::platform
