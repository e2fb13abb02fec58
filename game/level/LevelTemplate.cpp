/*
 * Reads a level's JSON file into a LevelTemplate and checks its values and the names that link its
 * parts. Load looks for a template still in use, otherwise reads the file and passes it to
 * FromJson, which runs ReadTemplate and the small readers below it. A bad field leaves these
 * readers as an exception, which FromJson logs and turns into nullptr, so callers never receive a
 * half-filled template. Finished templates are shared through a cache that does not keep them
 * alive.
 */
#include "level/LevelTemplate.h"

#include <cmath>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "data/assets/AssetReader.h"
#include "data/assets/SO_ColorData.h"
#include "data/assets/SO_GunData.h"
#include "data/assets/SO_StickmanData.h"

namespace OrvanGames {
namespace {

using engine::Vec3;

// A default, when given, is turned into the three-number list that Floats takes.
Vec3 ReadVec3(const AssetReader& r, const std::string& key, std::optional<Vec3> def = std::nullopt) {
    std::optional<std::vector<float>> d;
    if (def) d = std::vector<float>{def->x, def->y, def->z};
    auto f = r.Floats(key, 3, d);
    return {f[0], f[1], f[2]};
}

Vec3 AsVec3(const AssetReader& r) {
    auto f = r.AsFloats(3);
    return {f[0], f[1], f[2]};
}

/// A name from a fixed list, as its index.
int ReadChoice(const AssetReader& r, const std::string& key, const std::vector<std::string>& names, int def) {
    // A missing key gives the default, but a key with an unlisted value is an error. Callers cast
    // the index to an enum or store it as a number, so the order of the names matters: "Cylinder"
    // in the shape list gives 2. The spelling must match exactly as well.
    if (!r.Has(key)) return def;
    std::string v = r.String(key);
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == v) return static_cast<int>(i);
    // Lists the accepted names for the message. Fail does not return, which is why no value
    // follows it.
    std::string all;
    for (const auto& n : names) all += (all.empty() ? "" : ", ") + n;
    r.Fail(key, "unknown value '" + v + "' (" + all + ")");
}

LevelControllerData::StickmanData ReadSlot(const AssetReader& r) {
    LevelControllerData::StickmanData s;
    s._stickmanPos = r.String("_stickmanPos");
    // The stickman data and colour may be left out; the slot then keeps its default for them.
    if (r.Has("_stickmanData")) s._stickmanData = r.Asset<SO_StickmanData>("_stickmanData");
    if (r.Has("_stickmanColor")) s._stickmanColor = r.Asset<SO_ColorData>("_stickmanColor");
    return s;
}

LevelControllerData ReadController(const AssetReader& r) {
    LevelControllerData c;
    AssetReader ld = r.Child("_levelData");
    // Both bot values go through one check, each written through a pointer to its field; 0 and 1
    // themselves are allowed.
    for (auto [key, field] : {std::pair{"_botSmart", &c._levelData._botSmart},
                              std::pair{"_botAggressive", &c._levelData._botAggressive}}) {
        *field = ld.Float(key);
        if (*field < 0.f || *field > 1.f) ld.Fail(key, "must be between 0 and 1");
    }
    c._prepareTime = r.Float("_prepareTime", 3.f);
    if (c._prepareTime < 0.f) r.Fail("_prepareTime", "must not be negative");
    c._collectTime = r.Float("_collectTime");
    if (c._collectTime < 0.f) r.Fail("_collectTime", "must not be negative");
    c._targetPlayerGuns = r.Assets<SO_GunData>("_targetPlayerGuns", false);
    c._playerData = ReadSlot(r.Child("_playerData"));
    for (const auto& e : r.Children("_enemyList")) c._enemyList.push_back(ReadSlot(e));
    auto bd = r.Floats("_brickDistance", 2, std::vector<float>{3.f, 3.f});
    // A spacing of zero or less would never end the grid walk of the brick-spot generation.
    if (!(bd[0] >= 0.5f) || !(bd[1] >= 0.5f)) r.Fail("_brickDistance", "both spacings must be at least 0.5");
    c._brickDistance = {bd[0], bd[1]};
    c._distanceAwayFromContainer = r.Float("_distanceAwayFromContainer", 5.f);
    if (c._distanceAwayFromContainer < 0.f) r.Fail("_distanceAwayFromContainer", "must not be negative");
    c._isConvexOn = r.Bool("_isConvexOn", false);
    // An empty path, here and for the two prefabs below, is replaced by the standard prefab, so
    // the template leaves with all three paths filled.
    c._playerBrain = r.Path("_playerBrain", false);
    if (c._playerBrain.empty()) c._playerBrain = "Prefabs/Brains/PlayerBrain";
    c._botBrain = r.Path("_botBrain", false);
    if (c._botBrain.empty()) c._botBrain = "Prefabs/Brains/BotBrain";
    c._brickHolderPrefab = r.Path("_brickHolderPrefab", false);
    if (c._brickHolderPrefab.empty()) c._brickHolderPrefab = "Prefabs/Bricks/BrickHolder";
    return c;
}

// Stage meshes and obstacles share this reader. A stage mesh names one or two slots to be painted
// later, while an obstacle brings its own materials, and ownMaterials picks between the two.
LevelMeshData ReadMesh(const AssetReader& r, bool ownMaterials) {
    LevelMeshData m;
    m._name = r.String("_name");
    if (m._name.empty()) r.Fail("_name", "must not be empty");
    m._shape = static_cast<LevelMeshData::Shape>(ReadChoice(r, "_shape", {"Box", "Ramp", "Cylinder", "Sphere"}, 0));
    m._position = ReadVec3(r, "_position");
    m._size = ReadVec3(r, "_size");
    // Written as a negated test so that a value that is not a number fails too.
    if (!(m._size.x > 0.f && m._size.y > 0.f && m._size.z > 0.f)) r.Fail("_size", "every edge must be above 0");
    m._rotationY = r.Float("_rotationY", 0.f);
    m._collider = r.Bool("_collider", true);
    if (ownMaterials) {
        // An obstacle keeps its own look: "_material", and "_topMaterial" for its top when given.
        if (r.Has("_topMaterial")) m._materials.push_back(r.Material("_topMaterial"));
        // Comes after the top's material, which so gets index 0, the slot of a cylinder's top.
        // Without a top material this one is at index 0 and is the only one.
        m._materials.push_back(r.Material("_material"));
    } else {
        m._slots = r.Strings("_slots");
        if (m._slots.empty() || m._slots.size() > 2) r.Fail("_slots", "expected one or two material slot names");
    }
    return m;
}

// The order of the mesh list matters, since the ground must be its first entry. Obstacles may be
// absent.
LevelStageData ReadStage(const AssetReader& r) {
    LevelStageData s;
    s._name = r.String("_name");
    s._groundType = static_cast<StageGroundKind>(ReadChoice(r, "_groundType", {"Collect", "Fight", "NotUse"}, 0));
    s._active = r.Bool("_active", true);
    for (const auto& m : r.Children("_meshes")) s._meshes.push_back(ReadMesh(m, false));
    if (s._meshes.empty()) r.Fail("_meshes", "a stage needs its ground mesh first");
    for (const auto& m : r.Children("_obstacles", false)) s._obstacles.push_back(ReadMesh(m, true));
    return s;
}

// Held weakly: a template stays while a level built from it stands (its
// LevelBuilder keeps it), and goes with the level, so a long run does not keep
// every template it has visited.
struct TemplateCache {
    // An entry whose template has gone stays until its path is loaded again or the cache is
    // cleared.
    std::map<std::string, std::weak_ptr<const LevelTemplate>> byPath;
};
TemplateCache& Cache() {
    static TemplateCache c;
    return c;
}

void ReadTemplate(const AssetReader& root, LevelTemplate& t) {
    std::string type = root.String("_type");
    if (type != LevelTemplate::TypeName) root.Fail("_type", "is '" + type + "', expected LevelTemplate");
    t._controller = ReadController(root.Child("_controller"));

    // Names must be unique because contestants refer to markers by name and FindMarker returns the
    // first match.
    std::set<std::string> names;
    for (const auto& m : root.Children("_spawnMarkers")) {
        LevelMarkerData d;
        d._name = m.String("_name");
        if (d._name.empty()) m.Fail("_name", "must not be empty");
        if (!names.insert(d._name).second) m.Fail("_name", "another spawn marker has the name '" + d._name + "'");
        d._position = ReadVec3(m, "_position");
        d._rotationY = m.Float("_rotationY", 0.f);
        d._active = m.Bool("_active", true);
        t._spawnMarkers.push_back(d);
    }
    // The controller's record is opened again only so that an error points at the exact slot. This
    // check has to wait until the markers above have been read.
    AssetReader c = root.Child("_controller");
    if (!names.count(t._controller._playerData._stickmanPos))
        c.Child("_playerData").Fail("_stickmanPos", "names no spawn marker");
    auto slots = c.Children("_enemyList");
    // Both lists come from the same array in the same order, so one index fits both.
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (!names.count(t._controller._enemyList[i]._stickmanPos)) slots[i].Fail("_stickmanPos", "names no spawn marker");

    for (const auto& p : root.Children("_fightPositions")) t._fightPositions.push_back(AsVec3(p));
    for (const auto& s : root.Children("_stages")) t._stages.push_back(ReadStage(s));
    if (t._stages.empty()) root.Fail("_stages", "a level needs at least one stage");

    for (const auto& p : root.Children("_pickUps", false)) {
        // The fields are read for every kind, so a KeyItem also carries a gate type and an amount,
        // left at their defaults when not given.
        LevelPickUpData d;
        d._kind = p.String("_kind");
        if (d._kind != "KeyItem" && d._kind != "PowerGate" && d._kind != "PowerMagnet" && d._kind != "PowerSpeed")
            p.Fail("_kind", "unknown pick-up '" + d._kind + "' (KeyItem, PowerGate, PowerMagnet or PowerSpeed)");
        d._position = ReadVec3(p, "_position");
        d._rotationY = p.Float("_rotationY", 0.f);
        d._itemID = p.String("_itemID", std::string());
        d._adRequired = ReadChoice(p, "_adRequired", {"NotRequired", "Reward"}, 0);
        d._playerPickOnly = p.Bool("_playerPickOnly", true);
        d._resetTime = p.Float("_resetTime", 0.f);
        d._gateType = ReadChoice(p, "_gateType", {"Add", "Subtract", "Mutiply", "Divide"}, 0);
        d._amount = p.Int("_amount", 0);
        // The amount defaults to 0, so a Divide gate has to state one. The other gate types accept
        // 0.
        if (d._kind == "PowerGate" && d._gateType == 3 && d._amount == 0) p.Fail("_amount", "a Divide gate cannot divide by 0");
        t._pickUps.push_back(d);
    }
    for (const auto& p : root.Children("_brickSpots", false)) t._brickSpots.push_back(AsVec3(p));
}

}  // namespace

