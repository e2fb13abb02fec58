#pragma once
// Runs the game as a child process, its output appended to a log file, with
// a pipe it can signal on (the probe's --probe-signal-fd).
#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace brickhatch::endurance {

class ChildGame {
public:
    /// Starts `program` with `args`; the write end of the pipe is passed as
    /// "--probe-signal-fd N" (appended). Output goes to `logPath`.
    ChildGame(const std::string& program, std::vector<std::string> args, const std::string& logPath,
              const std::vector<std::string>& extraEnvironment = {});
    ~ChildGame();
    ChildGame(const ChildGame&) = delete;
    ChildGame& operator=(const ChildGame&) = delete;

    bool Started() const { return pid_ > 0; }
    /// Waits for the child's byte, at most `bound`: true when it came, false
    /// when the child ended first or the bound ran out.
    bool WaitForSignal(std::chrono::milliseconds bound);
    /// Sends SIGKILL and reaps the child.
    void Kill();
    /// Waits for the child to end, at most `bound` (then kills it); its exit
    /// code, or -1 when it was killed or did not end in time.
    int Wait(std::chrono::milliseconds bound);

private:
    pid_t pid_ = -1;
    int readFd_ = -1;
    bool reaped_ = false;
};

/// The last `lines` lines of a text file (for a failure message).
std::string Tail(const std::string& path, int lines);

}  // namespace brickhatch::endurance
