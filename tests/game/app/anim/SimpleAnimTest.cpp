// The show and hide animation kit: durations, end values, completions and
// sequences, on fixed frames.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/anim/SimpleAnimFade.h"
#include "app/anim/SimpleAnimObject.h"
#include "app/anim/SimpleAnimScale.h"
#include "app/anim/SimpleAnimScaleVector.h"
#include "app/anim/SimpleAnimSequenceRunner.h"
#include "app/anim/SimpleAnimSlide.h"
#include "app/anim/SimpleAnimSlideRelative.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineFixture.h"

namespace SA = Halvorin::SimpleAnimation;

namespace {

// Runs show and hide animations on frames of fixed length and checks when they complete and which
// value they leave behind. Tests assemble their objects through Build, so fields are set before
// the creation hooks run, then start an animation and step frames until a flag or counter changed
// by the completion callback is seen. Progress and AddAnim bring five animation classes to one 0
// to 1 scale, so one table and one loop can cover them. Later tests move on to the object that
// fans out over several components, then to the runner that spaces objects by waits.
constexpr float kDt = 0.05f;

class SimpleAnimTest : public testsupport::EngineTest {
protected:
    /// An object built inside a construction scope, so its creation hooks see the set-up.
    engine::GameObject* Build(const std::string& name, const std::function<void(engine::GameObject&)>& setUp) {
        // The scope must outlive setUp: it closes on return, after the caller has added components
        // and written their fields. Fields written after Build returns come too late for the
        // creation hooks.
        engine::Engine::ConstructionScope scope;
        engine::GameObject* go = engine::GameObject::Create(name);
        setUp(*go);
        return go;
    }
    /// Seconds from now until `done` turns true (frames of kDt), or -1.
    double TimeUntil(const std::function<bool()>& done, int maxFrames = 40) {
        const double start = engine->GameTime();
        // The condition is checked before each frame is run, so something already done gives 0
        // without moving the clock. Results are whole frames, which is why expected times are
        // multiples of kDt. The default of 40 frames gives up after 2 s of game time.
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return engine->GameTime() - start;
            Frames(1, kDt);
        }
        // The last frame of the loop has not been checked yet, so its result still counts here.
        return done() ? engine->GameTime() - start : -1;
    }
};

// --- durations and end values per class ----------------------------------------

enum class Kind { Fade, Scale, ScaleVector, Slide, SlideRelative };

struct DurationCase {
    const char* name;
    Kind kind;
    float timeDuration;
    // A value of -1 makes the hide follow timeDuration. Classes differ on the rest: with 0.3 here
    // and 0.2 above, a scale hides in 0.3 s but a fade still takes 0.2 s.
    float hideAnimDuration;
    double show;  // seconds until the show's completion
    double hide;  // 0: at once, inside the call
};

/// The animated value, 0 at the hidden end and 1 at the shown end.
float Progress(Kind kind, engine::GameObject& go) {
    switch (kind) {
        case Kind::Fade: return go.GetComponent<engine::ui::CanvasGroup>()->alpha;
        case Kind::Scale: return go.GetTransform().LocalScale().x;
        // AddAnim sets the shown scale to 2, so halving gives 1 at the shown end.
        case Kind::ScaleVector: return go.GetTransform().LocalScale().y / 2.f;
        case Kind::Slide:
        // Both slides travel from x = 100 to x = 150, so 100 maps to 0, 125 to 0.5 and 150 to 1.
        // These numbers must stay in step with the positions in AddAnim.
        case Kind::SlideRelative: return (engine::ui::RectTransform::Of(go).AnchoredPosition().x - 100.f) / 50.f;
    }
    // Reached only by a value outside the enumerators; -1 matches neither end, so an expectation
    // on it fails.
    return -1;
}

