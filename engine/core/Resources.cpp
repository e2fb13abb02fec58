/*
 * Serves parsed JSON assets, raw text and object templates by resource path. Everything reads and
 * writes one shared Store, which holds the content root, the parsed JSON and the registered
 * builders. LoadJson answers from the cache when it can; otherwise LoadText checks the path and
 * reads the file below the root, and only a successful parse is cached. Instantiate never touches
 * the disk: it needs a builder registered earlier under the same path. Two registrars at the end
 * tie the shared state to RunState::ResetAll.
 */
#include "engine/core/Resources.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RunState.h"

namespace engine {
namespace {

std::string DefaultRoot() {
    // A variable that is set but empty counts as unset, so the compiled-in directory is used.
    if (const char* env = std::getenv("BRICKHATCH_CONTENT_DIR"); env && *env) return env;
    return BRICKHATCH_CONTENT_DIR;
}

struct Store {
    std::string root = DefaultRoot();
    std::unordered_map<std::string, std::shared_ptr<const nlohmann::json>> json;
    std::unordered_map<std::string, TemplateBuilder> templates;
};
// Built on first use, so a call made during another source file's static initialisation still
// finds a constructed Store.
Store& S() {
    static Store s;
    return s;
}

bool SafePath(const std::string& path) {
    // Resource paths are relative names inside content/; refuse anything that climbs out.
    if (path.empty() || path.front() == '/') return false;
    std::size_t start = 0;
    while (start <= path.size()) {
        // Splits at each slash and compares whole parts: "a/../b" yields "a" and then "..", and is
        // refused, while "a..b" is a single part and passes.
        auto end = path.find('/', start);
        std::string part = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (part == "..") return false;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return true;
}

}  // namespace

void Resources::SetContentRoot(const std::string& dir) {
    // Cache keys are resource paths without the root, so entries read under the old root must go
    // or they would answer for the new one.
    S().root = dir;
    S().json.clear();
}
const std::string& Resources::ContentRoot() { return S().root; }

std::string Resources::FilePath(const std::string& path, const std::string& extension) {
    return S().root + "/" + path + extension;
}

bool Resources::Exists(const std::string& path, const std::string& extension) {
    if (!SafePath(path)) return false;
    std::ifstream f(FilePath(path, extension));
    return f.good();
}

// A refused path and a file that won't open both give nullopt, but only the refusal is logged
// here.
std::optional<std::string> Resources::LoadText(const std::string& path, const std::string& extension) {
    if (!SafePath(path)) {
        Log::Error("Resources: refused resource path '" + path + "'");
        return std::nullopt;
    }
    // Binary mode keeps the bytes as they are on disk, without newline translation on Windows.
    std::ifstream f(FilePath(path, extension), std::ios::binary);
    if (!f) return std::nullopt;
    std::ostringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

std::shared_ptr<const nlohmann::json> Resources::LoadJson(const std::string& path) {
    auto& s = S();
    // The caller shares ownership, so an asset it holds outlives ClearCache.
    if (auto it = s.json.find(path); it != s.json.end()) return it->second;
    auto text = LoadText(path, ".json");
    if (!text) {
        Log::Error("Resources: no data asset at '" + path + "' (" + FilePath(path, ".json") + ")");
        return nullptr;
    }
    try {
        auto j = std::make_shared<const nlohmann::json>(nlohmann::json::parse(*text));
        s.json[path] = j;
        return j;
    } catch (const std::exception& ex) {
        Log::Error("Resources: '" + FilePath(path, ".json") + "' is not valid JSON: " + ex.what());
        return nullptr;
    }
}

void Resources::ClearCache() { S().json.clear(); }

void Resources::RegisterTemplate(const std::string& path, TemplateBuilder builder) {
    // Registering a path again replaces its earlier builder.
    S().templates[path] = std::move(builder);
}

bool Resources::HasTemplate(const std::string& path) { return S().templates.count(path) > 0; }

GameObject* Resources::Instantiate(const std::string& path, Transform* parent) {
    auto it = S().templates.find(path);
    if (it == S().templates.end()) {
        Log::Error("Resources: no template registered at '" + path + "'");
        return nullptr;
    }
    auto slash = path.find_last_of('/');
    // The object is named after the last path part: "ui/menu/Button" gives "Button", and a path
    // without a slash is used whole.
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    TemplateBuilder builder = it->second;  // the builder may register more templates
    // Opened before Create and held until the return, so the object and all that the builder adds
    // fall within one scope.
    Engine::ConstructionScope scope;
    GameObject* go = GameObject::Create(name, parent);
    try {
        builder(*go);
    } catch (const std::exception& ex) {
        // A builder that throws is only logged; the caller still receives the object, with
        // whatever was added before the throw.
        Log::Exception("Resources: template '" + path + "' threw: " + ex.what());
    }
    return go;
}

namespace {
const RunState::Registrar kRunStateReset{"resource cache", &Resources::ClearCache};
// Templates are registered by each run's installers (and stubbed by tests), as is the content root.
void ResetStore() { S() = Store{}; }
// Assigning a fresh Store evaluates DefaultRoot again, so the environment variable is read anew.
const RunState::Registrar kStoreReset{"template registry and content root", &ResetStore};
}  // namespace

}  // namespace engine
