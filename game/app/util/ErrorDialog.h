#pragma once
// A persistent panel with a text that can be set, extended and closed.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine::ui {
class Text;
}

namespace Halvorin::Utils {

class ErrorDialog : public engine::Component {
public:
    engine::Handle<engine::ui::Text> errorText;

    void Start() override;
    void SetText(const std::string& text);
    void AddText(const std::string& text);
    /// Destroys the dialog's object.
    void Close();
};

}  // namespace Halvorin::Utils
