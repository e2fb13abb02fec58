// The game-side ad gate over a recording facade: the ads switch of the tuning
// asset, the remote minimum level read on every call, and a continuation that
// runs exactly once on every path.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "ads/gate/AdsUlti.h"
#include "ads/gate/PlacementIDs.h"
#include "data/assets/DataAssets.h"
#include "data/assets/SO_GameGlobalParameters.h"
#include "services/remoteconfig/IRemoteConfigReader.h"
#include "support/EngineFixture.h"

namespace {

using namespace OrvanGames;
using OrvanGames::OrvanAdsManager::AdsUlti;
using OrvanGames::OrvanAdsManager::IAdsFacade;
namespace API = OrvanGames::OrvanAdsManager::API;

/// A facade that either shows every ad (closed, reward earned) or refuses it.
class RecordingFacade final : public IAdsFacade {
public:
    // Decides the reward answer alone; an interstitial's continuation carries no result and runs
    // either way.
    bool shows = true;
    std::vector<std::string> inters, rewards, banners;
    // Shared by interstitials and rewards in call order, so the reward's wait is the last entry
    // once both have been asked for.
    std::vector<float> waits;
    void ShowInterstitial(const std::string& id, std::function<void()> done, float wait) override {
        inters.push_back(id);
        waits.push_back(wait);
        if (done) done();
    }
    void ShowReward(const std::string& id, std::function<void(bool)> done, float wait) override {
        rewards.push_back(id);
        waits.push_back(wait);
        if (done) done(shows);
    }
    void ShowBanner(const std::string& id) override { banners.push_back(id); }
};

class FakeReader final : public IRemoteConfigReader {
public:
    std::map<std::string, int> values;
    int reads = 0;
    int GetInt(const std::string& key, int def) override {
        // Counted before the lookup, so a read of a missing key counts as well. That lets a test
        // show that the gate asks each time and keeps no copy.
        ++reads;
        auto it = values.find(key);
        return it == values.end() ? def : it->second;
    }
};

// Connects the gate to fakes through static hooks: the facade, the remote reader and the source of
// the current level. Tests change `level`, the reader's values or the asset's switch and then call
// AdsUlti. The hooks refer to members of this fixture, so TearDown has to remove them before the
// fixture is destroyed.
class AdsGateTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        DataAssets::ClearCache();
        // The tuning asset is shared and SetAdsOn edits it in place. Resetting it here and again
        // in TearDown keeps one test's switch from reaching the next.
        SO_GameGlobalParameters::ResetForTests();
        IAdsFacade::SetCurrent(&facade);
        RemoteConfigReader::Install(&reader);
        // The lambda reads `level` when the gate calls it, so a test can change or clear the level
        // after SetUp.
        AdsUlti::gameplayLevelIndex = [this]() -> std::optional<int> { return level; };
    }
    void TearDown() override {
        AdsUlti::gameplayLevelIndex = {};
        IAdsFacade::SetCurrent(nullptr);
        RemoteConfigReader::Install(nullptr);
        SO_GameGlobalParameters::ResetForTests();
        EngineTest::TearDown();
    }
    /// The tuning asset's ads switch (the asset is shared read-only; tests flip it in place).
    static void SetAdsOn(bool on) {
        auto p = SO_GameGlobalParameters::Instance();
        // On a missing asset this returns from the helper before the dereference; the test itself
        // continues with the failure recorded.
        ASSERT_TRUE(p);
        const_cast<SO_GameGlobalParameters&>(*p).CanShowAd = on;
    }

    RecordingFacade facade;
    FakeReader reader;
    std::optional<int> level = 1;
};

struct GateCase {
    bool adsOn;
    int level;
    std::optional<int> threshold;  // none: the remote has no value (default 2)
    bool facadeShows;
};

class GateTable : public AdsGateTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(GateTable, AsksTheFacadeOnlyWhenAllowedAndAnswersOnce) {
    const GateCase& c = GetParam();
    SetAdsOn(c.adsOn);
    level = c.level;
    // Without a threshold the key stays absent, so the reader hands back the default that the gate
    // passes in. Storing a 2 would not exercise that path.
    if (c.threshold) reader.values[AdsUlti::kShowAdStagePlayedKey] = *c.threshold;
    facade.shows = c.facadeShows;

