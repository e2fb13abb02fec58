#pragma once
// One icon per key held (three at most). A key picked up in the level flies
// from its place on screen into its new icon; a key used shrinks its icon away.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/Canvas.h"

namespace OrvanGames {

class KeyUIController : public engine::Component {
public:
    static constexpr float kShrinkSeconds = 0.3f;
    static constexpr float kAutoHideDelay = 4.f;

    // Designer values.
    bool _autoHide = false;
    engine::Handle<engine::ui::CanvasGroup> _canvasGroup;
    std::vector<engine::Handle<engine::GameObject>> _keyCollectedIcons;
    int _currentKey = 0;
    /// Template of the flying key.
    std::string _keyCollectedFxPrefab;

    void OnKeyCollected(engine::Vec3 worldPos);
    void OnKeyUsed();
    void ShowKeyCollectedIcon();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void FlyKeyEffect(engine::Vec3 worldPos);

    engine::EventToken _collectedToken = 0;
    engine::EventToken _usedToken = 0;
};

}  // namespace OrvanGames