// Adds the component for a kind with the end values Progress expects. It is meant to be called
// inside Build, so those values are there when the creation hooks run. Timing and trigger are left
// to the caller.
SA::SimpleAnimBase* AddAnim(Kind kind, engine::GameObject& go) {
    switch (kind) {
        case Kind::Fade:
            // Progress reads the alpha from this group, so the object needs one next to the fade.
            go.AddComponent<engine::ui::CanvasGroup>();
            return go.AddComponent<SA::SimpleAnimFade>();
        case Kind::Scale: return go.AddComponent<SA::SimpleAnimScale>();
        case Kind::ScaleVector: {
            auto* a = go.AddComponent<SA::SimpleAnimScaleVector>();
            a->scaleEnd = {2.f, 2.f, 2.f};
            return a;
        }
        case Kind::Slide: {
            engine::ui::RectTransform::Of(go);
            auto* a = go.AddComponent<SA::SimpleAnimSlide>();
            a->posStart = {100.f, 0.f};
            a->posEnd = {150.f, 0.f};
            return a;
        }
        case Kind::SlideRelative: {
            // The relative slide's positions are offsets from where the object sits. Starting at
            // 100, offsets 0 and 50 give the same 100 to 150 path as the absolute slide, so
            // Progress can treat both alike. The position is set before the component is added.
            engine::ui::RectTransform::Of(go).SetAnchoredPosition({100.f, 0.f});
            auto* a = go.AddComponent<SA::SimpleAnimSlideRelative>();
            a->posStart = {0.f, 0.f};
            a->posEnd = {50.f, 0.f};
            return a;
        }
    }
    return nullptr;
}

class SimpleAnimDurationTest : public SimpleAnimTest, public ::testing::WithParamInterface<DurationCase> {};

// Each row runs a full show and then a full hide on the same object, so the hide starts from the
// finished shown state. NotSet keeps the animation from starting by itself, which would spoil the
// measured times.
TEST_P(SimpleAnimDurationTest, ShowAndHideTakeTheirDurations) {
    const DurationCase& c = GetParam();
    SA::SimpleAnimBase* anim = nullptr;
    engine::GameObject* go = Build("Anim", [&](engine::GameObject& g) {
        anim = AddAnim(c.kind, g);
        anim->triggerAnim = SA::TimeTriggerAnim::NotSet;
        anim->timeDuration = c.timeDuration;
        anim->hideAnimDuration = c.hideAnimDuration;
    });
    EXPECT_FLOAT_EQ(Progress(c.kind, *go), 0.f) << "hidden once created";

    bool shown = false;
    anim->Show([&] { shown = true; }, false);
    EXPECT_NEAR(TimeUntil([&] { return shown; }), c.show, 1e-6);
    EXPECT_FLOAT_EQ(Progress(c.kind, *go), 1.f);

    bool hidden = false;
    anim->Hide([&] { hidden = true; }, false);
    // No frame has run since Hide, so a true flag here means the callback came inside the call.
    // TimeUntil then returns 0 for the same row, as it checks before it steps.
    if (c.hide == 0) {
        EXPECT_TRUE(hidden) << "hides at once";
    }
    EXPECT_NEAR(TimeUntil([&] { return hidden; }), c.hide, 1e-6);
    EXPECT_FLOAT_EQ(Progress(c.kind, *go), 0.f);
}

