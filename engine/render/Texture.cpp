/*
 * Keeps decoded RGBA images in one process-wide table and identifies them by integer ids. Load
 * looks the name up first, then decodes the PNG and hands the pixels to Create, which adds an
 * entry or refills the one already under that name. One mutex guards the table, and Find, Create
 * and Get lock it themselves, so Load must not hold it while it calls them.
 */
#include "engine/render/Texture.h"

#include <stb_image.h>

#include <memory>
#include <mutex>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine::render {
namespace {
struct Registry {
    std::mutex lock;
    std::unordered_map<std::string, TextureId> byName;
    // Held by pointer so that the address Get returns stays valid when the vector grows.
    std::vector<std::unique_ptr<TextureData>> items;  // index = id - 1
};
// Not reset between runs: callers keep the ids of generated images (the font atlas, the soft
// particle) for the life of the process, and an id is never given to another image.
Registry& R() {
    static Registry r;
    return r;
}
}  // namespace

TextureId Textures::Create(const std::string& name, int w, int h, std::vector<std::uint8_t> rgba) {
    if (w <= 0 || h <= 0 || rgba.size() != static_cast<std::size_t>(w) * h * 4) {
        Log::Error("Textures::Create: bad image for '" + name + "'");
        return 0;
    }
    auto& r = R();
    std::lock_guard lock(r.lock);
    auto it = r.byName.find(name);
    if (it != r.byName.end()) {
        // A known name keeps its id and its TextureData address; the raised version tells holders
        // that the pixels changed.
        auto& d = *r.items[it->second - 1];
        d.width = w;
        d.height = h;
        d.rgba = std::move(rgba);
        ++d.version;
        return it->second;
    }
    auto d = std::make_unique<TextureData>();
    d->width = w;
    d->height = h;
    d->rgba = std::move(rgba);
    r.items.push_back(std::move(d));
    // The size after the push is the id: the first image gets 1, which leaves 0 to mean no
    // texture.
    auto id = static_cast<TextureId>(r.items.size());
    r.byName[name] = id;
    return id;
}

TextureId Textures::Find(const std::string& name) {
    auto& r = R();
    std::lock_guard lock(r.lock);
    auto it = r.byName.find(name);
    return it == r.byName.end() ? 0 : it->second;
}

TextureId Textures::Load(const std::string& path) {
    if (auto id = Find(path)) return id;
    std::string file = Resources::FilePath(path, ".png");
    int w = 0, h = 0, n = 0;
    // The last argument makes stb_image deliver four channels whatever the file holds, which the
    // size check in Create relies on.
    unsigned char* px = stbi_load(file.c_str(), &w, &h, &n, 4);
    if (!px) {
        Log::Error("Textures::Load: cannot read '" + file + "' (" + (stbi_failure_reason() ? stbi_failure_reason() : "?") + ")");
        return 0;
    }
    std::vector<std::uint8_t> rgba(px, px + static_cast<std::size_t>(w) * h * 4);
    stbi_image_free(px);
    return Create(path, w, h, std::move(rgba));
}

const TextureData* Textures::Get(TextureId id) {
    auto& r = R();
    std::lock_guard lock(r.lock);
    if (id == 0 || id > r.items.size()) return nullptr;
    return r.items[id - 1].get();
}

}  // namespace engine::render
