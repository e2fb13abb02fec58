/*
 * Appends crash-report calls to one JSON-lines file, with the kind field telling the records
 * apart; nothing is merged or held as state here.
 */
#include "engine/platform/DesktopCrashReporter.h"

#include <filesystem>

#include "engine/storage/Storage.h"

namespace engine::platform {

DesktopCrashReporter::DesktopCrashReporter(const std::string& folder)
    : file_((std::filesystem::path(folder.empty() ? storage::DataFolder() : folder) / "crash.jsonl").string()) {}

// Setting the same key twice appends two records; the later one holds the current value.
void DesktopCrashReporter::SetCustomKey(const std::string& key, const std::string& value) {
    file_.Append({{"kind", "custom_key"}, {"key", key}, {"value", value}});
}

void DesktopCrashReporter::Log(const std::string& message) { file_.Append({{"kind", "log"}, {"message", message}}); }

void DesktopCrashReporter::RecordException(const std::string& type, const std::string& message,
                                           const std::string& stackTrace) {
    file_.Append({{"kind", "non_fatal"}, {"type", type}, {"message", message}, {"stack_trace", stackTrace}});
}

}  // namespace engine::platform
