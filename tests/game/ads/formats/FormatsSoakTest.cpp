// A seeded soak of the full-screen formats and the banner over a poor ad
// network: half the loads miss, latencies vary, rewards come too late, and
// the player leaves some ads open for minutes. The SDK delivers on its own
// thread (stepped, so the run is the same every time); under ThreadSanitizer
// this also checks the hand-over of every callback to the main thread.
#include <gtest/gtest.h>

#include <map>
#include <random>

#include "FormatsFixture.h"
#include "ads/formats/BannerAd.h"
#include "ads/formats/InterstitialAd.h"
#include "ads/formats/OpenAd.h"
#include "ads/formats/RewardedAd.h"

namespace formats_test {
namespace {

using engine::platform::AdEvent;
using engine::platform::AdEventArgs;

class FormatsSoak : public FormatsTest {};

TEST_F(FormatsSoak, TenMinutesOfRequestsAnswerEachOnceAndEndQuiet) {
    auto poor = Unit(true);
    poor.fillRate = 0.5;
    poor.latencyMin = 0.1;
    poor.latencyMax = 3.0;
    poor.adLength = 4;
    poor.rewardTiming = engine::platform::RewardTiming::AfterHidden;
    poor.rewardDelay = 0.7;  // past the grace wait: never earned
    poor.bannerRefresh = 20;
    scenario.seed = 20261230;
    scenario.defaults = poor;
    StartSdk();
    sdk->SetAutoClose(false);  // the soak plays the player

    auto* banner = Make<API::MaxBanner>("MaxBanner");
    auto* inter = Make<API::MaxInterstitial>("MaxInterstitial");
    auto* openAd = Make<API::MaxOpenAd>("MaxOpenAd");
    auto* rewarded = Make<API::MaxRewarded>("MaxRewarded");
    Host().bannerAd = banner;
    Host().interstitialAd = inter;
    Host().rewardedAd = rewarded;

    // Loads in flight per format, from the SDK's own answers.
    std::map<AdKind, int> answered;
    std::mutex answeredMutex;
    for (AdKind kind : {AdKind::Interstitial, AdKind::AppOpen, AdKind::Rewarded})
        for (AdEvent e : {AdEvent::Loaded, AdEvent::LoadFailed})
            sdk->Subscribe(kind, e, [&answered, &answeredMutex, kind](const AdEventArgs&) {
                std::lock_guard lock(answeredMutex);
                ++answered[kind];
            });
    std::map<AdKind, int> loads;
    int maxInFlight = 0;
    auto countLoads = [&] {
        for (auto& c : sdk->Calls())
            if (c.name == "Load") {
                if (c.args[0] == "interstitial") ++loads[AdKind::Interstitial];
                if (c.args[0] == "app_open") ++loads[AdKind::AppOpen];
                if (c.args[0] == "rewarded") ++loads[AdKind::Rewarded];
            }
        sdk->ClearCalls();
        std::lock_guard lock(answeredMutex);
        for (auto& [kind, n] : loads) maxInFlight = std::max(maxInFlight, n - answered[kind]);
    };

    std::vector<int> answers;  // per request: how often it was answered
    int earned = 0;
    auto request = [&] { answers.push_back(0); return answers.size() - 1; };

    banner->ShowBanner("101", false, API::BannerSize::Adaptive, API::BannerPosition::Bottom);
    inter->PreloadInterstitial();
    openAd->PreloadOpenAd();
    rewarded->PreloadRewardedAds();

    std::mt19937 rng(7);
    std::uniform_real_distribution<double> u(0, 1);
    const int frames = 10 * 60 * 20;  // ten minutes of 0.05 s frames
    for (int f = 0; f < frames; ++f) {
        if (f % 20 == 0) {  // once a second, maybe something happens
            const double r = u(rng);
            if (r < 0.10) {
                auto id = request();
                inter->ShowInterstitial("301", [&, id] { ++answers[id]; }, 0.5f);
            } else if (r < 0.18) {
                auto id = request();
                rewarded->ShowRewarded("201", [&, id](bool e) {
                    ++answers[id];
                    earned += e;
                }, 0.5f);
            } else if (r < 0.24) {
                auto id = request();
                openAd->ShowOpenAd("401", [&, id] { ++answers[id]; });
            } else if (r < 0.30) {
                engine->SendApplicationPause(true);
                engine->SendApplicationPause(false);
            } else if (r < 0.33) {
                banner->HideBanner();
            } else if (r < 0.36) {
                banner->ShowBanner("101", false, API::BannerSize::Adaptive, API::BannerPosition::Bottom);
            }
            // The player closes what is closable, but now and then walks away for minutes.
            if (u(rng) < 0.35) sdk->PressClose();
        }
        Frame();
        countLoads();
    }
    // Quiet: the player closes everything, nothing new is asked.
    for (int f = 0; f < 90 * 20; ++f) {
        if (f % 20 == 0) sdk->PressClose();
        Frame();
        countLoads();
    }

    ASSERT_GT(answers.size(), 60u);
    for (std::size_t i = 0; i < answers.size(); ++i) EXPECT_EQ(answers[i], 1) << "request " << i;
    EXPECT_EQ(earned, 0) << "every reward came after the grace wait";
    EXPECT_FALSE(Host().IsLoadingOn());
    EXPECT_EQ(engine::TimeScaleArbiter::Current(), 1.f);
    EXPECT_FALSE(inter->IsShowingInter());
    EXPECT_FALSE(rewarded->IsShowingRewarded());
    EXPECT_FALSE(openAd->IsShowingOpenAd());
    EXPECT_LE(maxInFlight, 1) << "one SDK load at a time per format";
}

}  // namespace
}  // namespace formats_test
