#pragma once
// Base of the save records. A record is plain data: its public fields go to
// the save store by name. FromJson takes missing fields as their defaults
// and throws on a field of the wrong kind (the store then keeps the record
// aside as unreadable).
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

namespace OrvanGames::UserSaveData {

class JsonSaveData {
public:
    virtual ~JsonSaveData() = default;
    virtual void Init() {}
    virtual nlohmann::ordered_json ToJson() const = 0;
};

namespace detail {

/// The field's value, or `def` when absent; throws when present with the wrong kind.
template <typename T>
T Field(const nlohmann::ordered_json& j, const char* key, T def) {
    if (!j.is_object()) throw std::runtime_error("the record is not a JSON object");
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return def;
    if constexpr (std::is_same_v<T, bool>) {
        if (!it->is_boolean()) throw std::runtime_error(std::string("field '") + key + "' is not true or false");
    } else if constexpr (std::is_integral_v<T>) {
        if (!it->is_number_integer()) throw std::runtime_error(std::string("field '") + key + "' is not a whole number");
        // get<T> would wrap a larger number into a plausible value.
        const bool fits = it->is_number_unsigned() ? std::in_range<T>(it->template get<std::uint64_t>())
                                                   : std::in_range<T>(it->template get<std::int64_t>());
        if (!fits) throw std::runtime_error(std::string("field '") + key + "' is out of range");
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!it->is_number()) throw std::runtime_error(std::string("field '") + key + "' is not a number");
    } else {
        if (!it->is_string()) throw std::runtime_error(std::string("field '") + key + "' is not text");
    }
    return it->template get<T>();
}

}  // namespace detail
}  // namespace OrvanGames::UserSaveData
