/*
 * Watches a running game from inside, comparing its saved progress at the end of each frame with
 * the last state seen. Changes, level results with memory figures, and long stretches without
 * change go to a journal as JSON lines; a byte on a descriptor can tell the parent process that a
 * chosen frame or change was reached. The command-line options fill gOptions, which the Probe
 * constructor reads to open the journal, so they have to be parsed before InstallProbe runs.
 * OnPlayedFor leaves one hook in file-level variables that the probe picks up by itself.
 */
#include "endurance/EnduranceProbe.h"

#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "data/save/UserInventorySaveManager.h"
#include "data/save/UserProgressManager.h"
#include "data/save/UserSkinSaveManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/DesktopAdMediation.h"
#include "engine/platform/Platform.h"

namespace brickhatch::endurance {
namespace {

using OrvanGames::UserSaveData::UserInventorySaveManager;
using OrvanGames::UserSaveData::UserProgressManager;
using OrvanGames::UserSaveData::UserSkinSaveManager;

// The -1 defaults switch the signal off: no descriptor to write to, and a frame number the
// counter, which starts at 1, never equals.
struct ProbeOptions {
    std::string journal;
    int signalFd = -1;
    long long signalFrame = -1;
    bool signalOnChange = false;
};
ProbeOptions gOptions;
double gPlayedForSeconds = -1;
std::function<void(int)> gPlayedForHook;

long long ResidentKb() {
    std::ifstream statm("/proc/self/statm");
    long long pages = 0, resident = 0;
    if (!(statm >> pages >> resident)) return -1;
    // The second field of statm counts resident pages: with 4096-byte pages, 1000 of them give
    // 4000 KB.
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// The stand-in SDK keeps a record of the latest calls, bounded: how full it is.
long long SdkCallsKept() {
    // Yields -1 when the ad mediation in use is another class, which keeps "no record" apart from
    // an empty one.
    auto* sdk = dynamic_cast<engine::platform::DesktopAdMediation*>(&engine::platform::Platform::AdMediation());
    return sdk ? static_cast<long long>(sdk->Calls().size()) : -1;
}

struct Snapshot {
    int level = 0;
    int attempt = 0;
    std::map<std::string, float> coins;
    std::set<std::string> owned;
    bool operator==(const Snapshot&) const = default;
};

// Copies the values out of the save managers, so last_ keeps the earlier state while the game goes
// on changing its own.
Snapshot Take() {
    Snapshot s;
    const auto& progress = UserProgressManager::Instance().Data();
    s.level = progress.LevelIndex;
    s.attempt = progress.PlayCount;
    s.coins = UserInventorySaveManager::Instance().Data().CurrencyValues;
    for (const auto& [name, item] : UserSkinSaveManager::Instance().Data().PlayerSkinAndColorDirectionary)
        if (item.IsOwned) s.owned.insert(name);
    return s;
}

class Probe final : public engine::EngineSystem {
public:
    Probe() {
        if (gOptions.journal.empty()) return;
        fd_ = ::open(gOptions.journal.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        if (fd_ < 0) engine::Log::Error("Probe: cannot open " + gOptions.journal + ": " + std::strerror(errno));
    }
    ~Probe() override {
        if (fd_ >= 0) ::close(fd_);
    }

    // The order matters: journal lines are written before the signal byte, so a parent that kills
    // the game on receiving it finds the change already in the journal.
    void EndOfFrame() override {
        ++frames_;
        const Snapshot now = Take();
        // The first frame counts as a change, which records the starting state; seen_ keeps it
        // from being counted as a level result.
        const bool changed = !seen_ || !(now == last_);
        if (changed) {
            // A new level number or attempt is a level result.
            if (seen_ && (now.level != last_.level || now.attempt != last_.attempt)) {
                ++results_;
                // The heap in use beside it tells growth of live data from a fragmented heap.
                const struct mallinfo2 heap = mallinfo2();
                Write({{"kind", "rss"},
                       {"results", results_},
                       {"rss_kb", ResidentKb()},
                       {"heap_kb", static_cast<long long>(heap.uordblks / 1024)},
                       {"sdk_calls", SdkCallsKept()}});
            }
            Write({{"kind", "saved"},
                   {"frame", frames_},
                   {"level", now.level},
                   {"attempt", now.attempt},
                   {"coins", now.coins},
                   {"owned", now.owned}});
            last_ = now;
            seen_ = true;
        }
        // A long stretch without a saved change: what holds the game (the time scale first).
        const double loop = engine::Engine::Get().RealTime();
        if (changed) lastChange_ = loop;
        // A stall repeats every 120 seconds while nothing changes: after a last change at 50,
        // lines come at about 170 and 290. The reported seconds run from the change, not from the
        // previous line.
        if (loop - lastChange_ >= 120 && loop - lastStall_ >= 120) {
            lastStall_ = loop;
            Write({{"kind", "stall"},
                   {"seconds", loop - lastChange_},
                   {"time_scale", engine::TimeScaleArbiter::Current()},
                   {"pauses", engine::TimeScaleArbiter::PauseCount()},
                   {"factor", engine::TimeScaleArbiter::Factor()},
                   {"held_by", engine::TimeScaleArbiter::PauseReasons()}});
        }
        if (gPlayedForHook && engine::Engine::Get().RealTime() >= gPlayedForSeconds) {
            // The slot is emptied before the call, so the hook runs once and may itself register
            // another through OnPlayedFor.
            auto hook = std::move(gPlayedForHook);
            gPlayedForHook = nullptr;
            hook(results_);
        }
        // On a change, or 6000 frames later at the latest (the killer's test is the
        // save, not whether the game goes on: a stall is journalled above).
        const bool due = gOptions.signalOnChange
                             ? frames_ >= gOptions.signalFrame && (changed || frames_ >= gOptions.signalFrame + 6000)
                             : frames_ == gOptions.signalFrame;
        // With signal frame 500 and on-change set, a change at frame 730 sends the byte then;
        // without one it goes at frame 6500. signalled_ is needed because that condition can hold
        // on many frames.
        if (gOptions.signalFd >= 0 && due && !signalled_) {
            signalled_ = true;
            const char byte = 'k';
            if (::write(gOptions.signalFd, &byte, 1) != 1) engine::Log::Warning("Probe: the signal did not go out");
        }
    }

private:
    void Write(const nlohmann::json& line) {
        if (fd_ < 0) return;
        const std::string text = line.dump() + "\n";
        // One write: a kill leaves the line whole or absent.
        if (::write(fd_, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
            engine::Log::Warning("Probe: a journal line was cut short");
    }

    int fd_ = -1;
    long long frames_ = 0;
    int results_ = 0;
    bool seen_ = false;
    bool signalled_ = false;
    double lastChange_ = 0, lastStall_ = 0;
    Snapshot last_;
};

bool WholeNumber(const std::string& v, long long lo, long long& out, std::string& err) {
    char* end = nullptr;
    // strtoll reports overflow through errno but does not clear it on success, so an older error
    // would otherwise reject a good number.
    errno = 0;
    const long long n = std::strtoll(v.c_str(), &end, 10);
    // "12x" fails because end stops at the x. The empty string needs its own test, as end then
    // points at the terminator just as after a full parse. On failure out keeps its value.
    if (v.empty() || *end || errno || n < lo) {
        err = "needs a whole number of at least " + std::to_string(lo);
        return false;
    }
    out = n;
    return true;
}

}  // namespace

std::vector<CommandLineOption> ProbeCommandLineOptions() {
    return {
        {"--probe-journal", "FILE", "long runs: append the saved progress and the resident size to FILE",
         [](const std::string& v, std::string&) {
             gOptions.journal = v;
             return true;
         }},
        {"--probe-signal-fd", "FD", "long runs: write one byte to FD at --probe-signal-frame",
         [](const std::string& v, std::string& err) {
             long long n = 0;
             if (!WholeNumber(v, 0, n, err)) return false;
             gOptions.signalFd = static_cast<int>(n);
             return true;
         }},
        {"--probe-signal-frame", "N", "long runs: the frame after which the byte goes out",
         [](const std::string& v, std::string& err) { return WholeNumber(v, 1, gOptions.signalFrame, err); }},
        {"--probe-signal-on-change", "on", "long runs: the byte goes out after the first saved change from that frame",
         [](const std::string& v, std::string& err) {
             gOptions.signalOnChange = v == "on";
             if (!gOptions.signalOnChange) err = "takes on";
             return gOptions.signalOnChange;
         }},
    };
}

// There is a single slot, so a second call replaces a hook still waiting. The seconds are compared
// with the engine's RealTime, not counted from this call.
void OnPlayedFor(double seconds, std::function<void(int results)> hook) {
    gPlayedForSeconds = seconds;
    gPlayedForHook = std::move(hook);
}

void InstallProbe() {
    static Probe* probe = nullptr;
    // The engine has to let go of the old probe before it is deleted, or it would keep a dangling
    // pointer. The new one starts with its frame and result counts at zero and opens the journal
    // for appending, so earlier lines stay.
    if (probe) engine::Engine::Get().RemoveSystem(probe);
    delete probe;
    probe = new Probe();
    engine::Engine::Get().AddSystem(probe);
}

}  // namespace brickhatch::endurance
