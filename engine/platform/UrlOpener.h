#pragma once
// Opening an address in the browser or the store app.
#include <string>

namespace engine::platform {

/// Only http, https and the store scheme (market) are opened; addresses with
/// white space or control characters are refused.
bool IsOpenableUrl(const std::string& url);

class IUrlOpener {
public:
    virtual ~IUrlOpener() = default;
    /// False when the address is refused or could not be handed on.
    virtual bool OpenUrl(const std::string& url) = 0;
};

}  // namespace engine::platform
