/*
 * Turns each entry into one line of JSON and appends it to a file that is opened on first need and
 * kept open until destruction. Append builds the line without the lock, then opens, writes and
 * flushes under it. Writable shares OpenLocked with it, so merely asking may create the file and
 * its folders.
 */
#include "engine/platform/JsonLinesFile.h"

#include <chrono>
#include <ctime>
#include <filesystem>

#include "engine/core/Log.h"

namespace engine::platform {

JsonLinesFile::JsonLinesFile(std::string path) : path_(std::move(path)) {}

JsonLinesFile::~JsonLinesFile() {
    if (file_) std::fclose(file_);
}

std::string JsonLinesFile::UtcTimestamp() {
    auto now = std::chrono::system_clock::now();
    // The remainder keeps just the part below a second: 1700000000123 ms gives 123, written as
    // .123Z.
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[40];
    std::size_t n = std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &tm);
    std::snprintf(buf + n, sizeof buf - n, ".%03dZ", static_cast<int>(ms));
    return buf;
}

// Call with mutex_ held. A failed open is tried again on the next call.
bool JsonLinesFile::OpenLocked() {
    if (file_) return true;
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path_).parent_path(), ec);
    file_ = std::fopen(path_.c_str(), "a");
    if (!file_ && !reportedFailure_) {
        reportedFailure_ = true;  // one line, not one per event
        Log::Error("Cannot write " + path_ + "; its entries are dropped");
    }
    return file_ != nullptr;
}

bool JsonLinesFile::Writable() {
    std::lock_guard lock(mutex_);
    return OpenLocked();
}

bool JsonLinesFile::Append(const nlohmann::ordered_json& entry) {
    nlohmann::ordered_json line = {{"time", UtcTimestamp()}};
    if (entry.is_object()) {
        for (auto it = entry.begin(); it != entry.end(); ++it) line[it.key()] = it.value();
    } else {
        line["value"] = entry;
    }
    // Bytes that are not valid UTF-8 become the replacement character; the default handler would
    // throw.
    std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    text += '\n';
    std::lock_guard lock(mutex_);
    if (!OpenLocked()) return false;
    bool ok = std::fwrite(text.data(), 1, text.size(), file_) == text.size();
    // fflush stands first in the expression so that it runs even after a short write.
    ok = std::fflush(file_) == 0 && ok;
    return ok;
}

}  // namespace engine::platform
