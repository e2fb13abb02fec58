// Animator: parameters, triggers, transitions, clip events and the controller asset's validation.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/anim/MethodRegistry.h"
#include "engine/anim/TimelinePlayer.h"
#include "support/EngineFixture.h"

using namespace engine;
using namespace engine::anim;
using testsupport::EngineTest;
using nlohmann::json;

namespace {

// Receives clip events by name, as a gun's event relay would.
class ShotRelay : public Component {
public:
    std::vector<double> shots;  // game time of each call
    void TriggerOnShoot() { shots.push_back(Time::GameTime()); }
};
// Inherits TriggerOnShoot and adds a method of its own, so a test can tell whether the base or the
// derived registration was called.
class SpecialRelay : public ShotRelay {
public:
    int special = 0;
    void Special() { ++special; }
};

// Switches its animator to another state from inside a clip event.
class Switcher : public Component {
public:
    int calls = 0;
    // The count shows how many events reached the component, even though the first call already
    // leaves the clip they belong to.
    void Switch() {
        ++calls;
        GetComponent<Animator>()->Play("Idle");
    }
};

// Idle comes first and is the state the machine starts in. Stand, Shoot, Burst and Trap have no
// way out except the Any transition on Lives, so a test can stay in them for as many frames as it
// likes. The Sit trigger is tested by two transitions in a row, to show that one trigger does not
// carry the machine through both.
const char* kController = R"({
  "parameters": [
    {"name": "Speed", "type": "float", "default": 0},
    {"name": "Jumping", "type": "bool"},
    {"name": "Sit", "type": "trigger"},
    {"name": "Lives", "type": "int", "default": 3}
  ],
  "states": [
    {"name": "Idle", "length": 1},
    {"name": "Run", "length": 0.5},
    {"name": "Sit", "length": 1, "loop": false},
    {"name": "Stand", "length": 1},
    {"name": "Jump", "length": 0.4, "loop": false},
    {"name": "Shoot", "length": 1, "events": [{"time": 0.25, "function": "TriggerOnShoot"}]},
    {"name": "Burst", "length": 1, "loop": false,
     "events": [{"time": 0, "function": "TriggerOnShoot"}, {"time": 0.5, "function": "TriggerOnShoot"}]},
    {"name": "Trap", "length": 1,
     "events": [{"time": 0.1, "function": "Switch"}, {"time": 0.2, "function": "Switch"}]},
    {"name": "Dead", "length": 1}
  ],
  "transitions": [
    {"from": "Any", "to": "Dead", "conditions": [{"parameter": "Lives", "mode": "Equals", "threshold": 0}]},
    {"from": "Idle", "to": "Run", "conditions": [{"parameter": "Speed", "mode": "Greater", "threshold": 0.1}]},
    {"from": "Run", "to": "Idle", "conditions": [{"parameter": "Speed", "mode": "Less", "threshold": 0.1}]},
    {"from": "Idle", "to": "Sit", "conditions": [{"parameter": "Sit", "mode": "If"}]},
    {"from": "Sit", "to": "Stand", "conditions": [{"parameter": "Sit", "mode": "If"}]},
    {"from": "Idle", "to": "Jump", "conditions": [{"parameter": "Jumping", "mode": "If"}]},
    {"from": "Jump", "to": "Idle", "exitTime": 1, "conditions": [{"parameter": "Jumping", "mode": "IfNot"}]}
  ]
})";

class AnimatorTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Clip events name their methods as text, so each method has to be registered for its
        // class before an event can find it.
        MethodRegistry::Register<ShotRelay>("TriggerOnShoot", &ShotRelay::TriggerOnShoot);
        MethodRegistry::Register<Switcher>("Switch", &Switcher::Switch);
        controller = AnimatorController::FromJson(json::parse(kController), "test");
        // A typing error in the JSON above would give a null controller; stopping here keeps that
        // from showing up as a puzzling failure in each test.
        ASSERT_NE(controller, nullptr);
        go = GameObject::Create("Stickman");
        animator = go->AddComponent<Animator>();
        animator->SetController(controller);
    }
    std::shared_ptr<const AnimatorController> controller;
    GameObject* go = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, StartsInTheDefaultStateWithDefaultValues) {
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    EXPECT_EQ(animator->GetInteger("Lives"), 3);
    EXPECT_FALSE(animator->GetBool("Jumping"));
    animator->SetFloat("Speed", 0.7f);
    EXPECT_FLOAT_EQ(animator->GetFloat(StringToHash("Speed")), 0.7f) << "names and hashes reach the same value";
}

