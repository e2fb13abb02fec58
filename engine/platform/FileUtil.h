#pragma once
// Small files the stand-ins keep in the data folder, written so that a crash
// leaves either the old or the new content, never half of one.
#include <cstddef>
#include <optional>
#include <string>

namespace engine::platform {

std::optional<std::string> ReadWholeFile(const std::string& path);
/// Reads at most `maxBytes`; a longer file (or an endless one such as a device)
/// gives nullopt with `tooLarge` set, having read no more than one byte past the limit.
std::optional<std::string> ReadFileUpTo(const std::string& path, std::size_t maxBytes, bool& tooLarge);
/// Writes to a temporary file beside `path`, syncs it, then renames it over `path`.
bool WriteFileAtomically(const std::string& path, const std::string& content);
/// `bytes` random bytes from the system's generator, as URL-safe base64 without padding.
std::string RandomToken(std::size_t bytes);

}  // namespace engine::platform
