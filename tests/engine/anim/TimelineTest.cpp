// Timeline: signals on game time x speed, custom clips, the stopped notification, and the asset.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/anim/MethodRegistry.h"
#include "engine/anim/TimelinePlayer.h"
#include "support/EngineFixture.h"

using namespace engine;
using namespace engine::anim;
using testsupport::EngineTest;
using nlohmann::json;

namespace {

// Target of the signal track. An emitter names FireProjectile as text, and the recorded times let
// the tests check both how often and in which frame it was called.
class Shooter : public Component {
public:
    std::vector<double> fired;  // game time of each call
    void FireProjectile() { fired.push_back(Time::GameTime()); }
};

// Records what the timeline does to one custom clip.
struct ClipLog {
    // Times relative to the clip's start, not the timeline's: timeline time 0.3 in a clip starting
    // at 0.2 is recorded as 0.1.
    std::vector<double> frames;  // local times seen
    int pauses = 0;
    // The object bound to the clip's track, as passed with each frame. It arrives by another route
    // than resolved, which comes from the clip's own data when the behaviour is built.
    Object* binding = nullptr;
    Object* resolved = nullptr;
};
// Points at the current fixture's log. The clip factory is registered without captures, so
// behaviours reach the log through this global, which must be set before one is constructed.
ClipLog* g_clipLog = nullptr;

class ProbeBehaviour : public ClipBehaviour {
public:
    explicit ProbeBehaviour(Object* resolved) { g_clipLog->resolved = resolved; }
    void ProcessFrame(const ClipFrame& f) override {
        g_clipLog->frames.push_back(f.localTime);
        g_clipLog->binding = f.binding;
    }
    void OnPause(TimelinePlayer&) override { ++g_clipLog->pauses; }
};

// The longest item ends at 1 s, which sets the duration. The probe clip covers 0.2 to 0.5, and the
// emitters are listed out of time order so that sorting can be observed.
const char* kTimeline = R"({
  "tracks": [
    {"name": "Body", "kind": "animation", "clips": [{"name": "Attack", "start": 0, "duration": 1}]},
    {"name": "Show", "kind": "custom", "type": "Probe",
     "clips": [{"start": 0.2, "duration": 0.3, "data": {"ref": "Panel"}}]},
    {"name": "Fx", "kind": "signal", "emitters": [{"time": 0.6, "method": "FireProjectile"},
                                                  {"time": 0, "method": "FireProjectile"}]}
  ]
})";

class TimelineTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_clipLog = &clipLog;
        // Links the method name used in the JSON emitters to a member function of Shooter. The
        // object it is called on comes from the binding of the signal track.
        MethodRegistry::Register<Shooter>("FireProjectile", &Shooter::FireProjectile);
        TimelinePlayer::RegisterClipType("Probe", [](const TimelineClip& clip, TimelinePlayer& p) {
            return std::make_unique<ProbeBehaviour>(p.ResolveReference(clip.data.value("ref", "")));
        });
        // The assertion is fatal: if the asset fails to parse, gtest skips the test body, so the
        // tests can use player without checking it.
        asset = TimelineAsset::FromJson(json::parse(kTimeline), "Timelines/Attack");
        ASSERT_NE(asset, nullptr);
        hero = GameObject::Create("Hero");
        shooter = hero->AddComponent<Shooter>();
        player = hero->AddComponent<TimelinePlayer>();
        player->SetAsset(asset);
        // Bindings are keyed by track name, while the reference below is keyed by the name found
        // in the clip's data. Both lead to the same panel here.
        player->SetBinding("Fx", hero);
        panel = GameObject::Create("Panel");
        player->SetBinding("Show", panel);
        player->SetReference("Panel", panel);
        player->stopped.Add([this](TimelinePlayer&) { stops.push_back(Time::GameTime()); });
    }
    void TearDown() override {
        g_clipLog = nullptr;
        EngineTest::TearDown();
    }
    ClipLog clipLog;
    std::shared_ptr<const TimelineAsset> asset;
    GameObject* hero = nullptr;
    GameObject* panel = nullptr;
    Shooter* shooter = nullptr;
    TimelinePlayer* player = nullptr;
    std::vector<double> stops;
};

struct SpeedCase {
    const char* name;
    double speed;
    double firstFrameTime;  // game time of the frame the 0.6 s signal fires in
    double endTime;         // game time of the stopped notification (1 s timeline)
};

class TimelineSpeedTest : public TimelineTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(TimelineSpeedTest, ASignalAtTimeTFiresAtTOverSpeed) {
    const SpeedCase& c = GetParam();
    player->SetSpeed(c.speed);
    player->Play();
    // At 0.1 s a frame this runs 4 s of game time, exactly what the quarter-speed case needs to
    // reach its end. A slower case would need more frames.
    Frames(40);
    ASSERT_EQ(shooter->fired.size(), 2u);
    EXPECT_NEAR(shooter->fired[0], 0.1, 1e-4) << "the signal at 0 fires in the first frame";
    EXPECT_NEAR(shooter->fired[1], c.firstFrameTime, 1e-4);
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_NEAR(stops[0], c.endTime, 1e-4);
}

