#pragma once
// Crash reporter: custom keys, log lines and non-fatal exceptions.
#include <string>

namespace engine::platform {

class ICrashReporter {
public:
    virtual ~ICrashReporter() = default;
    virtual void SetCustomKey(const std::string& key, const std::string& value) = 0;
    virtual void Log(const std::string& message) = 0;
    /// A non-fatal exception: its type name, message and stack trace (may be empty).
    virtual void RecordException(const std::string& type, const std::string& message,
                                 const std::string& stackTrace = {}) = 0;
};

}  // namespace engine::platform
