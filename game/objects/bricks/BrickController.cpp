/*
 * Switches a brick between pickable, picked up and spent, and recolours it on the way. Set-up runs
 * once and records the mesh, the trails and the starting colours, which the tint and its reset
 * then work from. The trail runs from PickUpBrick until either the collected effect or UseBrick
 * stops it. UseBrick only announces that the brick is spent; whoever listens to OnBrickUsed
 * decides what happens next.
 */
#include "objects/bricks/BrickController.h"

#include "data/assets/SO_GameGlobalParameters.h"
#include "data/sound/SoundAndVibration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Pool.h"

namespace OrvanGames {

bool BrickController::TintingOn() {
    auto p = SO_GameGlobalParameters::Instance();
    return p && p->GetCanChangeBrickColorUponCollected();
}

// Runs its body once. ToggleTrail, UpdateBrickColor and ResetBrickColor call it too, because they
// may be reached before Start.
void BrickController::SetUp() {
    if (_isSetuped) return;
    _isSetuped = true;
    if (!_mesh) _mesh.Reset(GetComponentInChildren<engine::render::MeshRenderer>(true));
    _trailRenderers.clear();
    for (auto* t : GetGameObject().GetComponentsInChildren<engine::render::TrailRenderer>(true)) _trailRenderers.emplace_back(t);
    // The flag is read here once for the slot list: if it is off now, _meshMaterials stays empty
    // and the tint loops have no slots to write later.
    if (!TintingOn()) return;
    if (engine::render::MeshRenderer* mesh = _mesh.Get()) {
        _meshMaterials = mesh->SharedMaterials();
        for (std::size_t j = 0; j < _meshMaterials.size(); ++j) {
            if (!_meshMaterials[j]) continue;
            // Read from the shared material, which tinting never changes, so these are the
            // untinted colours. With a light index of 0 and a dark index of 1, slot 0 fills the
            // first and slot 1 the second; an index of -1 matches no slot.
            if (static_cast<int>(j) == _lightColorIndex) _startLightColor = _meshMaterials[j]->GetColor("_Color");
            if (static_cast<int>(j) == _darkColorIndex) _startDarkColor = _meshMaterials[j]->GetColor("_Color");
        }
    }
    _propertyBlock.Clear();
}

void BrickController::SetBrickReadyToPick(bool isReady) {
    _isReadyToPick = isReady;
    if (engine::physics::Collider* c = _collider.Get()) c->SetEnabled(isReady);
}

// Leaves the pickable flag alone; that changes only through SetBrickReadyToPick.
void BrickController::PickUpBrick() {
    OnBrickPicked.Raise();
    ToggleTrail(true);
}

void BrickController::PlayBrickCollectedVfx(const engine::Color& color, bool isSoundOn) {
    if (!_onPickedVfxPrefab.empty()) {
        const engine::Transform& t = GetTransform();
        if (engine::GameObject* fx = engine::ObjectPool::Spawn(_onPickedVfxPrefab, t.Position(), t.Rotation())) {
            for (auto* ps : fx->GetComponentsInChildren<engine::render::ParticleSystem>()) {
                if (TintingOn()) ps->startColor = color;
                ps->Play(false);
            }
            engine::ObjectPool::Return(fx, 1.f);
        }
    }
    ToggleTrail(false);
    if (isSoundOn) PlayCollectedSound();
}

void BrickController::PlayCollectedSound() {
    if (_collectedSound.empty()) return;
    SoundAndVibration::Instance().PlaySound(_collectedSound, 1.f, 0.f);
}

void BrickController::ToggleTrail(bool isOn) {
    SetUp();
    for (auto& h : _trailRenderers)
        if (auto* t = h.Get()) t->emitting = isOn;
}

void BrickController::UpdateTrailColor(const engine::Color& color) {
    for (auto& h : _trailRenderers)
        if (auto* t = h.Get()) t->startColor = color;
}

void BrickController::UseBrick() {
    // The trail stops before the event is raised, since a listener may move the brick and the jump
    // would otherwise be drawn.
    ToggleTrail(false);
    OnBrickUsed.Raise();
}

// Replaces every listener, including one added by a brick spot. An empty handler leaves the event
// with none.
void BrickController::SetOnBrickUsed(std::function<void()> handler) {
    OnBrickUsed.Clear();
    if (handler) OnBrickUsed.Add(std::move(handler));
}

void BrickController::WriteSlotColor(int slot, const engine::Color& color) {
    engine::render::MeshRenderer* mesh = _mesh.Get();
    if (!mesh) return;
    // Loads the slot's present block first, so its other overrides survive and nothing carries
    // over from the slot written before.
    mesh->GetPropertyBlock(_propertyBlock, slot);
    _propertyBlock.SetColor("_Color", color);
    mesh->SetPropertyBlock(_propertyBlock, slot);
}

void BrickController::UpdateBrickColor(const engine::Color& mainColor, const engine::Color& darkColor) {
    SetUp();
    if (!TintingOn()) return;
    for (std::size_t j = 0; j < _meshMaterials.size(); ++j) {
        const int slot = static_cast<int>(j);
        // If both indices name the same slot, the main colour wins.
        if (slot == _lightColorIndex) WriteSlotColor(slot, mainColor);
        else if (slot == _darkColorIndex) WriteSlotColor(slot, darkColor);
    }
    if (ParticleColorUpdate* up = colorUpgrade.Get()) {
        up->GetGameObject().SetActive(true);
        up->UpdateParticleColor(mainColor);
    }
    UpdateTrailColor(mainColor);
}

void BrickController::ResetBrickColor() {
    if (!TintingOn()) return;
    // Also on a brick that was never tinted: the colours read at set-up are what it starts with.
    SetUp();
    if (ParticleColorUpdate* up = colorUpgrade.Get()) up->GetGameObject().SetActive(false);
    for (std::size_t j = 0; j < _meshMaterials.size(); ++j) {
        const int slot = static_cast<int>(j);
        if (slot == _lightColorIndex) WriteSlotColor(slot, _startLightColor);
        else if (slot == _darkColorIndex) WriteSlotColor(slot, _startDarkColor);
    }
}

// Points the copied handles at the clone's own parts; otherwise a clone would switch and tint
// those of its source.
void BrickController::OnCloned(const engine::CloneMap& map) {
    map.Remap(_collider);
    map.Remap(_mesh);
    map.Remap(colorUpgrade);
    for (auto& t : _trailRenderers) map.Remap(t);
}

}  // namespace OrvanGames
