/*
 * Answers which items are owned, noticed and equipped, and loads item assets by name. Instance
 * loads the record and then seeds an empty map through SetDefaultItem. A name is checked before it
 * becomes part of a path, and good loads are cached; GetEquiped builds on this and rewrites the
 * equipped name when its asset does not load. The queries look an item up without adding it, while
 * GetItemData adds a blank entry first.
 */
#include "data/save/UserSkinSaveManager.h"

#include <cstdio>

#include "data/assets/DataAssets.h"

#include "engine/core/RunState.h"

namespace OrvanGames::UserSaveData {
namespace {

// Item names come from saved data: a name may only pick a file inside its own
// folder. Control characters are refused too: a NUL would cut the path short
// when the file is opened.
bool SafeItemName(const std::string& name) {
    // An empty name would leave just the folder, and "." and ".." point at the folder or its
    // parent.
    if (name.empty() || name == "." || name == "..") return false;
    // Read as unsigned: where char is signed, UTF-8 bytes above 0x7f would be negative, count as
    // below 0x20 and be refused.
    for (unsigned char c : name)
        if (c == '/' || c == '\\' || c < 0x20 || c == 0x7f) return false;
    return true;
}

// The name as it can be shown in a log line: control characters escaped, and short.
std::string Printable(const std::string& name) {
    std::string out;
    // The cut counts bytes before escaping, so 120 control characters still give 480 characters of
    // output.
    for (unsigned char c : name.substr(0, 120)) {
        if (c < 0x20 || c == 0x7f) {
            char buf[8];
            // A tab comes out as \x09: four characters and the closing NUL, which fit in buf.
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    if (name.size() > 120) out += "...";
    return out;
}

}  // namespace

UserSkinSaveManager& UserSkinSaveManager::Instance() {
    // The seeding has to follow the load, since Load replaces the whole record and would drop
    // entries made earlier.
    return LazyInstance<UserSkinSaveManager>::Get([](UserSkinSaveManager& m) { m.SetDefaultItem(); });
}

void UserSkinSaveManager::ResetForTests() { LazyInstance<UserSkinSaveManager>::Reset(); }

namespace {
// Per-run state, reset along with the rest (see engine/core/RunState.h).
const engine::RunState::Registrar kRunStateReset{"UserSkinSaveManager", &UserSkinSaveManager::ResetForTests};
}  // namespace

void UserSkinSaveManager::SetDefaultItem() {
    auto& items = data.PlayerSkinAndColorDirectionary;
    // A map with entries is left as it is, even when the equipped names are missing from it.
    if (!items.empty()) return;
    items[data.EquipedCharacter] = ItemData(true, true, true);
    items[data.EquipedColor] = ItemData(true, true, true);
}

std::shared_ptr<const SO_RewardableItem> UserSkinSaveManager::GetRewardableItemSOData(const std::string& name,
                                                                                      const std::string& itemPath) {
    // The cache is keyed by name alone, whatever itemPath says, so characters and colours need
    // distinct names, as they do in the shared item map.
    if (auto it = _catchedData.find(name); it != _catchedData.end()) return it->second;
    if (!SafeItemName(name)) {
        engine::Log::Error("UserSkin: refused item name '" + Printable(name) + "'");
        return nullptr;
    }
    std::string path = itemPath;
    // "Inventory/SkinData/{0}" with the name "Character_0" gives "Inventory/SkinData/Character_0".
    if (auto at = path.find("{0}"); at != std::string::npos) path.replace(at, 3, name);
    auto item = DataAssets::LoadRewardable(path);
    if (item) _catchedData[name] = item;  // a failed load is tried again next time
    return item;
}

// equipedName refers into the record, so assigning to it changes what is equipped. The cast gives
// null both when nothing loaded and when the asset is of another type, such as a colour's name
// stored as the character.
template <typename T>
std::shared_ptr<const T> UserSkinSaveManager::GetEquiped(std::string& equipedName, const char* defaultName,
                                                         const std::string& path) {
    auto item = std::dynamic_pointer_cast<const T>(GetRewardableItemSOData(equipedName, path));
    // If the default itself failed there is nothing left to fall back to, and the caller gets
    // null.
    if (item || equipedName == defaultName) {
        if (!item) engine::Log::Error(std::string("UserSkin: the default item '") + defaultName + "' did not load");
        return item;
    }
    engine::Log::Error("UserSkin: equipped item '" + equipedName + "' did not load as a " + T::TypeName +
                       "; equipping '" + defaultName + "'");
    equipedName = defaultName;
    item = std::dynamic_pointer_cast<const T>(GetRewardableItemSOData(equipedName, path));
    if (item) {
        // Noticed is set along with owned, since owned alone would make IsDiscoverNewItem report
        // the fallback as a new item.
        ItemData& entry = GetItemData(*item);
        entry.IsOwned = true;
        entry.IsNoticed = true;
    } else {
        engine::Log::Error(std::string("UserSkin: the default item '") + defaultName + "' did not load");
    }
    return item;
}

std::shared_ptr<const SO_StickmanData> UserSkinSaveManager::GetEquipedCharacter() {
    return GetEquiped<SO_StickmanData>(data.EquipedCharacter, UserSkinData::DEFAULT_CHARACTER, _skinPath);
}

std::shared_ptr<const SO_ColorData> UserSkinSaveManager::GetEquipedColor() {
    return GetEquiped<SO_ColorData>(data.EquipedColor, UserSkinData::DEFAULT_COLOR, _colorPath);
}

void UserSkinSaveManager::AddItemToDictionaryIfNotExisted(const SO_RewardableItem& rewardItem) {
    data.PlayerSkinAndColorDirectionary.try_emplace(rewardItem.Name(), ItemData(false, false, false));
}

// The reference stays valid while other items are added, because std::map does not move its
// entries on insertion.
UserSkinSaveManager::ItemData& UserSkinSaveManager::GetItemData(const SO_RewardableItem& rewardItem) {
    AddItemToDictionaryIfNotExisted(rewardItem);
    return data.PlayerSkinAndColorDirectionary[rewardItem.Name()];
}

bool UserSkinSaveManager::IsItemOwned(const SO_RewardableItem& rewardItem) const {
    auto it = data.PlayerSkinAndColorDirectionary.find(rewardItem.Name());
    return it != data.PlayerSkinAndColorDirectionary.end() && it->second.IsOwned;
}

bool UserSkinSaveManager::IsItemNoticed(const SO_RewardableItem& rewardItem) const {
    auto it = data.PlayerSkinAndColorDirectionary.find(rewardItem.Name());
    return it != data.PlayerSkinAndColorDirectionary.end() && it->second.IsNoticed;
}

int UserSkinSaveManager::GetItemRewardAdsWatched(const SO_RewardableItem& rewardItem) const {
    auto it = data.PlayerSkinAndColorDirectionary.find(rewardItem.Name());
    return it == data.PlayerSkinAndColorDirectionary.end() ? 0 : it->second.RewardAdWatched;
}

bool UserSkinSaveManager::IsItemEquiped(const SO_RewardableItem& rewardItem) const {
    const auto& name = rewardItem.Name();
    // An item without an entry answers false even when its name is the equipped one.
    if (!data.PlayerSkinAndColorDirectionary.count(name)) return false;
    return name == data.EquipedCharacter || name == data.EquipedColor;
}

bool UserSkinSaveManager::IsDiscoverNewItem() const {
    for (const auto& [name, item] : data.PlayerSkinAndColorDirectionary)
        if (item.IsOwned && !item.IsNoticed) return true;
    return false;
}

}  // namespace OrvanGames::UserSaveData
