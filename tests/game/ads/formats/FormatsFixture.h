#pragma once
// A fresh engine and a stepped ad SDK per test. Frames advance the SDK's
// clock and the engine by the same fixed length, so an SDK answer due at t
// is handled in the frame that reaches t. The ad units are those of
// content/NetworkConfig.json.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/config/AdsConfigWraper.h"
#include "ads/config/AdsRemoteConfigManager.h"
#include "ads/config/AdsSettingsSource.h"
#include "ads/dispatch/ThreadDispatcher.h"
#include "ads/facade/OrvanAdsManagerCallbacks.h"
#include "ads/formats/AdFormatHost.h"
#include "ads/network/NetworkFactory.h"
#include "engine/core/GameObject.h"
#include "engine/platform/DesktopAdMediation.h"
#include "engine/platform/Platform.h"
#include "engine/platform/testing/Fakes.h"
#include "support/EngineFixture.h"

namespace formats_test {

namespace API = OrvanGames::OrvanAdsManager::API;
using engine::platform::AdKind;
using engine::platform::DesktopAdMediation;

inline constexpr const char* kBannerUnit = "bh_banner_bottom";
inline constexpr const char* kInterUnit = "bh_interstitial";
inline constexpr const char* kOpenUnit = "bh_app_open";
inline constexpr const char* kRewardUnit = "bh_rewarded";

/// A unit that fills after `latency` seconds, or misses (no fill) when `fill` is false.
inline engine::platform::AdUnitBehaviour Unit(bool fill, double latency = 0.5, double adLength = 5) {
    engine::platform::AdUnitBehaviour b;
    b.fillRate = fill ? 1 : 0;
    b.latencyMin = b.latencyMax = latency;
    b.noFillWeight = 1;
    b.networkErrorWeight = 0;
    b.silentWeight = 0;
    b.adLength = adLength;
    b.bannerRefresh = 1000;
    return b;
}

class FormatsTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Reset();
        reach = std::make_shared<engine::platform::fakes::FakeReachability>();
        engine::platform::Platform::InstallReachability(reach);
        ThreadDispatcher::Install();
        scenario.initDelay = 0;
        scenario.defaults = Unit(true);
    }
    void TearDown() override {
        engine.reset();  // the controllers go first, while their SDK is still installed
        Reset();
        engine::platform::Platform::ResetAll();
        sdk.reset();
        testsupport::EngineTest::TearDown();
    }
    /// A fresh engine and SDK inside one test (for a table of cases).
    void Restart() {
        TearDown();
        SetUp();
        std::lock_guard lock(log.mutex);
        log.lines.clear();
    }
    static void Reset() {
        ThreadDispatcher::Clear();
        API::OrvanAdsManagerCallbacks::ClearAll();
        API::AdFormatHost::ResetForTests();
        API::AdsConfigWraper::ResetForTests();
        API::NetworkFactory::ResetForTests();
        API::AdsSettingsSource::Set(nullptr);
        API::AdsRemoteConfigManager::ResetForTests();
    }

    /// Starts the SDK with `scenario` (call after setting it up).
    DesktopAdMediation& StartSdk() {
        DesktopAdMediation::Options o;
        o.mode = DesktopAdMediation::Mode::Stepped;
        o.scenario = scenario;
        auto r = reach;
        o.online = [r] { return r->Get() != engine::platform::NetworkReachability::NotReachable; };
        sdk = std::make_shared<DesktopAdMediation>(std::move(o));
        engine::platform::Platform::InstallAdMediation(sdk);
        sdk->Initialize();
        sdk->Advance(0);
        return *sdk;
    }

    template <typename T>
    T* Make(const char* name) {
        auto* go = engine::GameObject::Create(name);
        return go->AddComponent<T>();
    }

    /// Runs frames of `dt` real seconds for `seconds`, the SDK's clock in step.
    void Run(double seconds, float dt = 0.05f) {
        const int n = static_cast<int>(seconds / dt + 0.5);
        for (int i = 0; i < n; ++i) Frame(dt);
    }
    void Frame(float dt = 0.05f) {
        if (sdk) sdk->Advance(dt);
        engine->Step(dt);
    }
    void SetOnline(bool online) {
        reach->Set(online ? engine::platform::NetworkReachability::ReachableViaLocalAreaNetwork
                          : engine::platform::NetworkReachability::NotReachable);
    }

    /// The SDK calls whose name starts with `prefix`, as "Name(arg, arg)".
    std::vector<std::string> Calls(const std::string& prefix = "") {
        std::vector<std::string> out;
        for (auto& c : sdk->Calls()) {
            if (!prefix.empty() && c.name.rfind(prefix, 0) != 0) continue;
            std::string line = c.name + "(";
            for (std::size_t i = 0; i < c.args.size(); ++i) line += (i ? ", " : "") + c.args[i];
            out.push_back(line + ")");
        }
        return out;
    }
    int CountCalls(const std::string& name, const std::string& firstArg = "") {
        int n = 0;
        for (auto& c : sdk->Calls())
            n += c.name == name && (firstArg.empty() || (c.args.size() > 0 && c.args[0] == firstArg));
        return n;
    }

    API::DefaultAdFormatHost& Host() { return API::AdFormatHost::Default(); }

    engine::platform::AdScenario scenario;
    std::shared_ptr<engine::platform::fakes::FakeReachability> reach;
    std::shared_ptr<DesktopAdMediation> sdk;
};

/// Counts the raises of one hub event.
struct EventCount {
    template <typename Event>
    explicit EventCount(Event& e) {
        e.Add([this](auto&&...) { ++n; });
    }
    int n = 0;
};

}  // namespace formats_test
