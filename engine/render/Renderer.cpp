/*
 * Keeps the list of enabled renderers and turns each one's mesh or parts into draw items and world
 * bounds. Enabling adds a renderer to the list and disabling or destroying removes it; whoever
 * builds a view walks the list and calls Collect. Materials sit in slots shared with other objects
 * until Materials() swaps in private clones, which owned_ remembers by address. Each draw item
 * takes its material and property block from its slot and points into the renderer, so these must
 * outlive the drawing.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine::render {
namespace {
std::vector<Renderer*>& List() {
    // A function-local static is built on first use, so the list exists whatever the order of
    // static initialisation.
    static std::vector<Renderer*> l;
    return l;
}
}  // namespace
const std::vector<Renderer*>& AllRenderers() { return List(); }

Renderer::Renderer(const Renderer& o)
    : Component(o), castShadows(o.castShadows), materials_(o.materials_),
      allBlock_(o.allBlock_), slotBlocks_(o.slotBlocks_) {
    // A cloned object shares its original's own materials until it asks for copies of its own.
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> m) {
    materials_ = std::move(m);
    // Forget copies that are no longer in a slot; the rest stay ours.
    std::erase_if(owned_, [&](const Material* p) {
        // Compared by address, after the new slots are in place.
        return std::none_of(materials_.begin(), materials_.end(), [&](auto& s) { return s.get() == p; });
    });
}
void Renderer::SetSharedMaterial(std::shared_ptr<Material> m) {
    auto all = materials_;
    if (all.empty()) all.push_back(std::move(m));
    else all[0] = std::move(m);
    SetSharedMaterials(std::move(all));
}

const std::vector<std::shared_ptr<Material>>& Renderer::Materials() {
    for (auto& m : materials_) {
        // Empty slots and slots already holding a private copy are skipped, so repeated calls do
        // not clone again. One material shared by two slots becomes two separate clones.
        if (!m || std::find(owned_.begin(), owned_.end(), m.get()) != owned_.end()) continue;
        m = m->Clone();
        owned_.push_back(m.get());
    }
    return materials_;
}
std::shared_ptr<Material> Renderer::GetMaterial() {
    auto& m = Materials();
    return m.empty() ? nullptr : m[0];
}

void Renderer::SetPropertyBlock(const MaterialPropertyBlock& block, int slot) {
    // A negative slot means the block for the whole renderer.
    if (slot < 0) {
        allBlock_ = block;
        return;
    }
    if (static_cast<std::size_t>(slot) >= slotBlocks_.size()) slotBlocks_.resize(slot + 1);
    slotBlocks_[slot] = block;
}
void Renderer::GetPropertyBlock(MaterialPropertyBlock& block, int slot) const {
    if (slot < 0) block = allBlock_;
    else if (static_cast<std::size_t>(slot) < slotBlocks_.size()) block = slotBlocks_[slot];
    else block.Clear();
}
bool Renderer::HasPropertyBlock() const {
    if (!allBlock_.IsEmpty()) return true;
    for (auto& b : slotBlocks_)
        if (!b.IsEmpty()) return true;
    return false;
}

const Material* Renderer::SlotMaterial(std::size_t slot) const {
    return slot < materials_.size() ? materials_[slot].get() : nullptr;
}
const MaterialPropertyBlock* Renderer::SlotBlock(std::size_t slot) const {
    // A non-empty slot block replaces the general one outright; the two are not merged.
    if (slot < slotBlocks_.size() && !slotBlocks_[slot].IsEmpty()) return &slotBlocks_[slot];
    return allBlock_.IsEmpty() ? nullptr : &allBlock_;
}

// Also freed without its teardown (its scene dropped it): never left in the list.
Renderer::~Renderer() { Renderer::OnDisable(); }
void Renderer::OnEnable() { render::List().push_back(this); }
void Renderer::OnDisable() {
    auto& l = render::List();
    auto it = std::find(l.begin(), l.end(), this);
    // Fills the gap with the last entry, which avoids shifting but changes the list's order. A
    // second call finds nothing and does no harm, so the destructor can run after a normal
    // disable.
    if (it != l.end()) {
        *it = l.back();
        l.pop_back();
    }
}

namespace {
// Gives the axis-aligned box around the transformed box. Absolute matrix entries add up each
// axis's reach whatever its sign: turned 90 degrees about Z, extents (2, 1, 0) become (1, 2, 0).
Bounds TransformBounds(const Bounds& b, const Mat4& m) {
    Vec3 c = Vec3(m * Vec4(b.center, 1.f));
    Vec3 e{0.f};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) e[i] += std::abs(m[j][i]) * b.extents[j];
    return {c, e};
}
Bounds Merge(const Bounds& a, const Bounds& b) {
    Vec3 lo = glm::min(a.Min(), b.Min()), hi = glm::max(a.Max(), b.Max());
    return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}
}  // namespace

Bounds MeshRenderer::WorldBounds() const {
    const Mat4& m = GetTransform().LocalToWorldMatrix();
    // Without a mesh, the bounds shrink to a point at the object's position.
    if (!mesh) return {Vec3(m[3]), Vec3(0.f)};
    return TransformBounds(mesh->GetBounds(), m);
}

void MeshRenderer::Collect(std::vector<render::DrawItem>& out) const {
    if (!mesh || mesh->indices.empty()) return;
    const Mat4& model = GetTransform().LocalToWorldMatrix();
    const int layer = GetGameObject().Layer();
    // At least one slot, so a mesh without materials still yields an item, with a null material.
    const std::size_t slots = std::max<std::size_t>(MaterialCount(), 1);
    const std::size_t subs = mesh->SubMeshCount();
    // The smaller count decides: three sub-meshes with two materials give at most two items.
    for (std::size_t s = 0; s < slots && s < subs; ++s) {
        auto sm = mesh->GetSubMesh(s);
        if (sm.indexCount == 0) continue;
        render::DrawItem d;
        d.mesh = mesh.get();
        d.firstIndex = sm.firstIndex;
        d.indexCount = sm.indexCount;
        d.model = model;
        d.material = SlotMaterial(s);
        d.block = SlotBlock(s);
        d.layer = layer;
        d.castShadows = castShadows;
        out.push_back(d);
    }
}

Bounds SkinnedMeshRenderer::WorldBounds() const {
    const Mat4& m = GetTransform().LocalToWorldMatrix();
    Bounds b{Vec3(m[3]), Vec3(0.f)};
    // The first part replaces the starting point, so an origin away from the parts does not
    // stretch the box.
    bool first = true;
    for (auto& p : parts) {
        Bounds pb = TransformBounds(Mesh::Primitive(p.primitive)->GetBounds(), m * p.local);
        b = first ? pb : Merge(b, pb);
        first = false;
    }
    return b;
}

void SkinnedMeshRenderer::Collect(std::vector<render::DrawItem>& out) const {
    const Mat4& model = GetTransform().LocalToWorldMatrix();
    const int layer = GetGameObject().Layer();
    for (auto& p : parts) {
        const auto& mesh = Mesh::Primitive(p.primitive);
        render::DrawItem d;
        d.mesh = mesh.get();
        d.firstIndex = 0;
        d.indexCount = static_cast<std::uint32_t>(mesh->indices.size());
        d.model = model * p.local;
        std::size_t slot = static_cast<std::size_t>(std::max(p.slot, 0));
        // Out-of-range slots fall back to the nearest valid one: with two materials, slot 5
        // becomes 1 and slot -1 becomes 0. The block is looked up with the same corrected slot.
        if (slot >= MaterialCount() && MaterialCount() > 0) slot = MaterialCount() - 1;
        d.material = SlotMaterial(slot);
        d.block = SlotBlock(slot);
        d.layer = layer;
        d.castShadows = castShadows;
        out.push_back(d);
    }
}

}  // namespace engine::render
