// Sequences: placement of items on the time line, and completing or killing as one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tween/Tweens.h"
#include "support/EngineFixture.h"

using namespace engine;
using namespace engine::tween;
using testsupport::EngineTest;

namespace {

// Builds sequences of tweens, intervals and callbacks, steps the engine by frames and compares
// what finished, and when, with a hand-worked schedule. Completion callbacks append
// "<what>@<frame>" to the shared journal, so its order and frame numbers show the time line as it
// really ran. Most cases start from Build, step part of the way, then complete, kill or destroy
// something and step on past the end to catch late or repeated callbacks. The root object owns the
// sequences, while separate objects are the targets, so either side can be destroyed on its own.
class SequenceTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        root = GameObject::Create("Root");
        a = &GameObject::Create("A")->GetTransform();
        b = &GameObject::Create("B")->GetTransform();
        c = &GameObject::Create("C")->GetTransform();
    }
    // Steps frames of 0.1 s and notes "<what>@<frame>" as things finish.
    std::function<void()> Note(const std::string& what) {
        // The text is captured by copy because the callback outlives this call; the frame number
        // is read when the callback runs, not when it is made.
        return [this, what] { journal.push_back(what + "@" + std::to_string(engine->FrameCount())); };
    }
    /// The sequence used by most cases:
    ///   0.0-0.3 A moves, 0.0-0.5 B moves (joined), 0.5-0.7 interval,
    ///   0.7 callback, 0.7-1.0 C moves; 0.2-0.4 inserted scale of A.
    Sequence Build() {
        Sequence s = Sequence::Create(root);
        // Join shares the start of the tween before it, and the longer of the two sets where the
        // next item goes: B ends at 0.5, so the interval ends at 0.5 + 0.2 = 0.7. Insert uses its
        // own absolute time and leaves that end alone.
        s.Append(LocalMoveX(*a, 1.f, 0.3f).OnComplete(Note("A")))
            .Join(LocalMoveX(*b, 2.f, 0.5f).OnComplete(Note("B")))
            .AppendInterval(0.2f)
            .AppendCallback(Note("cb"))
            .Append(LocalMoveX(*c, 3.f, 0.3f).SetEase(Ease::Linear).OnComplete(Note("C")))
            .Insert(0.2f, Scale(*a, 2.f, 0.2f).OnComplete(Note("scale")));
        s.OnComplete(Note("seq"));
        return s;
    }
    GameObject* root = nullptr;
    Transform *a = nullptr, *b = nullptr, *c = nullptr;
    std::vector<std::string> journal;
};

TEST_F(SequenceTest, ItemsRunAtTheirPlacesOnTheTimeLine) {
    Build();
    Frames(6);
    EXPECT_EQ(c->LocalPosition().x, 0.f) << "C waits for the interval";
    Frames(2);
    EXPECT_NEAR(c->LocalPosition().x, 1.f, 1e-4f) << "a third of C after 0.8 s";
    Frames(2);
    std::vector<std::string> want = {"A@3", "scale@4", "B@5", "cb@7", "C@10", "seq@10"};
    EXPECT_EQ(journal, want);
    EXPECT_EQ(a->LocalPosition().x, 1.f);
    EXPECT_EQ(a->LocalScale(), Vec3(2.f));
    EXPECT_EQ(b->LocalPosition().x, 2.f);
    EXPECT_EQ(c->LocalPosition().x, 3.f);
}

TEST_F(SequenceTest, AnAppendedTweenStartsFromWhereTheOneBeforeLeftIt) {
    Sequence s = Sequence::Create(root);
    s.Append(LocalMoveX(*a, 1.f, 0.2f)).Append(LocalMoveX(*a, 3.f, 0.2f).SetEase(Ease::Linear));
    Frames(3);
    // The second move must read its start when its turn comes: from 1 to 3, half way is 2. A start
    // read while building would be 0 and give 1.5 here.
    EXPECT_NEAR(a->LocalPosition().x, 2.f, 1e-4f);
    Frames(1);
    EXPECT_EQ(a->LocalPosition().x, 3.f);
}

TEST_F(SequenceTest, CompleteRunsEveryItemToItsEndAndEachCallbackOnce) {
    Sequence s = Build();
    Frames(4);
    s.Complete();
    // A and the scale had already ended by frame 4. What is left finishes inside Complete, in time
    // line order, and so carries the same frame number.
    std::vector<std::string> want = {"A@3", "scale@4", "B@4", "cb@4", "C@4", "seq@4"};
    EXPECT_EQ(journal, want);
    EXPECT_EQ(c->LocalPosition().x, 3.f);
    Frames(10);
    EXPECT_EQ(journal.size(), want.size());
}

TEST_F(SequenceTest, KillStopsEveryItemWithoutCallbacks) {
    Sequence s = Build();
    // Two frames stop short of A's end at frame 3, so an empty journal shows that the kill itself
    // ran no callback.
    Frames(2);
    s.Kill();
    const float bx = b->LocalPosition().x;
    Frames(10);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(b->LocalPosition().x, bx);
    EXPECT_EQ(c->LocalPosition().x, 0.f);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, DiesWithItsOwnerAndKillByOwnerReachesIt) {
    Build();
    Sequence other = Sequence::Create(root);
    other.AppendInterval(1.f);
    Frames(1);
    // The count is per sequence: the four tweens inside the first one do not add to it.
    EXPECT_EQ(KillTweensOwnedBy(root), 2);
    Frames(10);
    EXPECT_TRUE(journal.empty());

    Build();
    Frames(1);
    Destroy(root);
    Frames(10);
    EXPECT_TRUE(journal.empty());
}

TEST_F(SequenceTest, AnItemWhoseTargetIsDestroyedIsSkippedAndTheRestGoesOn) {
    Build();
    Frames(1);
    Destroy(b->GetGameObject());
    Frames(9);
    // B's note is missing, yet the callback still comes at frame 7: the dead item keeps its 0.5 s
    // place in the schedule.
    std::vector<std::string> want = {"A@3", "scale@4", "cb@7", "C@10", "seq@10"};
    EXPECT_EQ(journal, want);
}

TEST_F(SequenceTest, ARunningTweenCannotJoinASequence) {
    Tween running = LocalMoveX(*a, 1.f, 0.5f);
    Frames(1);
    Sequence s = Sequence::Create(root);
    s.Append(running).AppendCallback(Note("cb"));
    Frames(1);
    // The refused tween takes up no time, so the callback sits at 0 and runs in the sequence's
    // first frame, which is frame 2 of the engine.
    EXPECT_EQ(journal, std::vector<std::string>{"cb@2"});
    EXPECT_TRUE(log.Contains("fresh tween"));
    Frames(4);
    EXPECT_EQ(a->LocalPosition().x, 1.f) << "it keeps running on its own";
}

TEST_F(SequenceTest, RealTimeSequenceRunsWhilePaused) {
    Sequence s = Sequence::Create(root);
    s.Append(LocalMoveX(*a, 1.f, 0.3f)).AppendCallback(Note("cb"));
    // Set on the sequence, real time also governs the tween inside it, which was never switched
    // itself.
    s.SetRealtime();
    TimePause p = TimeScaleArbiter::HoldPause("test");
    Frames(3);
    EXPECT_EQ(journal, std::vector<std::string>{"cb@3"});
    EXPECT_EQ(a->LocalPosition().x, 1.f);
}

}  // namespace
