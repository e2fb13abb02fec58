/*
 * Fills the "{0}" slots of a name; the integer overload converts its value to text and hands over
 * to the string one.
 */
#include "services/tracking/TrackingName.h"

namespace OrvanGames::Common {

std::string TrackingName::Format(const std::string& pattern, const std::string& value) {
    static const std::string slot = "{0}";
    std::string out;
    out.reserve(pattern.size() + value.size());
    std::size_t from = 0;
    // The search resumes after the slot in the pattern, so a "{0}" inside the value is not
    // expanded again.
    for (std::size_t at; (at = pattern.find(slot, from)) != std::string::npos; from = at + slot.size()) {
        out.append(pattern, from, at - from);
        out += value;
    }
    out.append(pattern, from, std::string::npos);
    return out;
}

std::string TrackingName::Format(const std::string& pattern, std::int64_t value) {
    return Format(pattern, std::to_string(value));
}

}  // namespace OrvanGames::Common
