#pragma once
// An append-only log of JSON objects, one a line, each stamped with the UTC
// time first. Safe from any thread; every line is flushed as it is written.
#include <cstdio>
#include <mutex>
#include <string>

#include <nlohmann/json.hpp>

namespace engine::platform {

class JsonLinesFile {
public:
    explicit JsonLinesFile(std::string path);
    ~JsonLinesFile();
    JsonLinesFile(const JsonLinesFile&) = delete;
    JsonLinesFile& operator=(const JsonLinesFile&) = delete;

    /// Appends {"time": ..., <members of entry>}; false when the file cannot be written.
    bool Append(const nlohmann::ordered_json& entry);
    /// Whether the file can be opened for appending.
    bool Writable();
    const std::string& Path() const { return path_; }

    /// "2026-11-01T12:00:00.123Z"
    static std::string UtcTimestamp();

private:
    bool OpenLocked();

    std::string path_;
    std::mutex mutex_;
    std::FILE* file_ = nullptr;
    bool reportedFailure_ = false;
};

}  // namespace engine::platform