// Needs no resource system, so JSON from any source can be read; the file name serves only the
// messages. The template is returned only after every check has passed.
std::shared_ptr<const LevelTemplate> LevelTemplate::FromJson(const std::string& file, const nlohmann::json& json) {
    auto t = std::make_shared<LevelTemplate>();
    try {
        if (!json.is_object()) throw AssetError(file + ": field '(root)': expected a record");
        ReadTemplate(AssetReader(file, json), *t);
    } catch (const AssetError& ex) {
        engine::Log::Error(std::string("Level template not loaded: ") + ex.what());
        return nullptr;
    } catch (const std::exception& ex) {
        engine::Log::Error("Level template not loaded: " + file + ": " + ex.what());
        return nullptr;
    }
    return t;
}

// While anyone holds a template, loading its path again gives the same object. A failed load is
// not remembered, so the next call tries the file again.
std::shared_ptr<const LevelTemplate> LevelTemplate::Load(const std::string& path) {
    auto& c = Cache();
    if (auto it = c.byPath.find(path); it != c.byPath.end()) {
        // The lock takes shared ownership at once, so the template cannot disappear between the
        // check and the return.
        if (auto kept = it->second.lock()) return kept;
        c.byPath.erase(it);
    }
    if (!engine::Resources::Exists(path)) return nullptr;  // no such level: the caller decides
    auto json = engine::Resources::LoadJson(path);          // logs a file that does not parse
    if (!json) return nullptr;
    auto loaded = FromJson(path + ".json", *json);
    if (!loaded) return nullptr;
    // Dropping const is allowed because FromJson created the object as non-const, and nobody else
    // holds it yet.
    auto t = std::const_pointer_cast<LevelTemplate>(loaded);
    t->_resourcePath = path;
    c.byPath[path] = t;
    return t;
}

