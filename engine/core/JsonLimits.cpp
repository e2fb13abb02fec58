/*
 * Inspects JSON text without building a whole document: it measures bracket depth, reports the
 * first syntax error and cuts a top-level object into keys and raw value text. ObjectMembers steps
 * over separators without checking them, so it relies on text that SyntaxError accepts.
 */
#include "engine/core/JsonLimits.h"

#include <nlohmann/json.hpp>

namespace engine::json {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Index just past the string literal that starts at `i` (an opening quote).
std::size_t PastString(std::string_view t, std::size_t i) {
    for (++i; i < t.size(); ++i) {
        // The character after a backslash is jumped over: in "a\"b" the quote at index 3 does not
        // end the string and the result is 6. An unclosed string gives the text's length.
        if (t[i] == '\\') ++i;
        else if (t[i] == '"') return i + 1;
    }
    return t.size();
}

// Records the first syntax error; builds no values.
struct Checker {
    std::optional<std::string> error;
    bool null() { return true; }
    bool boolean(bool) { return true; }
    bool number_integer(std::int64_t) { return true; }
    bool number_unsigned(std::uint64_t) { return true; }
    bool number_float(double, const std::string&) { return true; }
    bool string(std::string&) { return true; }
    bool binary(nlohmann::json::binary_t&) { return true; }
    bool start_object(std::size_t) { return true; }
    bool key(std::string&) { return true; }
    bool end_object() { return true; }
    bool start_array(std::size_t) { return true; }
    bool end_array() { return true; }
    // The one callback that returns false, which ends the parse; the others return true to let it
    // run on.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) {
        error = ex.what();
        return false;
    }
};

}  // namespace

// Uses a loop and a counter, so deep input costs no call stack. It stops once the limit is passed:
// with limit 2, [[[[ returns 3, so a result above `limit` means too deep and may be less than the
// true depth.
std::size_t NestingDepth(std::string_view text, std::size_t limit) {
    std::size_t depth = 0, deepest = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        switch (text[i]) {
            // Brackets inside strings do not count. The index is left on the closing quote because
            // the loop's own ++i moves past it.
            case '"': i = PastString(text, i) - 1; break;
            case '[':
            case '{':
                if (++depth > deepest) {
                    deepest = depth;
                    if (deepest > limit) return deepest;
                }
                break;
            case ']':
            case '}':
                if (depth > 0) --depth;  // unbalanced text is the parser's to refuse
                break;
            default: break;
        }
    }
    return deepest;
}

std::optional<std::string> SyntaxError(std::string_view text) {
    Checker checker;
    const bool ok = nlohmann::json::sax_parse(text.begin(), text.end(), &checker);
    if (ok) return std::nullopt;
    return checker.error ? *checker.error : std::string("not valid JSON");
}

std::optional<std::vector<Member>> ObjectMembers(std::string_view t) {
    std::size_t i = 0;
    if (t.substr(0, 3) == "\xEF\xBB\xBF") i = 3;  // the parser accepts a byte-order mark
    auto skipSpace = [&] {
        while (i < t.size() && IsSpace(t[i])) ++i;
    };
    skipSpace();
    if (i >= t.size() || t[i] != '{') return std::nullopt;
    ++i;
    std::vector<Member> out;
    skipSpace();
    if (i < t.size() && t[i] == '}') return out;
    while (i < t.size()) {
        skipSpace();
        const std::size_t keyEnd = PastString(t, i);
        Member m;
        // The slice includes both quotes, so it parses as a JSON string and escapes in the key are
        // decoded.
        m.key = nlohmann::json::parse(t.substr(i, keyEnd - i)).get<std::string>();
        i = keyEnd;
        skipSpace();
        ++i;  // ':'
        skipSpace();
        const std::size_t start = i;
        std::size_t depth = 0;
        for (; i < t.size(); ++i) {
            const char c = t[i];
            if (c == '"') {
                i = PastString(t, i) - 1;
            } else if (c == '[' || c == '{') {
                ++depth;
            } else if (c == ']' || c == '}') {
                // A closing bracket at depth 0 belongs to the outer object and ends its last
                // value. In {"a":[1,2],"b":3} the comma between 1 and 2 is at depth 1, so the
                // first value is [1,2].
                if (depth == 0) break;
                --depth;
            } else if (c == ',' && depth == 0) {
                break;
            }
        }
        std::size_t end = i;
        while (end > start && IsSpace(t[end - 1])) --end;
        m.value = t.substr(start, end - start);
        out.push_back(std::move(m));
        if (i >= t.size() || t[i] == '}') break;
        ++i;  // ','
    }
    return out;
}

std::string Quoted(const std::string& text) {
    // Bytes that are not valid UTF-8 become replacement characters, where the default error
    // handler would throw.
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace engine::json