// Idle to Sit and Sit to Stand both wait for the same trigger. The first uses it up, so the five
// extra frames must leave the machine in Sit until the trigger is set again.
TEST_F(AnimatorTest, ATriggerFiresOneTransitionAndIsConsumed) {
    animator->SetTrigger("Sit");
    Frames(1);
    EXPECT_EQ(animator->CurrentStateName(), "Sit") << "Sit -> Stand tests the same trigger but must not follow";
    EXPECT_FALSE(animator->IsTriggerSet("Sit"));
    Frames(5);
    EXPECT_EQ(animator->CurrentStateName(), "Sit");
    animator->SetTrigger("Sit");
    Frames(1);
    EXPECT_EQ(animator->CurrentStateName(), "Stand");
}

// Stand has no transition that looks at Sit, so the trigger stays pending there. Moving to Idle,
// which does test it, uses it in the very next frame.
TEST_F(AnimatorTest, ATriggerNoTransitionTestsStaysSetUntilOneDoes) {
    animator->Play("Stand");
    animator->SetTrigger("Sit");
    Frames(3);
    EXPECT_TRUE(animator->IsTriggerSet("Sit"));
    animator->Play("Idle");
    Frames(1);
    EXPECT_EQ(animator->CurrentStateName(), "Sit");
    animator->ResetTrigger("Sit");  // resetting an unset trigger is harmless
    EXPECT_FALSE(animator->IsTriggerSet("Sit"));
}

TEST_F(AnimatorTest, ParameterConditionsAndExitTimesDriveTheMachine) {
    animator->SetFloat("Speed", 0.5f);
    Frames(1);
    EXPECT_EQ(animator->CurrentStateName(), "Run");
    // Zero is below the 0.1 threshold of the way back. Run has no exit time, so it is left without
    // waiting for its clip to end.
    animator->SetFloat("Speed", 0.f);
    Frames(1);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");

    animator->SetBool("Jumping", true);
    Frames(1);
    ASSERT_EQ(animator->CurrentStateName(), "Jump");
    animator->SetBool("Jumping", false);
    // An exit time of 1 means one full length of the clip, here 0.4 s. Frames are 0.1 s long, so
    // three of them reach 0.3 s and the fourth completes it, although the condition was already
    // met from the start.
    Frames(3);
    EXPECT_EQ(animator->CurrentStateName(), "Jump") << "waits for the end of its 0.4 s clip";
    Frames(1);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");

    // Lives starts at 3, so the Any transition stays quiet through the other tests until the value
    // equals 0.
    animator->SetInteger("Lives", 0);
    Frames(1);
    EXPECT_EQ(animator->CurrentStateName(), "Dead") << "any-state transition";
}

TEST_F(AnimatorTest, AClipEventCallsItsMethodOncePerPassAtItsTime) {
    auto* relay = go->AddComponent<ShotRelay>();
    animator->Play("Shoot");
    // Thirty frames of 0.1 s make 3 s. The event at 0.25 s falls between two frames and is seen at
    // 0.3 s, then again one clip length later each time.
    Frames(30);  // three passes of a looping 1 s clip, event at 0.25
    ASSERT_EQ(relay->shots.size(), 3u);
    EXPECT_NEAR(relay->shots[0], 0.3, 1e-4) << "first frame at or past 0.25 s";
    EXPECT_NEAR(relay->shots[1], 1.3, 1e-4);
    EXPECT_NEAR(relay->shots[2], 2.3, 1e-4);
}

