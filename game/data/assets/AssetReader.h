#pragma once
// Reads the fields of one data-asset file (or a record inside it) and turns
// every missing or malformed field into an AssetError naming the file and the
// field's path ("_themes[1]._themeData").
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/assets/DataAsset.h"
#include "data/assets/MaterialData.h"

namespace OrvanGames {

class AssetReader {
public:
    AssetReader(std::string file, const nlohmann::json& node, std::string field = {});

    const std::string& File() const { return _file; }
    bool Has(const std::string& key) const;

    bool Bool(const std::string& key, std::optional<bool> def = std::nullopt) const;
    int Int(const std::string& key, std::optional<int> def = std::nullopt) const;
    float Float(const std::string& key, std::optional<float> def = std::nullopt) const;
    std::string String(const std::string& key, std::optional<std::string> def = std::nullopt) const;
    std::vector<std::string> Strings(const std::string& key, bool required = true) const;
    /// A list of exactly `count` numbers (a position, a size); `def` when the field is missing.
    std::vector<float> Floats(const std::string& key, std::size_t count,
                              std::optional<std::vector<float>> def = std::nullopt) const;
    /// This node itself as a list of exactly `count` numbers (for list elements).
    std::vector<float> AsFloats(std::size_t count) const;

    /// An optional field read into `member`; when the field is absent the
    /// member keeps its own default (the header's initialiser), so a default
    /// has one source.
    void Optional(const std::string& key, bool& member) const { member = Bool(key, member); }
    void Optional(const std::string& key, int& member) const { member = Int(key, member); }
    void Optional(const std::string& key, float& member) const { member = Float(key, member); }
    void Optional(const std::string& key, std::string& member) const { member = String(key, member); }

    /// A nested record (required).
    AssetReader Child(const std::string& key) const;
    /// A list of nested records; a missing list reads as empty unless required.
    std::vector<AssetReader> Children(const std::string& key, bool required = true) const;

    MaterialData Material(const std::string& key) const;
    /// A resource path of an object template, clip or sprite: non-empty text.
    std::string Path(const std::string& key, bool required = true) const;

    /// A referenced data asset, by resource path; its load failing fails this field.
    template <typename T>
    std::shared_ptr<const T> Asset(const std::string& key) const;
    template <typename T>
    std::vector<std::shared_ptr<const T>> Assets(const std::string& key, bool required = true) const;
    /// This node itself as a reference (for list elements).
    template <typename T>
    std::shared_ptr<const T> AsAsset() const;

    [[noreturn]] void Fail(const std::string& key, const std::string& problem) const;

private:
    /// A number as a float; a value beyond float's range fails the field.
    float ToFloat(const std::string& key, double value) const;
    std::string FieldName(const std::string& key) const;
    const nlohmann::json* Find(const std::string& key) const;

    std::string _file;
    const nlohmann::json* _node;
    std::string _field;
};

}  // namespace OrvanGames

#include "data/assets/DataAssets.h"

namespace OrvanGames {

template <typename T>
std::shared_ptr<const T> AssetReader::AsAsset() const {
    if (!_node->is_string() || _node->get_ref<const std::string&>().empty())
        throw AssetError(_file + ": field '" + _field + "': expected the resource path of a " + T::TypeName);
    const std::string& path = _node->get_ref<const std::string&>();
    auto asset = DataAssets::Load<T>(path);
    if (!asset)
        throw AssetError(_file + ": field '" + _field + "': the " + T::TypeName + " '" + path + "' did not load");
    return asset;
}

template <typename T>
std::shared_ptr<const T> AssetReader::Asset(const std::string& key) const {
    const nlohmann::json* v = Find(key);
    if (!v) Fail(key, std::string("missing (expected the resource path of a ") + T::TypeName + ")");
    return AssetReader(_file, *v, FieldName(key)).AsAsset<T>();
}

template <typename T>
std::vector<std::shared_ptr<const T>> AssetReader::Assets(const std::string& key, bool required) const {
    std::vector<std::shared_ptr<const T>> out;
    for (const auto& r : Children(key, required)) out.push_back(r.AsAsset<T>());
    return out;
}

}  // namespace OrvanGames