    int interDone = 0;
    AdsUlti::ShowInterstitial(API::PlacementIDs::Inter_Common, [&] { ++interDone; });
    // Works out the expected result independently of the gate. Level 1 without a remote value
    // compares 1 with 2 and is held back; with a remote 0 the same level passes.
    const bool interAllowed = c.adsOn && c.level >= c.threshold.value_or(2);
    // Checked ahead of the facade count because it holds for every row: a request that is held
    // back still has to let the game go on.
    EXPECT_EQ(interDone, 1);
    EXPECT_EQ(facade.inters.size(), interAllowed ? 1u : 0u);
    if (interAllowed) {
        EXPECT_EQ(facade.inters[0], "300");
        EXPECT_FLOAT_EQ(facade.waits[0], 0.5f);
    }

    std::vector<bool> rewarded;
    AdsUlti::ShowRewarded(API::PlacementIDs::Reward_PowerUp, [&](bool ok) { rewarded.push_back(ok); });
    ASSERT_EQ(rewarded.size(), 1u);
    // Rewards ignore the level minimum, so the switch alone decides whether the facade is asked,
    // even at level 1.
    EXPECT_EQ(facade.rewards.size(), c.adsOn ? 1u : 0u);
    // Ads off grants every offer; otherwise the facade's answer stands (a refusal is false).
    EXPECT_EQ(rewarded[0], c.adsOn ? c.facadeShows : true);
    if (c.adsOn) {
        EXPECT_FLOAT_EQ(facade.waits.back(), 0.7f);
    }
}

// Two values for each of the four inputs give 16 rows, including ones where an input should make
// no difference, such as a refusing facade with ads off.
std::vector<GateCase> AllGateCases() {
    std::vector<GateCase> out;
    for (bool on : {true, false})
        for (int lvl : {1, 2})
            for (std::optional<int> th : {std::optional<int>{}, std::optional<int>{0}})
                for (bool shows : {true, false}) out.push_back({on, lvl, th, shows});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Gate, GateTable, ::testing::ValuesIn(AllGateCases()), [](const auto& info) {
    // GoogleTest needs a unique name for each row, made of letters, digits and underscores. The
    // first row becomes adsOn_level1_thresholdDefault_shows.
    const GateCase& c = info.param;
    return std::string(c.adsOn ? "adsOn" : "adsOff") + "_level" + std::to_string(c.level) + "_threshold" +
           (c.threshold ? std::to_string(*c.threshold) : std::string("Default")) +
           (c.facadeShows ? "_shows" : "_refuses");
});

TEST_F(AdsGateTest, TheRemoteMinimumIsReadAgainOnEveryCall) {
    // Level 2 meets the default minimum of 2, fails against 5 and passes again with 0. The read
    // count of 3 confirms one lookup per call, the one with the missing key included.
    level = 2;
    EXPECT_TRUE(AdsUlti::CanShowInter());
    reader.values[AdsUlti::kShowAdStagePlayedKey] = 5;
    EXPECT_FALSE(AdsUlti::CanShowInter());
    reader.values[AdsUlti::kShowAdStagePlayedKey] = 0;
    EXPECT_TRUE(AdsUlti::CanShowInter());
    EXPECT_EQ(reader.reads, 3);
    EXPECT_TRUE(log.Contains("Check Show Inter At Level 2"));
}

TEST_F(AdsGateTest, WithoutAGameplayScreenTheInterstitialIsSkippedWithAWarning) {
    // An empty level means that a source is installed but no gameplay is running. The continuation
    // must still run, or the caller would wait for an ad that was not requested.
    level.reset();
    int done = 0;
    AdsUlti::ShowInterstitial("300", [&] { ++done; });
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(facade.inters.empty());
    EXPECT_TRUE(log.Contains("no gameplay screen is running"));
    // No level source installed at all behaves the same.
    AdsUlti::gameplayLevelIndex = {};
    EXPECT_FALSE(AdsUlti::CanShowInter());
}

TEST_F(AdsGateTest, WithoutAnInstalledFacadeTheGameFacadeRefusesWhenNoneIsRunning) {
    IAdsFacade::SetCurrent(nullptr);
    // High enough for the default minimum, so the interstitial request is not stopped at the level
    // check.
    level = 5;
    int done = 0;
    std::vector<bool> rewarded;
    AdsUlti::ShowInterstitial("300", [&] { ++done; });
    AdsUlti::ShowRewarded("201", [&](bool ok) { rewarded.push_back(ok); });
    AdsUlti::ShowBanner(API::PlacementIDs::Banner_Common);
    EXPECT_EQ(done, 1);
    // With ads switched off the offer would have been granted, so false shows that the request
    // went past the switch and was refused by the fallback facade.
    EXPECT_EQ(rewarded, std::vector<bool>{false});
}

}  // namespace
