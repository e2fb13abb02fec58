#pragma once
// An older scene-change helper kept for tools: a full-screen curtain closes,
// the screen changes with a blocking load, and the curtain opens again. The
// curtain object lives across screen changes once made.
#include <any>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine::ui {
class Image;
}

namespace Halvorin::ScenesManager {

/// The curtain's look: "Open" fades it in over the screen, "Close" fades it away.
class LoadingCurtainAnimator final : public engine::Component {
public:
    static constexpr float kFadeSeconds = 0.35f;
    engine::Handle<engine::ui::Image> _curtain;

    void SetTrigger(const std::string& trigger);
    void Update() override;
    float Target() const { return target_; }

private:
    float target_ = 0.f;
};

class ManualSceneLoadingController final : public engine::Component {
public:
    static constexpr const char* kTemplatePath = "Loading_Scene";

    engine::Handle<LoadingCurtainAnimator> _loadUIAnimator;

    /// The instance; made from the "Loading_Scene" template on first use.
    static ManualSceneLoadingController* Instance();
    void Awake() override;
    void OnDestroy() override;

    void LoadSceneWithCustomLoadingUI(const std::string& sceneName, std::any data = {});
    engine::Routine Co_LoadScene(std::string sceneName, std::any data);

    /// Registers the "Loading_Scene" template.
    static void RegisterTemplate();

private:
    static inline engine::Handle<ManualSceneLoadingController> _instance;
};

}  // namespace Halvorin::ScenesManager
