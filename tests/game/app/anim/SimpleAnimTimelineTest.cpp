// Timeline-driven animations: SimpleAnimTimeline and the kit's clip track.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/anim/SimpleAnimScale.h"
#include "app/anim/SimpleAnimTimeline.h"
#include "app/anim/SimpleAnimTrack.h"
#include "engine/anim/TimelinePlayer.h"
#include "support/EngineFixture.h"

namespace SA = Halvorin::SimpleAnimation;
using engine::anim::TimelineAsset;
using engine::anim::TimelinePlayer;

namespace {

// Plays timelines parsed from inline JSON on fixed frames and checks how they drive show and hide
// animations. One path goes through the timeline animation, which starts a player of its own for
// each direction and completes when that player stops. The other goes through a custom track,
// whose clips find a separate animation by reference or track binding and start it with their own
// duration. The last tests call the static helpers directly, without a player. The custom track
// type has to be registered before a player runs, which the fixture does for each test.
constexpr float kDt = 0.05f;

class SimpleAnimTimelineTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SA::SimpleAnimTrack::Register();
    }
    // Malformed JSON text makes the parser throw, so a typo in a test's string ends that test
    // here.
    static std::shared_ptr<const TimelineAsset> Asset(const char* json) {
        return TimelineAsset::FromJson(nlohmann::json::parse(json), "test");
    }
    // Each call adds another player, so one object can carry separate ones for show and hide.
    TimelinePlayer* Player(engine::GameObject& go, const char* json) {
        auto* p = go.AddComponent<TimelinePlayer>();
        p->SetAsset(Asset(json));
        return p;
    }
};

TEST_F(SimpleAnimTimelineTest, ShowAndHideEndWhenTheirPlayerStops) {
    SA::SimpleAnimTimeline* anim = nullptr;
    engine::GameObject* go = nullptr;
    {
        engine::Engine::ConstructionScope scope;
        go = engine::GameObject::Create("Timeline");
        anim = go->AddComponent<SA::SimpleAnimTimeline>();
        anim->triggerAnim = SA::TimeTriggerAnim::NotSet;
        // The two lengths differ so that each completion can be tied to its own player: 0.3 s is 6
        // frames and 0.5 s is 10.
        anim->_showPlayableDirector = Player(*go, R"({"duration": 0.3, "tracks": []})");
        anim->_hidePlayableDirector = Player(*go, R"({"duration": 0.5, "tracks": []})");
    }
    EXPECT_FALSE(anim->hideOnAwake) << "a timeline animation never hides itself when created";
    int shown = 0, hidden = 0;
    anim->Show([&] { ++shown; }, false);
    anim->Show([&] { ++shown; }, false);  // subscribed once, however often it plays
    // Five frames reach 0.25 s, just short of the end; the sixth reaches 0.3 s. Both Show calls
    // add to the same counter, so a second subscription would give 2.
    Frames(5, kDt);
    EXPECT_EQ(shown, 0);
    Frames(1, kDt);
    EXPECT_EQ(shown, 1);
    anim->Hide([&] { ++hidden; }, true);
    EXPECT_TRUE(log.Contains("SimpleAnimTimeline does not support hide immediately."));
    EXPECT_EQ(hidden, 0) << "plays normally";
    Frames(10, kDt);
    EXPECT_EQ(hidden, 1);
    // Checked again after the hide, since the hide player's stop must not fire the show's
    // callback.
    EXPECT_EQ(shown, 1);
    (void)go;
}

// Neither player is set. The callback still comes inside the call, so code waiting for the show is
// not left hanging, and exactly one error is logged.
TEST_F(SimpleAnimTimelineTest, MissingPlayerEndsAtOnceWithAnError) {
    SA::SimpleAnimTimeline* anim = nullptr;
    {
        engine::Engine::ConstructionScope scope;
        anim = engine::GameObject::Create("Timeline")->AddComponent<SA::SimpleAnimTimeline>();
        anim->triggerAnim = SA::TimeTriggerAnim::NotSet;
    }
    int shown = 0;
    anim->Show([&] { ++shown; }, false);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(log.Count(engine::LogType::Error), 1);
}

