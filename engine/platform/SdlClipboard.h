#pragma once
// The clipboard through SDL. It needs SDL's video subsystem (the window):
// without it, calls do nothing and report failure.
#include "engine/platform/Clipboard.h"

namespace engine::platform {

class SdlClipboard final : public IClipboard {
public:
    bool SetText(const std::string& text) override;
    std::optional<std::string> GetText() override;
};

}  // namespace engine::platform