// One frame can cover several passes, and none of their events may be lost or merged. The first
// frame runs the clip to 2.5 s, past 0.25, 1.25 and 2.25, which makes three calls. The second runs
// it to 5 s, past 3.25 and 4.25, for five in total.
TEST_F(AnimatorTest, ALongFrameStillCallsOncePerPass) {
    auto* relay = go->AddComponent<ShotRelay>();
    animator->Play("Shoot");
    animator->speed = 10.f;  // 2.5 passes per 0.25 s frame
    Frames(1, 0.25f);
    EXPECT_EQ(relay->shots.size(), 3u);
    Frames(1, 0.25f);
    EXPECT_EQ(relay->shots.size(), 5u);
}

TEST_F(AnimatorTest, EventsOfAClipThatDoesNotLoopFireOnceAndTimeZeroFiresOnEntry) {
    auto* relay = go->AddComponent<ShotRelay>();
    animator->Play("Burst");
    Frames(1);
    EXPECT_EQ(relay->shots.size(), 1u) << "the event at 0 fires in the entry frame";
    // Five more seconds on a clip of one second: only the event at 0.5 s is added, and reaching
    // the end does not start another pass.
    Frames(50);
    EXPECT_EQ(relay->shots.size(), 2u);
}

TEST_F(AnimatorTest, EventsReachEveryComponentThatHasTheMethodAndTheMostDerivedRegistration) {
    // The same name is registered for the base and the derived class with different effects, so
    // the counters show which one Send picked.
    MethodRegistry::Register<SpecialRelay>("TriggerOnShoot", [](SpecialRelay& r) { ++r.special; });
    auto* plain = go->AddComponent<ShotRelay>();
    auto* special = go->AddComponent<SpecialRelay>();
    // Send returns the number of components reached. Two means the derived relay was called once,
    // not once for each registration that fits it.
    EXPECT_EQ(MethodRegistry::Send(*go, "TriggerOnShoot"), 2);
    EXPECT_EQ(plain->shots.size(), 1u);
    EXPECT_EQ(special->special, 1);
    // The inherited method must not run in addition to the derived registration.
    EXPECT_TRUE(special->shots.empty());
    EXPECT_EQ(MethodRegistry::Send(*go, "NoSuchMethod"), 0);
    EXPECT_TRUE(log.Contains("no receiver for 'NoSuchMethod'"));
}

// The events at 0.1 s and 0.2 s both fall inside one frame of 0.25 s. The first call plays Idle,
// so the second event belongs to a clip that is no longer current and must be dropped.
TEST_F(AnimatorTest, AnEventThatSwitchesStateEndsTheWalkOverTheOldClip) {
    auto* sw = go->AddComponent<Switcher>();
    animator->Play("Trap");
    Frames(1, 0.25f);  // passes both events' times in one step
    EXPECT_EQ(sw->calls, 1);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
}

// A clip event that takes the controller away or swaps it ends the step: the
// old machine is not walked on (its transitions would be read without it).
struct ControllerChangeCase {
    const char* name;
    bool clear;  // else swap in another controller
    const char* stateAfter;
    friend void PrintTo(const ControllerChangeCase& c, std::ostream* os) { *os << c.name; }
};

class ControllerChanger : public Component {
public:
    std::shared_ptr<const AnimatorController> next;  // null clears
    int calls = 0;
    void Change() {
        ++calls;
        // This runs while the animator is still stepping through the clip that sent the event, so
        // the controller changes under its own walk.
        GetComponent<Animator>()->SetController(next);
    }
};

class AnimatorControllerChange : public AnimatorTest, public ::testing::WithParamInterface<ControllerChangeCase> {};

