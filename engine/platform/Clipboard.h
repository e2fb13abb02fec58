#pragma once
// The system clipboard (main thread only).
#include <optional>
#include <string>

namespace engine::platform {

class IClipboard {
public:
    virtual ~IClipboard() = default;
    /// False when there is no clipboard to write to.
    virtual bool SetText(const std::string& text) = 0;
    virtual std::optional<std::string> GetText() = 0;
};

}  // namespace engine::platform
