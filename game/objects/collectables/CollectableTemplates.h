#pragma once
// The pick-up templates, one per kind, and the floating number's look.
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/render/Effects.h"

namespace OrvanGames {

inline constexpr const char* kKeyItemTemplate = "Prefabs/Collectables/KeyItem";
inline constexpr const char* kPowerGateTemplate = "Prefabs/Collectables/PowerGate";
inline constexpr const char* kPowerMagnetTemplate = "Prefabs/Collectables/PowerMagnet";
inline constexpr const char* kPowerSpeedTemplate = "Prefabs/Collectables/PowerSpeed";
/// Pick-up triggers sit on a layer of their own, outside every ground and hit mask.
inline constexpr int kPickUpLayer = 12;

/// The template path of a pick-up kind ("KeyItem", "PowerGate", ...); empty for an unknown kind.
const char* CollectableTemplateOf(const std::string& kind);
void RegisterCollectableTemplates();

/// Drives the floating number from its animator's "Play" state: a pop, a rise and a fade.
class TextUpEffect : public engine::Component {
public:
    engine::Handle<engine::anim::Animator> _animator;
    engine::Handle<engine::render::TextMesh> _text;
    void LateUpdate() override;
    void OnCloned(const engine::CloneMap& map) override;
};

/// Turns and bobs a pick-up's model so it reads as something to grab.
class CollectableSpin : public engine::Component {
public:
    float _degreesPerSecond = 90;
    float _bob = 0.15f;
    void Update() override;

private:
    float _time = 0;
};

}  // namespace OrvanGames
