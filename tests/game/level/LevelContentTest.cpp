// The fifteen shipped levels: each loads, holds what a level needs, builds, and
// its navigation mesh takes every contestant to every brick spot and the arena.
#include <set>

#include "engine/core/Core.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/Physics.h"
#include "engine/render/Renderer.h"
#include "LevelFixture.h"
#include "level/LevelBuilder.h"
#include "level/LevelWrapper.h"
#include "level/StageController.h"

namespace {

using namespace OrvanGames;
using engine::Vec3;

constexpr int kLevels = 15;

// Every level is read through the caches that the base SetUp empties, so the templates are
// registered after it. The test below instantiates levels by resource path and asserts first that
// a template is registered under that path.
class LevelContentTest : public leveltest::LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        LevelBuilder::RegisterLevelTemplates();
    }
    /// The ground whose surface lies `height` below a point, or nullptr.
    static engine::GameObject* GroundUnder(const Vec3& p, float height = 0.f) {
        // The ray starts 0.5 above the point and runs 2 down, so it finds a surface from 0.5 above
        // to 1.5 below it. The mask 1u << 6 keeps it to layer 6, where the builder puts stage
        // meshes.
        engine::physics::RaycastHit hit;
        if (!engine::physics::Physics::Raycast(p + Vec3(0, 0.5f, 0), {0, -1, 0}, hit, 2.f, 1u << 6)) return nullptr;
        // A brick spot at y 0.35 checked with height 0.35 needs its hit at y 0, give or take 0.02.
        // Ground that is there but at another height counts as none.
        return std::abs(p.y - height - hit.point.y) < 0.02f ? hit.gameObject : nullptr;
    }
    /// Nothing solid where a stickman or a pick-up stands.
    static bool StandsFree(const Vec3& p) { return engine::physics::Physics::OverlapSphere(p + Vec3(0, 1.1f, 0), 0.7f, 1u << 6).empty(); }
    // Both ends are first moved to the nearest mesh point within 1.5, since markers and spots need
    // not lie exactly on the mesh. The status is checked as well as the return value, so a path
    // that stops short of its goal counts as unreachable.
    static bool Reaches(const engine::nav::NavMeshData& nav, const Vec3& from, const Vec3& to) {
        engine::nav::NavMeshHit a, b;
        if (!nav.SamplePosition(from, a, 1.5f) || !nav.SamplePosition(to, b, 1.5f)) return false;
        engine::nav::NavMeshPath path;
        return nav.CalculatePath(a.position, b.position, engine::nav::kNavAllAreas, path) &&
               path.Status() == engine::nav::NavMeshPathStatus::PathComplete;
    }
};

// A failed ASSERT ends the loop, so later levels go unchecked in that run, while a failed EXPECT
// lets it go on. SCOPED_TRACE adds the level's name to either message.
TEST_F(LevelContentTest, EveryShippedLevelLoadsBuildsAndCanBePlayed) {
    static const char* kThemes[] = {"City", "Heroes", "Jurassic"};
    int previousContestants = 0;
    for (int n = 1; n <= kLevels; ++n) {
        SCOPED_TRACE("Level_" + std::to_string(n));
        const std::string path = LevelWrapper::ResourcePathOf(n);
        auto t = LevelTemplate::Load(path);
        ASSERT_TRUE(t);
        ASSERT_TRUE(engine::Resources::HasTemplate(path));

        // Designer values: 30 to 60 s of collecting; the field grows, never shrinks.
        const auto& c = t->_controller;
        EXPECT_GE(c._collectTime, 30.f);
        EXPECT_LE(c._collectTime, 60.f);
        const int contestants = t->ContestantCount();
        // Equal counts pass, so neighbouring levels may have the same number of contestants. The
        // first level is compared with 0.
        EXPECT_GE(contestants, previousContestants);
        previousContestants = contestants;
        EXPECT_GE(static_cast<int>(t->_fightPositions.size()), contestants);
        int collect = 0, fight = 0;
        for (const auto& s : t->_stages) {
            collect += s._groundType == StageGroundKind::Collect;
            fight += s._groundType == StageGroundKind::Fight;
        }
        EXPECT_GE(collect, 1);
        EXPECT_EQ(fight, 1);
        EXPECT_GE(t->_brickSpots.size(), 10u);

        engine::GameObject* level = engine::Resources::Instantiate(path);
        ASSERT_TRUE(level);
        auto* design = level->GetComponent<LevelDesign>();
        ASSERT_TRUE(design);

        // Painted with the theme of its five-level block.
        const std::string theme = kThemes[(n - 1) / 5];
        auto* ground = level->GetTransform().Find("Stages/Stage_Collect/Ground");
        ASSERT_TRUE(ground);
        EXPECT_EQ(ground->Owner().GetComponent<engine::render::MeshRenderer>()->SharedMaterials()[0]->Name(), "Map_" + theme + "_Main");

        // Ground under every marker and spot.
        std::vector<Vec3> spawns;
        for (auto* m : design->SpawnMarkers()) {
            // Inactive markers are skipped, so it is the active ones that must match the
            // contestant count below.
            if (!m->ActiveSelf()) continue;
            spawns.push_back(m->GetTransform().Position());
            EXPECT_TRUE(GroundUnder(spawns.back())) << m->Name();
            EXPECT_TRUE(StandsFree(spawns.back())) << m->Name();
        }
        EXPECT_EQ(static_cast<int>(spawns.size()), contestants);
        std::vector<Vec3> spots;
        for (std::size_t i = 0; i < design->BrickHolderParent()->GetTransform().ChildCount(); ++i)
            spots.push_back(design->BrickHolderParent()->GetTransform().GetChild(i)->Position());
        for (const Vec3& s : spots) EXPECT_TRUE(GroundUnder(s, 0.35f)) << s.x << "," << s.z;
        for (std::size_t i = 0; i < design->FightPositions()->GetTransform().ChildCount(); ++i) {
            engine::Transform* m = design->FightPositions()->GetTransform().GetChild(i);
            EXPECT_EQ(m->Owner().Layer(), 2);
            engine::GameObject* g = GroundUnder(m->Position());
            ASSERT_TRUE(g) << m->Owner().Name();
            // Collect ground lies on the same layer and would also satisfy GroundUnder, so the
            // stage that owns the hit is checked too.
            EXPECT_EQ(g->GetComponentInParent<StageController>()->StageGroundType(), StageController::GroundType::Fight);
        }
        for (const auto& p : t->_pickUps) {
            EXPECT_TRUE(GroundUnder(p._position)) << p._kind << " at " << p._position.x << "," << p._position.z;
            EXPECT_TRUE(StandsFree(p._position)) << p._kind << " at " << p._position.x << "," << p._position.z;
        }

        // The navigation mesh takes every contestant everywhere it must go.
        auto* surface = level->GetComponent<engine::nav::NavMeshSurface>();
        ASSERT_TRUE(surface);
        ASSERT_TRUE(surface->BuildNavMesh());
        const auto& nav = *surface->Data();
        for (const Vec3& from : spawns) {
            for (const Vec3& s : spots) EXPECT_TRUE(Reaches(nav, from, s)) << "spot " << s.x << "," << s.y << "," << s.z;
            for (const Vec3& a : t->_fightPositions) EXPECT_TRUE(Reaches(nav, from, a)) << "arena " << a.x << "," << a.z;
        }
        // The physics queries above name no level, so one left standing could supply the ground
        // for the next. The extra frame lets the destruction finish before the loop goes on.
        engine::Destroy(level);
        Frames(1);
    }
}

}  // namespace
