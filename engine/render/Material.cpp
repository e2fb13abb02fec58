/*
 * Stores material properties by name and settles which value a draw gets: the renderer's block
 * first, then the material, then a default.
 */
#include "engine/render/Material.h"

namespace engine::render {

// Seeds the map with the same white that mainColor_ starts with, so HasColor and MainColor agree
// from the start.
Material::Material(std::string name, ShaderKind shader) : name_(std::move(name)), shader_(shader) {
    colors_["_Color"] = Color::White();
}

std::shared_ptr<Material> Material::Create(std::string name, Color color, ShaderKind shader) {
    auto m = std::make_shared<Material>(std::move(name), shader);
    m->SetMainColor(color);
    return m;
}

// The property maps are copied, so later changes to the clone leave this material alone; the
// texture id stays the same.
std::shared_ptr<Material> Material::Clone() const {
    auto m = std::make_shared<Material>(*this);
    m->name_ = name_ + " (Instance)";
    return m;
}

Color Material::GetColor(const std::string& prop) const {
    auto it = colors_.find(prop);
    return it == colors_.end() ? Color::White() : it->second;
}
float Material::GetFloat(const std::string& prop) const {
    auto it = floats_.find(prop);
    return it == floats_.end() ? 0.f : it->second;
}
// The margin below 1 keeps an alpha that is off by a rounding error among the opaque materials.
bool Material::IsTransparent() const { return transparent || MainColor().a < 0.999f || shader_ == ShaderKind::Particle; }

Color MaterialPropertyBlock::GetColor(const std::string& prop) const {
    auto it = colors_.find(prop);
    return it == colors_.end() ? Color::White() : it->second;
}
float MaterialPropertyBlock::GetFloat(const std::string& prop) const {
    auto it = floats_.find(prop);
    return it == floats_.end() ? 0.f : it->second;
}

Color ResolveColor(const Material& m, const MaterialPropertyBlock* b, const std::string& prop) {
    if (b && b->HasColor(prop)) return b->GetColor(prop);
    return m.GetColor(prop);
}
// `fallback` applies only when neither side has set the property; a stored 0 counts as set and
// wins over it.
float ResolveFloat(const Material& m, const MaterialPropertyBlock* b, const std::string& prop, float fallback) {
    if (b && b->HasFloat(prop)) return b->GetFloat(prop);
    return m.HasFloat(prop) ? m.GetFloat(prop) : fallback;
}

}  // namespace engine::render
