// Physics over Bullet, driven through the engine's frame loop with a fixed
// frame length of one physics step.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Fifty steps make one second, so a speed of 5 units per second moves a body 0.1 units a step.
constexpr float kStep = 0.02f;
// A query mask has bit 1 << layer set, so these layers are 0x40, 0x80 and 0x2000 where the query
// tests write masks as plain numbers.
constexpr int kGround = 6, kBrick = 7, kStickman = 13;

// Writes down every physics callback its object receives.
struct Recorder : Component {
    std::vector<std::string> collisions, enters, exits;
    // Runs parallel to collisions and collisionData: the same index in all three belongs to the
    // same callback.
    std::vector<int> collisionLayers;
    std::vector<engine::physics::Collision> collisionData;
    // Optional hook for a test that has to act from inside the callback; left empty, it is
    // skipped.
    std::function<void(engine::physics::Collider&)> onEnter;
    void OnCollisionEnter(const engine::physics::Collision& c) override {
        collisions.push_back(c.gameObject->Name());
        collisionLayers.push_back(c.layer);
        // The copy still points at the other object and its body, so read it only while those are
        // alive.
        collisionData.push_back(c);
    }
    void OnTriggerEnter(engine::physics::Collider& other) override {
        // The name is stored before the hook runs, because the hook may destroy the other object.
        enters.push_back(other.GetGameObject().Name());
        if (onEnter) onEnter(other);
    }
    void OnTriggerExit(engine::physics::Collider& other) override { exits.push_back(other.GetGameObject().Name()); }
    int CollisionsWith(int layer) const {
        return static_cast<int>(std::count(collisionLayers.begin(), collisionLayers.end(), layer));
    }
};

// Sets its body's horizontal velocity every physics step, as the stickman body does.
struct Driver : Component {
    Vec3 velocity{0.f};
    void FixedUpdate() override {
        auto* rb = GetComponent<engine::physics::Rigidbody>();
        Vec3 v = velocity;
        // Keeps the vertical speed that gravity has built up. Writing velocity.y instead would
        // reset the fall every step and the body would not land properly.
        v.y = rb->Velocity().y;
        rb->SetVelocity(v);
    }
};

// Fixture with an engine of its own and builders for the usual scene pieces. The builders only
// create objects; nothing moves until Run is called.
class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsoleLevel(LogType::Error);
        // The layer matrix is shared by all tests, and one KnockDownTest case switches a pair off.
        // Without this reset the stickmen of a later test could pass through each other.
        engine::physics::Physics::ResetCollisionMatrix();
    }
    // A test may leave a slow-motion factor set; without this reset it would slow the frames of
    // the tests after it.
    void TearDown() override { TimeScaleArbiter::Reset(); }

    // Counts frames. They equal physics steps only while time runs at full speed with the normal
    // fixed step, which the time scale test changes.
    void Run(int steps) { engine_.RunFrames(steps, kStep); }

    // A flat square of ground made of a 2-triangle mesh, from -half to +half on x and z, top at y = 0.
    GameObject* Ground(float half = 10.f) {
        auto* g = GameObject::Create("Ground");
        g->SetLayer(kGround);
        auto* mc = g->AddComponent<engine::physics::MeshCollider>();
        // Both triangles share the diagonal from corner 0 to corner 2 and are wound so that their
        // normals point up: the edges (0, 0, 2h) and (2h, 0, 2h) have a cross product along +y.
        mc->SetMesh({{-half, 0, -half}, {-half, 0, half}, {half, 0, half}, {half, 0, -half}}, {0, 1, 2, 0, 2, 3});
        return g;
    }

    // The object's position is at the feet: a capsule 1.8 high centred at 0.9 reaches from 0 to
    // 1.8, so a stickman standing on the ground has y near 0.
    GameObject* Stickman(const std::string& name, const Vec3& at) {
        auto* s = GameObject::Create(name);
        s->SetLayer(kStickman);
        s->GetTransform().SetPosition(at);
        auto* cap = s->AddComponent<engine::physics::CapsuleCollider>();
        cap->SetRadius(0.4f);
        cap->SetHeight(1.8f);
        cap->SetCenter({0, 0.9f, 0});
        auto* rb = s->AddComponent<engine::physics::Rigidbody>();
        // Locking X and Z keeps the capsule from tipping over, while turning about Y stays free.
        rb->SetConstraints(engine::physics::RigidbodyConstraints::FreezeRotationX | engine::physics::RigidbodyConstraints::FreezeRotationZ);
        s->AddComponent<Recorder>();
        // With its default zero velocity the driver also holds the stickman still sideways, so a
        // test in which something pushes him has to remove it.
        s->AddComponent<Driver>();
        return s;
    }

    // Has no Rigidbody, so it stays put. The box is centred on the given point: at the default
    // size, one at x = 5 spans 4.5 to 5.5.
    GameObject* StaticBox(const std::string& name, const Vec3& at, int layer, bool trigger, const Vec3& size = Vec3(1)) {
        auto* b = GameObject::Create(name);
        b->SetLayer(layer);
        b->GetTransform().SetPosition(at);
        auto* bc = b->AddComponent<engine::physics::BoxCollider>();
        bc->SetSize(size);
        bc->SetIsTrigger(trigger);
        b->AddComponent<Recorder>();
        return b;
    }

    Engine engine_;
};

