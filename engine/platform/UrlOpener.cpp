/*
 * Decides whether an address may be opened by testing its length, characters, scheme and the start
 * of what follows, stopping at the first failure.
 */
#include "engine/platform/UrlOpener.h"

#include <algorithm>
#include <cctype>

namespace engine::platform {

bool IsOpenableUrl(const std::string& url) {
    if (url.empty() || url.size() > 8192) return false;
    // Unsigned, so UTF-8 bytes from 0x80 up pass instead of comparing as negative.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    std::size_t colon = url.find(':');
    if (colon == std::string::npos) return false;
    std::string scheme = url.substr(0, colon);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (scheme != "http" && scheme != "https" && scheme != "market") return false;
    // Something must follow "scheme://": a host, or the store's "details?id=...".
    if (url.compare(colon + 1, 2, "//") != 0) return false;
    std::size_t rest = colon + 3;
    return rest < url.size() && url[rest] != '/';
}

}  // namespace engine::platform
