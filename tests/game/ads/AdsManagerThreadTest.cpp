// The network manager and the consent flow take the SDK's answers on its own
// thread: the initialised flag and the consent answer, here also under
// ThreadSanitizer (see CMakeLists.txt).
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "ads/dispatch/ThreadDispatcher.h"
#include "ads/network/AdsNetworkSetting.h"
#include "ads/network/MaxAdsManager.h"
#include "engine/platform/DesktopAdMediation.h"
#include "engine/platform/Platform.h"
#include "engine/storage/Storage.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace {

using namespace OrvanGames::OrvanAdsManager::API;
using engine::platform::DesktopAdMediation;
using engine::platform::Platform;

// Runs the manager against a desktop SDK that answers on another thread. Storage is opened in a
// temporary directory of its own, so settings written during a test never mix with real ones.
class AdsManagerThreads : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        dataDir = testsupport::UniqueTempDir("ads_threads");
        ASSERT_TRUE(engine::storage::Storage::Open(dataDir));
        MaxAdsManager::ResetForTests();
        ThreadDispatcher::Clear();
        ThreadDispatcher::Install();
    }
    void TearDown() override {
        // The engine goes first, while the mediation and the storage it may still use are in
        // place. Storage is closed before its directory is deleted, and the error code keeps a
        // failed delete from throwing.
        engine.reset();
        MaxAdsManager::ResetForTests();
        ThreadDispatcher::Clear();
        Platform::ResetAll();
        engine::storage::Storage::Close();
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
        EngineTest::TearDown();
    }
    // Leaving out formError lets the consent form succeed; a text makes it fail with that message.
    // Call this before the manager starts, so that it talks to this SDK.
    std::shared_ptr<DesktopAdMediation> InstallSdk(DesktopAdMediation::Mode mode, std::optional<std::string> formError = {}) {
        DesktopAdMediation::Options o;
        o.mode = mode;
        o.scenario.initDelay = 0.05;
        o.scenario.consentFormDelay = 0.05;
        o.scenario.consentFormError = std::move(formError);
        auto sdk = std::make_shared<DesktopAdMediation>(std::move(o));
        Platform::InstallAdMediation(sdk);
        return sdk;
    }
    std::string dataDir;
};

TEST_F(AdsManagerThreads, TheInitialisedFlagSetOnTheSdkThreadIsSeenByTheMainThread) {
    InstallSdk(DesktopAdMediation::Mode::Threaded);
    MaxAdsManager* m = MaxAdsManager::Instance();
    ASSERT_NE(m, nullptr);
    m->Initialize();
    // Polled like start-up polls it; the bound is generous, the SDK answers after 0.05 s.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // No frame runs inside this loop, so the flag must be set directly on the SDK's thread and not
    // through the dispatcher. The deadline turns a missing answer into a failed check instead of a
    // hang.
    while (!m->InitCompleted.load() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(m->IsInitialized());
}

TEST_F(AdsManagerThreads, TheConsentAnswerReachesTheCallerOnTheMainThread) {
    for (bool fails : {false, true}) {
        auto sdk = InstallSdk(DesktopAdMediation::Mode::Stepped,
                              fails ? std::optional<std::string>("no form available") : std::nullopt);
        sdk->Initialize();
        // One second is well past the 0.05 s start-up delay, so the SDK is ready before the form
        // is requested.
        sdk->Advance(1);
        // Each round needs a manager of its own, because the previous one was destroyed at the end
        // of the loop body.
        MaxAdsManager::ResetForTests();
        MaxAdsManager* m = MaxAdsManager::Instance();
        std::vector<std::pair<bool, std::thread::id>> answers;
        m->ShowConsentForm([&](bool shown) { answers.emplace_back(shown, std::this_thread::get_id()); });
        sdk->Advance(1);  // the service answers on the SDK's thread
        EXPECT_TRUE(answers.empty()) << "posted, not run on the SDK's thread";
        Frames(1);
        // Exactly one answer must have arrived before answers[0] is read.
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0].first, !fails);
        EXPECT_EQ(answers[0].second, std::this_thread::get_id());
        EXPECT_TRUE(log.Contains(fails ? "Consent form failed to Show with Error: no form available"
                                       : "Consent Form Shown Success"));
        m->ResetConsentFormValue();  // changes nothing
        Frames(1);
        EXPECT_EQ(answers.size(), 1u);
        engine::Destroy(&m->GetGameObject());
        // Destruction completes with the frame, so this one lets the old manager go before the
        // next round installs another SDK.
        Frames(1);
    }
}

}  // namespace
