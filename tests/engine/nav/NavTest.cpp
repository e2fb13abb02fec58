// Navigation meshes built from collider triangles over Recast/Detour, on a
// small fixture map: platforms West and East (tops at y 0) with a 2-unit-wide
// bridge between them over a gap.
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/Collider.h"

using namespace engine;

namespace {

constexpr int kGround = 6, kBrick = 7;

class NavTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsoleLevel(LogType::Error);
        level_ = GameObject::Create("Level");
        Box("West", {-8, -0.5f, 0}, {10, 1, 10}, kGround);   // x -13..-3, top 0
        Box("East", {8, -0.5f, 0}, {10, 1, 10}, kGround);    // x 3..13
        Box("Bridge", {0, -0.5f, 0}, {6.4f, 1, 2}, kGround); // x -3.2..3.2, z -1..1
        // Not ground: a tall crate on the west platform and a pick-up trigger.
        Box("Crate", {-10, 1, 4}, {2, 2, 2}, kBrick);
        Box("Trigger", {-6, 0.5f, -3}, {3, 3, 3}, kGround)->GetComponent<engine::physics::BoxCollider>()->SetIsTrigger(true);
        surface_ = level_->AddComponent<engine::nav::NavMeshSurface>();
        surface_->SetCollectLayers(1u << kGround);
        ASSERT_TRUE(surface_->BuildNavMesh());
    }

    GameObject* Box(const std::string& name, const Vec3& centre, const Vec3& size, int layer) {
        auto* b = GameObject::Create(name, &level_->GetTransform());
        b->SetLayer(layer);
        b->GetTransform().SetPosition(centre);
        b->AddComponent<engine::physics::BoxCollider>()->SetSize(size);
        return b;
    }

    // Steers a point along the corners at a fixed speed on the ground, moving
    // on to the next corner within 1 unit (3D), as the bots do; true if it got to the end.
    static bool Walk(const engine::nav::NavMeshPath& path, Vec3 pos, float groundAt(float x), int maxSteps) {
        std::size_t corner = 0;
        const auto& c = path.Corners();
        for (int step = 0; step < maxSteps && corner < c.size(); ++step) {
            Vec3 d = c[corner] - pos;
            d.y = 0;
            if (glm::length(d) > 1e-5f) pos += glm::normalize(d) * std::min(0.1f, glm::length(d));
            pos.y = groundAt(pos.x);
            if (glm::length(c[corner] - pos) < 1.f) ++corner;
        }
        return corner == c.size();
    }
    static float GroundHeight(float) { return 0.f; }

    Engine engine_;
    GameObject* level_ = nullptr;
    engine::nav::NavMeshSurface* surface_ = nullptr;
};

TEST_F(NavTest, PathCrossesByTheBridge) {
    engine::nav::NavMeshPath path;
    const Vec3 from(-10, 0, -4), to(10, 0, 4);
    ASSERT_TRUE(engine::nav::NavMesh::CalculatePath(from, to, engine::nav::kNavAllAreas, path));
    EXPECT_EQ(path.Status(), engine::nav::NavMeshPathStatus::PathComplete);
    const auto& c = path.Corners();
    ASSERT_GE(c.size(), 3u) << "a straight line would cross the gap";
    EXPECT_NEAR(glm::length(c.front() - from), 0.f, 0.1f) << "start first";
    EXPECT_NEAR(glm::length(c.back() - to), 0.f, 0.1f) << "end last";
    // Every stretch over the gap stays on the bridge.
    for (std::size_t i = 0; i + 1 < c.size(); ++i) {
        for (float t = 0; t <= 1.f; t += 0.05f) {
            Vec3 p = math::Lerp(c[i], c[i + 1], t);
            if (std::abs(p.x) < 3.f) {
                EXPECT_LE(std::abs(p.z), 1.f) << "segment " << i << " leaves the bridge";
            }
        }
    }
    // Corner heights sit on the ground, so the 1-unit steering rule never stalls.
    for (const Vec3& p : c) EXPECT_NEAR(p.y, GroundHeight(p.x), 0.06f) << "corner at x=" << p.x;
    EXPECT_TRUE(Walk(path, from, GroundHeight, 1000));
}

TEST_F(NavTest, MeshHeightsFollowTheGround) {
    for (float x = -12; x <= 12; x += 0.7f) {
        for (float z = -0.8f; z <= 0.8f; z += 0.4f) {
            engine::nav::NavMeshHit hit;
            ASSERT_TRUE(engine::nav::NavMesh::SamplePosition({x, 1.f, z}, hit, 1.5f)) << x << "," << z;
            EXPECT_NEAR(hit.position.y, GroundHeight(hit.position.x), 0.05f) << x << "," << z;
        }
    }
}

TEST_F(NavTest, NearestPointSnapsToTheEdgeWithinTheSearchDistance) {
    struct Case {
        Vec3 query;
        float maxDistance;
        bool found;
        Vec3 expected;  // checked when found, within a voxel or two
    };
    const Case cases[] = {
        {{20, 0, 0}, 10.f, true, {12.5f, 0, 0}},         // east of the map: the edge less the agent radius
        {{20, 0, 0}, 5.f, false, {}},                    // the edge is 7.5 away
        {{-8, 5, 0}, 6.f, true, {-8, 0, 0}},             // straight above the west platform
        {{-8, 5, 0}, 4.f, false, {}},
        {{0, 0, 3}, 10.f, true, {0, 0, 0.4f}},           // over the gap: the bridge's edge
        {{-10, 2, 4}, 3.f, true, {-10, 0, 4}},           // the crate is not ground: no mesh on top of it
    };
    for (const auto& c : cases) {
        engine::nav::NavMeshHit hit;
        SCOPED_TRACE(testing::Message() << "query " << c.query.x << "," << c.query.y << "," << c.query.z << " within "
                                        << c.maxDistance);
        EXPECT_EQ(engine::nav::NavMesh::SamplePosition(c.query, hit, c.maxDistance), c.found);
        EXPECT_EQ(hit.hit, c.found);
        if (!c.found) continue;
        EXPECT_LT(glm::length(hit.position - c.expected), 0.35f)
            << "got " << hit.position.x << "," << hit.position.y << "," << hit.position.z;
        EXPECT_NEAR(hit.distance, glm::length(hit.position - c.query), 1e-3f);
        EXPECT_LE(hit.distance, c.maxDistance);
    }
}

