/*
 * Declares a service whose calls write through file_ on the calling thread while worker_ delivers
 * the answers to the listeners.
 */
#pragma once
// Install attribution on the desktop: calls become lines of attribution.jsonl
// in the data folder. The account values are checked for presence only; they
// are never written anywhere.
#include <memory>
#include <mutex>
#include <string>

#include "engine/platform/Attribution.h"
#include "engine/platform/JsonLinesFile.h"
#include "engine/platform/WorkerThread.h"

namespace engine::platform {

class DesktopAttribution final : public IAttribution {
public:
    explicit DesktopAttribution(const std::string& folder = {});
    ~DesktopAttribution() override;

    void Initialize(const AttributionConfig& config, std::shared_ptr<IConversionListener> listener) override;
    void StartPurchaseConnector(const PurchaseConnectorOptions& options) override;
    void StartAdRevenue(bool debug) override;
    void Start() override;
    bool IsStarted() const override;
    void SendEvent(const std::string& name, const StringMap& values) override;
    void LogAdRevenue(const AdRevenue& revenue) override;
    void UpdateUninstallToken(const std::string& token) override;
    void SetRequestResponseListener(RequestResponseListener listener) override;

    const std::string& LogPath() const { return file_.Path(); }
    void Flush() { worker_.Flush(); }

private:
    void AnswerRequest(const std::string& what);

    JsonLinesFile file_;
    // Guards the three flags and both listeners; mutable so that the const IsStarted can lock it.
    mutable std::mutex mutex_;
    bool initialized_ = false;
    // Set by Initialize from the key and app id; decides between success and failure answers.
    bool credentialsPresent_ = false;
    bool started_ = false;
    std::shared_ptr<IConversionListener> conversion_;
    RequestResponseListener requestListener_;
    // Declared last, so it is destroyed first: its tasks capture this and use mutex_ and the
    // listeners, which must still exist while it shuts down.
    WorkerThread worker_{"attribution"};
};

}  // namespace engine::platform
