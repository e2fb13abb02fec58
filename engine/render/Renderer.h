#pragma once
// Components that draw: a renderer has material slots (shared materials, or
// its own copies once Materials() is asked for) and optional property blocks.
//   MeshRenderer         a mesh; slot i draws sub-mesh i
//   SkinnedMeshRenderer  a posed figure of primitive parts (see HumanoidFigure)
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderQueue.h"

namespace engine::render {

class Renderer : public Component {
public:
    Renderer() = default;
    Renderer(const Renderer& other);
    ~Renderer() override;

    const std::vector<std::shared_ptr<Material>>& SharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    std::shared_ptr<Material> SharedMaterial() const { return materials_.empty() ? nullptr : materials_[0]; }
    void SetSharedMaterial(std::shared_ptr<Material> m);

    /// This renderer's own materials: the first call replaces every shared slot by a copy.
    const std::vector<std::shared_ptr<Material>>& Materials();
    /// Slot 0 of Materials().
    std::shared_ptr<Material> GetMaterial();
    /// Assigns the slots as given (shared or own, as the caller chose).
    void SetMaterials(std::vector<std::shared_ptr<Material>> materials) { SetSharedMaterials(std::move(materials)); }
    std::size_t MaterialCount() const { return materials_.size(); }

    /// A block for every slot (slot < 0) or for one slot; an empty block removes it.
    void SetPropertyBlock(const MaterialPropertyBlock& block, int slot = -1);
    /// Fills `block` with what is set (empty when nothing is).
    void GetPropertyBlock(MaterialPropertyBlock& block, int slot = -1) const;
    bool HasPropertyBlock() const;

    bool castShadows = true;
    /// Whether a camera draws it is decided by its object's layer too.
    virtual Bounds WorldBounds() const = 0;

    void OnEnable() override;
    void OnDisable() override;

    /// Appends this renderer's draws (the render system calls it).
    virtual void Collect(std::vector<render::DrawItem>& out) const = 0;

protected:
    const Material* SlotMaterial(std::size_t slot) const;
    const MaterialPropertyBlock* SlotBlock(std::size_t slot) const;

private:
    std::vector<std::shared_ptr<Material>> materials_;
    std::vector<const Material*> owned_;  // copies this renderer made for itself
    MaterialPropertyBlock allBlock_;
    std::vector<MaterialPropertyBlock> slotBlocks_;
};

class MeshRenderer : public Renderer {
public:
    std::shared_ptr<const Mesh> mesh;
    void SetMesh(std::shared_ptr<const Mesh> m) { mesh = std::move(m); }
    Bounds WorldBounds() const override;
    void Collect(std::vector<render::DrawItem>& out) const override;
};

/// A figure of primitive parts posed every frame by whoever owns the pose.
class SkinnedMeshRenderer : public Renderer {
public:
    struct Part {
        PrimitiveType primitive = PrimitiveType::Capsule;
        Mat4 local{1.f};  // relative to the object
        int slot = 0;
    };
    std::vector<Part> parts;
    Bounds WorldBounds() const override;
    void Collect(std::vector<render::DrawItem>& out) const override;
};

/// Every enabled renderer in the open scenes.
const std::vector<Renderer*>& AllRenderers();

}  // namespace engine::render
