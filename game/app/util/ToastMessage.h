#pragma once
// A short message on a canvas of its own, built from the template
// "ToastMessageCanvas"; it goes after a delay or when its button is tapped.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace Halvorin::Utils {

class ToastMessage : public engine::Component {
public:
    static constexpr const char* kTemplatePath = "ToastMessageCanvas";
    /// Where ShowMessage takes its template from (kTemplatePath unless changed).
    static std::string templatePath;

    engine::Handle<engine::ui::Button> button;
    engine::Handle<engine::ui::Text> text;

    void Awake() override;

    /// Shows `msg` for `destroyAfterSec` seconds of game time; nullptr (with an
    /// error line) when the template is missing.
    static ToastMessage* ShowMessage(const std::string& msg, float destroyAfterSec = 5.f);

    /// The designed toast: a canvas with a message strip and a close button.
    static void RegisterTemplate();
};

}  // namespace Halvorin::Utils