// The rows pin down how zero and negative durations resolve. A timeDuration of 0 shows in 0.1 s in
// the classes tried with it. For hides the classes part ways: a scale with timeDuration 0 and hide
// -1 ends at once, while a slide with the same values takes 0.1 s. The last argument turns each
// row's name into the test name, so names must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Classes, SimpleAnimDurationTest,
    ::testing::Values(
        DurationCase{"FadeDefault", Kind::Fade, 0.2f, -1.f, 0.2, 0.2},
        DurationCase{"FadeZeroTakesTenth", Kind::Fade, 0.f, -1.f, 0.1, 0.1},
        DurationCase{"FadeIgnoresHideDuration", Kind::Fade, 0.2f, 0.3f, 0.2, 0.2},
        DurationCase{"ScaleDefault", Kind::Scale, 0.2f, -1.f, 0.2, 0.2},
        DurationCase{"ScaleHideDuration", Kind::Scale, 0.2f, 0.3f, 0.2, 0.3},
        DurationCase{"ScaleHideZeroAtOnce", Kind::Scale, 0.2f, 0.f, 0.2, 0.0},
        DurationCase{"ScaleZeroShowsInTenthHidesAtOnce", Kind::Scale, 0.f, -1.f, 0.1, 0.0},
        DurationCase{"ScaleVectorHideDuration", Kind::ScaleVector, 0.2f, 0.3f, 0.2, 0.3},
        DurationCase{"ScaleVectorHideZeroAtOnce", Kind::ScaleVector, 0.2f, 0.f, 0.2, 0.0},
        DurationCase{"SlideDefault", Kind::Slide, 0.2f, -1.f, 0.2, 0.2},
        DurationCase{"SlideHideDuration", Kind::Slide, 0.2f, 0.3f, 0.2, 0.3},
        DurationCase{"SlideHideZeroTakesTenth", Kind::Slide, 0.2f, 0.f, 0.2, 0.1},
        DurationCase{"SlideZeroTakesTenth", Kind::Slide, 0.f, -1.f, 0.1, 0.1},
        DurationCase{"SlideRelativeIgnoresHideDuration", Kind::SlideRelative, 0.2f, 0.3f, 0.2, 0.2},
        DurationCase{"SlideRelativeZeroTakesTenth", Kind::SlideRelative, 0.f, -1.f, 0.1, 0.1}),
    [](const auto& info) { return std::string(info.param.name); });

// No frame is run at all, so both the callback and the end value have to arrive within the call.
// The shared counter going 1, then 2, also shows that each call completes exactly once.
TEST_F(SimpleAnimTest, ImmediateShowAndHideEndInTheCall) {
    for (Kind kind : {Kind::Fade, Kind::Scale, Kind::ScaleVector, Kind::Slide, Kind::SlideRelative}) {
        SA::SimpleAnimBase* anim = nullptr;
        engine::GameObject* go = Build("Anim", [&](engine::GameObject& g) {
            anim = AddAnim(kind, g);
            anim->triggerAnim = SA::TimeTriggerAnim::NotSet;
        });
        int calls = 0;
        anim->Show([&] { ++calls; }, true);
        EXPECT_EQ(calls, 1);
        EXPECT_FLOAT_EQ(Progress(kind, *go), 1.f);
        anim->Hide([&] { ++calls; }, true);
        EXPECT_EQ(calls, 2);
        EXPECT_FLOAT_EQ(Progress(kind, *go), 0.f);
    }
}

TEST_F(SimpleAnimTest, DelayedShowPutsTheStartValueAtOnce) {
    SA::SimpleAnimScale* anim = nullptr;
    engine::GameObject* go = Build("Anim", [&](engine::GameObject& g) {
        anim = g.AddComponent<SA::SimpleAnimScale>();
        // Leaves the object at scale 1, so the jump to 0 when Show is called can be seen.
        anim->hideOnAwake = false;
        anim->triggerAnim = SA::TimeTriggerAnim::NotSet;
        anim->timeDuration = 0.2f;
        anim->timeDelay = 0.5f;
    });
    ASSERT_FLOAT_EQ(go->GetTransform().LocalScale().x, 1.f);
    bool shown = false;
    anim->Show([&] { shown = true; }, false);
    EXPECT_FLOAT_EQ(go->GetTransform().LocalScale().x, 0.f);
    Frames(9, kDt);  // 0.45 s: still in the delay
    EXPECT_FLOAT_EQ(go->GetTransform().LocalScale().x, 0.f);
    // The whole show lasts 0.5 s of delay plus 0.2 s of tween, 0.7 s in all. After the 0.45 s
    // already run, 0.25 s remain.
    EXPECT_NEAR(TimeUntil([&] { return shown; }), 0.25, 1e-6);
    EXPECT_FLOAT_EQ(go->GetTransform().LocalScale().x, 1.f);
}

