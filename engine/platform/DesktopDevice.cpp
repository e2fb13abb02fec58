/*
 * Answers questions about the device from the engine's Screen and Application, and parses the text
 * form of safe-area insets. With insets given, the constructor pushes a narrowed safe area into
 * Screen and repeats that on resizes until the destructor undoes both; without them Screen is only
 * read.
 */
#include "engine/platform/DesktopDevice.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Application.h"

namespace engine::platform {

const char* RuntimePlatformName(RuntimePlatform p) {
    switch (p) {
        case RuntimePlatform::Linux: return "Linux";
        case RuntimePlatform::Windows: return "Windows";
        case RuntimePlatform::MacOS: return "MacOS";
        case RuntimePlatform::Android: return "Android";
        case RuntimePlatform::IOS: return "IOS";
    }
    return "Linux";
}

bool IsMobilePlatform(RuntimePlatform p) { return p == RuntimePlatform::Android || p == RuntimePlatform::IOS; }

std::optional<SafeAreaInsets> ParseSafeAreaInsets(const std::string& text) {
    if (text == "notch") return SafeAreaInsets{0, 60, 0, 40};  // a phone's notch and home bar at 540x960
    SafeAreaInsets s;
    char tail = 0;
    // The trailing %c detects leftovers: "0,60,0,40" converts 4 items and passes, "0,60,0,40x"
    // converts 5 and "0,60,0" only 3, so both are refused.
    if (std::sscanf(text.c_str(), "%f,%f,%f,%f%c", &s.left, &s.top, &s.right, &s.bottom, &tail) != 4)
        return std::nullopt;
    // Written as a negated range so that NaN, which fails both comparisons, is refused along with
    // negatives and infinity.
    for (float v : {s.left, s.top, s.right, s.bottom})
        if (!(v >= 0 && v < 100000)) return std::nullopt;
    return s;
}

DesktopDevice::DesktopDevice(std::optional<SafeAreaInsets> notch) : notch_(notch) {
    if (!notch_) return;
    Apply(Screen::Width(), Screen::Height());
    resizeToken_ = Screen::Resized().Add([this](int w, int h) { Apply(w, h); });
}

DesktopDevice::~DesktopDevice() {
    if (!notch_) return;
    // The handler captured this, so it must go before the object does; removing it before the
    // clearing also keeps a resize from setting the area again.
    Screen::Resized().Remove(resizeToken_);
    Screen::ClearSafeArea();
}

// y counts from the bottom edge, so it takes the bottom inset. 540x960 with top 60 and bottom 40
// gives x 0, y 40, width 540, height 860; insets larger than the screen give size 0, not a
// negative one.
SafeArea DesktopDevice::Inset(int width, int height, const SafeAreaInsets& in) {
    float w = static_cast<float>(width), h = static_cast<float>(height);
    SafeArea a;
    a.x = std::min(in.left, w);
    a.y = std::min(in.bottom, h);
    a.width = std::max(0.f, w - in.left - in.right);
    a.height = std::max(0.f, h - in.top - in.bottom);
    return a;
}

void DesktopDevice::Apply(int width, int height) { Screen::SetSafeArea(Inset(width, height, *notch_)); }

int DesktopDevice::ScreenWidth() const { return Screen::Width(); }
int DesktopDevice::ScreenHeight() const { return Screen::Height(); }
float DesktopDevice::Dpi() const { return Screen::Dpi(); }

ScreenOrientation DesktopDevice::Orientation() const {
    // A square window counts as portrait.
    return Screen::Height() >= Screen::Width() ? ScreenOrientation::Portrait : ScreenOrientation::LandscapeLeft;
}

SafeArea DesktopDevice::GetSafeArea() const {
    if (notch_) return Inset(Screen::Width(), Screen::Height(), *notch_);
    return Screen::GetSafeArea();
}

RuntimePlatform DesktopDevice::Platform() const {
#if defined(_WIN32)
    return RuntimePlatform::Windows;
#elif defined(__APPLE__)
    return RuntimePlatform::MacOS;
#else
    return RuntimePlatform::Linux;
#endif
}

bool DesktopDevice::IsDebugBuild() const { return Application::IsDevBuild(); }

}  // namespace engine::platform
