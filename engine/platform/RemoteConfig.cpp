/*
 * Converts a value's text to a number or a flag. Each conversion answers for a static value first,
 * then trims spaces and requires the whole remaining text to match, giving nullopt otherwise.
 */
#include "engine/platform/RemoteConfig.h"

#include <algorithm>
#include <charconv>
#include <cctype>
#include <cmath>

namespace engine::platform {
namespace {

// Text of nothing but spaces gives an empty string. The casts matter because isspace is undefined
// for negative char values.
std::string Trimmed(const std::string& s) {
    std::size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

}  // namespace

std::optional<std::int64_t> RemoteConfigValue::LongValue() const {
    if (source_ == RemoteConfigSource::Static) return 0;
    std::string t = Trimmed(text_);
    std::int64_t v = 0;
    const char* first = t.data();
    // from_chars does not accept a leading plus, so it is stepped over: " +42 " gives 42.
    if (!t.empty() && t[0] == '+') ++first;
    auto [p, ec] = std::from_chars(first, t.data() + t.size(), v);
    // p has to reach the end, so "42x" is refused, as are an empty text and a number beyond 64
    // bits.
    if (t.empty() || ec != std::errc() || p != t.data() + t.size()) return std::nullopt;
    return v;
}

std::optional<double> RemoteConfigValue::DoubleValue() const {
    if (source_ == RemoteConfigSource::Static) return 0.0;
    std::string t = Trimmed(text_);
    double v = 0;
    const char* first = t.data();
    if (!t.empty() && t[0] == '+') ++first;
    auto [p, ec] = std::from_chars(first, t.data() + t.size(), v);  // locale-independent
    // from_chars also reads inf and nan; isfinite turns them away.
    if (t.empty() || ec != std::errc() || p != t.data() + t.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<bool> RemoteConfigValue::BooleanValue() const {
    if (source_ == RemoteConfigSource::Static) return false;
    std::string t = Trimmed(text_);
    std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const char* yes : {"1", "true", "t", "yes", "y", "on"})
        if (t == yes) return true;
    for (const char* no : {"0", "false", "f", "no", "n", "off"})
        if (t == no) return false;
    return std::nullopt;
}

}  // namespace engine::platform