TEST_P(AnimatorControllerChange, AnEventThatChangesTheControllerEndsTheStep) {
    MethodRegistry::Register<ControllerChanger>("Change", &ControllerChanger::Change);
    auto c = AnimatorController::FromJson(json::parse(R"({
      "states": [{"name": "Arm", "length": 1, "events": [{"time": 0.1, "function": "Change"}]}, {"name": "Next"}],
      "transitions": [{"from": "Arm", "to": "Next", "exitTime": 0.05}]
    })"), "changer");
    ASSERT_NE(c, nullptr);
    auto* changer = go->AddComponent<ControllerChanger>();
    // In the clearing case next stays null, and Change then passes that null to SetController.
    if (!GetParam().clear) changer->next = controller;
    // Ending up in Next would mean the transition of the replaced controller was still followed
    // after the event.
    animator->SetController(c);  // Arm's exit time passes in the same step as its event
    Frames(1);
    Frames(1, 0.25f);
    EXPECT_EQ(changer->calls, 1);
    EXPECT_EQ(animator->CurrentStateName(), GetParam().stateAfter);
    // The extra frames check that the result holds: the old event does not fire again and no
    // leftover transition moves the machine.
    Frames(3);
    EXPECT_EQ(animator->CurrentStateName(), GetParam().stateAfter);
}