TEST_F(SimpleAnimTest, IgnoringTheTimeScaleRunsOnRealTime) {
    SA::SimpleAnimScale* anim = nullptr;
    Build("Anim", [&](engine::GameObject& g) {
        anim = g.AddComponent<SA::SimpleAnimScale>();
        anim->triggerAnim = SA::TimeTriggerAnim::NotSet;
        anim->timeDuration = 0.2f;
        anim->ignoreTimeScale = true;
    });
    // The hold is kept in a local so that it lasts through the frames below.
    engine::TimePause pause = engine::TimeScaleArbiter::HoldPause("test");
    bool shown = false;
    anim->Show([&] { shown = true; }, false);
    // Four frames of 0.05 s make up the 0.2 s duration. Frames are counted directly because
    // TimeUntil measures game time, the clock this animation is told to ignore.
    Frames(4, kDt);
    EXPECT_TRUE(shown);
}

TEST_F(SimpleAnimTest, CreatedHiddenAndShowsItselfOnItsTrigger) {
    struct Row {
        SA::TimeTriggerAnim trigger;
        bool hideOnAwake;
        float afterCreate;  // scale right after creation
        float afterFrames;  // after the show would have ended
    };
    // The last two rows have no trigger and so keep their creation value: 0 when hidden on
    // creation, 1 when not. The first two must reach 1 without any call to Show.
    for (const Row& row : {Row{SA::TimeTriggerAnim::OnStart, true, 0.f, 1.f},
                           Row{SA::TimeTriggerAnim::OnEnable, true, 0.f, 1.f},
                           Row{SA::TimeTriggerAnim::NotSet, true, 0.f, 0.f},
                           Row{SA::TimeTriggerAnim::NotSet, false, 1.f, 1.f}}) {
        engine::GameObject* go = Build("Anim", [&](engine::GameObject& g) {
            auto* a = g.AddComponent<SA::SimpleAnimScale>();
            a->triggerAnim = row.trigger;
            a->hideOnAwake = row.hideOnAwake;
            a->timeDuration = 0.2f;
        });
        const float created = go->GetTransform().LocalScale().x;
        // A trigger on enable starts its tween in the creation call itself.
        if (row.trigger != SA::TimeTriggerAnim::OnEnable) {
            EXPECT_FLOAT_EQ(created, row.afterCreate);
        }
        // Six frames are 0.3 s, which leaves 0.1 s to spare over the 0.2 s show for a trigger that
        // fires after creation.
        Frames(6, kDt);
        EXPECT_FLOAT_EQ(go->GetTransform().LocalScale().x, row.afterFrames) << static_cast<int>(row.trigger);
    }
}

// --- SimpleAnimObject -------------------------------------------------------------

TEST_F(SimpleAnimTest, ObjectCallsBackOncePerEnabledComponent) {
    struct Row {
        const char* name;
        int components;
        int disabled;
        int calls;
        bool error;
    };
    for (const Row& row : {Row{"two enabled", 2, 0, 2, false}, Row{"one of two disabled", 2, 1, 1, false},
                           Row{"all disabled", 2, 2, 0, false}, Row{"none", 0, 0, 1, true}}) {
        SCOPED_TRACE(row.name);
        // Declared inside the loop, so each row reads its own capture.
        testsupport::LogCapture capture;
        SA::SimpleAnimObject* obj = nullptr;
        Build("Obj", [&](engine::GameObject& g) {
            for (int i = 0; i < row.components; ++i) {
                auto* a = g.AddComponent<SA::SimpleAnimScale>();
                a->triggerAnim = SA::TimeTriggerAnim::NotSet;
                a->timeDuration = 0.1f;
                // Disables the first ones in the order they were added; with one of two disabled,
                // the second still animates.
                if (i < row.disabled) a->SetEnabled(false);
            }
            obj = g.AddComponent<SA::SimpleAnimObject>();
        });
        int shows = 0, hides = 0;
        obj->Show([&] { ++shows; }, false);
        // The flag follows the call and not the tween: it is already true before any frame has
        // run, and also in the rows where nothing animates.
        EXPECT_TRUE(obj->HasShown());
        // Four frames are 0.2 s, twice the 0.1 s duration, so the show is over before the hide
        // begins.
        Frames(4, kDt);
        obj->Hide([&] { ++hides; }, false);
        EXPECT_FALSE(obj->HasShown());
        Frames(4, kDt);
        EXPECT_EQ(shows, row.calls);
        EXPECT_EQ(hides, row.calls);
        EXPECT_EQ(capture.Contains("Obj Show failed, there is no Simple Anim component"), row.error);
        EXPECT_EQ(capture.Contains("Obj Hide failed, there is no Simple Anim component"), row.error);
    }
}