// Each speed puts the signal and the end on a whole frame. Double speed advances 0.2 a frame, so
// 0.6 is reached in the third frame, at game time 0.3.
INSTANTIATE_TEST_SUITE_P(Table, TimelineSpeedTest,
                         ::testing::Values(SpeedCase{"Normal", 1.0, 0.6, 1.0}, SpeedCase{"Double", 2.0, 0.3, 0.5},
                                           SpeedCase{"Half", 0.5, 1.2, 2.0}, SpeedCase{"Quarter", 0.25, 2.4, 4.0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TimelineTest, PlayedDuringAFrameEvaluatesItsStartThenAdvancesFromTheNextFrame) {
    class Starter : public Component {
    public:
        TimelinePlayer* p = nullptr;
        void Update() override {
            // Calls Play from inside the third frame, at game time 0.3, instead of between frames
            // as the other tests do.
            if (Time::FrameCount() == 3) p->Play();
        }
    };
    hero->AddComponent<Starter>()->p = player;
    Frames(3);
    ASSERT_EQ(shooter->fired.size(), 1u) << "the signal at 0 fires in the frame of Play";
    EXPECT_EQ(player->Time(), 0.0);
    // Six advances of 0.1 bring the timeline from 0 to 0.6, so the second signal falls at game
    // time 0.3 + 0.6 = 0.9.
    Frames(6);
    ASSERT_EQ(shooter->fired.size(), 2u);
    EXPECT_NEAR(shooter->fired[1], 0.9, 1e-4) << "0.6 s after the frame of Play";
}

TEST_F(TimelineTest, TheStoppedNotificationComesOnce) {
    player->stopped.Add([this](TimelinePlayer& p) { p.Stop(); });  // a handler stopping again changes nothing
    player->Play();
    // The timeline ends by itself after 10 frames; the other five would expose a repeated
    // notification.
    Frames(15);
    EXPECT_EQ(stops.size(), 1u);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(player->Time(), 0.0) << "rewound";
    player->Stop();
    EXPECT_EQ(stops.size(), 1u);

    player->Play();
    Frames(3);
    player->Stop();
    // An explicit Stop while playing notifies just as a natural end does, whereas the Stop on an
    // idle player above did not.
    EXPECT_EQ(stops.size(), 2u);
    Frames(10);
    // Two calls come from the full first run and one from the signal at 0 in the second, which was
    // stopped at 0.3, before the signal at 0.6.
    EXPECT_EQ(shooter->fired.size(), 3u) << "nothing fires after Stop";
}

TEST_F(TimelineTest, CustomClipIsProcessedWhileInsideAndPausedWhenLeftOrStopped) {
    player->Play();
    Frames(10);
    EXPECT_EQ(clipLog.resolved, panel) << "clip data resolved through the player's references";
    EXPECT_EQ(clipLog.binding, panel);
    // The end of a clip is exclusive: time 0.5 is already outside, so that frame brings the pause
    // and not a fourth ProcessFrame.
    ASSERT_EQ(clipLog.frames.size(), 3u);  // timeline times 0.2, 0.3, 0.4
    EXPECT_NEAR(clipLog.frames[0], 0.0, 1e-4);
    EXPECT_NEAR(clipLog.frames[2], 0.2, 1e-4);
    EXPECT_EQ(clipLog.pauses, 1);

    // Stopping inside the clip pauses it; playing again processes it again.
    player->Play();
    // The timeline reaches 0.1, 0.2 and 0.3, of which the last two lie inside the clip, so the
    // count grows from 3 to 5.
    Frames(3);
    EXPECT_EQ(clipLog.frames.size(), 5u);
    player->Stop();
    EXPECT_EQ(clipLog.pauses, 2);
    player->Play();
    Frames(3);
    EXPECT_EQ(clipLog.frames.size(), 7u);
}

TEST_F(TimelineTest, TracksListTheirNamesAndKinds) {
    const auto& tracks = player->Tracks();
    ASSERT_EQ(tracks.size(), 3u);
    EXPECT_EQ(tracks[0].name, "Body");
    EXPECT_STREQ(TrackKindName(tracks[0].kind), "animation");
    EXPECT_EQ(tracks[1].kind, TrackKind::Custom);
    EXPECT_EQ(tracks[1].type, "Probe");
    EXPECT_EQ(tracks[2].kind, TrackKind::Signal);
    EXPECT_EQ(tracks[2].emitters.front().time, 0.0) << "emitters in time order";
    // The other tracks end earlier, the probe clip at 0.5 and the last emitter at 0.6, so the
    // animation clip decides the length.
    EXPECT_DOUBLE_EQ(player->Duration(), 1.0) << "the end of the last item";
    player->Play();
    Frames(5);
    ASSERT_NE(player->ActiveClip(0), nullptr);
    EXPECT_EQ(player->ActiveClip(0)->name, "Attack");
}

TEST_F(TimelineTest, SetTimeSkipsWithoutFiringAndSpeedBelowZeroIsZero) {
    player->Play();
    Frames(1);
    player->SetTime(0.8);
    // Time goes from 0.8 to 0.9. The jump passed 0.6 without firing it, so the single call is the
    // signal at 0 from the first frame.
    Frames(1);
    EXPECT_EQ(shooter->fired.size(), 1u) << "the 0.6 signal was jumped over";
    player->SetSpeed(-2.0);
    EXPECT_EQ(player->Speed(), 0.0);
    EXPECT_TRUE(log.Contains("taken as 0"));
    Frames(10);
    // Speed 0 holds the timeline without ending it, so the player still counts as playing.
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_NEAR(player->Time(), 0.9, 1e-6) << "held where it was";
}

TEST_F(TimelineTest, MissingBindingsClipTypesAndAssetsAreLoggedNotFatal) {
    player->SetBinding("Fx", nullptr);
    player->Play();
    Frames(1);
    EXPECT_TRUE(log.Contains("no bound object"));

    auto odd = TimelineAsset::FromJson(
        json::parse(R"({"tracks": [{"name": "X", "kind": "custom", "type": "Unknown", "clips": [{"duration": 1}]}]})"),
        "Timelines/Odd");
    ASSERT_NE(odd, nullptr);
    auto* other = GameObject::Create("Other")->AddComponent<TimelinePlayer>();
    other->SetAsset(odd);
    other->Play();
    // The clip lasts 1 s, or 10 frames. A track whose type has no factory is logged, yet the
    // timeline still runs to its end and stops.
    Frames(12);
    EXPECT_TRUE(log.Contains("no clip type 'Unknown'"));
    EXPECT_FALSE(other->IsPlaying());

    auto* none = GameObject::Create("None")->AddComponent<TimelinePlayer>();
    none->Play();
    // With no asset set, Play leaves the player stopped.
    EXPECT_FALSE(none->IsPlaying());
    EXPECT_FALSE(none->SetAsset(std::string("Timelines/NoSuchAsset")));
}

TEST_F(TimelineTest, ADestroyedPlayerStopsWithoutNotifying) {
    // The signals go to an object that outlives the player, so they can be counted afterwards.
    shooter = GameObject::Create("Gun")->AddComponent<Shooter>();
    player->SetBinding("Fx", &shooter->GetGameObject());
    player->Play();
    Frames(2);
    Destroy(hero);
    // Runs well past both the 0.6 signal and the end at 1 s, so anything still driving the
    // destroyed player's timeline would show in the counts.
    Frames(20);
    EXPECT_TRUE(stops.empty());
    EXPECT_EQ(shooter->fired.size(), 1u);
}

struct BadTimeline {
    const char* name;
    const char* json;
    // Path of the faulty value as it must appear in the log, with zero-based indices, so an
    // asset's author can find the exact entry.
    const char* field;
};

class TimelineValidation : public EngineTest, public ::testing::WithParamInterface<BadTimeline> {};

TEST_P(TimelineValidation, RejectsTheAssetNamingTheField) {
    EXPECT_EQ(TimelineAsset::FromJson(json::parse(GetParam().json), "Timelines/Broken"), nullptr);
    EXPECT_TRUE(log.Contains("Timelines/Broken"));
    EXPECT_TRUE(log.Contains(GetParam().field)) << GetParam().field;
}

// Each entry breaks one rule. SameName expects the path of the second track, since the first use
// of a name is valid and the repeat is the error.
INSTANTIATE_TEST_SUITE_P(
    Table, TimelineValidation,
    ::testing::Values(
        BadTimeline{"BadKind", R"({"tracks": [{"name": "A", "kind": "audio"}]})", "tracks[0].kind"},
        BadTimeline{"NegativeTime", R"({"tracks": [{"name": "S", "kind": "signal", "emitters": [{"time": -1, "method": "M"}]}]})",
                    "tracks[0].emitters[0].time"},
        BadTimeline{"NoMethod", R"({"tracks": [{"name": "S", "kind": "signal", "emitters": [{"time": 1}]}]})",
                    "tracks[0].emitters[0].method"},
        BadTimeline{"EmptyClip", R"({"tracks": [{"name": "A", "kind": "animation", "clips": [{"duration": 0}]}]})",
                    "tracks[0].clips[0].duration"},
        BadTimeline{"CustomWithoutType", R"({"tracks": [{"name": "C", "kind": "custom"}]})", "tracks[0].type"},
        BadTimeline{"SameName", R"({"tracks": [{"name": "A", "kind": "signal"}, {"name": "A", "kind": "signal"}]})",
                    "tracks[1].name"},
        BadTimeline{"BadDuration", R"({"duration": "long", "tracks": []})", ".duration"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
