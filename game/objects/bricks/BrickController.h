#pragma once
// A brick: its pickable flag (tied to its collider), its trails, pick-up
// particles and sound, and its tint in the carrier's colours. Tinting happens
// only while the global "change brick colour upon collected" flag is on; it
// writes per-brick property blocks, never new materials.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/physics/Collider.h"
#include "engine/render/Effects.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "objects/effects/ParticleColorUpdate.h"
#include "stickmen/inventory/IStackBrick.h"

namespace OrvanGames {

class BrickController : public IStackBrick {
public:
    engine::Handle<engine::physics::Collider> _collider;
    engine::Handle<engine::render::MeshRenderer> _mesh;
    /// Material slot that takes the carrier's main colour; -1 for none.
    int _lightColorIndex = -1;
    /// Material slot that takes the carrier's dark colour; -1 for none.
    int _darkColorIndex = -1;
    /// Template path of the pick-up particles (taken from the object pool).
    std::string _onPickedVfxPrefab;
    /// Particles in the carrier's colour, shown while the brick is tinted.
    engine::Handle<ParticleColorUpdate> colorUpgrade;
    /// Name of the pick-up sound clip ("sounds/<name>").
    std::string _collectedSound;

    /// Spent: its spot (or the pool) takes it back.
    engine::Event<> OnBrickUsed;
    /// Raised on every pick-up.
    engine::Event<> OnBrickPicked;

    bool IsReadyToPick() const override { return _isReadyToPick; }
    void SetUp();
    void SetBrickReadyToPick(bool isReady) override;
    void PickUpBrick() override;
    void PlayBrickCollectedVfx(const engine::Color& color, bool isSoundOn) override;
    void PlayCollectedSound();
    void ToggleTrail(bool isOn);
    void UpdateTrailColor(const engine::Color& color);
    void UseBrick() override;
    void UpdateBrickColor(const engine::Color& mainColor, const engine::Color& darkColor) override;
    void ResetBrickColor() override;
    void SetOnBrickUsed(std::function<void()> handler) override;

    const engine::Color& StartLightColor() const { return _startLightColor; }
    const engine::Color& StartDarkColor() const { return _startDarkColor; }
    bool IsSetUp() const { return _isSetuped; }

    void Start() override { SetUp(); }
    void OnCloned(const engine::CloneMap& map) override;

private:
    static bool TintingOn();
    void WriteSlotColor(int slot, const engine::Color& color);

    bool _isReadyToPick = false;
    engine::Color _startLightColor;
    engine::Color _startDarkColor;
    std::vector<std::shared_ptr<engine::render::Material>> _meshMaterials;
    std::vector<engine::Handle<engine::render::TrailRenderer>> _trailRenderers;
    engine::render::MaterialPropertyBlock _propertyBlock;
    bool _isSetuped = false;
};

}  // namespace OrvanGames
