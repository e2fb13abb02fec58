#pragma once
// Fixture screens for the screen-stack suites: small scenes whose controllers
// write every call into one shared call list.
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "app/anim/SimpleAnimObject.h"
#include "app/anim/SimpleAnimScale.h"
#include "app/screenstack/ActivateManagerCameraOnDestroy.h"
#include "app/screenstack/Controller.h"
#include "app/screenstack/Manager.h"
#include "app/screenstack/ManagerObject.h"
#include "app/screenstack/SceneAnimation.h"
#include "app/screenstack/SceneTransitionShield.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "support/EngineFixture.h"

namespace screenfixtures {

namespace SM = Halvorin::ScenesManager;
namespace SA = Halvorin::SimpleAnimation;

inline std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}
inline void Record(const std::string& s) { Calls().push_back(s); }

class RecordingController : public SM::Controller {
public:
    std::string name;
    std::any payload;
    bool pauses = false;         // holds a time pause while open
    bool stayOnBack = false;     // ignores the back key

    std::string SceneName() const override { return name; }
    void OnActive(const std::any& data) override {
        Controller::OnActive(data);
        payload = data;
        if (pauses) HoldTimePause();
        Record(name + ".OnActive");
    }
    void OnShown() override { Record(name + ".OnShown"); }
    void OnHidden() override { Record(name + ".OnHidden"); }
    void OnReFocus() override { Record(name + ".OnReFocus"); }
    void OnKeyBack() override {
        Record(name + ".OnKeyBack");
        if (!stayOnBack) Controller::OnKeyBack();
    }
};

/// How a fixture screen is built.
struct ScreenOptions {
    int canvasOrder = 0;          // the canvas's preset sort order
    bool canvasCamera = false;    // the canvas brings its own camera
    bool ownCamera = false;       // the screen has a camera of its own
    int animations = -1;          // -1: no SceneAnimation; else that many scale animations
    int disabledAnimations = 0;   // of which this many are switched off
    float animDuration = 0.2f;
    bool showInstantly = false;
    bool pauses = false;
    bool stayOnBack = false;
};

inline void RegisterScreen(const std::string& name, ScreenOptions options = {}) {
    engine::SceneManager::RegisterScene(name, [name, options](engine::Scene&) {
        engine::GameObject* root = engine::GameObject::Create(name);
        auto* controller = root->AddComponent<RecordingController>();
        controller->name = name;
        controller->pauses = options.pauses;
        controller->stayOnBack = options.stayOnBack;

        engine::GameObject* canvasGo = engine::GameObject::Create("Canvas", &root->GetTransform());
        auto* canvas = canvasGo->AddComponent<engine::ui::Canvas>();
        canvas->SetSortingOrder(options.canvasOrder);
        if (options.canvasCamera) {
            engine::GameObject* cc = engine::GameObject::Create("CanvasCamera", &root->GetTransform());
            canvas->SetWorldCamera(cc->AddComponent<engine::render::Camera>());
        }
        if (options.ownCamera) {
            engine::GameObject* cam = engine::GameObject::Create("Camera", &root->GetTransform());
            controller->m_Camera = cam->AddComponent<engine::render::Camera>();
        }
        if (options.animations >= 0) {
            engine::GameObject* panel = engine::GameObject::Create("Panel", &canvasGo->GetTransform());
            for (int i = 0; i < options.animations; ++i) {
                auto* a = panel->AddComponent<SA::SimpleAnimScale>();
                a->triggerAnim = SA::TimeTriggerAnim::NotSet;
                a->timeDuration = options.animDuration * static_cast<float>(i + 1);
                if (i < options.disabledAnimations) a->SetEnabled(false);
            }
            auto* obj = panel->AddComponent<SA::SimpleAnimObject>();
            auto* sceneAnim = panel->AddComponent<SM::SceneAnimation>();
            sceneAnim->animObject = obj;
            sceneAnim->showInstantly = options.showInstantly;
            controller->sceneAnimation = sceneAnim;
        }
    });
}

/// A fresh engine, a fresh screen stack, input fed by hand.
class ScreenStackTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine->AddSystem(&input_);
        Calls().clear();
    }
    void TearDown() override {
        // The stack lets go of its screens before the engine tears them down.
        SM::Manager::ResetForTests();
        engine::input::Input::Reset();
        EngineTest::TearDown();
    }

    static constexpr float kDt = 0.05f;

    /// Opens `name` as the engine's first scene and lets its fade-in end.
    RecordingController* OpenFirst(const std::string& name, ScreenOptions options = {}) {
        RegisterScreen(name, options);
        engine::SceneManager::LoadScene(name);
        Frames(6, kDt);
        return Find(name);
    }
    /// The controller of the open screen of that name that was opened last.
    static RecordingController* Find(const std::string& name) {
        RecordingController* found = nullptr;
        for (auto ref : engine::SceneManager::GetLoadedScenes())
            for (auto* root : ref.Get()->GetRootGameObjects())
                if (auto* c = root->GetComponent<RecordingController>(); c && c->name == name) found = c;
        return found;
    }
    void PressBack() {
        engine::input::Input::InjectKey(engine::input::Key::Escape, true);
        Frames(1, kDt);
        engine::input::Input::InjectKey(engine::input::Key::Escape, false);
    }
    static SM::ManagerObject& Host() { return *SM::Manager::Object(); }
    static int Count(const std::string& call) {
        return static_cast<int>(std::count(Calls().begin(), Calls().end(), call));
    }

    engine::input::InputSystem input_;
};

}  // namespace screenfixtures
