/*
 * Filters engine log entries by type and hands them to two independent handlers, one writing a
 * daily file and one showing toasts. Initialize stores the setting and subscribes the handlers
 * whose flag holds; Shutdown undoes this and also runs when the application quits. All state sits
 * in one LoggerState behind a mutex that is not recursive, so helpers that lock it themselves,
 * such as Now, Included and LogFilePath, must be called without holding it. Thread-local flags
 * keep each handler from handling its own output.
 */
#include "app/util/ErrorLogger.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <system_error>

#include "app/util/DebugManager.h"
#include "app/util/ToastMessage.h"
#include "engine/core/Application.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/storage/Storage.h"
#include "engine/core/RunState.h"

namespace Halvorin::Utils {

namespace fs = std::filesystem;
using SysClock = std::chrono::system_clock;

namespace {

struct LoggerState {
    std::mutex mutex;  // log entries may come from worker threads
    ErrorLogger::LogSetting setting;
    ErrorLogger::Clock clock;
    std::string folder;
    engine::Log::Token fileToken = 0;
    engine::Log::Token toastToken = 0;
    engine::EventToken quitToken = 0;
    std::string lastPath;        // the file written last: a change starts a new day
    std::string cappedPath;      // the file that reached its cap (noted once)
    bool writeFailureReported = false;
};

LoggerState& L() {
    static LoggerState* s = new LoggerState();  // logging may happen during static teardown
    return *s;
}

// What a handler logs while it runs is not handed back to it.
thread_local bool t_inFileHandler = false;
// One flag per handler and thread: an entry from another thread is still handled while this one is
// busy.
thread_local bool t_inToastHandler = false;

// Resets the flag on every way out of a handler, early returns and exceptions included.
struct Flag {
    explicit Flag(bool& f) : f_(f) { f_ = true; }
    ~Flag() { f_ = false; }
    bool& f_;
};

SysClock::time_point Now() {
    // The clock is copied under the lock and called outside it, so a replaced clock may itself log
    // or call SetClock without a deadlock.
    ErrorLogger::Clock clock;
    {
        std::lock_guard lock(L().mutex);
        clock = L().clock;
    }
    return clock ? clock() : SysClock::now();
}

std::chrono::year_month_day UtcDate(SysClock::time_point t) {
    return std::chrono::year_month_day{std::chrono::floor<std::chrono::days>(t)};
}

bool Included(engine::LogType type) {
    std::lock_guard lock(L().mutex);
    const auto& v = L().setting.logTypesIncluded;
    return std::find(v.begin(), v.end(), type) != v.end();
}

void ReportWriteFailureOnce(const std::string& path, const std::string& why) {
    {
        std::lock_guard lock(L().mutex);
        if (L().writeFailureReported) return;
        L().writeFailureReported = true;
    }
    // Written straight to standard error, since a log entry about a failed write would come back
    // to the handlers.
    std::fprintf(stderr, "[Error] error log: cannot write %s (%s); later failures are not reported\n", path.c_str(),
                 why.c_str());
}

}  // namespace

std::string ErrorLogger::FormatEntry(SysClock::time_point utc, const std::string& message, engine::LogType type,
                                     const std::string& stackTrace) {
    // Rounding down to midnight leaves a time of day that is never negative, even before 1970. An
    // entry 3661 seconds after midnight is stamped 01:01:01Z.
    auto day = std::chrono::floor<std::chrono::days>(utc);
    std::chrono::year_month_day ymd{day};
    std::chrono::hh_mm_ss hms{std::chrono::floor<std::chrono::seconds>(utc - day)};
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d-%02u-%02u %02d:%02d:%02dZ", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                  static_cast<int>(hms.hours().count()), static_cast<int>(hms.minutes().count()),
                  static_cast<int>(hms.seconds().count()));
    return std::string(stamp) + ": " + message + "\nLog type: " + engine::LogTypeName(type) + ".\nStack trace:\n" +
           stackTrace + "\n";
}

