/*
 * Turns a material description into an engine material and caches it under a text key built from
 * its contents. The cache keeps its materials for the rest of the run, and callers with equal
 * descriptions get the same object, so a change made through one pointer shows on them all.
 */
#include "objects/effects/TeamMaterials.h"

#include <cstdio>
#include <map>
#include <string>

#include "engine/core/Log.h"

namespace OrvanGames {
namespace {

engine::render::ShaderKind ShaderOf(const std::string& name) {
    if (name == "Lit") return engine::render::ShaderKind::Lit;
    if (name == "Unlit") return engine::render::ShaderKind::Unlit;
    if (name == "Fill") return engine::render::ShaderKind::Fill;
    if (name == "Sky") return engine::render::ShaderKind::Sky;
    if (name == "Particle") return engine::render::ShaderKind::Particle;
    // Names must match exactly, case included. The fallback material is cached, so the warning
    // comes once per distinct description.
    engine::Log::Warning("Team material: unknown shader '" + name + "', drawn as Lit");
    return engine::render::ShaderKind::Lit;
}

std::string KeyOf(const MaterialData& d) {
    // A red Lit material gives "Red|Lit|_Color|1.0000,0.0000,0.0000,1.0000". Colours that agree to
    // four decimals, and floats that agree to five, share one material.
    std::string key = d._name + "|" + d._shader;
    char buf[64];
    for (const auto& [prop, c] : d._colors) {
        std::snprintf(buf, sizeof buf, "|%.4f,%.4f,%.4f,%.4f", c.r, c.g, c.b, c.a);
        key += "|" + prop + buf;
    }
    for (const auto& [prop, v] : d._floats) {
        std::snprintf(buf, sizeof buf, "|%.5f", v);
        key += "|" + prop + buf;
    }
    return key;
}

}  // namespace

std::shared_ptr<engine::render::Material> TeamMaterials::Get(const MaterialData& data) {
    static std::map<std::string, std::shared_ptr<engine::render::Material>> cache;
    const std::string key = KeyOf(data);
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    auto m = std::make_shared<engine::render::Material>(data._name.empty() ? "Team" : data._name, ShaderOf(data._shader));
    // Set before the named colours, so that an entry for the same property has the last word.
    m->SetMainColor(data.MainColor());
    for (const auto& [prop, c] : data._colors) m->SetColor(prop, c);
    for (const auto& [prop, v] : data._floats) m->SetFloat(prop, v);
    cache.emplace(key, m);
    return m;
}

}  // namespace OrvanGames
