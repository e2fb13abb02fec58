#pragma once
// Crash reports on the desktop: one line of crash.jsonl in the data folder per call.
#include <string>

#include "engine/platform/CrashReporter.h"
#include "engine/platform/JsonLinesFile.h"

namespace engine::platform {

class DesktopCrashReporter final : public ICrashReporter {
public:
    explicit DesktopCrashReporter(const std::string& folder = {});
    void SetCustomKey(const std::string& key, const std::string& value) override;
    void Log(const std::string& message) override;
    void RecordException(const std::string& type, const std::string& message, const std::string& stackTrace = {}) override;
    const std::string& LogPath() const { return file_.Path(); }

private:
    JsonLinesFile file_;
};

}  // namespace engine::platform
