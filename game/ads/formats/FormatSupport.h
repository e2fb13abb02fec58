#pragma once
// Small helpers the four format controllers share: log texts, load times and
// the revenue fields an SDK event writes into an ad record.
#include <chrono>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>

#include "ads/facade/AdData.h"
#include "engine/platform/AdMediation.h"

namespace OrvanGames::OrvanAdsManager::API::formats {

inline std::string BoolText(bool value) { return value ? "True" : "False"; }

/// Seconds with one decimal, as the retry log lines print them.
inline std::string OneDecimal(float seconds) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(seconds));
    return buf;
}

/// Whole milliseconds since the record's request time.
inline double MillisecondsSince(const AdData& data) {
    auto elapsed = AdData::Clock::now() - data.RequestTime.Get();
    return static_cast<double>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

inline std::string MillisecondsText(double ms) { return std::to_string(static_cast<long long>(ms)); }

/// What a loaded event tells about the ad (revenue estimate, source).
inline void WriteLoadedInfo(AdData& data, const engine::platform::AdInfo& info) {
    data.PrecisionType = info.revenuePrecision;
    data.RevenueInitMicros = info.revenue * 1'000'000.0;
    data.RevenueMicros = info.revenue * 1'000'000.0;
    data.AdSourceID = info.adUnitId;
    data.AdSourceName = info.networkName;
}

/// The loaded-event fields of `from`, for a record that takes over its load's answer.
inline void CopyLoadedInfo(AdData& to, const AdData& from) {
    to.PrecisionType = from.PrecisionType;
    to.RevenueInitMicros = from.RevenueInitMicros;
    to.RevenueMicros = from.RevenueMicros;
    to.AdSourceID = from.AdSourceID;
    to.AdSourceName = from.AdSourceName;
}

/// What a revenue-paid event tells; the first estimate stays as it was.
inline void WritePaidInfo(AdData& data, const engine::platform::AdInfo& info) {
    data.PrecisionType = info.revenuePrecision;
    data.RevenueMicros = info.revenue * 1'000'000.0;
    data.AdSourceID = info.adUnitId;
    data.AdSourceName = info.networkName;
    data.RevenueSource = std::string("Max");
}

/// The current record of a format, shared with the SDK's handlers: the main
/// thread replaces it, the SDK thread takes it to write the ad fields into.
/// Held by a shared pointer that the handlers keep, so a handler still
/// running after its controller is gone touches nothing freed.
template <typename Record>
class RecordSlot {
public:
    std::shared_ptr<Record> Get() const {
        std::lock_guard lock(mutex_);
        return record_;
    }
    void Set(std::shared_ptr<Record> record) {
        std::lock_guard lock(mutex_);
        record_ = std::move(record);
    }

private:
    mutable std::mutex mutex_;
    std::shared_ptr<Record> record_;
};

/// How long a full-screen ad may stay on screen without the SDK reporting its
/// end before the game takes its overlay down and answers the caller anyway.
inline constexpr float kShownAdSafetyBound = 60.0f;

}  // namespace OrvanGames::OrvanAdsManager::API::formats
