#pragma once
// The log hub: every module logs through it; subscribers (the error-log file,
// tests) receive (message, stack trace, level). Safe from any thread. A
// subscriber that logs from inside its handler does not recurse: that nested
// line goes to standard error only.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace engine {

enum class LogType { Info = 0, Warning = 1, Error = 2, Exception = 3 };

const char* LogTypeName(LogType t);

class Log {
public:
    /// Longest message (and stack trace) passed on; a longer one is cut, saying so at its end.
    static constexpr std::size_t kMaxMessageBytes = 16 * 1024;

    using Handler = std::function<void(const std::string& message, const std::string& stackTrace, LogType type)>;
    using Token = std::uint64_t;

    static void Info(const std::string& message);
    static void Warning(const std::string& message);
    static void Error(const std::string& message);
    static void Exception(const std::string& message, const std::string& stackTrace = {});
    static void Write(LogType type, const std::string& message, const std::string& stackTrace = {});

    static Token Subscribe(Handler handler);
    /// Once this returns, the handler is not running on any other thread and will not run
    /// again (from inside a log handler it does not wait, so handlers cannot deadlock).
    static void Unsubscribe(Token token);

    /// Lowest level echoed to standard error (default Info; tests raise it).
    static void SetConsoleLevel(LogType level);
    static void SetConsoleEnabled(bool enabled);
};

}  // namespace engine
