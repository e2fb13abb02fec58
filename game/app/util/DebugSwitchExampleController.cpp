/*
 * Builds a small scene in code for trying out the debug switches and the error logger. Register
 * stores a builder under kSceneName; when it runs, it creates the controller, two buttons and two
 * labels. The buttons call back into the controller, and each label carries a DebugSwitchActive
 * that decides whether it shows.
 */
#include "app/util/DebugSwitchExampleController.h"

#include "app/util/DebugManager.h"
#include "app/util/DebugSwitchActive.h"
#include "app/util/ErrorLogger.h"
#include "app/util/ToastMessage.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/UIFactory.h"

namespace Halvorin::Utils {

// With no argument the default LogSetting applies: errors and exceptions, written under the Always
// flag and toasted under DevBuild.
void DebugSwitchExampleController::Start() { ErrorLogger::Initialize(); }

void DebugSwitchExampleController::OnToggleDebugMode() {
    DebugManager::SetDebugModeActive(!DebugManager::DebugModeActive());
    // The mode is read again after the change, so the toast names the state DebugManager really
    // reports.
    ToastMessage::ShowMessage(std::string("DebugModeActive: ") + (DebugManager::DebugModeActive() ? "True" : "False"),
                              5.f);
    engine::SceneManager::LoadScene(kSceneName);
}

// Goes through the normal engine log, so it reaches the logger's handlers only after Start has
// subscribed them.
void DebugSwitchExampleController::OnTestError() { engine::Log::Error("Test"); }

void DebugSwitchExampleController::Register() {
    engine::SceneManager::RegisterScene(kSceneName, [](engine::Scene&) {
        using namespace engine;
        using namespace engine::ui;
        GameObject* root = GameObject::Create(kSceneName);
        auto* c = root->AddComponent<DebugSwitchExampleController>();
        Canvas* canvas = CreateCanvas("Canvas", 0, {540.f, 960.f}, &root->GetTransform());
        Transform* t = &canvas->GetTransform();
        Image* bg = CreateImage(t, "Background", Color(0.12f, 0.13f, 0.17f, 1.f));
        bg->GetComponent<RectTransform>()->Stretch();
        Text* title = CreateText(t, "Title", "Debug switch example", 36.f, {480.f, 60.f});
        title->color = Color::White();
        title->GetComponent<RectTransform>()->Place({0.5f, 1.f}, {480.f, 60.f}, {0.f, -80.f});

        // Both click handlers share this handle and do nothing once the controller is gone.
        Handle<DebugSwitchExampleController> self(c);
        Button* toggle = CreateButton(t, "ToggleDebugMode", "Toggle debug mode", {360.f, 84.f});
        toggle->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {360.f, 84.f}, {0.f, 120.f});
        toggle->onClick.Add(c, [self] {
            if (self) self->OnToggleDebugMode();
        });
        Button* test = CreateButton(t, "TestError", "Log a test error", {360.f, 84.f});
        // The button centres are 110 units apart and each is 84 high, which leaves a gap of 26.
        test->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {360.f, 84.f}, {0.f, 10.f});
        test->onClick.Add(c, [self] {
            if (self) self->OnTestError();
        });

        Text* debugOnly = CreateText(t, "DebugModeOnly", "Debug mode is on", 28.f, {480.f, 50.f});
        debugOnly->color = Color(1.f, 0.85f, 0.2f, 1.f);
        debugOnly->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {480.f, 50.f}, {0.f, -110.f});
        auto* s1 = debugOnly->GetGameObject().AddComponent<DebugSwitchActive>();
        s1->mode = DebugSwitchActive::Modes::ShowOnlyInDebugMode;
        s1->listenToDebugModeChange = true;

        Text* devOnly = CreateText(t, "DevBuildOnly", "Development build", 28.f, {480.f, 50.f});
        devOnly->color = Color(0.5f, 0.85f, 1.f, 1.f);
        devOnly->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {480.f, 50.f}, {0.f, -170.f});
        // This condition does not depend on the debug mode, so the label has no need to listen for
        // changes.
        devOnly->GetGameObject().AddComponent<DebugSwitchActive>()->mode = DebugSwitchActive::Modes::ShowInDebugBuild;
    });
}

}  // namespace Halvorin::Utils
