#pragma once
// The stock loading overlay: a progress bar the caller moves, and a minimum
// showing time so that a fast load does not flash the overlay. The minimum
// time is counted in real time, so an overlay shown while the game is paused
// still hides.
#include <functional>
#include <vector>

#include "app/loading/ILoadingScreen.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine::ui {
class Slider;
}

namespace Halvorin::Utils {

class LoadingScreen : public engine::Component, public ILoadingScreen {
public:
    static constexpr const char* kTemplatePath = "LoadingScreen";

    engine::Handle<engine::ui::Slider> loadingBar;
    float _progress = 0;
    /// Negative: the service-wide LoadingAnywhere::MinimumLoadTime.
    float minimumLoadingTime = -1;
    /// Real seconds since the last Show.
    float timerLoad = 0;

    float MinimumLoadingTime() const;

    float GetProgress() override { return _progress; }
    void SetProgress(float value) override;
    void Show(std::function<void()> onShown) override;
    void Hide(std::function<void()> onHide) override;
    engine::GameObject* GetGameObject() override { return &engine::Component::GetGameObject(); }

    void Update() override;

    /// The designed overlay: a dim full-screen panel, a title and a progress bar.
    static void RegisterTemplate();

private:
    engine::Routine HideRoutine();
    engine::RoutineHandle hideRoutine_;
    std::vector<std::function<void()>> pendingOnHide_;
};

}  // namespace Halvorin::Utils
