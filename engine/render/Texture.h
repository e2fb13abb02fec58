#pragma once
// Textures known by id: PNG files under content/ (loaded by resource path) and
// generated images (the font atlas). Pixels stay on the CPU side here; each
// back end uploads what it draws.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Draw2D.h"

namespace engine::render {

struct TextureData {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4, rows top to bottom
    std::uint32_t version = 1;
    bool smooth = true;
};

class Textures {
public:
    /// Loads "<path>.png" under the content root once; 0 (with a log line) when it cannot be read.
    static TextureId Load(const std::string& path);
    /// Registers (or replaces) a generated image under `name`.
    static TextureId Create(const std::string& name, int width, int height, std::vector<std::uint8_t> rgba);
    static TextureId Find(const std::string& name);
    /// nullptr for 0 or an unknown id.
    static const TextureData* Get(TextureId id);
};

}  // namespace engine::render