// Levels that stand keep their templates; only the cache forgets them, so the next Load reads the
// file anew into a separate object.
void LevelTemplate::ClearCache() { Cache().byPath.clear(); }

// The rest of the path after the prefix must be a number as a whole: "LevelData/Level_12" gives
// 12, while "LevelData/Level_12b" gives 0 because only two of its three characters were used. No
// digits, or a number too large for int, makes stoi throw, which also gives 0.
int LevelTemplate::TemplateNumber() const {
    static const std::string prefix = "LevelData/Level_";
    if (_resourcePath.compare(0, prefix.size(), prefix) != 0) return 0;
    try {
        std::size_t used = 0;
        int n = std::stoi(_resourcePath.substr(prefix.size()), &used);
        return used == _resourcePath.size() - prefix.size() ? n : 0;
    } catch (const std::exception&) {
        return 0;
    }
}

// The pointer leads into the template's own list, so it is valid only as long as the template is.
const LevelMarkerData* LevelTemplate::FindMarker(const std::string& name) const {
    for (const auto& m : _spawnMarkers)
        if (m._name == name) return &m;
    return nullptr;
}

// Starts at 1 for the player, whose marker is not looked at. An enemy counts only if its marker is
// active: three enemy slots with one marker switched off give 1 + 2 = 3.
int LevelTemplate::ContestantCount() const {
    int n = 1;
    for (const auto& slot : _controller._enemyList)
        if (const auto* m = FindMarker(slot._stickmanPos); m && m->_active) ++n;
    return n;
}

}  // namespace OrvanGames