// --- contacts ---------------------------------------------------------------

struct KnockCase {
    const char* name;
    bool ignoreStickmanPairs;
    // How many times each of the two stickmen should hear of the other, not the total for both.
    int expectedEnters;
};

class KnockDownTest : public PhysicsTest, public ::testing::WithParamInterface<KnockCase> {};

// The centres start 6 apart and close at 8 units per second. With radii of 0.4 the capsules touch
// after 5.2 / 8 = 0.65 s, about step 33, and push for the rest of the run. When their layers
// ignore each other, both travel 8 units instead, so A ends near x = 5 and B near x = -5.
TEST_P(KnockDownTest, CapsulesDrivenIntoEachOtherMeetOnce) {
    const KnockCase& k = GetParam();
    if (k.ignoreStickmanPairs) engine::physics::Physics::IgnoreLayerCollision(kStickman, kStickman);
    Ground();
    auto* a = Stickman("A", {-3, 0, 0});
    auto* b = Stickman("B", {3, 0, 0});
    a->GetComponent<Driver>()->velocity = {4, 0, 0};
    b->GetComponent<Driver>()->velocity = {-4, 0, 0};
    Run(100);  // two seconds of pushing against each other

    auto* ra = a->GetComponent<Recorder>();
    auto* rb = b->GetComponent<Recorder>();
    // The exact count matters: contact that lasts for dozens of steps must not be reported again
    // on each of them.
    EXPECT_EQ(ra->CollisionsWith(kStickman), k.expectedEnters);
    EXPECT_EQ(rb->CollisionsWith(kStickman), k.expectedEnters);
    // Standing on the ground is a contact too, reported once when it starts.
    EXPECT_EQ(ra->CollisionsWith(kGround), 1);
    for (auto* s : {a, b}) {
        // Locked rotations: the stickmen are still upright after the shove.
        Vec3 up = s->GetTransform().Up();
        EXPECT_GT(up.y, 0.999f) << s->Name();
        EXPECT_NEAR(s->GetTransform().Position().y, 0.f, 0.05f) << s->Name() << " rests on the ground";
    }
    if (k.expectedEnters == 1) {
        const engine::physics::Collision* hit = nullptr;
        // Points into the recorder's vector, which is fine here because no further frame runs that
        // could make it grow.
        for (auto& c : ra->collisionData)
            if (c.layer == kStickman) hit = &c;
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->gameObject, b);
        EXPECT_EQ(hit->rigidbody, b->GetComponent<engine::physics::Rigidbody>());
        ASSERT_FALSE(hit->contacts.empty());
        EXPECT_LT(hit->contacts[0].normal.x, -0.9f) << "normal points from B toward A";
        // A's velocity less B's: 4 - (-4) = 8. It has to be the speed before the impact, as the
        // contact itself stops both bodies.
        EXPECT_NEAR(hit->relativeVelocity.x, 8.f, 0.5f);
        EXPECT_LT(a->GetTransform().Position().x, b->GetTransform().Position().x) << "they did not pass through";
    } else {
        EXPECT_GT(a->GetTransform().Position().x, b->GetTransform().Position().x) << "ignored layers pass through";
    }
}

