/*
 * Turns a resource path into a shared, validated asset and keeps it in one cache for the whole
 * process. LoadAny answers from the cache or runs Build, which parses the file, picks the class by
 * its "_type" and lets the asset read itself. References inside an asset come back into LoadAny
 * while the outer load is still running, so the paths in progress are tracked to catch cycles.
 * Build reports failure by throwing; LoadAny logs it and returns nullptr.
 */
#include "data/assets/DataAssets.h"

#include <functional>
#include <map>
#include <set>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "data/assets/AssetReader.h"
#include "data/assets/SO_ColorData.h"
#include "data/assets/SO_Currency.h"
#include "data/assets/SO_GameGlobalParameters.h"
#include "data/assets/SO_GunData.h"
#include "data/assets/SO_ShopRewardData.h"
#include "data/assets/SO_SkillData.h"
#include "data/assets/SO_StickmanData.h"
#include "data/assets/SO_ThemeData.h"
#include "data/assets/SO_ThemeMapData.h"
#include "data/sound/SO_GameSoundData.h"

namespace OrvanGames {
namespace {

struct Kind {
    std::function<std::shared_ptr<DataAsset>()> make;
    bool rewardable;
};

// Takes the rewardable flag from the class hierarchy, so it cannot disagree with the base class.
template <typename T>
Kind KindOf() {
    return {[] { return std::make_shared<T>(); }, std::is_base_of_v<SO_RewardableItem, T>};
}

// A new asset class needs an entry here before a file can name it in "_type".
const std::map<std::string, Kind>& Kinds() {
    static const std::map<std::string, Kind> kinds = {
        {SO_StickmanData::TypeName, KindOf<SO_StickmanData>()},
        {SO_ColorData::TypeName, KindOf<SO_ColorData>()},
        {SO_Currency::TypeName, KindOf<SO_Currency>()},
        {SO_GunData::TypeName, KindOf<SO_GunData>()},
        {SO_ThemeData::TypeName, KindOf<SO_ThemeData>()},
        {SO_ThemeMapData::TypeName, KindOf<SO_ThemeMapData>()},
        {SO_SkillData::TypeName, KindOf<SO_SkillData>()},
        {SO_GameGlobalParameters::TypeName, KindOf<SO_GameGlobalParameters>()},
        {SO_ShopRewardData::TypeName, KindOf<SO_ShopRewardData>()},
        {SO_GameSoundData::TypeName, KindOf<SO_GameSoundData>()},
    };
    return kinds;
}

struct Loaded {
    std::shared_ptr<const DataAsset> asset;
    std::string type;
    bool rewardable;
};

// A file of type "SO_Currency" satisfies a request for "SO_Currency" and one for
// "SO_RewardableItem", but not one for "SO_ColorData".
bool Matches(const std::string& type, bool rewardable, const std::string& expectedType) {
    return type == expectedType || (expectedType == SO_RewardableItem::TypeName && rewardable);
}

struct Cache {
    std::unordered_map<std::string, Loaded> byPath;
    // Rewardable items share one name space (saved states are keyed by name).
    std::unordered_map<std::string, std::string> rewardablePathByName;
    std::set<std::string> loading;
};
Cache& C() {
    static Cache c;
    return c;
}

std::shared_ptr<DataAsset> Build(const std::string& path, const std::string& expectedType, std::string& typeOut) {
    const std::string file = path + ".json";
    auto json = engine::Resources::LoadJson(path);  // logs a missing or unparseable file
    if (!json) throw AssetError(file + ": the file is missing or not valid JSON");
    if (!json->is_object()) throw AssetError(file + ": field '(root)': expected a record");
    AssetReader root(file, *json);
    std::string type = root.String("_type");
    auto kind = Kinds().find(type);
    if (kind == Kinds().end()) root.Fail("_type", "unknown asset kind '" + type + "'");
    typeOut = type;
    // Checked before Read, so a file of the wrong kind does not load its references first.
    if (!Matches(type, kind->second.rewardable, expectedType)) root.Fail("_type", "is '" + type + "', expected " + expectedType);

    std::string name = DataAssets::NameOf(path);
    if (kind->second.rewardable) {
        auto& names = C().rewardablePathByName;
        // "A/Red" and "B/Red" would both be named "Red". The clash shows only once one of them has
        // loaded, so load order decides which is refused.
        if (auto it = names.find(name); it != names.end() && it->second != path)
            throw AssetError(file + ": duplicate item name '" + name + "' (also used by '" + it->second +
                             ".json'); saved item states would merge");
    }
    auto asset = kind->second.make();
    // The JSON document ends with this call, so Read must copy what it keeps and must not store a
    // reader.
    asset->Read(root);
    return asset;
}

}  // namespace

std::string DataAssets::NameOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::shared_ptr<const DataAsset> DataAssets::LoadAny(const std::string& path, const std::string& expectedType) {
    auto& c = C();
    if (auto it = c.byPath.find(path); it != c.byPath.end()) {
        // The same path may be asked for as another kind later, so a cached asset has its type
        // checked again.
        if (Matches(it->second.type, it->second.rewardable, expectedType)) return it->second.asset;
        engine::Log::Error("Data asset not loaded: " + path + ".json: field '_type': is '" + it->second.type +
                           "', expected " + expectedType);
        return nullptr;
    }
    // If A refers to B and B back to A, the inner request for A gives nullptr, B fails on that
    // field, and A then fails on its reference to B.
    if (c.loading.count(path)) {
        engine::Log::Error(path + ".json: refers back to itself through its references");
        return nullptr;
    }
    c.loading.insert(path);
    std::shared_ptr<DataAsset> asset;
    std::string type;
    try {
        asset = Build(path, expectedType, type);
    } catch (const AssetError& ex) {
        engine::Log::Error(std::string("Data asset not loaded: ") + ex.what());
    } catch (const std::exception& ex) {
        engine::Log::Error("Data asset not loaded: " + path + ".json: " + ex.what());
    }
    // Reached after a caught failure as well; a path left in the set would be taken for a cycle on
    // the next request.
    c.loading.erase(path);
    if (!asset) return nullptr;
    // Set only after Read has returned, so Name() and ResourcePath() are still empty while an
    // asset reads itself.
    asset->_assetName = NameOf(path);
    asset->_resourcePath = path;
    bool rewardable = dynamic_cast<const SO_RewardableItem*>(asset.get()) != nullptr;
    // Entered only for a finished asset, so a file that failed does not occupy its name.
    if (rewardable) c.rewardablePathByName[asset->_assetName] = path;
    c.byPath[path] = Loaded{asset, type, rewardable};
    return asset;
}

std::shared_ptr<const SO_RewardableItem> DataAssets::LoadRewardable(const std::string& path) {
    return std::dynamic_pointer_cast<const SO_RewardableItem>(LoadAny(path, SO_RewardableItem::TypeName));
}

// Assets already handed out live on through their shared pointers, but the next load builds a new
// instance, so pointers from before and after differ.
void DataAssets::ClearCache() {
    auto& c = C();
    c.byPath.clear();
    c.rewardablePathByName.clear();
    c.loading.clear();
}

}  // namespace OrvanGames
