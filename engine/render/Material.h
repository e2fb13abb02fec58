#pragma once
// Materials: a shader kind plus named colour and float properties ("_Color",
// "_FillAmount", "_WaterColor", ...). Renderers share a material unless they
// ask for their own copy; a property block overrides values for one renderer
// without copying anything.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/Math.h"
#include "engine/render/Draw2D.h"

namespace engine::render {

enum class ShaderKind : std::uint8_t {
    Lit,      // one directional light, ambient, shadows
    Unlit,    // flat "_Color" (x texture)
    Fill,     // a vessel: "_WaterColor" below "_FillAmount" (0..1 of the mesh height), "_Color" above
    Sky,      // gradient "_TopColor" -> "_HorizonColor" -> "_BottomColor" (skybox only)
    Particle  // vertex colour x texture, blended (effects)
};

class Material {
public:
    explicit Material(std::string name = "Material", ShaderKind shader = ShaderKind::Lit);
    Material(const Material& other) = default;
    Material& operator=(const Material&) = default;

    static std::shared_ptr<Material> Create(std::string name, Color color, ShaderKind shader = ShaderKind::Lit);
    /// A copy named "<name> (Instance)", as a renderer's own material.
    std::shared_ptr<Material> Clone() const;

    const std::string& Name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    ShaderKind Shader() const { return shader_; }
    void SetShader(ShaderKind s) { shader_ = s; }

    bool HasColor(const std::string& prop) const { return colors_.count(prop) != 0; }
    /// The colour, or white when the property was never set.
    Color GetColor(const std::string& prop) const;
    void SetColor(const std::string& prop, const Color& c) {
        colors_[prop] = c;
        if (prop == "_Color") mainColor_ = c;
    }
    bool HasFloat(const std::string& prop) const { return floats_.count(prop) != 0; }
    /// The value, or 0 when the property was never set.
    float GetFloat(const std::string& prop) const;
    void SetFloat(const std::string& prop, float v) { floats_[prop] = v; }

    /// "_Color", the main colour.
    Color MainColor() const { return mainColor_; }
    void SetMainColor(const Color& c) { SetColor("_Color", c); }

    render::TextureId texture = 0;
    /// Drawn after the opaque objects, blended; also when "_Color" has alpha below 1.
    bool transparent = false;
    bool IsTransparent() const;

    const std::unordered_map<std::string, Color>& Colors() const { return colors_; }
    const std::unordered_map<std::string, float>& Floats() const { return floats_; }

private:
    std::string name_;
    ShaderKind shader_;
    std::unordered_map<std::string, Color> colors_;
    std::unordered_map<std::string, float> floats_;
    // "_Color" as well, kept by SetColor: read for every draw (is it blended?).
    Color mainColor_ = Color::White();
};

/// Per-renderer overrides of material properties.
class MaterialPropertyBlock {
public:
    void SetColor(const std::string& prop, const Color& c) { colors_[prop] = c; }
    void SetFloat(const std::string& prop, float v) { floats_[prop] = v; }
    bool HasColor(const std::string& prop) const { return colors_.count(prop) != 0; }
    bool HasFloat(const std::string& prop) const { return floats_.count(prop) != 0; }
    Color GetColor(const std::string& prop) const;
    float GetFloat(const std::string& prop) const;
    bool IsEmpty() const { return colors_.empty() && floats_.empty(); }
    void Clear() {
        colors_.clear();
        floats_.clear();
    }

private:
    std::unordered_map<std::string, Color> colors_;
    std::unordered_map<std::string, float> floats_;
};

/// The colour a draw uses for `prop`: the block's value over the material's.
Color ResolveColor(const Material& m, const MaterialPropertyBlock* block, const std::string& prop);
float ResolveFloat(const Material& m, const MaterialPropertyBlock* block, const std::string& prop, float fallback);

}  // namespace engine::render
