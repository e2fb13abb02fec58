/*
 * Records attribution calls as JSON lines and plays the service's side of the conversation from a
 * worker thread. Initialize stores the conversion listener and whether credentials were given;
 * Start and SendEvent write their line and queue an answer that depends on that flag. Callers and
 * worker share the flags and listeners under mutex_, which is released before a file write or a
 * listener call.
 */
#include "engine/platform/DesktopAttribution.h"

#include <filesystem>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/storage/Storage.h"

namespace engine::platform {

const char* MediationNetworkName(MediationNetwork n) {
    switch (n) {
        case MediationNetwork::GoogleAdMob: return "GoogleAdMob";
        case MediationNetwork::ApplovinMax: return "ApplovinMax";
        case MediationNetwork::Custom: return "Custom";
    }
    return "Custom";
}

namespace {
nlohmann::ordered_json MapJson(const StringMap& m) {
    // An empty map gives {} and not null, because j starts as an object.
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    for (const auto& [k, v] : m) j[k] = v;
    return j;
}
}  // namespace

DesktopAttribution::DesktopAttribution(const std::string& folder)
    : file_((std::filesystem::path(folder.empty() ? storage::DataFolder() : folder) / "attribution.jsonl").string()) {}

DesktopAttribution::~DesktopAttribution() = default;

void DesktopAttribution::Initialize(const AttributionConfig& config, std::shared_ptr<IConversionListener> listener) {
    // Both values are needed: a key without an app id counts as missing.
    bool present = !config.devKey.empty() && !config.appId.empty();
    {
        std::lock_guard lock(mutex_);
        initialized_ = true;
        credentialsPresent_ = present;
        conversion_ = std::move(listener);
    }
    if (!present) Log::Warning("Attribution: no developer key or app id configured; requests will be refused");
    file_.Append({{"kind", "initialize"}, {"credentials", present ? "present" : "missing"}, {"debug", config.debug}});
}

void DesktopAttribution::StartPurchaseConnector(const PurchaseConnectorOptions& options) {
    {
        std::lock_guard lock(mutex_);
        if (!initialized_) throw std::logic_error("the purchase connector needs an initialised attribution service");
    }
    // Like the check above, this throws before the append, so a refused call leaves no line.
    if (options.store.empty()) throw std::invalid_argument("the purchase connector needs a store");
    file_.Append({{"kind", "purchase_connector"},
                  {"store", options.store},
                  {"sandbox", options.sandbox},
                  {"auto_log_subscriptions", options.autoLogSubscriptions},
                  {"auto_log_in_app_purchases", options.autoLogInAppPurchases}});
}

void DesktopAttribution::StartAdRevenue(bool debug) {
    file_.Append({{"kind", "ad_revenue_module"}, {"debug", debug}});
}

// Initialize has to come first: the conversion listener is picked up only here, and a second Start
// returns early, so one registered later is not told.
void DesktopAttribution::Start() {
    std::shared_ptr<IConversionListener> listener;
    {
        std::lock_guard lock(mutex_);
        // Testing and setting started_ under one lock lets just one of several concurrent callers
        // through.
        if (started_) return;
        started_ = true;
        listener = conversion_;
    }
    file_.Append({{"kind", "start"}});
    AnswerRequest("start");
    if (listener) {
        // The task holds its own shared_ptr, so a later Initialize that replaces conversion_ does
        // not take the listener away from it.
        worker_.Post([this, listener](std::stop_token) {
            bool ok;
            {
                std::lock_guard lock(mutex_);
                ok = credentialsPresent_;
            }
            if (ok) listener->OnConversionDataSuccess(R"({"status":"Organic"})");
            else listener->OnConversionDataFail("missing developer key or app id");
        });
    }
}

bool DesktopAttribution::IsStarted() const {
    std::lock_guard lock(mutex_);
    return started_;
}

void DesktopAttribution::SendEvent(const std::string& name, const StringMap& values) {
    file_.Append({{"kind", "event"}, {"name", name}, {"values", MapJson(values)}});
    AnswerRequest("event");
}

void DesktopAttribution::LogAdRevenue(const AdRevenue& r) {
    file_.Append({{"kind", "ad_revenue"},
                  {"network", r.networkName},
                  {"mediation", MediationNetworkName(r.mediation)},
                  {"revenue", r.revenue},
                  {"currency", r.currency},
                  {"additional", MapJson(r.additional)}});
}

void DesktopAttribution::UpdateUninstallToken(const std::string& token) {
    // The token identifies the device to the push service: recorded as present, not copied.
    file_.Append({{"kind", "uninstall_token"}, {"length", token.size()}});
}

void DesktopAttribution::SetRequestResponseListener(RequestResponseListener listener) {
    std::lock_guard lock(mutex_);
    requestListener_ = std::move(listener);
}

void DesktopAttribution::AnswerRequest(const std::string& what) {
    // Listener and flag are read when the task runs, not when it is queued, so a listener set in
    // between still gets the answer. With credentials, SendEvent leads to listener(200, "event:
    // ok"); without them the status is 401.
    worker_.Post([this, what](std::stop_token) {
        RequestResponseListener listener;
        bool ok;
        {
            std::lock_guard lock(mutex_);
            listener = requestListener_;
            ok = credentialsPresent_;
        }
        int status = ok ? 200 : 401;
        // Called on a copy with mutex_ free, so the listener may itself call
        // SetRequestResponseListener without deadlocking on the non-recursive mutex.
        if (listener) listener(status, ok ? what + ": ok" : what + ": missing developer key or app id");
    });
}

}  // namespace engine::platform
