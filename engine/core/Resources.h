#pragma once
// Designer data and object templates, addressed by resource path. JSON data
// assets live under content/ as "<path>.json"; a loaded asset is cached. A
// failed load logs, returns empty and is tried again on the next access.
// Templates are C++ builders registered under their resource path.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class GameObject;
class Transform;

using TemplateBuilder = std::function<void(GameObject& root)>;

class Resources {
public:
    static void SetContentRoot(const std::string& dir);
    static const std::string& ContentRoot();
    /// File path of a resource with the given extension (".json", ".wav", ...).
    static std::string FilePath(const std::string& path, const std::string& extension);
    static bool Exists(const std::string& path, const std::string& extension = ".json");

    static std::shared_ptr<const nlohmann::json> LoadJson(const std::string& path);
    static std::optional<std::string> LoadText(const std::string& path, const std::string& extension);
    static void ClearCache();

    static void RegisterTemplate(const std::string& path, TemplateBuilder builder);
    static bool HasTemplate(const std::string& path);
    /// Builds the template as a new object (its Awake/OnEnable run once the builder returns).
    static GameObject* Instantiate(const std::string& path, Transform* parent = nullptr);
};

}  // namespace engine
