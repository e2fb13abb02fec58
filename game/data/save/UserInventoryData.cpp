/*
 * Turns the wallet record into JSON and back. On reading, an absent or null field takes its
 * default and a wrong kind throws, while a key count outside the allowed range is corrected with a
 * warning.
 */
#include "data/save/UserInventoryData.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"

namespace OrvanGames::UserSaveData {

nlohmann::ordered_json UserInventoryData::ToJson() const {
    nlohmann::ordered_json currencies = nlohmann::ordered_json::object();
    for (const auto& [name, amount] : CurrencyValues) currencies[name] = amount;
    return nlohmann::ordered_json{{"PlayerName", PlayerName}, {"CurrencyValues", currencies}, {"KeyValues", KeyValues}};
}

UserInventoryData UserInventoryData::FromJson(const nlohmann::ordered_json& j) {
    UserInventoryData d;
    // This first read also throws when j is not an object, so the j.find below runs only on one.
    d.PlayerName = detail::Field<std::string>(j, "PlayerName", "Player");
    if (auto it = j.find("CurrencyValues"); it != j.end() && !it->is_null()) {
        if (!it->is_object()) throw std::runtime_error("field 'CurrencyValues' is not a record");
        for (auto c = it->begin(); c != it->end(); ++c) {
            if (!c->is_number()) throw std::runtime_error("currency '" + c.key() + "' is not a number");
            const double v = c->get<double>();
            // Written as !(x <= max) so that a NaN is refused too. 1e39 is a valid double but lies
            // beyond the largest float, about 3.4e38.
            if (!(std::fabs(v) <= std::numeric_limits<float>::max()))
                throw std::runtime_error("currency '" + c.key() + "' is not a finite number");
            d.CurrencyValues[c.key()] = static_cast<float>(v);
        }
    }
    int keys = detail::Field<int>(j, "KeyValues", 0);
    // A stored 5 becomes 3 and a stored -1 becomes 0.
    d.KeyValues = std::clamp(keys, 0, MAX_KEYS);
    if (d.KeyValues != keys)
        engine::Log::Warning("UserInventory: stored key count " + std::to_string(keys) + " read as " +
                             std::to_string(d.KeyValues));
    return d;
}

}  // namespace OrvanGames::UserSaveData
