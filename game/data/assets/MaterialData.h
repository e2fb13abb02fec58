#pragma once
// A material as a data asset describes it: a shader kind and named colour
// and float properties ("_Color", "_TopColor", ...). The renderer builds its
// own material from this.
#include <map>
#include <string>

#include "engine/core/Math.h"

namespace OrvanGames {

struct MaterialData {
    std::string _name;
    /// "Lit", "Unlit", "Fill", "Sky" or "Particle".
    std::string _shader = "Lit";
    std::map<std::string, engine::Color> _colors;
    std::map<std::string, float> _floats;

    /// "_Color", the main colour (white when unset).
    engine::Color MainColor() const {
        auto it = _colors.find("_Color");
        return it == _colors.end() ? engine::Color::White() : it->second;
    }
};

}  // namespace OrvanGames