TEST_F(SimpleAnimTimelineTest, ClipPlaysItsAnimationWithTheClipsDurationOncePerPass) {
    struct Row {
        const char* type;
        float endScale;  // after the clip's animation
    };
    // Default is expected to act like Show, so both end at scale 1.
    for (const Row& row : {Row{"Default", 1.f}, Row{"Show", 1.f}, Row{"Hide", 0.f}}) {
        SCOPED_TRACE(row.type);
        SA::SimpleAnimScale* scale = nullptr;
        TimelinePlayer* player = nullptr;
        {
            engine::Engine::ConstructionScope scope;
            engine::GameObject* panel = engine::GameObject::Create("Panel");
            scale = panel->AddComponent<SA::SimpleAnimScale>();
            scale->triggerAnim = SA::TimeTriggerAnim::NotSet;
            scale->hideOnAwake = false;
            engine::GameObject* host = engine::GameObject::Create("Director");
            const std::string json = std::string(R"({"duration": 1.0, "tracks": [{"name": "Anim", "kind": "custom",
                "type": "SimpleAnim", "clips": [{"start": 0.1, "duration": 0.3,
                "data": {"anim": "Panel", "type": ")") + row.type + R"("}}]}]})";
            player = Player(*host, json.c_str());
            // The key must equal the "anim" value in the clip's data, which is how the clip finds
            // its animation.
            player->SetReference("Panel", scale);
        }
        // Puts the object at the opposite end first: shown for a Hide clip, hidden for the others.
        // Otherwise the end scale would already be right and prove nothing.
        if (std::string(row.type) == "Hide") scale->Show(true);
        else scale->Hide(true);
        player->Play();
        Frames(2, kDt);  // 0.1 s: the clip begins
        // The clip writes its own duration into the component, which was left at its default.
        EXPECT_FLOAT_EQ(scale->timeDuration, 0.3f);
        // Brings the time to 0.45 s, one frame past the animation's end at 0.1 + 0.3 = 0.4 s.
        Frames(7, kDt);  // 0.3 s later the animation has ended
        EXPECT_FLOAT_EQ(scale->GetTransform().LocalScale().x, row.endScale);
        // A second pass plays it again.
        Frames(20, kDt);
        // By 1.45 s the 1.0 s timeline has run out. The next Play is a new pass only if the player
        // has really stopped.
        ASSERT_FALSE(player->IsPlaying());
        if (std::string(row.type) == "Hide") scale->Show(true);
        else scale->Hide(true);
        player->Play();
        // Nine frames are again 0.45 s, enough for the clip to start and finish in the second
        // pass.
        Frames(9, kDt);
        EXPECT_FLOAT_EQ(scale->GetTransform().LocalScale().x, row.endScale);
    }
}

TEST_F(SimpleAnimTimelineTest, TrackBindingStandsInForAMissingReference) {
    SA::SimpleAnimScale* scale = nullptr;
    TimelinePlayer* player = nullptr;
    {
        engine::Engine::ConstructionScope scope;
        engine::GameObject* go = engine::GameObject::Create("Panel");
        scale = go->AddComponent<SA::SimpleAnimScale>();
        scale->triggerAnim = SA::TimeTriggerAnim::NotSet;
        player = Player(*go, R"({"tracks": [{"name": "Anim", "kind": "custom", "type": "SimpleAnim",
            "clips": [{"duration": 0.2}]}]})");
        // The key here is the track's name and not the object's. The clip has no data and so names
        // no animation of its own.
        player->SetBinding("Anim", scale);
    }
    // Hidden on creation, so reaching 1 later can only come from the clip.
    ASSERT_FLOAT_EQ(scale->GetTransform().LocalScale().x, 0.f);
    player->Play();
    Frames(6, kDt);
    EXPECT_FLOAT_EQ(scale->GetTransform().LocalScale().x, 1.f) << "a clip without data shows its bound animation";
}

TEST_F(SimpleAnimTimelineTest, BadClipDataIsLoggedAndKeepsTheDefaults) {
    engine::anim::TimelineClip clip = SA::SimpleAnimTrack::CreateClip(0.5);
    EXPECT_DOUBLE_EQ(clip.duration, 0.385);
    EXPECT_DOUBLE_EQ(clip.start, 0.5);
    // Both fields are bad in different ways: a number where a name is expected, and a type that is
    // not known. Each falls back by itself and logs its own error, hence two.
    clip.data = nlohmann::json{{"anim", 7}, {"type", "Sideways"}};
    SA::SimpleAnimPlayableAsset asset = SA::SimpleAnimPlayableAsset::FromClip(clip);
    EXPECT_EQ(asset.SimpleAnim, "");
    EXPECT_EQ(asset.AnimType, SA::AnimTypeEnum::Show);
    EXPECT_EQ(log.Count(engine::LogType::Error), 2);
}

// The latest time wins across tracks, not the last track: Y at 0.9 s on A beats Z at 0.5 s on B.
// The 2 s clip on C ends later but is no signal, so it is passed over, though its track is still
// logged. With no tracks the result is null, so callers must check it.
TEST_F(SimpleAnimTimelineTest, LastSignalEmitterIsTheLatestOnAnySignalTrack) {
    auto asset = Asset(R"({"tracks": [
        {"name": "A", "kind": "signal", "emitters": [{"time": 0.2, "method": "X"}, {"time": 0.9, "method": "Y"}]},
        {"name": "B", "kind": "signal", "emitters": [{"time": 0.5, "method": "Z"}]},
        {"name": "C", "kind": "animation", "clips": [{"name": "Clip", "duration": 2}]}]})");
    ASSERT_NE(asset, nullptr);
    const engine::anim::SignalEmitter* last = SA::SimpleAnimTimeline::GetLastSignalEmitterClip(*asset);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->method, "Y");
    EXPECT_TRUE(log.Contains("Track found: C of type: animation"));
    EXPECT_EQ(SA::SimpleAnimTimeline::GetLastSignalEmitterClip(*Asset(R"({"tracks": []})")), nullptr);
}

}  // namespace