// Reading takes the first component added, here 0.3 from a, while b keeps its default. Writing is
// checked on b, since a change to the first one alone would not show that the others are reached.
TEST_F(SimpleAnimTest, ObjectTimeDurationReadsTheFirstAndWritesAll) {
    SA::SimpleAnimObject* obj = nullptr;
    SA::SimpleAnimScale *a = nullptr, *b = nullptr;
    Build("Obj", [&](engine::GameObject& g) {
        a = g.AddComponent<SA::SimpleAnimScale>();
        b = g.AddComponent<SA::SimpleAnimScale>();
        a->timeDuration = 0.3f;
        obj = g.AddComponent<SA::SimpleAnimObject>();
    });
    EXPECT_FLOAT_EQ(obj->TimeDuration(), 0.3f);
    EXPECT_EQ(obj->GetAnimBase(), a);
    obj->SetTimeDuration(0.7f);
    EXPECT_FLOAT_EQ(b->timeDuration, 0.7f);

    // Without a component the getters return null and 0 and log a message each, so callers must
    // check GetAnimBase before using it.
    SA::SimpleAnimObject* empty = nullptr;
    Build("Empty", [&](engine::GameObject& g) { empty = g.AddComponent<SA::SimpleAnimObject>(); });
    EXPECT_EQ(empty->GetAnimBase(), nullptr);
    EXPECT_TRUE(log.Contains("This SimpleAnimObject does not have any SimpleAnimBase component"));
    EXPECT_FLOAT_EQ(empty->TimeDuration(), 0.f);
    EXPECT_TRUE(log.Contains("SimpleObject has no SimpleAnimBase"));
}

// --- sequences ----------------------------------------------------------------------

struct SequenceFixture {
    SA::SimpleAnimObject* a = nullptr;
    SA::SimpleAnimObject* b = nullptr;
    SA::SimpleAnimSequenceRunner* runner = nullptr;
};

TEST_F(SimpleAnimTest, SequenceStartsEachShowAfterTheWaitsBeforeIt) {
    SequenceFixture f;
    auto target = [&](const char* name) {
        SA::SimpleAnimObject* obj = nullptr;
        Build(name, [&](engine::GameObject& g) {
            auto* s = g.AddComponent<SA::SimpleAnimScale>();
            s->triggerAnim = SA::TimeTriggerAnim::NotSet;
            s->hideOnAwake = false;  // sits at scale 1 until its show jumps it to 0
            s->timeDuration = 0.2f;
            obj = g.AddComponent<SA::SimpleAnimObject>();
        });
        return obj;
    };
    // Both targets are built before the runner because its steps store pointers to them.
    f.a = target("A");
    f.b = target("B");
    Build("Runner", [&](engine::GameObject& g) {
        f.runner = g.AddComponent<SA::SimpleAnimSequenceRunner>();
        f.runner->triggerAnim = SA::TimeTriggerAnim::NotSet;
        f.runner->hideOnAwake = false;
        // The two show steps keep the default sequence type and set only their target; the wait
        // sets its type and length and has no target.
        SA::SimpleAnimSequence showA, wait, showB;
        showA.targetObject = f.a;
        wait.sequenceType = SA::SimpleAnimSequence::Type::Wait;
        wait.waitDuration = 1.f;
        showB.targetObject = f.b;
        f.runner->showSequences = {showA, wait, showB};
    });
    auto scaleOf = [](SA::SimpleAnimObject* o) { return o->GetTransform().LocalScale().x; };
    bool ended = false;
    f.runner->Show([&] { ended = true; }, false);
    EXPECT_FLOAT_EQ(scaleOf(f.a), 0.f) << "A starts at once";
    EXPECT_FLOAT_EQ(scaleOf(f.b), 1.f);
    // A's own 0.2 s show is long over by now, but it does not push B back: B is due at 1.0 s, from
    // the wait alone, and not at 1.2 s.
    Frames(19, kDt);  // 0.95 s
    EXPECT_FLOAT_EQ(scaleOf(f.a), 1.f);
    EXPECT_FLOAT_EQ(scaleOf(f.b), 1.f) << "B has not started";
    Frames(1, kDt);   // 1.0 s
    EXPECT_FLOAT_EQ(scaleOf(f.b), 0.f) << "B starts at 1 s";
    EXPECT_FALSE(ended);
    // Counted from B's start, so the whole sequence lasts 1.0 + 0.2 = 1.2 s.
    EXPECT_NEAR(TimeUntil([&] { return ended; }), 0.2, 1e-6) << "ends with B's show";
    EXPECT_FLOAT_EQ(scaleOf(f.b), 1.f);
}

