/*
 * The constructor forks, runs the server in the child, reads the display number from a pipe and
 * exports it as DISPLAY; the destructor stops and reaps the child. A failure throws nothing:
 * display_ stays empty and error_ says why, so callers check Ok() first. A window has to be opened
 * after construction, since the environment is set there, and closed before destruction.
 */
#pragma once
// Starts a private Xvfb for a test and stops it afterwards. Xvfb picks a free
// display itself (-displayfd); every wait is bounded so a test never hangs.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

namespace testsupport {

class XvfbDisplay {
public:
    XvfbDisplay() {
        int fds[2];
        if (pipe(fds) != 0) {
            error_ = "pipe failed";
            return;
        }
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            // Sends the server's own output to nowhere, so it does not mix with the test log.
            int devnull = open("/dev/null", O_RDWR);
            if (devnull >= 0) {
                dup2(devnull, 0);
                dup2(devnull, 1);
                dup2(devnull, 2);
            }
            std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x1280x24", "-nolisten", "tcp",
                   "-noreset", static_cast<char*>(nullptr));
            // Reached only if exec failed. _exit skips the exit handlers and stdio buffers copied
            // from the parent, which would otherwise run or be written twice.
            _exit(127);
        }
        // While the parent held this end open, read could never report end of file after the
        // child's death.
        close(fds[1]);
        if (pid_ < 0) {
            close(fds[0]);
            error_ = "fork failed";
            return;
        }
        // Xvfb writes the display number once it accepts connections.
        std::string num;
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (std::chrono::steady_clock::now() < deadline) {
            // Waits in slices of 200 ms, so that the deadline and an early exit of the child are
            // both noticed.
            pollfd p{fds[0], POLLIN, 0};
            if (poll(&p, 1, 200) > 0) {
                char buf[32];
                ssize_t n = read(fds[0], buf, sizeof buf);
                if (n <= 0) break;
                num.append(buf, static_cast<std::size_t>(n));
                // A read may deliver only part of the number; the newline marks its end.
                if (num.find('\n') != std::string::npos) break;
            }
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                // The child has been reaped and its id may be reused, so Stop must not signal it.
                pid_ = -1;
                break;
            }
        }
        close(fds[0]);
        while (!num.empty() && (num.back() == '\n' || num.back() == ' ')) num.pop_back();
        if (num.empty()) {
            error_ = pid_ < 0 ? "Xvfb could not be started (is the xvfb package installed?)" : "Xvfb did not report a display in time";
            Stop();
            return;
        }
        display_ = ":" + num;
        setenv("DISPLAY", display_.c_str(), 1);
        // Mesa's software renderer: the same pixels on every machine.
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    }
    ~XvfbDisplay() { Stop(); }
    // A copy would hold the same pid_, and both destructors would try to stop that process.
    XvfbDisplay(const XvfbDisplay&) = delete;
    XvfbDisplay& operator=(const XvfbDisplay&) = delete;

    bool Ok() const { return !display_.empty(); }
    const std::string& Error() const { return error_; }
    const std::string& Display() const { return display_; }

private:
    // Asks politely for up to 50 * 100 ms = 5 s, then kills. The last wait can block because
    // SIGKILL cannot be ignored. The guard on pid_ is essential: kill with -1 would signal every
    // process the user may signal.
    void Stop() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        for (int i = 0; i < 50; ++i) {
            if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
                pid_ = -1;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
    pid_t pid_ = -1;
    std::string display_, error_;
};

}  // namespace testsupport
