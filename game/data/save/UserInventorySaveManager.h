#pragma once
// The wallet and keys record "UserInventory". Coins and keys added or spent
// are stored at once; a key used and the player name wait for a caller's save.
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "data/assets/SO_Currency.h"
#include "data/save/UserInventoryData.h"
#include "data/save/UserSaveManager.h"

namespace OrvanGames::UserSaveData {

class UserInventorySaveManager : public UserSaveManager<UserInventoryData> {
public:
    static UserInventorySaveManager& Instance();
    static void ResetForTests();

    std::string GetKey() const override { return "UserInventory"; }

    /// The amount held; a currency never seen gets a 0 entry (in memory).
    float GetCurrencyValue(const SO_Currency& currency);
    void AddCurrency(const SO_Currency& currency, float amount);
    /// False when the currency has no entry, else price <= amount.
    bool GetIsEnoughCurrency(const SO_Currency& currency, float price) const;
    void SpendCurrency(const SO_Currency& currency, float amount);
    bool IsCurrecyUnlocked(const SO_Currency& currency) const;

    /// One more key, at most 3; the event fires and the record is saved even at the cap.
    void AddKey(const engine::Vec3& keyWorldPos);
    /// One key fewer when any is held; not saved here.
    void UseKey();
    void ClearKeys();
    int GetKeyValue() const { return data.KeyValues; }
    bool IsEnoughKeyForGift() const { return data.KeyValues > 2; }

    void SetPlayerName(const std::string& name) { data.PlayerName = name; }
    const std::string& GetPlayername() const { return data.PlayerName; }

    engine::Event<const SO_Currency&, float> OnCurrencyChange;
    engine::Event<engine::Vec3> OnKeyCollected;
    engine::Event<> OnKeyUsed;
};

}  // namespace OrvanGames::UserSaveData