TEST_F(NavTest, UnreachableGoalGivesAPartialPathThatCountsAsFound) {
    Box("Island", {0, -0.5f, 20}, {6, 1, 6}, kGround);
    ASSERT_TRUE(surface_->BuildNavMesh());
    engine::nav::NavMeshPath path;
    ASSERT_TRUE(engine::nav::NavMesh::CalculatePath({-10, 0, 0}, {0, 0, 20}, engine::nav::kNavAllAreas, path));
    EXPECT_EQ(path.Status(), engine::nav::NavMeshPathStatus::PathPartial);
    ASSERT_FALSE(path.Corners().empty());
    EXPECT_LT(path.Corners().back().z, 5.f) << "ends on the mainland, nearest the goal";
}

TEST_F(NavTest, EndsOffTheMeshFindNoPath) {
    engine::nav::NavMeshPath path;
    EXPECT_FALSE(engine::nav::NavMesh::CalculatePath({0, 0, 30}, {-10, 0, 0}, engine::nav::kNavAllAreas, path));
    EXPECT_TRUE(path.Corners().empty());
    EXPECT_EQ(path.Status(), engine::nav::NavMeshPathStatus::PathInvalid);
    EXPECT_FALSE(engine::nav::NavMesh::CalculatePath({-10, 0, 0}, {0, NAN, 0}, engine::nav::kNavAllAreas, path));
    EXPECT_FALSE(engine::nav::NavMesh::CalculatePath({-10, 0, 0}, {-9, 0, 0}, 0, path)) << "no area allowed";
}

TEST_F(NavTest, RandomPointsStayInTheCircleAndOnTheMesh) {
    Random::Global().Seed(7);
    for (int i = 0; i < 200; ++i) {
        Vec3 p;
        ASSERT_TRUE(engine::nav::NavMesh::RandomPointInCircle({-8, 0, 0}, 3.f, p));
        EXPECT_LE(glm::length(Vec2(p.x + 8, p.z)), 3.f + 1e-3f);
        engine::nav::NavMeshHit hit;
        ASSERT_TRUE(engine::nav::NavMesh::SamplePosition(p, hit, 0.1f));
        EXPECT_LT(hit.distance, 0.01f);
    }
    Vec3 p;
    EXPECT_FALSE(engine::nav::NavMesh::RandomPointInCircle({0, 0, 40}, 3.f, p)) << "no mesh near";
}

TEST_F(NavTest, MeshIsInUseWhileTheSurfaceIsEnabled) {
    engine::nav::NavMeshHit hit;
    EXPECT_EQ(engine::nav::NavMesh::DataCount(), 1u);
    surface_->SetEnabled(false);
    EXPECT_FALSE(engine::nav::NavMesh::SamplePosition({-8, 0, 0}, hit, 1.f));
    surface_->SetEnabled(true);
    EXPECT_TRUE(engine::nav::NavMesh::SamplePosition({-8, 0, 0}, hit, 1.f));
    Destroy(level_);
    engine_.Step(0.02f);
    EXPECT_EQ(engine::nav::NavMesh::DataCount(), 0u);
}

TEST(NavBuild, BadInputBuildsNothingAndNeverCrashes) {
    Log::SetConsoleLevel(LogType::Exception);
    engine::nav::NavMeshBuildSettings s;
    EXPECT_EQ(engine::nav::NavMeshData::Build({}, {}, s), nullptr);
    // Indices out of range and a NaN vertex are dropped; the good square still builds.
    std::vector<Vec3> v = {{0, 0, 0}, {0, 0, 10}, {10, 0, 10}, {10, 0, 0}, {NAN, 0, 0}};
    std::vector<int> idx = {0, 1, 2, 0, 2, 3, 0, 1, 7, 4, 1, 2, -1, 0, 1};
    auto data = engine::nav::NavMeshData::Build(v, idx, s);
    ASSERT_NE(data, nullptr);
    engine::nav::NavMeshHit hit;
    EXPECT_TRUE(data->SamplePosition({5, 0, 5}, hit, 0.5f));
    // Facing does not matter: the same square wound the other way builds the same.
    auto flipped = engine::nav::NavMeshData::Build(v, {0, 2, 1, 0, 3, 2}, s);
    ASSERT_NE(flipped, nullptr);
    EXPECT_TRUE(flipped->SamplePosition({5, 0, 5}, hit, 0.5f));
    // Too narrow for the agent: nothing walkable.
    EXPECT_EQ(engine::nav::NavMeshData::Build({{0, 0, 0}, {0, 0, 0.5f}, {10, 0, 0.5f}, {10, 0, 0}}, {0, 1, 2, 0, 2, 3}, s), nullptr);
    // Silly settings are clamped, not trusted.
    s.cellSize = NAN;
    s.agentHeight = NAN;
    s.agentRadius = 0.f;
    EXPECT_NE(engine::nav::NavMeshData::Build(v, {0, 1, 2, 0, 2, 3}, s), nullptr);
}

}  // namespace
