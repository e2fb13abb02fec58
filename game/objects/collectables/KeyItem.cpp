/*
 * Adds the gift key to the shared pick-up behaviour: Start removes the item when the inventory is
 * full, and ActivateItem runs the base effects, then adds the key and plays its sound.
 */
#include "objects/collectables/KeyItem.h"

#include "data/save/UserInventorySaveManager.h"
#include "data/sound/SO_GameSoundData.h"
#include "engine/core/GameObject.h"

namespace OrvanGames {

void KeyItem::Start() {
    AbstractCollectableItem::Start();
    if (UserSaveData::UserInventorySaveManager::Instance().GetKeyValue() > 2) engine::Destroy(&GetGameObject());
}

void KeyItem::ActivateItem(StickmanController& stickman) {
    AbstractCollectableItem::ActivateItem(stickman);
    // The position passed along is one unit above the item's root.
    UserSaveData::UserInventorySaveManager::Instance().AddKey(GetTransform().Position() + engine::Vec3(0, 1, 0));
    if (auto sounds = SO_GameSoundData::Instance()) SO_GameSoundData::PlaySoundWithData(sounds->_key, 1.f);
}

}  // namespace OrvanGames
