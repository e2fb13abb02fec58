/*
 * Keeps the wallet and gift keys in memory and tells listeners when they change. Gains and
 * spending both go through AddCurrency, which checks the sum, stores it, raises OnCurrencyChange
 * and then saves.
 */
#include "data/save/UserInventorySaveManager.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/RunState.h"

namespace OrvanGames::UserSaveData {

UserInventorySaveManager& UserInventorySaveManager::Instance() { return LazyInstance<UserInventorySaveManager>::Get(); }

void UserInventorySaveManager::ResetForTests() { LazyInstance<UserInventorySaveManager>::Reset(); }

namespace {
// Per-run state, reset along with the rest (see engine/core/RunState.h).
const engine::RunState::Registrar kRunStateReset{"UserInventorySaveManager", &UserInventorySaveManager::ResetForTests};
}  // namespace

// try_emplace leaves an existing amount alone. For a new currency it adds 0, after which
// IsCurrecyUnlocked answers true for it.
float UserInventorySaveManager::GetCurrencyValue(const SO_Currency& currency) {
    return data.CurrencyValues.try_emplace(currency.GetItemSaveID(), 0.f).first->second;
}

void UserInventorySaveManager::AddCurrency(const SO_Currency& currency, float amount) {
    // A NaN or infinite amount would be stored as null, and the whole record
    // (coins and keys) would then be unreadable at the next launch.
    const float held = GetCurrencyValue(currency);
    const float value = held + amount;
    // Two finite floats can still overflow when added, so the sum is checked as well as the
    // amount.
    if (!std::isfinite(amount) || !std::isfinite(value)) {
        engine::Log::Error("UserInventory: refused adding " + std::to_string(amount) + " " + currency.GetItemSaveID() +
                           " to " + std::to_string(held) + " (not a finite amount)");
        return;
    }
    data.CurrencyValues[currency.GetItemSaveID()] = value;
    // Listeners run before the save and already find the new total in the record.
    OnCurrencyChange(currency, value);
    Save();
}

bool UserInventorySaveManager::GetIsEnoughCurrency(const SO_Currency& currency, float price) const {
    auto it = data.CurrencyValues.find(currency.GetItemSaveID());
    // A currency without an entry fails even a price of 0; with 50 held, a price of 50 passes.
    return it != data.CurrencyValues.end() && price <= it->second;
}

void UserInventorySaveManager::SpendCurrency(const SO_Currency& currency, float amount) {
    // When too little is held nothing changes, no event fires and the caller is not told.
    if (GetIsEnoughCurrency(currency, amount)) AddCurrency(currency, -amount);
}

bool UserInventorySaveManager::IsCurrecyUnlocked(const SO_Currency& currency) const {
    return data.CurrencyValues.count(currency.GetItemSaveID()) > 0;
}

void UserInventorySaveManager::AddKey(const engine::Vec3& keyWorldPos) {
    // With 3 held, 3 + 1 is cut back to 3.
    data.KeyValues = std::min(data.KeyValues + 1, UserInventoryData::MAX_KEYS);
    OnKeyCollected(keyWorldPos);
    engine::Log::Info("Invoke Key Collected");
    Save();
}

void UserInventorySaveManager::UseKey() {
    if (data.KeyValues <= 0) return;
    data.KeyValues -= 1;
    OnKeyUsed();
}

// Raises no event, unlike AddKey and UseKey.
void UserInventorySaveManager::ClearKeys() {
    data.KeyValues = 0;
    Save();
}

}  // namespace OrvanGames::UserSaveData
