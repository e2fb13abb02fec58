#pragma once
// Opening addresses on the desktop: the desktop's opener (xdg-open) is started
// with the address as its one argument, never through a shell.
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/UrlOpener.h"

namespace engine::platform {

class DesktopUrlOpener final : public IUrlOpener {
public:
    /// Starts a program from an argument vector; true when it was started.
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

    explicit DesktopUrlOpener(std::string program = "xdg-open", Launcher launcher = {});
    bool OpenUrl(const std::string& url) override;

    /// Starts argv[0] (looked up on PATH) detached from this process, so it
    /// neither blocks the game nor stays behind as a zombie.
    static bool LaunchDetached(const std::vector<std::string>& argv);

private:
    std::string program_;
    Launcher launcher_;
};

}  // namespace engine::platform
