#pragma once
// Limits and linear helpers for JSON text that comes from outside the game
// (saved records, the remote-configuration server, stored memos). The JSON
// library walks nested values recursively when it writes or compares them, so
// text nested too deep is refused before it is parsed; and its ordered objects
// look keys up one by one, so large objects are split here in one pass
// instead of being built key by key.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

/// Why `text` is not one JSON document (the parser's message), or nullopt when
/// it is. Builds nothing; call it on text within the depth limit.
std::optional<std::string> SyntaxError(std::string_view text);

/// One member of an object: its key (unescaped) and its value's own JSON text.
struct Member {
    std::string key;
    std::string_view value;
};

/// The members of the object `text` holds, in their order (a repeated key
/// appears each time), or nullopt when `text` holds some other value. `text`
/// must be valid JSON (SyntaxError gave nullopt). Linear in its size.
std::optional<std::vector<Member>> ObjectMembers(std::string_view text);

/// `text` as a JSON string literal; bytes that are not valid UTF-8 become U+FFFD.
std::string Quoted(const std::string& text);

}  // namespace engine::json