// The last argument turns the row's name into the test's name, so names must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Matrix, KnockDownTest,
                         ::testing::Values(KnockCase{"Colliding", false, 1}, KnockCase{"LayersIgnored", true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, CompoundChildrenMoveWithTheirBodyAndLand) {
    Ground();
    auto* root = GameObject::Create("Body");
    root->GetTransform().SetPosition({0, 3, 0});
    auto* rb = root->AddComponent<engine::physics::Rigidbody>();
    rb->SetConstraints(engine::physics::RigidbodyConstraints::FreezeRotation);
    // The child gets a collider but no Rigidbody, so its box becomes part of the parent's body.
    auto* child = GameObject::Create("Arm", &root->GetTransform());
    child->GetTransform().SetLocalPosition({1.5f, 0, 0});
    child->AddComponent<engine::physics::BoxCollider>()->SetSize({1, 1, 1});
    auto* own = root->AddComponent<engine::physics::BoxCollider>();
    own->SetSize({1, 1, 1});
    Run(1);
    EXPECT_EQ(child->GetComponent<engine::physics::BoxCollider>()->AttachedRigidbody(), rb);
    EXPECT_EQ(own->AttachedRigidbody(), rb);
    // Two colliders on two objects, yet a single body in the world.
    EXPECT_EQ(engine::physics::PhysicsWorld::Find()->BodyCount(), 1u);

    // The boxes have half a unit below their centres, so the root falls from 3 to 0.5. That takes
    // about 0.7 s of the two seconds run here.
    Run(100);
    EXPECT_NEAR(root->GetTransform().Position().y, 0.5f, 0.05f) << "the boxes rest on the ground";
    EXPECT_NEAR(child->GetTransform().Position().x, 1.5f, 1e-3f);
    engine::physics::RaycastHit hit;
    ASSERT_TRUE(engine::physics::Physics::Raycast({1.5f, 5, 0}, {0, -1, 0}, hit, 10.f));
    // The hit names the object that owns the collider, while the rigidbody is the one on the root
    // that carries it. The child's box is centred at 0.5, so its top is at 1.
    EXPECT_EQ(hit.gameObject, child);
    EXPECT_EQ(hit.rigidbody, rb);
    EXPECT_NEAR(hit.point.y, 1.f, 0.02f);
}

// --- triggers ---------------------------------------------------------------

enum class Target { StaticTrigger, StaticSolid, None };

// One row of the table. A row with a switch-off step must also have a brick, because the loop uses
// the brick pointer at that step without looking at the kind of target.
struct TriggerCase {
    const char* name;
    Target brick;
    bool bodyHasCapsule;   // the stack trigger overlaps its own body's collider all along
    int switchOffAtStep;   // -1: never; else the brick's object is switched off at that step
    int enters, exits;     // seen by the stack trigger
};

class TriggerTableTest : public PhysicsTest, public ::testing::WithParamInterface<TriggerCase> {};

// A body slides along x through a brick at x = 5 with a pick-up sphere on a child object.
TEST_P(TriggerTableTest, PickUpSpherePassingABrick) {
    const TriggerCase& t = GetParam();
    auto* body = GameObject::Create("Body");
    body->SetLayer(kStickman);
    auto* rb = body->AddComponent<engine::physics::Rigidbody>();
    // Without gravity the body stays at height 0, level with the brick, and its speed stays
    // constant.
    rb->SetUseGravity(false);
    rb->SetVelocity({5, 0, 0});
    if (t.bodyHasCapsule) body->AddComponent<engine::physics::CapsuleCollider>();
    auto* bodyRec = body->AddComponent<Recorder>();
    auto* stack = GameObject::Create("Stack", &body->GetTransform());
    auto* sphere = stack->AddComponent<engine::physics::SphereCollider>();
    sphere->SetIsTrigger(true);
    // With radius 1 against a brick from 4.5 to 5.5, the overlap lasts while the body is between x
    // = 3.5 and 6.5, roughly steps 35 to 65. Switching the brick off at step 60 therefore happens
    // inside it.
    sphere->SetRadius(1.f);
    auto* stackRec = stack->AddComponent<Recorder>();
    GameObject* brick = nullptr;
    if (t.brick != Target::None) brick = StaticBox("Brick", {5, 0, 0}, kBrick, t.brick == Target::StaticTrigger);

    for (int step = 0; step < 100; ++step) {  // 10 units of travel
        if (step == t.switchOffAtStep) brick->SetActive(false);
        Run(1);
    }
    // Holds for every row because none gives the body a capsule and also makes the brick solid;
    // that pair would collide and stop short of 10.
    EXPECT_NEAR(body->GetTransform().Position().x, 10.f, 0.05f) << "a body with only a trigger is not stopped";
    EXPECT_EQ(static_cast<int>(stackRec->enters.size()), t.enters);
    EXPECT_EQ(static_cast<int>(stackRec->exits.size()), t.exits);
    for (auto& n : stackRec->enters) EXPECT_EQ(n, "Brick") << "a trigger never reports its own body";
    // The body's object hears what its child trigger hears, and with a capsule
    // of its own passing a brick trigger, that pair as well.
    const bool capsuleMeetsBrick = t.bodyHasCapsule && t.brick == Target::StaticTrigger;
    // Example: with a capsule and a trigger brick, the stack hears one enter and the body two, one
    // for the sphere's pair and one for the capsule's.
    EXPECT_EQ(bodyRec->enters.size(), stackRec->enters.size() * (capsuleMeetsBrick ? 2 : 1));
    EXPECT_EQ(bodyRec->exits.size(), stackRec->exits.size() * (capsuleMeetsBrick ? 2 : 1));
    for (auto& n : bodyRec->enters) EXPECT_EQ(n, "Brick");
    if (brick) {
        auto* brickRec = brick->GetComponent<Recorder>();
        // The brick is told about the collider that touched it, so it hears the child's name
        // rather than that of the body carrying it.
        std::vector<std::string> expected(static_cast<std::size_t>(t.enters), "Stack");
        if (capsuleMeetsBrick) expected.push_back("Body");  // the wider sphere arrives first
        EXPECT_EQ(brickRec->enters, expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TriggerTableTest,
    ::testing::Values(TriggerCase{"VersusStaticBrickCollider", Target::StaticSolid, false, -1, 1, 1},
                      TriggerCase{"VersusStaticTrigger", Target::StaticTrigger, false, -1, 1, 1},
                      TriggerCase{"OwnBodyColliderIsNeverReported", Target::None, true, -1, 0, 0},
                      TriggerCase{"OwnBodyPlusBrickTrigger", Target::StaticTrigger, true, -1, 1, 1},
                      TriggerCase{"SwitchedOffInsideSendsNoExit", Target::StaticTrigger, false, 60, 1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct ExcludeCase {
    const char* name;
    // A bit mask of layers; 0 excludes nothing.
    engine::physics::LayerMask exclude;
    std::vector<std::string> sphereHears;  // in order of arrival
    bool groundHears, brickHears;
};

class TriggerExcludeTest : public PhysicsTest, public ::testing::WithParamInterface<ExcludeCase> {};

// A kinematic pick-up sphere sliding over the ground mesh into a brick: the
// layers it excludes are neither reported to it nor to the other side.
TEST_P(TriggerExcludeTest, ExcludedLayersAreNotReportedEitherWay) {
    const ExcludeCase& c = GetParam();
    auto* ground = Ground();
    auto* groundRec = ground->AddComponent<Recorder>();
    // The brick's near face is at x = 3.5, so the sphere of radius 1 reaches it at x = 2.5, about
    // step 25. The ground is touched from the first step, as the centre is only 0.5 above it.
    auto* brick = StaticBox("Brick", {4, 0.5f, 0}, kBrick, false);
    auto* body = GameObject::Create("Body");
    body->GetTransform().SetPosition({0, 0.5f, 0});
    // Kinematic, so gravity does not pull it down and the positions set in the loop are the ones
    // used.
    body->AddComponent<engine::physics::Rigidbody>()->SetKinematic(true);
    auto* sphere = body->AddComponent<engine::physics::SphereCollider>();
    sphere->SetIsTrigger(true);
    sphere->SetRadius(1.f);
    sphere->SetTriggerExcludeLayers(c.exclude);
    auto* rec = body->AddComponent<Recorder>();
    for (int step = 0; step < 40; ++step) {
        body->GetTransform().SetPosition({0.1f * static_cast<float>(step), 0.5f, 0});
        Run(1);
    }
    // Compares order as well as content: the ground is met before the brick.
    EXPECT_EQ(rec->enters, c.sphereHears);
    EXPECT_EQ(!groundRec->enters.empty(), c.groundHears);
    EXPECT_EQ(!brick->GetComponent<Recorder>()->enters.empty(), c.brickHears);

    // A copy keeps the exclusions.
    GameObject* copy = Instantiate(*body, {4, 0.5f, 0}, Quat(1, 0, 0, 0));
    // The mask is a setting made at run time, so this fails if cloning carries over the shape but
    // forgets it.
    EXPECT_EQ(copy->GetComponent<engine::physics::SphereCollider>()->TriggerExcludeLayers(), c.exclude);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TriggerExcludeTest,
    ::testing::Values(ExcludeCase{"Nothing", 0, {"Ground", "Brick"}, true, true},
                      ExcludeCase{"Ground", 1u << kGround, {"Brick"}, false, true},
                      ExcludeCase{"Brick", 1u << kBrick, {"Ground"}, true, false},
                      ExcludeCase{"Both", (1u << kGround) | (1u << kBrick), {}, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, SolidCollidersIgnoreTriggerExclusions) {
    Ground();
    auto* s = Stickman("S", {0, 1, 0});
    // The mask names the very layer he has to stand on. It concerns triggers only, so his solid
    // capsule must still land after falling one unit, about 0.45 s of the second run here.
    s->GetComponent<engine::physics::CapsuleCollider>()->SetTriggerExcludeLayers(1u << kGround);
    Run(50);
    EXPECT_NEAR(s->GetTransform().Position().y, 0.f, 0.05f) << "it still stands on the ground";
    EXPECT_EQ(s->GetComponent<Recorder>()->CollisionsWith(kGround), 1);
}

TEST_F(PhysicsTest, TriggersWithoutABodyNeverReportEachOther) {
    auto* a = StaticBox("A", {0, 0, 0}, kBrick, true);
    auto* b = StaticBox("B", {0.5f, 0, 0}, kBrick, true);
    // Solid, unlike the other two, so the test also covers a trigger overlapping a solid collider
    // when neither has a body.
    auto* c = StaticBox("C", {0, 0.5f, 0}, kGround, false);
    Run(5);
    for (auto* o : {a, b, c}) EXPECT_TRUE(o->GetComponent<Recorder>()->enters.empty()) << o->Name();
}

TEST_F(PhysicsTest, SphereTriggerRadiusChangesAtRunTime) {
    auto* body = GameObject::Create("Body");
    auto* rb = body->AddComponent<engine::physics::Rigidbody>();
    // A body is needed for the static brick to be reported at all, and a kinematic one does not
    // fall away from it.
    rb->SetKinematic(true);
    auto* sphere = body->AddComponent<engine::physics::SphereCollider>();
    sphere->SetIsTrigger(true);
    sphere->SetRadius(0.5f);
    auto* rec = body->AddComponent<Recorder>();
    StaticBox("Brick", {2, 0, 0}, kBrick, false);  // near face at x = 1.5
    Run(3);
    EXPECT_TRUE(rec->enters.empty());
    // Growing a little each frame, as a tween does: one enter, no flicker.
    for (int i = 1; i <= 10; ++i) {
        // The radius passes 1.5 between i = 6 (1.4) and i = 7 (1.55), then grows to 2.0. Resizing
        // the shape during the overlap must not end the pair and start it again.
        sphere->SetRadius(0.5f + 0.15f * static_cast<float>(i));
        Run(1);
    }
    EXPECT_EQ(rec->enters, std::vector<std::string>{"Brick"});
    EXPECT_TRUE(rec->exits.empty());
    sphere->SetRadius(0.5f);
    Run(2);
    // Shrinking away from a collider that still exists is a real parting and sends an exit, unlike
    // disabling or destroying the other side.
    EXPECT_EQ(rec->exits, std::vector<std::string>{"Brick"});
}

TEST_F(PhysicsTest, DestroyingTheOtherObjectInsideACallbackIsSafe) {
    auto* body = GameObject::Create("Body");
    body->AddComponent<engine::physics::Rigidbody>()->SetKinematic(true);
    auto* sphere = body->AddComponent<engine::physics::SphereCollider>();
    sphere->SetIsTrigger(true);
    auto* rec = body->AddComponent<Recorder>();
    // Both bricks overlap the sphere from the first step, so one is destroyed while the other's
    // callback may still be due.
    rec->onEnter = [](engine::physics::Collider& other) { Destroy(&other.GetGameObject()); };
    StaticBox("Brick1", {0.2f, 0, 0}, kBrick, true);
    StaticBox("Brick2", {-0.2f, 0, 0}, kBrick, true);
    Run(3);
    EXPECT_EQ(rec->enters.size(), 2u);
    EXPECT_TRUE(rec->exits.empty()) << "a destroyed object sends no exit";
    EXPECT_EQ(engine::physics::PhysicsWorld::Find()->ColliderCount(), 1u);
    // The destroyed bricks must leave no pair behind, or a later step would work with colliders
    // that are gone.
    EXPECT_EQ(engine::physics::PhysicsWorld::Find()->ContactPairCount(), 0u);
}

TEST_F(PhysicsTest, DisabledColliderLeavesAndReentersTheWorld) {
    auto* body = GameObject::Create("Body");
    body->AddComponent<engine::physics::Rigidbody>()->SetKinematic(true);
    body->AddComponent<engine::physics::SphereCollider>()->SetIsTrigger(true);
    auto* rec = body->AddComponent<Recorder>();
    auto* brick = StaticBox("Brick", {0, 0, 0}, kBrick, false);
    auto* box = brick->GetComponent<engine::physics::BoxCollider>();
    Run(2);
    // Taking the collider out ends the overlap without an exit, but the pair is forgotten, so
    // enabling it again counts as a new enter.
    box->SetEnabled(false);
    Run(2);
    engine::physics::RaycastHit hit;
    // The mask keeps the ray to the brick's layer, so the sphere at the same spot cannot answer
    // for it.
    EXPECT_FALSE(engine::physics::Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit, 10.f, 1u << kBrick)) << "a disabled collider is gone";
    box->SetEnabled(true);
    Run(2);
    EXPECT_EQ(rec->enters, (std::vector<std::string>{"Brick", "Brick"}));
    EXPECT_TRUE(rec->exits.empty());
}

// --- queries ----------------------------------------------------------------

TEST_F(PhysicsTest, QueriesHonourLayerMasks) {
    // No frame runs in this test: the queries have to find objects that were only just created.
    auto* ground = Ground(10.f);
    auto* brick = StaticBox("Brick", {0, 0.5f, 0}, kBrick, false);
    auto* man = Stickman("Man", {3, 0, 0});
    man->GetComponent<engine::physics::Rigidbody>()->SetKinematic(true);

    struct RayCase {
        Vec3 origin;
        engine::physics::LayerMask mask;
        GameObject* expected;  // nullptr: no hit
        float y;
    };
    const RayCase rays[] = {
        {{0, 5, 0}, 0x40, ground, 0.f},             // the ground mask looks through the brick
        {{0, 5, 0}, engine::physics::kAllLayers, brick, 1.f},        // otherwise the brick's top is nearest
        {{0, 5, 0}, 1u << kStickman, nullptr, 0.f}, // nothing of that layer under the ray
        {{3, 5, 0}, 1u << kStickman, man, 1.8f},    // the capsule's top
        {{9.5f, 1, 0}, 0x40, ground, 0.f},          // just inside the mesh edge
        {{10.5f, 1, 0}, 0x40, nullptr, 0.f},        // just beyond it: off the map
        {{0, 5, 0}, 0, nullptr, 0.f},               // an empty mask sees nothing
    };
    for (const auto& r : rays) {
        engine::physics::RaycastHit hit;
        // The length is the origin's height plus 2, so each ray ends at y = -2 whether it starts
        // at 5 or at 1, well below the ground.
        bool got = engine::physics::Physics::Raycast(r.origin, {0, -1, 0}, hit, 3.f + r.origin.y - 1.f, r.mask);
        SCOPED_TRACE("ray from x=" + std::to_string(r.origin.x) + " mask=" + std::to_string(r.mask));
        // Stops the test on a mismatch, since the fields of hit mean something only after a hit.
        ASSERT_EQ(got, r.expected != nullptr);
        if (!got) continue;
        EXPECT_EQ(hit.gameObject, r.expected);
        EXPECT_NEAR(hit.point.y, r.y, 0.02f);
        EXPECT_NEAR(hit.normal.y, 1.f, 1e-3f);
        EXPECT_NEAR(hit.distance, r.origin.y - r.y, 0.02f);
    }

    // The knock-down landing check: 1 above the point, 3 down, ground only.
    engine::physics::RaycastHit hit;
    EXPECT_TRUE(engine::physics::Physics::Raycast({9.9f, 1, 2}, {0, -1, 0}, hit, 3.f, 0x40));
    EXPECT_FALSE(engine::physics::Physics::Raycast({10.1f, 1, 2}, {0, -1, 0}, hit, 3.f, 0x40));

    // Overlap sphere touching the ground, the brick and nothing else.
    struct OverlapCase {
        engine::physics::LayerMask mask;
        std::vector<GameObject*> expected;  // in creation order
    };
    // The sphere reaches 0.3 below the ground and surrounds the brick's centre. The man's capsule
    // begins at x = 2.6, out of reach, so the stickman mask 0x2000 finds nothing.
    const OverlapCase overlaps[] = {{0x40, {ground}}, {0x80, {brick}}, {engine::physics::kAllLayers, {ground, brick}}, {0x2000, {}}};
    for (const auto& o : overlaps) {
        auto found = engine::physics::Physics::OverlapSphere({0, 0.5f, 0}, 0.8f, o.mask);
        std::vector<GameObject*> objs;
        for (auto& h : found) objs.push_back(h.gameObject);
        EXPECT_EQ(objs, o.expected) << "mask " << o.mask;
    }
    auto onGround = engine::physics::Physics::OverlapSphere({-5, 0.5f, -5}, 1.f, 0x40);
    ASSERT_EQ(onGround.size(), 1u);
    // An overlap has no ray, so the point is the spot on the surface below the sphere's centre,
    // and the normal points from the surface toward the sphere.
    EXPECT_NEAR(onGround[0].point.y, 0.f, 0.02f);
    EXPECT_NEAR(onGround[0].normal.y, 1.f, 1e-3f);

    // The level-authoring drop: radius 2, straight down over 6, ground only.
    ASSERT_TRUE(engine::physics::Physics::SphereCast({-5, 5, -5}, 2.f, {0, -1, 0}, hit, 6.f, 0x40));
    EXPECT_EQ(hit.gameObject, ground);
    EXPECT_NEAR(hit.point.y, 0.f, 0.02f);
    // Distance is how far the sphere's centre travels, not how far away the hit point is: from 5
    // down to 2, where a sphere of radius 2 touches the ground.
    EXPECT_NEAR(hit.distance, 3.f, 0.05f);
    // From a height of 9 the centre would have to travel 7 to touch, more than the 6 allowed.
    EXPECT_FALSE(engine::physics::Physics::SphereCast({-5, 9, -5}, 2.f, {0, -1, 0}, hit, 6.f, 0x40)) << "too far to reach";
    EXPECT_TRUE(engine::physics::Physics::SphereCast({0, 5, 0}, 0.2f, {0, -1, 0}, hit, 6.f, engine::physics::kAllLayers));
    EXPECT_EQ(hit.gameObject, brick);
}

TEST_F(PhysicsTest, QueriesSeeObjectsMovedThisFrame) {
    auto* brick = StaticBox("Brick", {0, 0, 0}, kBrick, false);
    Run(1);
    // No frame runs between this move and the rays, so the queries must use the current transform.
    // The first ray checks that the old place is empty, the second that the new one is filled.
    brick->GetTransform().SetPosition({20, 0, 0});
    engine::physics::RaycastHit hit;
    EXPECT_FALSE(engine::physics::Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit, 10.f));
    ASSERT_TRUE(engine::physics::Physics::Raycast({20, 5, 0}, {0, -1, 0}, hit, 10.f));
    EXPECT_EQ(hit.gameObject, brick);
}

TEST_F(PhysicsTest, AMeshKeepsItsGoodTrianglesAndDropsBadOnes) {
    auto* g = GameObject::Create("Ground");
    g->SetLayer(kGround);
    // Square 0-1-2-3 is good; one triangle indexes past the end, one has a NaN corner.
    g->AddComponent<engine::physics::MeshCollider>()->SetMesh({{-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}, {NAN, 0, 0}},
                                             {0, 1, 2, 0, 2, 3, 0, 1, 9, 0, 4, 1});
    // Capturing starts after SetMesh, so the message looked for below has to be logged during the
    // query.
    testsupport::LogCapture log;
    engine::physics::RaycastHit hit;
    // The ray comes down on the diagonal shared by the two good triangles, so it also shows that
    // there is no gap along their common edge.
    ASSERT_TRUE(engine::physics::Physics::Raycast({1, 3, 1}, {0, -1, 0}, hit, 10.f));
    EXPECT_EQ(hit.gameObject, g);
    EXPECT_NEAR(hit.distance, 3.f, 1e-3f);
    EXPECT_TRUE(log.Contains("dropped 2 triangles"));
}

TEST_F(PhysicsTest, BadQueryArgumentsFindNothing) {
    Ground();
    engine::physics::RaycastHit hit;
    // There is ground right below, so each refusal comes from the argument: a zero direction, a
    // negative length, a NaN origin and, for the overlap, a negative radius.
    EXPECT_FALSE(engine::physics::Physics::Raycast({0, 1, 0}, {0, 0, 0}, hit, 5.f));
    EXPECT_FALSE(engine::physics::Physics::Raycast({0, 1, 0}, {0, -1, 0}, hit, -1.f));
    EXPECT_FALSE(engine::physics::Physics::Raycast({0, NAN, 0}, {0, -1, 0}, hit, 5.f));
    EXPECT_TRUE(engine::physics::Physics::OverlapSphere({0, 0, 0}, -1.f).empty());
    EXPECT_TRUE(engine::physics::Physics::Raycast({0, 1, 0}, {0, -2, 0}, hit, 5.f)) << "direction need not be unit length";
    // The direction is brought to unit length first, so the distance is in world units: 1, not the
    // 0.5 that a step of (0, -2, 0) would give.
    EXPECT_NEAR(hit.distance, 1.f, 1e-3f);
}

// --- bodies and time --------------------------------------------------------

// Moves its object by hand every frame, the way a tween would.
struct Mover : Component {
    // An offset per frame, not a speed: it is not multiplied by the frame time.
    Vec3 perFrame{0.f};
    void Update() override { GetTransform().Translate(perFrame); }
};

TEST_F(PhysicsTest, KinematicBodyFollowsItsTransformAndFallsWhenReleased) {
    auto* obj = GameObject::Create("Lift");
    obj->GetTransform().SetPosition({0, 5, 0});
    auto* rb = obj->AddComponent<engine::physics::Rigidbody>();
    rb->SetKinematic(true);
    obj->AddComponent<engine::physics::BoxCollider>();
    auto* mover = obj->AddComponent<Mover>();
    mover->perFrame = {0.1f, 0.05f, 0};
    Run(20);
    // Twenty frames of 0.1 give exactly 2. A body that wrote its own position back would lose part
    // of this.
    EXPECT_NEAR(obj->GetTransform().Position().x, 2.f, 1e-4f) << "physics does not fight the hand-made move";
    // The lift moved 0.1 units every 0.02 s, yet a kinematic body reports no velocity of its own.
    EXPECT_EQ(rb->Velocity(), Vec3(0.f));
    EXPECT_EQ(rb->AngularVelocity(), Vec3(0.f));
    engine::physics::RaycastHit hit;
    ASSERT_TRUE(engine::physics::Physics::Raycast({2, 10, 0}, {0, -1, 0}, hit, 20.f));
    EXPECT_EQ(hit.gameObject, obj) << "the collider went along";

    // The mover must stop before the release, or it would go on shifting x by hand and hide any
    // speed left over from the kinematic phase.
    mover->perFrame = Vec3(0.f);
    rb->SetKinematic(false);
    const float y0 = obj->GetTransform().Position().y;
    Run(1);
    EXPECT_NEAR(rb->Velocity().x, 0.f, 1e-4f) << "the kinematic move is not carried over";
    // With the step above this makes 25 steps, or 0.5 s: a speed of about 4.9 and a drop of over
    // 1.2 units.
    Run(24);
    EXPECT_LT(rb->Velocity().y, -4.f);
    EXPECT_LT(obj->GetTransform().Position().y, y0 - 1.f) << "half a second of free fall";
    EXPECT_NEAR(obj->GetTransform().Position().x, 2.f, 1e-3f);
}

TEST_F(PhysicsTest, KinematicBodyPushesADynamicOne) {
    Ground();
    auto* pusher = GameObject::Create("Pusher");
    pusher->GetTransform().SetPosition({-2, 0.5f, 0});
    pusher->AddComponent<engine::physics::Rigidbody>()->SetKinematic(true);
    pusher->AddComponent<engine::physics::BoxCollider>();
    pusher->AddComponent<Mover>()->perFrame = {0.05f, 0, 0};
    auto* man = Stickman("Man", {0, 0, 0});
    // The driver would set his sideways velocity back to zero each step and work against the push.
    Destroy(man->GetComponent<Driver>());
    // The pusher's front starts at x = -1.5 and the man's back at -0.4, so they meet after about
    // 22 frames. After 80 the front is at 2.5, with the man ahead of it.
    Run(80);
    EXPECT_GT(man->GetTransform().Position().x, 1.5f);
    // The pusher was given no layer, so it is on layer 0.
    EXPECT_EQ(man->GetComponent<Recorder>()->CollisionsWith(0), 1) << "met the pusher once";
}

TEST_F(PhysicsTest, LocksAndVelocityChangeTorque) {
    auto* obj = GameObject::Create("Spinner");
    auto* rb = obj->AddComponent<engine::physics::Rigidbody>();
    rb->SetUseGravity(false);
    obj->AddComponent<engine::physics::SphereCollider>();
    rb->SetConstraints(engine::physics::RigidbodyConstraints::FreezeRotationX | engine::physics::RigidbodyConstraints::FreezeRotationZ |
                       engine::physics::RigidbodyConstraints::FreezePositionY);
    // VelocityChange adds the value straight to the angular velocity, whatever the mass, which is
    // why exactly 3 is expected about Y. The large X and Z parts must be dropped by the locks.
    rb->AddTorque({200, 3, 200}, engine::physics::ForceMode::VelocityChange);
    rb->SetVelocity({1, 5, 0});
    // Read before any step runs: the locks already apply when a velocity is set, not just while
    // the world is stepped.
    EXPECT_EQ(rb->AngularVelocity(), Vec3(0, 3, 0));
    EXPECT_EQ(rb->Velocity(), Vec3(1, 0, 0));
    Run(50);
    EXPECT_NEAR(obj->GetTransform().Position().y, 0.f, 1e-4f);
    EXPECT_NEAR(obj->GetTransform().Position().x, 1.f, 0.02f);
    EXPECT_GT(obj->GetTransform().Up().y, 0.9999f) << "spins about Y only";
    // Angular damping of 0.05 per second over 50 steps: 3 x 0.999^50 is about 2.85, far enough
    // from 3 that the tolerance would reveal missing damping.
    EXPECT_NEAR(rb->AngularVelocity().y, 3.f * std::pow(1.f - 0.05f * kStep, 50.f), 0.05f);

    rb->SetConstraints(engine::physics::RigidbodyConstraints::None);
    rb->SetUseGravity(true);
    // Ten steps are 0.2 s of fall, about 0.2 units.
    Run(10);
    EXPECT_LT(obj->GetTransform().Position().y, -0.1f) << "unlocked, it falls";
}

TEST_F(PhysicsTest, DynamicBodyTeleportedByCodeStaysThere) {
    auto* obj = GameObject::Create("Ball");
    auto* rb = obj->AddComponent<engine::physics::Rigidbody>();
    rb->SetUseGravity(false);
    obj->AddComponent<engine::physics::SphereCollider>();
    rb->SetVelocity({1, 0, 0});
    Run(10);
    // Moves a body that physics itself drives. The new position must reach the body, or the next
    // step would write the old one back.
    obj->GetTransform().SetPosition({50, 0, 0});
    Run(10);
    // The velocity survives the jump: ten more steps at 1 unit per second add 0.2.
    EXPECT_NEAR(obj->GetTransform().Position().x, 50.f + 0.2f, 1e-3f);
}

TEST_F(PhysicsTest, NoStepAtTimeScaleZeroAndShorterStepsInSlowMotion) {
    auto* obj = GameObject::Create("Ball");
    obj->AddComponent<engine::physics::Rigidbody>();
    obj->AddComponent<engine::physics::SphereCollider>();
    Run(10);
    const Vec3 p = obj->GetTransform().Position();
    const Vec3 v = obj->GetComponent<engine::physics::Rigidbody>()->Velocity();
    {
        // The pause lasts as long as this handle, so time runs again after the closing brace.
        TimePause pause = TimeScaleArbiter::HoldPause("test");
        Run(50);
        // Compared exactly, without a tolerance: fifty paused frames must not change even the last
        // digit.
        EXPECT_EQ(obj->GetTransform().Position(), p);
        EXPECT_EQ(obj->GetComponent<engine::physics::Rigidbody>()->Velocity(), v);
    }
    // Slow motion at 0.1 with the fixed step at 0.02 x 0.1: ten frames are one step's worth of time.
    TimeScaleArbiter::SetFactor(0.1f);
    // Each 0.02 s frame now brings 0.002 s of game time, which is one short step. Ten of them add
    // up to 0.02 s, so gravity adds about -0.196 to the speed. With the fixed step left at 0.02,
    // ten frames would make one single jump.
    Time::SetFixedDeltaTime(0.02f * 0.1f);
    Run(10);
    const Vec3 vSlow = obj->GetComponent<engine::physics::Rigidbody>()->Velocity();
    EXPECT_NEAR(vSlow.y - v.y, -9.81f * 0.02f, 1e-3f);
}

TEST_F(PhysicsTest, InstantiatedCopiesGetTheirOwnBodies) {
    auto* original = Stickman("Original", {0, 5, 0});
    auto* copy = Instantiate(*original, Vec3(5, 5, 0), Quat(1, 0, 0, 0));
    Run(10);
    // One body for the original and one for the copy; sharing would give 1.
    EXPECT_EQ(engine::physics::PhysicsWorld::Find()->BodyCount(), 2u);
    EXPECT_LT(copy->GetTransform().Position().y, 5.f);
    EXPECT_NEAR(copy->GetTransform().Position().x, 5.f, 1e-3f);
    EXPECT_EQ(copy->GetComponent<engine::physics::CapsuleCollider>()->Radius(), 0.4f);
    // The copied collider must belong to the copy's own body, not point back to the original's.
    EXPECT_EQ(copy->GetComponent<engine::physics::CapsuleCollider>()->AttachedRigidbody(), copy->GetComponent<engine::physics::Rigidbody>());
}

}  // namespace
