// The bot brain: the decision rule, the jittered tuning and the path steering.
#include "game/stickmen/ai/BotFixture.h"

namespace bottest {
namespace {

using Action = CollectPhaseBehavior::Action;

TEST_F(BotTest, ThinkRunsTheLowActionWhenTheDrawReachesTheThreshold) {
    struct Case {
        float threshold, draw;
        const char* expected;
    };
    const Case cases[] = {
        {0.f, 0.f, "low"},   {0.f, 1.f, "low"},    {1.f, 0.f, "high"}, {1.f, 0.999f, "high"},
        {1.f, 1.f, "low"},   {1.5f, 1.f, "high"},  {0.6f, 0.6f, "low"}, {0.6f, 0.59f, "high"},
        {-0.2f, 0.f, "low"},
    };
    auto* go = GameObject::Create("Behaviour");
    auto* b = go->AddComponent<CollectPhaseBehavior>();
    for (const Case& c : cases) {
        std::string ran = "none";
        b->SetDecisionDraw([&] { return c.draw; });
        b->Think(c.threshold, [&] { ran = "low"; }, [&] { ran = "high"; });
        EXPECT_EQ(ran, c.expected) << "threshold " << c.threshold << ", draw " << c.draw;
    }
    // A missing action is skipped, not run in the other's place.
    std::string ran = "none";
    b->SetDecisionDraw([] { return 0.f; });
    b->Think(0.5f, [&] { ran = "low"; }, nullptr);
    EXPECT_EQ(ran, "none");
    b->SetDecisionDraw([] { return 1.f; });
    b->Think(0.5f, nullptr, [&] { ran = "high"; });
    EXPECT_EQ(ran, "none");
}

TEST_F(BotTest, TuningIsTheLevelsJitteredByAtMostAFifthAndClamped) {
    EXPECT_FLOAT_EQ(BotController::Jittered(0.9f, 0.2f), 1.f);
    EXPECT_FLOAT_EQ(BotController::Jittered(0.1f, -0.2f), 0.f);
    EXPECT_FLOAT_EQ(BotController::Jittered(0.5f, 0.1f), 0.6f);
    MakePlayer({0, 0, -8});
    struct Case {
        float level, lo, hi;
    };
    for (const Case c : {Case{0.9f, 0.7f, 1.f}, Case{0.1f, 0.f, 0.3f}, Case{0.5f, 0.3f, 0.7f}}) {
        level.smart = level.aggressive = c.level;
        float seenLo = 1, seenHi = 0;
        for (int i = 0; i < 40; ++i) {
            auto* bot = MakeBot("Bot_Brain_" + std::to_string(i), {static_cast<float>(i % 8) * 2 - 8, 0, 6});
            for (float v : {bot->Smart(), bot->Agressive()}) {
                EXPECT_GE(v, c.lo - 1e-6f);
                EXPECT_LE(v, c.hi + 1e-6f);
                seenLo = std::min(seenLo, v);
                seenHi = std::max(seenHi, v);
            }
            engine::Destroy(&bot->GetGameObject());
        }
        // The jitter really spreads the bots (not one value for all).
        EXPECT_GT(seenHi - seenLo, 0.15f) << "level " << c.level;
        Frames(1);
    }
}

/// After each frame's physics: the frame number and where the bot's path ends.
class PathRecorder : public engine::Component {
public:
    engine::Handle<BotController> bot;
    std::vector<std::pair<std::uint64_t, Vec3>> seen;
    void LateUpdate() override {
        const auto& c = bot->FollowPath().Corners();
        seen.emplace_back(engine::Time::FrameCount(), c.empty() ? Vec3(1e9f) : c.back());
    }
};

TEST_F(BotTest, PathIsRecomputedOnlyOnFramesDivisibleByTwenty) {
    MakePlayer({0, 0, -12});
    auto* bot = MakeBot("Bot_Brain_0", {0, 0, 0});
    bot->StartCollect();
    Collect(*bot)->ExitBehavior();  // the test moves the marker itself
    auto* rec = GameObject::Create("Recorder")->AddComponent<PathRecorder>();
    rec->bot.Reset(bot);
    for (int moves = 0; moves < 3; ++moves) {
        const Vec3 target(moves % 2 ? -8.f : 8.f, 0, 6.f - 4.f * moves);
        bot->SetMoveTarget(target);
        rec->seen.clear();
        Frames(45, 0.02f);
        ASSERT_FALSE(rec->seen.empty());
        // The first frame whose path ends at the new marker is a multiple of 20, and
        // the path does not change again before the next one.
        std::size_t i = 0;
        while (i < rec->seen.size() && glm::distance(rec->seen[i].second, target) > 0.5f) ++i;
        ASSERT_LT(i, rec->seen.size()) << "the path never reached " << target.x << ", " << target.z;
        EXPECT_EQ(rec->seen[i].first % 20, 0u) << "recomputed on frame " << rec->seen[i].first;
        EXPECT_LE(i, 20u);
        for (std::size_t k = 1; k < rec->seen.size(); ++k)
            if (rec->seen[k].second != rec->seen[k - 1].second) {
                EXPECT_EQ(rec->seen[k].first % 20, 0u) << "path changed on frame " << rec->seen[k].first;
            }
    }
}

TEST_F(BotTest, SteersFullSpeedAlongCornersAndStopsAtTheLast) {
    MakePlayer({0, 0, -12});
    auto* bot = MakeBot("Bot_Brain_0", {-6, 0, 0});
    bot->StartCollect();
    Collect(*bot)->ExitBehavior();
    bot->SetMoveTarget({6, 0, 4});
    Run(6.f, 0.02f);
    EXPECT_LT(glm::distance(bot->Position() * Vec3(1, 0, 1), Vec3(6, 0, 4)), 1.5f);
    // At the last corner it gets zero moves: it stands, it does not circle the point.
    const Vec3 at = bot->Position();
    Run(1.f, 0.02f);
    EXPECT_LT(glm::distance(bot->Position(), at), 0.3f);
    // An inactive bot gets no orders at all, so its last direction stays as it was.
    bot->SetMoveTarget({-6, 0, -4});
    const Vec3 dir = bot->MoveDirection();
    bot->SetActive(false);
    Run(1.f, 0.02f);
    EXPECT_EQ(bot->MoveDirection(), dir);
}

/// A box collider of `size` centred at `at`, on `layer`, under `parent` when given.
GameObject* Block(const Vec3& at, const Vec3& size, int layer, GameObject* parent = nullptr) {
    auto* go = GameObject::Create("Block", parent ? &parent->GetTransform() : nullptr);
    go->SetLayer(layer);
    go->GetTransform().SetPosition(at);
    go->AddComponent<engine::physics::BoxCollider>()->SetSize(size);
    return go;
}

TEST_F(BotTest, ABotSlidesRoundWhatItsPathRunsThrough) {
    // The mesh was built before this block stood there, as with the eggs on a level.
    MakePlayer({0, 0, -14});
    auto* bot = MakeBot("Bot_Brain_0", {-2, 0, -6});
    bot->StartCollect();
    Collect(*bot)->ExitBehavior();
    const Vec3 start = bot->Position();
    Block(start + Vec3(0, 1, 3), {2.4f, 2, 1}, 0);
    bot->SetMoveTarget(start + Vec3(0, 0, 9));
    Run(8.f, 0.02f);
    EXPECT_LT(glm::distance(bot->Position() * Vec3(1, 0, 1), (start + Vec3(0, 0, 9)) * Vec3(1, 0, 1)), 1.5f);
}

TEST_F(BotTest, ABotKnockedOntoAnObstacleWalksOffItsTop) {
    // A walkable island: the top of a block that is part of the ground's mesh.
    auto* island = Block({6, 1, 6}, {3.2f, 2, 3.2f}, GameConsts::GROUND_LAYER);
    auto* nav = island->AddComponent<engine::nav::NavMeshSurface>();
    nav->SetCollectLayers(static_cast<engine::physics::LayerMask>(GameConsts::GetGroundLayerMask()));
    ASSERT_TRUE(nav->BuildNavMesh());
    MakePlayer({0, 0, -14});
    auto* bot = MakeBot("Bot_Brain_0", {-4, 0, 0});
    bot->StartCollect();
    Collect(*bot)->ExitBehavior();
    bot->Character()->GetTransform().SetPosition({6, 2.05f, 6});
    Run(0.5f, 0.02f);
    bot->SetMoveTarget({-6, 0, -2});
    Run(8.f, 0.02f);
    EXPECT_LT(bot->Position().y, 0.5f);
    EXPECT_LT(glm::distance(bot->Position() * Vec3(1, 0, 1), Vec3(-6, 0, -2)), 2.f);
}

TEST_F(BotTest, TheMarkerSnapsToTheMeshOrStaysWhereAsked) {
    MakePlayer({0, 0, -12});
    auto* bot = MakeBot("Bot_Brain_0", {0, 0, 0});
    bot->SetMoveTarget({3, 5, 3});  // above the ground: the nearest mesh point below
    EXPECT_NEAR(bot->MoveTargetPosition().y, 0.f, 0.3f);
    EXPECT_NEAR(bot->MoveTargetPosition().x, 3.f, 0.01f);
    bot->SetMoveTarget({200, 0, 200});  // farther than 25 from any mesh: kept as given
    EXPECT_EQ(bot->MoveTargetPosition(), Vec3(200, 0, 200));
}

}  // namespace
}  // namespace bottest