std::string ErrorLogger::LogFilePath(SysClock::time_point utc) {
    std::string folder;
    {
        std::lock_guard lock(L().mutex);
        folder = L().folder;
    }
    if (folder.empty()) folder = engine::storage::DataFolder();
    auto ymd = UtcDate(utc);
    char name[32];
    std::snprintf(name, sizeof name, "log_%04d%02u%02u.txt", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()));
    return folder + "/" + name;
}

void ErrorLogger::PruneOldFiles(const std::string& folder, SysClock::time_point utc) {
    using namespace std::chrono;
    // Today counts as one of the kept days: with kKeepDays at 7, on the 10th the files from the
    // 4th onwards stay and that of the 3rd goes.
    const sys_days oldestKept = floor<days>(utc) - days(kKeepDays - 1);
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        int y = 0;
        unsigned m = 0, d = 0;
        char tail[8] = {};
        // Only names of the exact form log_yyyyMMdd.txt, 4 + 8 + 4 = 16 characters, are
        // candidates, so other files in the folder are left alone. A name with an impossible date,
        // such as month 13, is skipped below.
        if (name.size() != 16 || std::sscanf(name.c_str(), "log_%4d%2u%2u%4s", &y, &m, &d, tail) != 4 ||
            std::string(tail) != ".txt")
            continue;
        year_month_day date{year(y), month(m), day(d)};
        if (!date.ok()) continue;
        if (sys_days(date) < oldestKept) {
            std::error_code rm;
            fs::remove(it->path(), rm);
        }
    }
}

void ErrorLogger::OnFileLog(const std::string& message, const std::string& stackTrace, engine::LogType type) {
    if (t_inFileHandler || !Included(type)) return;
    Flag guard(t_inFileHandler);

    // One reading of the time serves both path and stamp, so an entry logged around midnight
    // cannot land in the file of a different day than its stamp shows.
    const auto now = Now();
    const std::string path = LogFilePath(now);
    const std::string entry = FormatEntry(now, message, type, stackTrace) + "\n";
    bool written = false;
    {
        std::lock_guard lock(L().mutex);
        LoggerState& s = L();
        std::error_code ec;
        const fs::path folder = fs::path(path).parent_path();
        // True for the first entry, for a new UTC day and after SetFolder, so the folder is
        // created and pruned only then and not for each entry.
        if (path != s.lastPath) {
            fs::create_directories(folder, ec);
            PruneOldFiles(folder.string(), now);
            s.lastPath = path;
        }
        std::uintmax_t size = fs::exists(path, ec) ? fs::file_size(path, ec) : 0;
        if (ec) size = 0;
        // The cap is 1048576 bytes and may be reached exactly: at 1048500 bytes an entry of 76 is
        // written and one of 77 is dropped. A dropped entry does not count as a write failure.
        if (size + entry.size() > kMaxFileBytes) {
            if (s.cappedPath != path) {
                s.cappedPath = path;
                std::fprintf(stderr, "[Warning] error log: %s reached its size limit; later entries of the day are dropped\n",
                             path.c_str());
            }
            return;
        }
        std::ofstream out(path, std::ios::app | std::ios::binary);
        if (out) {
            out << entry;
            out.flush();
            written = static_cast<bool>(out);
        }
    }
    if (!written) {
        ReportWriteFailureOnce(path, "open or write failed");
        return;
    }
    // Must stay outside the lock: this entry reaches the toast handler on the same thread, and
    // Included would lock the mutex again.
    engine::Log::Info("Message logged to " + path);
}

void ErrorLogger::OnToastLog(const std::string& message, const std::string&, engine::LogType type) {
    if (t_inToastHandler || !Included(type)) return;
    // The message is captured by value because a posted call runs after this one has returned. The
    // guard is set inside the call, since the flag belongs to the thread that shows the toast.
    auto show = [message] {
        if (t_inToastHandler) return;
        Flag guard(t_inToastHandler);
        ToastMessage::ShowMessage(message, 5.f);
    };
    // Toasts are scene objects: entries from other threads are shown on the main thread.
    if (engine::MainThreadQueue::IsMainThread()) show();
    else engine::MainThreadQueue::Post(show);
}

