#pragma once
// Analytics on the desktop: every call becomes one line of analytics.jsonl in
// the data folder. The readiness check answers from the worker thread.
#include <memory>
#include <string>

#include "engine/platform/Analytics.h"
#include "engine/platform/JsonLinesFile.h"
#include "engine/platform/WorkerThread.h"

namespace engine::platform {

class DesktopAnalytics final : public IAnalytics {
public:
    /// `folder` empty: the data folder.
    explicit DesktopAnalytics(const std::string& folder = {});
    ~DesktopAnalytics() override;

    void CheckDependencies(ReadyCallback done) override;
    void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters = {}) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;

    const std::string& LogPath() const { return file_.Path(); }
    std::thread::id WorkerId() const { return worker_.Id(); }
    /// Blocks until queued readiness checks have answered.
    void Flush() { worker_.Flush(); }

private:
    JsonLinesFile file_;
    WorkerThread worker_{"analytics"};
};

}  // namespace engine::platform