// Three separate reasons to skip the waiting, each expected to complete inside Show. No frame is
// run, so the 5 s wait in two of the rows could not have passed by itself.
TEST_F(SimpleAnimTest, SequenceEndsAtOnceWhenEmptyInactiveOrImmediate) {
    struct Row {
        const char* name;
        bool active;
        bool withWait;
        bool immediately;
    };
    for (const Row& row : {Row{"empty", true, false, false}, Row{"inactive runner", false, true, false},
                           Row{"immediate wait", true, true, true}}) {
        SCOPED_TRACE(row.name);
        SA::SimpleAnimSequenceRunner* runner = nullptr;
        engine::GameObject* go = Build("Runner", [&](engine::GameObject& g) {
            runner = g.AddComponent<SA::SimpleAnimSequenceRunner>();
            runner->triggerAnim = SA::TimeTriggerAnim::NotSet;
            if (row.withWait) {
                SA::SimpleAnimSequence wait;
                wait.sequenceType = SA::SimpleAnimSequence::Type::Wait;
                wait.waitDuration = 5.f;
                runner->showSequences = {wait};
            }
        });
        // Deactivated only after Build, so the runner has been created while active and is
        // inactive just for the call to Show.
        if (!row.active) go->SetActive(false);
        int ended = 0;
        runner->Show([&] { ++ended; }, row.immediately);
        EXPECT_EQ(ended, 1);
    }
}

// The only step is a wait, with no animation behind it whose end could complete the hide. It also
// runs under a pause, which shows that ignoreTimeScale reaches the waits of the runner too.
TEST_F(SimpleAnimTest, SequenceEndingInAWaitEndsAfterIt) {
    SA::SimpleAnimSequenceRunner* runner = nullptr;
    Build("Runner", [&](engine::GameObject& g) {
        runner = g.AddComponent<SA::SimpleAnimSequenceRunner>();
        runner->triggerAnim = SA::TimeTriggerAnim::NotSet;
        runner->ignoreTimeScale = true;
        SA::SimpleAnimSequence wait;
        wait.sequenceType = SA::SimpleAnimSequence::Type::Wait;
        wait.waitDuration = 0.5f;
        runner->hideSequences = {wait};
    });
    engine::TimePause pause = engine::TimeScaleArbiter::HoldPause("test");
    bool ended = false;
    // Measured on the real clock, as TimeUntil reads game time. The loop stops after about 2 s, so
    // a completion that never comes fails the 0.5 s check and does not hang the test.
    const double start = engine->RealTime();
    runner->Hide([&] { ended = true; }, false);
    while (!ended && engine->RealTime() - start < 2) Frames(1, kDt);
    EXPECT_NEAR(engine->RealTime() - start, 0.5, 1e-6) << "real time, as the runner ignores the time scale";
}

}  // namespace
