#include "engine/platform/DesktopUrlOpener.h"

#include <fcntl.h>
#include <sys/wait.h>

#include <cerrno>
#include <unistd.h>

#include "engine/core/Log.h"

namespace engine::platform {

DesktopUrlOpener::DesktopUrlOpener(std::string program, Launcher launcher)
    : program_(std::move(program)), launcher_(launcher ? std::move(launcher) : Launcher(LaunchDetached)) {}

bool DesktopUrlOpener::OpenUrl(const std::string& url) {
    if (!IsOpenableUrl(url)) {
        Log::Warning("Refused to open the address '" + url.substr(0, 200) + "': only http, https and market are opened");
        return false;
    }
    if (!launcher_({program_, url})) {
        Log::Error("Could not start " + program_ + " to open an address");
        return false;
    }
    return true;
}

bool DesktopUrlOpener::LaunchDetached(const std::vector<std::string>& argv) {
    if (argv.empty()) return false;
    // Everything the children need is built before fork: after it only
    // async-signal-safe calls are made.
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
        ::setsid();
        pid_t grandchild = ::fork();
        if (grandchild != 0) ::_exit(grandchild < 0 ? 1 : 0);
        int devnull = ::open("/dev/null", O_RDWR);
        if (devnull >= 0) ::dup2(devnull, STDIN_FILENO);
        ::execvp(args[0], args.data());
        ::_exit(127);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace engine::platform