void ErrorLogger::Initialize(std::optional<LogSetting> p_LogSetting) {
    // Dropping earlier subscriptions first means that repeated calls do not handle an entry twice.
    Shutdown();
    LogSetting setting = p_LogSetting ? std::move(*p_LogSetting) : LogSetting();
    {
        std::lock_guard lock(L().mutex);
        // Stored before subscribing, so the first entry a handler gets is already filtered by the
        // new types.
        L().setting = setting;
        L().writeFailureReported = false;
    }
    engine::Log::Token fileToken = 0, toastToken = 0;
    // The flags are tested only here; a later change of the debug mode takes effect at the next
    // Initialize.
    if (DebugManager::CheckDebugFlag(setting.logFlag)) fileToken = engine::Log::Subscribe(&ErrorLogger::OnFileLog);
    if (DebugManager::CheckDebugFlag(setting.showToastFlag)) toastToken = engine::Log::Subscribe(&ErrorLogger::OnToastLog);
    engine::EventToken quitToken = engine::Application::Quitting().Add([] { Shutdown(); });
    std::lock_guard lock(L().mutex);
    L().fileToken = fileToken;
    L().toastToken = toastToken;
    L().quitToken = quitToken;
}

void ErrorLogger::Initialize(const std::vector<engine::LogType>& logTypesToInclude, bool onlyLogInDebugBuild) {
    Initialize(LogSetting(logTypesToInclude, onlyLogInDebugBuild ? DebugModeFlag::DevBuild : DebugModeFlag::Always,
                          DebugModeFlag::DevBuild));
}

// The tokens are taken and zeroed under the lock, then released outside it, so the engine is not
// called with the mutex held. A second call finds zeros and does nothing.
void ErrorLogger::Shutdown() {
    engine::Log::Token fileToken, toastToken;
    engine::EventToken quitToken;
    {
        std::lock_guard lock(L().mutex);
        fileToken = L().fileToken;
        toastToken = L().toastToken;
        quitToken = L().quitToken;
        L().fileToken = L().toastToken = 0;
        L().quitToken = 0;
    }
    if (fileToken) engine::Log::Unsubscribe(fileToken);
    if (toastToken) engine::Log::Unsubscribe(toastToken);
    if (quitToken) engine::Application::Quitting().Remove(quitToken);
}

ErrorLogger::LogSetting ErrorLogger::Setting() {
    std::lock_guard lock(L().mutex);
    return L().setting;
}

std::vector<engine::LogType> ErrorLogger::LogTypesIncluded() {
    std::lock_guard lock(L().mutex);
    return L().setting.logTypesIncluded;
}

bool ErrorLogger::IsFileLogging() {
    std::lock_guard lock(L().mutex);
    return L().fileToken != 0;
}

bool ErrorLogger::IsToasting() {
    std::lock_guard lock(L().mutex);
    return L().toastToken != 0;
}

void ErrorLogger::SetClock(Clock clock) {
    std::lock_guard lock(L().mutex);
    L().clock = std::move(clock);
}

void ErrorLogger::SetFolder(const std::string& folder) {
    std::lock_guard lock(L().mutex);
    L().folder = folder;
    // Makes the next entry create and prune the new folder, even when the day is unchanged.
    L().lastPath.clear();
}

void ErrorLogger::ResetForTests() {
    Shutdown();
    std::lock_guard lock(L().mutex);
    LoggerState& s = L();
    s.setting = LogSetting();
    s.clock = {};
    s.folder.clear();
    s.lastPath.clear();
    s.cappedPath.clear();
    s.writeFailureReported = false;
}

namespace {
// Per-run state, reset along with the rest (see engine/core/RunState.h).
const engine::RunState::Registrar kRunStateReset{"ErrorLogger", &ErrorLogger::ResetForTests};
}  // namespace

}  // namespace Halvorin::Utils
