#include "level/gameplay/GameplayScene.h"

#include "ads/facade/OrvanAdsManager.h"
#include "ads/gate/AdsUlti.h"
#include "level/controller/LevelSession.h"
#include "app/screens/ScreenLayout.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "level/gameplay/GameplayController.h"
#include "level/gameplay/LoseController.h"
#include "level/gameplay/ResultController.h"
#include "level/gameplay/WinController.h"
#include "objects/camera/GameplayCameraSystem.h"
#include "data/save/UserProgressManager.h"

namespace OrvanGames {

class GameplayAutoStart final : public engine::Component {
public:
    static constexpr float kDelaySeconds = 0.5f;
    void Start() override {
        Invoke(
            [] {
                if (GameplayController* g = GameplayController::Instance()) g->StartGame();
            },
            kDelaySeconds);
    }
};

namespace {

/// The HUD's template, registered by the HUD subsystem above this one.
constexpr const char* kGameplayHudTemplatePath = "UI/GameplayHUD";

void BuildGameplayScene(engine::Scene&) {
    using namespace engine::ui;
    engine::GameObject* root = engine::GameObject::Create(GameplayController::GAMEPLAY_SCENE_NAME);
    auto* controller = root->AddComponent<GameplayController>();
    // The HUD starts the level; without one (a build without the HUD) the screen starts itself.
    const bool hasHud = engine::Resources::HasTemplate(kGameplayHudTemplatePath);
    if (!hasHud) root->AddComponent<GameplayAutoStart>();

    engine::render::RenderSettings::SetAmbientLight({0.47f, 0.47f, 0.52f, 1.f});
    engine::GameObject* lightGo = engine::GameObject::Create("Directional Light", &root->GetTransform());
    lightGo->GetTransform().SetEulerAngles({58.f, 150.f, 0.f});
    lightGo->AddComponent<engine::render::Light>()->intensity = 0.7f;
    engine::Resources::Instantiate(kGameplayCameraTemplate, &root->GetTransform());

    Canvas* canvas = CreateCanvas("Canvas", 0, {Halvorin::ScenesManager::layout::kReferenceWidth,
                                               Halvorin::ScenesManager::layout::kReferenceHeight},
                                  &root->GetTransform());
    if (hasHud) engine::Resources::Instantiate(kGameplayHudTemplatePath, &root->GetTransform());
    controller->SetCanvas(canvas);
    // The HUD's canvases are the screen's too: they get the UI camera at set-up, so the screens
    // opened over the level (win, lose, shop) draw above the HUD and not under it.
    for (Canvas* c : root->GetComponentsInChildren<Canvas>(true))
        if (c != canvas) controller->canvases.emplace_back(c);
}

}  // namespace

void RegisterGameplayScreens() {
    engine::SceneManager::RegisterScene(GameplayController::GAMEPLAY_SCENE_NAME, BuildGameplayScene);
    WinController::Register();
    LoseController::Register();
    ResultController::Register();
    OrvanAdsManager::AdsUlti::gameplayLevelIndex = []() -> std::optional<int> {
        if (GameplayController* g = GameplayController::Instance()) return g->GetLevelIndex();
        return std::nullopt;
    };
}

}  // namespace OrvanGames
