#pragma once
// The device on the desktop: the window (engine::Screen) gives size, density
// and safe area; an emulated notch narrows the safe area and follows resizes.
#include <optional>

#include "engine/core/Event.h"
#include "engine/platform/Device.h"

namespace engine::platform {

class DesktopDevice final : public IDevice {
public:
    explicit DesktopDevice(std::optional<SafeAreaInsets> notch = std::nullopt);
    ~DesktopDevice() override;
    DesktopDevice(const DesktopDevice&) = delete;
    DesktopDevice& operator=(const DesktopDevice&) = delete;

    int ScreenWidth() const override;
    int ScreenHeight() const override;
    float Dpi() const override;
    ScreenOrientation Orientation() const override;
    SafeArea GetSafeArea() const override;
    RuntimePlatform Platform() const override;
    bool IsDebugBuild() const override;

    /// The safe area the insets leave on a screen of the given size.
    static SafeArea Inset(int width, int height, const SafeAreaInsets& insets);

private:
    void Apply(int width, int height);

    std::optional<SafeAreaInsets> notch_;
    EventToken resizeToken_ = 0;
};

}  // namespace engine::platform
