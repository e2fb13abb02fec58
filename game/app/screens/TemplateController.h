#pragma once
// Starting points for new screens: "Template" (a main screen) and
// "PopupTemplate" (a screen added on top).
#include "app/screenstack/Controller.h"

namespace Halvorin::ScenesManager {

class TemplateController : public Controller {
public:
    static constexpr const char* kSceneName = "Template";
    std::string SceneName() const override { return kSceneName; }
    static void Register();
};

class PopupTemplateController : public Controller {
public:
    static constexpr const char* kSceneName = "PopupTemplate";
    std::string SceneName() const override { return kSceneName; }
    static void Register();
};

}  // namespace Halvorin::ScenesManager