// The swapped case expects Idle, because a new controller starts in its own first state and does
// not carry the old one over.
INSTANTIATE_TEST_SUITE_P(Table, AnimatorControllerChange,
                         ::testing::Values(ControllerChangeCase{"cleared", true, ""},
                                           ControllerChangeCase{"swapped", false, "Idle"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The last objects of a scene whose objects keep making new ones while it
// unloads are dropped without their teardown; the animation pass must not
// keep stepping them.
class AnimatedBreeder : public Component {
public:
    // Static because Spawn also runs from OnDestroy and from the scene builder, where no test
    // instance is at hand to supply the assets.
    static std::shared_ptr<const AnimatorController> controller;
    static std::shared_ptr<const TimelineAsset> timeline;
    // Each object destroyed leaves a new one behind, so unloading the scene by destroying its
    // objects never runs out of work.
    void OnDestroy() override { Spawn(); }
    static void Spawn() {
        auto* go = GameObject::Create("Breeder");
        go->AddComponent<AnimatedBreeder>();
        go->AddComponent<Animator>()->SetController(controller);
        auto* player = go->AddComponent<TimelinePlayer>();
        player->SetAsset(timeline);
        player->Play();
    }
};
std::shared_ptr<const AnimatorController> AnimatedBreeder::controller;
std::shared_ptr<const TimelineAsset> AnimatedBreeder::timeline;

TEST_F(AnimatorTest, AnimatorsAndTimelinesDroppedWithoutTeardownAreNotSteppedAfterwards) {
    AnimatedBreeder::controller = controller;
    // The only signal lies at 5 s, far beyond the few frames run here, so the timeline is still
    // playing when its scene is dropped.
    AnimatedBreeder::timeline = TimelineAsset::FromJson(
        json::parse(R"({"tracks": [{"name": "Shots", "kind": "signal", "emitters": [{"time": 5, "method": "X"}]}]})"),
        "breeder");
    ASSERT_NE(AnimatedBreeder::timeline, nullptr);
    SceneManager::RegisterScene("Breeding", [](Scene&) { AnimatedBreeder::Spawn(); });
    SceneManager::RegisterScene("Calm", [](Scene&) {});
    SceneManager::LoadScene("Breeding");
    Frames(1);
    // This switch is the point of the test: unloading Breeding makes new breeders, and the last of
    // them go without teardown while their animators and timelines are active.
    SceneManager::LoadScene("Calm");
    // Freed memory is scribbled over so a stale pointer in the pass shows.
    for (int i = 0; i < 50; ++i) GameObject::Create("Filler")->AddComponent<ShotRelay>()->shots.assign(8, -1.0);
    Frames(3);
    EXPECT_EQ(GameObject::Find("Breeder"), nullptr);
    // An animator made afterwards must still be stepped, so dropping the old ones may not simply
    // stop the whole pass.
    auto* fresh = GameObject::Create("Fresh")->AddComponent<Animator>();
    fresh->SetController(controller);
    fresh->SetFloat("Speed", 1.f);
    Frames(2);
    EXPECT_EQ(fresh->CurrentStateName(), "Run") << "the pass still runs for live animators";
    // Static members outlive the test, so the shared assets are released by hand.
    AnimatedBreeder::controller.reset();
    AnimatedBreeder::timeline.reset();
}

// The parameter is stored while the animator is disabled, but no transition is evaluated. The
// first frame after enabling acts on the stored value.
TEST_F(AnimatorTest, ADisabledAnimatorHoldsStill) {
    animator->SetEnabled(false);
    animator->SetFloat("Speed", 1.f);
    Frames(3);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    animator->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(animator->CurrentStateName(), "Run");
}

TEST_F(AnimatorTest, UnknownNamesAndMissingControllerAreLoggedOnceAndHarmless) {
    animator->SetFloat("Nope", 1.f);
    animator->SetFloat("Nope", 2.f);
    animator->SetBool("Speed", true);  // wrong type
    animator->Play("Nowhere");
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    // Two writes to Nope give one warning, the wrong type gives the second and the unknown state
    // the third. The call that repeats a mistake adds nothing.
    EXPECT_EQ(log.Count(LogType::Warning), 3);

    // With no controller there are no parameters and no states, yet setting a trigger and stepping
    // a frame must both work without one.
    auto* bare = GameObject::Create("Bare")->AddComponent<Animator>();
    bare->SetTrigger("Sit");
    Frames(1);
    EXPECT_EQ(bare->CurrentStateName(), "");
    // Loading by path reports failure through its return value, so a caller can react to an asset
    // that does not exist.
    EXPECT_FALSE(bare->SetController("Tests/NoSuchController"));
}

struct BadCase {
    const char* name;
    const char* json;
    // Text that has to appear in the log; for most rows it is the path of the faulty entry,
    // counted from zero.
    const char* field;
};

class AnimatorControllerValidation : public EngineTest, public ::testing::WithParamInterface<BadCase> {};

// A faulty asset is refused as a whole with a null result, and the log has to lead its author to
// both the file and the entry.
TEST_P(AnimatorControllerValidation, RejectsTheAssetNamingTheField) {
    const BadCase& c = GetParam();
    EXPECT_EQ(AnimatorController::FromJson(json::parse(c.json), "Anim/Broken"), nullptr);
    EXPECT_TRUE(log.Contains("Anim/Broken")) << "names the file";
    EXPECT_TRUE(log.Contains(c.field)) << "names the field " << c.field;
}

// Each row breaks one rule and keeps the rest valid, so the message can only come from that rule.
// An event at 2 s lies outside a clip of 1 s, If does not suit a float parameter, and a transition
// with neither a condition nor an exit time has nothing to say when it should be taken.
INSTANTIATE_TEST_SUITE_P(
    Table, AnimatorControllerValidation,
    ::testing::Values(
        BadCase{"NoStates", R"({"parameters": []})", ".states is missing"},
        BadCase{"ZeroLength", R"({"states": [{"name": "A", "length": 0}]})", "states[0].length"},
        BadCase{"EventOutsideClip", R"({"states": [{"name": "A", "length": 1, "events": [{"time": 2, "function": "F"}]}]})",
                "states[0].events[0].time"},
        BadCase{"DuplicateState", R"({"states": [{"name": "A"}, {"name": "A"}]})", "states[1].name"},
        BadCase{"BadType", R"({"parameters": [{"name": "P", "type": "vector"}], "states": [{"name": "A"}]})",
                "parameters[0].type"},
        BadCase{"UnknownTarget", R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B", "exitTime": 1}]})",
                "transitions[0].to"},
        BadCase{"ModeDoesNotFit",
                R"({"parameters": [{"name": "P", "type": "float"}], "states": [{"name": "A"}],
                    "transitions": [{"from": "Any", "to": "A", "conditions": [{"parameter": "P", "mode": "If"}]}]})",
                "transitions[0].conditions[0].mode"},
        BadCase{"NeverEnds", R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A"}]})",
                "transitions[0] needs a condition"},
        BadCase{"NotANumber", R"({"states": [{"name": "A", "length": "long"}]})", "states[0].length"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
