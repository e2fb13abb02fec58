#pragma once
// Appends selected engine log entries to a text file per day in the user's
// data folder ("log_yyyyMMdd.txt", UTC dates) and shows them as short toasts,
// each by its own build/mode condition.
//
// Entry form (times in UTC):
//   "yyyy-MM-dd HH:mm:ssZ: <message>\nLog type: <type>.\nStack trace:\n<trace>\n" + "\n"
//
// A day's file stops taking entries at kMaxFileBytes; files older than the
// last kKeepDays days are deleted when a new day's file begins. Neither
// handler re-enters itself: what the logger logs while handling an entry (the
// write confirmation, a missing toast template) is not fed back into it. A
// failed write is reported once on standard error.
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/util/DebugModeFlag.h"
#include "engine/core/Log.h"

namespace Halvorin::Utils {

class ErrorLogger {
public:
    struct LogSetting {
        std::vector<engine::LogType> logTypesIncluded{engine::LogType::Error, engine::LogType::Exception};
        DebugModeFlag logFlag = DebugModeFlag::Always;
        DebugModeFlag showToastFlag = DebugModeFlag::DevBuild;

        LogSetting() = default;
        LogSetting(std::vector<engine::LogType> types, DebugModeFlag log, DebugModeFlag toast)
            : logTypesIncluded(std::move(types)), logFlag(log), showToastFlag(toast) {}
    };

    /// UTC wall-clock time.
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    static constexpr std::uintmax_t kMaxFileBytes = 1024 * 1024;
    static constexpr int kKeepDays = 7;

    static void Initialize(std::optional<LogSetting> p_LogSetting = std::nullopt);
    /// Older entry point: the given types are written always (or only in
    /// development builds) and toasted in development builds.
    static void Initialize(const std::vector<engine::LogType>& logTypesToInclude, bool onlyLogInDebugBuild = true);
    /// Drops the subscriptions (the app-quitting event does it too).
    static void Shutdown();

    // Copies: the handlers read the setting on whichever thread logs.
    static LogSetting Setting();
    static std::vector<engine::LogType> LogTypesIncluded();
    static bool IsFileLogging();
    static bool IsToasting();

    /// Replaces the clock (empty: the system clock).
    static void SetClock(Clock clock);
    /// Writes into `folder` instead of the data folder (empty: the data folder).
    static void SetFolder(const std::string& folder);

    static std::string FormatEntry(std::chrono::system_clock::time_point utc, const std::string& message,
                                   engine::LogType type, const std::string& stackTrace);
    /// "<folder>/log_yyyyMMdd.txt" for the UTC date of `utc`.
    static std::string LogFilePath(std::chrono::system_clock::time_point utc);

    /// Forgets settings, clock, folder and subscriptions (between tests).
    static void ResetForTests();

private:
    static void OnFileLog(const std::string& message, const std::string& stackTrace, engine::LogType type);
    static void OnToastLog(const std::string& message, const std::string& stackTrace, engine::LogType type);
    static void PruneOldFiles(const std::string& folder, std::chrono::system_clock::time_point utc);
};

}  // namespace Halvorin::Utils
