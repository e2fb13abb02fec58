/*
 * Gives service tests a world where the analytics, crash, remote config, installation id,
 * attribution, push and clipboard backends are fakes that the test can script and inspect. SetUp
 * opens storage, redirects content loading and installs the fakes, then registers templates that
 * build the service objects. It creates no service itself: a test first prepares stored values or
 * default config, then brings up analytics through MakeAnalytics, and finally reads what reached
 * the fakes. TearDown unwinds this, so that global state such as the content root does not leak
 * into the next test.
 */
#pragma once
// A fresh engine, a temporary save store and content folder, and the platform
// test doubles installed, with every service's static state forgotten.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Resources.h"
#include "engine/platform/Platform.h"
#include "engine/platform/testing/Fakes.h"
#include "engine/storage/Storage.h"
#include "services/remoteconfig/IRemoteConfigReader.h"
#include "data/save/UserProgressManager.h"
#include "services/analytics/FirebaseManager.h"
#include "services/attribution/AppsFlyerWrapper.h"
#include "services/attribution/UninstallMeasurement.h"
#include "services/remoteconfig/CacheRemoteConfig.h"
#include "services/remoteconfig/FirebaseRemoteConfigHelper.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace servicestest {

namespace fs = std::filesystem;
namespace pt = engine::platform::fakes;
using Halvorin::AppsFlyerWrapperNS::AppsFlyerWrapper;
using Halvorin::AppsFlyerWrapperNS::UninstallMeasurement;
using Halvorin::FirebaseManagerNS::AnalyticsParameter;
using Halvorin::FirebaseManagerNS::CacheRemoteConfig;
using Halvorin::FirebaseManagerNS::FirebaseManager;
using Halvorin::FirebaseManagerNS::FirebaseRemoteConfigHelper;
using engine::platform::DependencyStatus;
using engine::platform::Platform;

using testsupport::UniqueTempDir;

// The stream is a temporary, so it is flushed and closed before the function returns and the file
// can be read at once. An existing file is overwritten, and a failed open goes unreported.
inline void WriteFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

class ServicesTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        dataDir = UniqueTempDir("svc_data");
        contentDir = UniqueTempDir("svc_content");
        engine::storage::SetDataFolder(dataDir);
        // A failure here leaves SetUp early, and gtest then skips the test body.
        ASSERT_TRUE(engine::storage::Storage::Open(dataDir));
        // Read before the next line replaces it, because TearDown has to restore the old root.
        savedContentRoot = engine::Resources::ContentRoot();
        engine::Resources::SetContentRoot(contentDir);
        ResetServices();
        engine::Application::SetDevBuildOverride(true);

        analytics = std::make_shared<pt::FakeAnalytics>();
        crash = std::make_shared<pt::FakeCrashReporter>();
        remote = std::make_shared<pt::FakeRemoteConfig>();
        installationId = std::make_shared<pt::FakeInstallationId>();
        installationId->autoAnswer = true;
        attribution = std::make_shared<pt::FakeAttribution>();
        push = std::make_shared<pt::FakePushMessaging>();
        clipboard = std::make_shared<pt::FakeClipboard>();
        Platform::InstallAnalytics(analytics);
        Platform::InstallCrashReporter(crash);
        Platform::InstallRemoteConfig(remote);
        Platform::InstallInstallationId(installationId);
        Platform::InstallAttribution(attribution);
        Platform::InstallPush(push);
        Platform::InstallClipboard(clipboard);

        // The template stands in for a prefab: the lambda puts the component on the root object it
        // is given.
        engine::Resources::RegisterTemplate(FirebaseManager::resourcePath, [](engine::GameObject& root) {
            root.AddComponent<FirebaseManager>()->logConsolePlayerDebug = false;
        });
        RegisterHelperTemplate(FirebaseRemoteConfigHelper::CacheSetting::Yes);
    }

    // Roughly the reverse of SetUp. Storage is closed before its folder is deleted, since some
    // platforms refuse to remove open files, and the base fixture goes last.
    void TearDown() override {
        engine.reset();  // objects go before the services they call
        ResetServices();
        Platform::ResetAll();
        engine::Application::ClearDevBuildOverride();
        engine::Resources::SetContentRoot(savedContentRoot);
        engine::storage::Storage::Close();
        // With an error code, remove_all reports a failure instead of throwing, so a leftover
        // temporary folder cannot fail a test.
        std::error_code ec;
        fs::remove_all(dataDir, ec);
        fs::remove_all(contentDir, ec);
        EngineTest::TearDown();
    }

    // The services' singletons reset with the rest of the run's state (EngineTest).
    static void ResetServices() {
        // Runs both before and after a test, so a reader installed by other code in the same
        // process does not reach this one.
        OrvanGames::RemoteConfigReader::Install(nullptr);
        // Work still queued for the main thread could otherwise run in a later test, against
        // objects that are gone.
        engine::MainThreadQueue::Clear();
    }

    // Both settings are captured by value because the lambda is kept and runs after this call has
    // returned.
    static void RegisterHelperTemplate(FirebaseRemoteConfigHelper::CacheSetting cache, bool showToken = false) {
        engine::Resources::RegisterTemplate(FirebaseRemoteConfigHelper::resourcePath,
                                            [cache, showToken](engine::GameObject& root) {
                                                auto* h = root.AddComponent<FirebaseRemoteConfigHelper>();
                                                h->_cacheConfig = cache;
                                                h->showFirebaseInstanceId = showToken;
                                            });
    }

    /// Analytics created and its readiness answered (from a worker thread), then handed over.
    void MakeAnalytics(DependencyStatus status) {
        // The service has to exist before the answer arrives. The answer comes from another
        // thread, and the single frame afterwards lets the main thread take it in. An unavailable
        // status goes the same way as an available one.
        FirebaseManager::instance();
        analytics->AnswerReady(status, /*onOtherThread=*/true);
        Frames(1);
    }

    // The argument is pasted in unescaped, so it must itself be valid JSON: [] produces
    // {"configValues":[]}. Clearing the cache makes the next load read the new file rather than an
    // earlier copy.
    void WriteDefaults(const std::string& configValuesJson) {
        WriteFile(fs::path(contentDir) / "DefaultConfigValue.json", "{\"configValues\":" + configValuesJson + "}");
        engine::Resources::ClearCache();
    }

    int CountEvents(const std::string& name) const {
        // Each comparison adds 0 or 1, and only exact names match: for events a, b, a, counting a
        // gives 2.
        int n = 0;
        for (auto& e : analytics->Events()) n += e.name == name;
        return n;
    }

    std::string dataDir, contentDir, savedContentRoot;
    // The fixture shares ownership of the fakes with the platform, so these pointers stay valid
    // even after the platform lets go of its own.
    std::shared_ptr<pt::FakeAnalytics> analytics;
    std::shared_ptr<pt::FakeCrashReporter> crash;
    std::shared_ptr<pt::FakeRemoteConfig> remote;
    std::shared_ptr<pt::FakeInstallationId> installationId;
    std::shared_ptr<pt::FakeAttribution> attribution;
    std::shared_ptr<pt::FakePushMessaging> push;
    std::shared_ptr<pt::FakeClipboard> clipboard;
};

}  // namespace servicestest
