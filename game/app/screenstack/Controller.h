#pragma once
// Base of every screen: exactly one sits on a root object of each screen
// scene. Its creation hook hands it to the screen stack, which gives it its
// record, sets up its canvases and shield, and shows it.
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "app/screenstack/Manager.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"

namespace engine {
namespace render { class Camera; }
namespace ui {
class Canvas;
}
}  // namespace engine

namespace Halvorin::ScenesManager {

class SceneAnimation;

class Controller : public engine::Component {
public:
    Controller() = default;
    Controller(const Controller&) = delete;

    // Designer references.
    engine::Handle<SceneAnimation> sceneAnimation;
    /// The screen's canvases; filled at set-up when left empty.
    std::vector<engine::Handle<engine::ui::Canvas>> canvases;
    engine::Handle<engine::render::Camera> m_Camera;
    std::shared_ptr<Manager::SceneData> sceneData;
    /// A shield of the screen's own, shown instead of the generated one.
    engine::Handle<SceneAnimation> m_Shield;
    /// Withdrawn single-canvas field; only OnValidate reads it.
    engine::Handle<engine::ui::Canvas> m_Canvas;

    engine::ui::Canvas* Canvas() const;
    void SetCanvas(engine::ui::Canvas* canvas);
    const std::vector<engine::Handle<engine::ui::Canvas>>& Canvases() const { return canvases; }
    engine::render::Camera* Camera() const { return m_Camera.Get(); }
    const std::shared_ptr<Manager::SceneData>& SceneData() const { return sceneData; }
    void SetSceneData(std::shared_ptr<Manager::SceneData> data) { sceneData = std::move(data); }

    // 1. The creation hook; screens that override Awake call this first.
    void Awake() override;
    // 2. The screen's scene name.
    virtual std::string SceneName() const = 0;
    // 3. The payload of the request that opened the screen; overrides call the base first.
    virtual void OnActive(const std::any& data);
    // 4. Plays the show animation (or ends the show at once without one).
    virtual void Show();
    // 5.
    virtual void OnHidden() {}
    // 6.
    virtual void OnShown() {}
    // 7. Closes the screen; screens that must stay override it with an empty body.
    virtual void OnKeyBack();
    // 8. The screen is on top again after the one above it closed.
    virtual void OnReFocus() {}
    // 9. Set-up check for authored screens: takes the first SceneAnimation of
    // the children when none is set, and flags the withdrawn canvas field.
    virtual void OnValidate();

    void Hide();
    void OnEndShowAnim();
    void OnEndHideAnim();
    void SetupCanvas(int sortingOrder);
    void CreateShield();

    /// The hide of this screen has started (a screen hides once).
    bool IsHiding() const { return hideStarted_; }

protected:
    /// Pauses game time while this screen is open; released when it goes away.
    void HoldTimePause();
    void ReleaseTimePause();
    void OnDestroy() override;

private:
    bool hideStarted_ = false;
    bool hidden_ = false;
    engine::TimePause timePause_;
};

}  // namespace Halvorin::ScenesManager
