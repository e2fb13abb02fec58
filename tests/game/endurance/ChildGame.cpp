/*
 * Spawns a program with its output appended to a log and one pipe that serves two purposes: a byte
 * on it is the child's signal, and its closing tells that the child has ended. The constructor
 * prepares arguments, environment and descriptors before the spawn; pid_ stays at -1 when the pipe
 * or the spawn fails, and the other methods then return at once. Wait and Kill record in reaped_
 * that the child was collected, which tells the destructor whether it still has to kill it.
 */
#include "endurance/ChildGame.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <deque>
#include <fstream>

extern char** environ;

namespace brickhatch::endurance {

ChildGame::ChildGame(const std::string& program, std::vector<std::string> args, const std::string& logPath,
                     const std::vector<std::string>& extraEnvironment) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return;
    readFd_ = fds[0];
    // The child's copy of the write end, without close-on-exec, on a number of its own.
    const int childWrite = ::fcntl(fds[1], F_DUPFD, 10);
    ::close(fds[1]);
    args.push_back("--probe-signal-fd");
    args.push_back(std::to_string(childWrite));

    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> envText;
    // An extra entry replaces an inherited one of the same name.
    auto overridden = [&](const std::string& entry) {
        // The name keeps its "=": "HOME=/root" gives "HOME=", which an extra entry "HOMEDIR=x"
        // does not match.
        const std::string name = entry.substr(0, entry.find('=') + 1);
        for (const auto& e : extraEnvironment)
            if (e.compare(0, name.size(), name) == 0) return true;
        return false;
    };
    for (char** e = environ; *e; ++e)
        if (!overridden(*e)) envText.emplace_back(*e);
    for (const auto& e : extraEnvironment) envText.push_back(e);
    // Pointers are taken only once envText is complete, since a later push_back could move the
    // strings.
    std::vector<char*> envp;
    for (auto& e : envText) envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    // Stderr follows stdout into the same open log, so their lines share one append position.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = -1;
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data()) == 0) pid_ = pid;
    posix_spawn_file_actions_destroy(&actions);
    ::close(childWrite);
}

ChildGame::~ChildGame() {
    if (pid_ > 0 && !reaped_) Kill();
    if (readFd_ >= 0) ::close(readFd_);
}

bool ChildGame::WaitForSignal(std::chrono::milliseconds bound) {
    if (pid_ <= 0) return false;
    pollfd p{readFd_, POLLIN, 0};
    int rc;
    do rc = ::poll(&p, 1, static_cast<int>(bound.count()));
    while (rc < 0 && errno == EINTR);
    if (rc <= 0) return false;
    char byte = 0;
    // poll also wakes when the pipe hangs up, so only the read tells a byte from the child's end.
    return ::read(readFd_, &byte, 1) == 1;  // 0: the child ended without signalling
}

void ChildGame::Kill() {
    if (pid_ <= 0 || reaped_) return;
    ::kill(pid_, SIGKILL);
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    reaped_ = true;
}

int ChildGame::Wait(std::chrono::milliseconds bound) {
    if (pid_ <= 0) return -1;
    // The pipe's write end closes when the child ends: poll it for the bound.
    const auto until = std::chrono::steady_clock::now() + bound;
    for (;;) {
        int status = 0;
        const pid_t r = ::waitpid(pid_, &status, WNOHANG);
        if (r == pid_) {
            reaped_ = true;
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            Kill();
            return -1;
        }
        pollfd p{readFd_, POLLIN, 0};
        // Each poll lasts a second at most: a bound of 2500 ms is waited out in slices of about
        // 1000, 1000 and 500, with waitpid asked again between them. A signal byte arriving here
        // is consumed and the loop goes on.
        if (::poll(&p, 1, static_cast<int>(std::min<long long>(left.count(), 1000))) > 0) {
            char byte;
            if (::read(readFd_, &byte, 1) == 0) {
                // Ended: the next waitpid reaps it.
                int st = 0;
                while (::waitpid(pid_, &st, 0) < 0 && errno == EINTR) {
                }
                reaped_ = true;
                return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
            }
        }
    }
}

std::string Tail(const std::string& path, int lines) {
    std::ifstream in(path);
    // Holds a sliding window: with lines = 2, a file of a, b, c leaves b and c. A file that cannot
    // be opened gives an empty string.
    std::deque<std::string> last;
    std::string line;
    while (std::getline(in, line)) {
        last.push_back(line);
        if (static_cast<int>(last.size()) > lines) last.pop_front();
    }
    std::string out;
    for (const auto& l : last) out += l + "\n";
    return out;
}

}  // namespace brickhatch::endurance
