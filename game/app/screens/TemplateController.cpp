/*
 * Registers a builder for each template scene; when the scene loads, the builder creates a root
 * object, adds the controller and lets layout::Build fill in the widgets.
 */
#include "app/screens/TemplateController.h"

#include "app/screens/ScreenLayout.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Selectable.h"

namespace Halvorin::ScenesManager {

void TemplateController::Register() {
    engine::SceneManager::RegisterScene(kSceneName, [](engine::Scene&) {
        engine::GameObject* root = engine::GameObject::Create(kSceneName);
        auto* c = root->AddComponent<TemplateController>();
        // The panel is stretched over the canvas, so the size can stay empty.
        layout::Build(*root, *c, "Template", "A main screen to start new screens from.", {}, false, true);
    });
}

void PopupTemplateController::Register() {
    engine::SceneManager::RegisterScene(kSceneName, [](engine::Scene&) {
        engine::GameObject* root = engine::GameObject::Create(kSceneName);
        auto* c = root->AddComponent<PopupTemplateController>();
        ScreenLayout l = layout::Build(*root, *c, "Popup Template", "A popup to start new popups from.",
                                       {460.f, 360.f}, true);
        engine::Handle<PopupTemplateController> self(c);
        auto* close = layout::AddButton(*l.panel, "CloseButton", "Close", {0.f, 32.f});
        // A second click during the hide animation is dropped here: the screen has already left
        // the stack, and Manager::Close would log an error.
        close->onClick.Add(c, [self] {
            if (self && !self->IsHiding()) Manager::Close(self.Get());
        });
    });
}

}  // namespace Halvorin::ScenesManager
