#pragma once
// Limits for JSON text that comes from outside the game (saved records, the
// remote-configuration server, stored memos). The JSON library walks nested
// values recursively when it writes or compares them, so text nested too deep
// is refused before it is parsed; the scan itself is flat and linear.
#include <cstddef>
#include <string_view>

namespace engine::json {

/// Deepest nesting any of the game's own files or records needs, with room to spare.
inline constexpr std::size_t kMaxDepth = 256;

/// The deepest nesting of arrays and objects in `text` (0 for a plain value),
/// counting only brackets outside strings. Stops counting once past `limit`.
std::size_t NestingDepth(std::string_view text, std::size_t limit = kMaxDepth);

/// True when `text` nests no deeper than `limit`.
inline bool WithinDepth(std::string_view text, std::size_t limit = kMaxDepth) {
    return NestingDepth(text, limit) <= limit;
}

}  // namespace engine::json
