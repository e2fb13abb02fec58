// The object pool: reuse, poses, and returns that arrive late.
#include <gtest/gtest.h>

#include "engine/core/Pool.h"
#include "support/EngineFixture.h"

using namespace engine;
using testsupport::EngineTest;

namespace {

// Spawns copies of a template through the object pool, gives them back at once or after a delay,
// and checks whether a copy is parked, reused or replaced. The component on the template counts
// its hooks and notes where it stood when enabled, which shows the order in which the pool places
// a copy and switches it on. Delayed returns come due only as the tests run frames, so the frame
// counts decide which requests have expired at each check.
class EnableCounter : public Component {
public:
    int enables = 0;
    int awakes = 0;
    // Taken inside the hook, because the position read after Spawn returns would not tell whether
    // the pose was set before or after OnEnable.
    Vec3 positionAtEnable{0.f};
    void Awake() override { ++awakes; }
    void OnEnable() override {
        ++enables;
        positionAtEnable = GetTransform().Position();
    }
};

class PoolTest : public EngineTest {
protected:
    // The template is switched off before the component is added, so no hook can run in between.
    // Its scale of 0.5 and height of 1 differ from the defaults, which lets the tests tell a
    // template pose from a reset one.
    void SetUp() override {
        EngineTest::SetUp();
        prefab = GameObject::Create("Fx");
        prefab->SetActive(false);  // a template kept out of sight: its own hooks never run
        prefab->AddComponent<EnableCounter>();
        prefab->GetTransform().SetLocalScale(Vec3(0.5f));
        prefab->GetTransform().SetLocalPosition({0.f, 1.f, 0.f});
    }
    GameObject* prefab = nullptr;
};

// The 1 s request is made for the first spawn, then the object is returned by hand and spawned
// again at the same address. Twenty more frames pass the 1 s mark. The pool therefore has to tell
// one spawn from the next, since the pointer alone is the same for both.
TEST_F(PoolTest, AStaleDelayedReturnDoesNotTakeBackTheObjectHandedOutAgain) {
    GameObject* first = ObjectPool::Spawn(*prefab, {1.f, 0.f, 0.f}, {});
    ObjectPool::Return(first, 1.f);  // stale once the object comes back early
    Frames(2);
    ObjectPool::Return(first);
    GameObject* again = ObjectPool::Spawn(*prefab, {2.f, 0.f, 0.f}, {});
    // With a different copy the old request could not touch again, and the checks below would
    // prove nothing.
    ASSERT_EQ(again, first) << "the parked copy is reused";
    Frames(20);
    EXPECT_TRUE(ObjectPool::IsSpawned(again));
    EXPECT_TRUE(again->ActiveSelf());
    EXPECT_EQ(again->GetTransform().Position(), Vec3(2.f, 0.f, 0.f));
}

// The requests fall due at 0.2 s and 0.35 s. Two frames reach the first, the object is spawned
// again, and five more frames carry the clock past the second.
TEST_F(PoolTest, TheEarlierOfTwoDelayedReturnsWinsAndTheLaterOneIsIgnored) {
    GameObject* obj = ObjectPool::Spawn(*prefab, {}, {});
    ObjectPool::Return(obj, 0.2f);
    ObjectPool::Return(obj, 0.35f);
    Frames(2);
    EXPECT_FALSE(ObjectPool::IsSpawned(obj));
    EXPECT_FALSE(obj->ActiveSelf());
    GameObject* again = ObjectPool::Spawn(*prefab, {}, {});
    ASSERT_EQ(again, obj);
    Frames(5);
    EXPECT_TRUE(ObjectPool::IsSpawned(again)) << "the 0.35 s request belonged to the earlier spawn";
    ObjectPool::Return(again, 0.1f);
    Frames(1);
    EXPECT_FALSE(ObjectPool::IsSpawned(again)) << "a return for the current spawn still works";
}

TEST_F(PoolTest, ReusedCopyIsPlacedBeforeItIsSwitchedOnAndGetsTheTemplateScale) {
    GameObject* obj = ObjectPool::Spawn(*prefab, {3.f, 0.f, 0.f}, math::Euler(0.f, 90.f, 0.f));
    // Stays usable through the return and the second spawn because the same copy comes back. That
    // is also why awakes stays at 1 while enables reaches 2.
    auto* counter = obj->GetComponent<EnableCounter>();
    EXPECT_EQ(counter->awakes, 1);
    EXPECT_EQ(counter->positionAtEnable, Vec3(3.f, 0.f, 0.f)) << "OnEnable sees the spawn pose";
    // Spoils the scale on the copy, so the 0.5 seen after the next spawn must have been set again
    // from the template.
    obj->GetTransform().SetLocalScale(Vec3(4.f));
    ObjectPool::Return(obj);
    EXPECT_EQ(ObjectPool::FreeCount(*prefab), 1u);

    auto* parent = GameObject::Create("Parent");
    parent->GetTransform().SetPosition({10.f, 0.f, 0.f});
    GameObject* again = ObjectPool::Spawn(*prefab, {11.f, 2.f, 0.f}, {}, &parent->GetTransform());
    ASSERT_EQ(again, obj);
    EXPECT_EQ(ObjectPool::FreeCount(*prefab), 0u);
    EXPECT_EQ(again->GetTransform().Parent(), &parent->GetTransform());
    // The position given to Spawn is in world space even with a parent: (11, 2, 0) less the
    // parent's (10, 0, 0) leaves (1, 2, 0).
    EXPECT_EQ(again->GetTransform().LocalPosition(), Vec3(1.f, 2.f, 0.f));
    EXPECT_EQ(again->GetTransform().LocalScale(), Vec3(0.5f));
    EXPECT_EQ(counter->awakes, 1);
    EXPECT_EQ(counter->enables, 2);
    EXPECT_EQ(counter->positionAtEnable, Vec3(11.f, 2.f, 0.f));
}

// This overload takes no pose, so the template's local (0, 1, 0) is kept and the parent at (5, 5,
// 5) puts the copy at (5, 6, 5) in the world.
TEST_F(PoolTest, SpawnUnderAParentKeepsTheTemplateLocalPose) {
    auto* parent = GameObject::Create("Weapon");
    parent->GetTransform().SetPosition({5.f, 5.f, 5.f});
    GameObject* obj = ObjectPool::Spawn(*prefab, &parent->GetTransform());
    EXPECT_EQ(obj->GetTransform().LocalPosition(), Vec3(0.f, 1.f, 0.f));
    EXPECT_EQ(obj->GetTransform().Position(), Vec3(5.f, 6.f, 5.f));
    EXPECT_TRUE(obj->ActiveInHierarchy());
}

TEST_F(PoolTest, ACopyDestroyedWithItsParentIsReplacedByANewOne) {
    auto* parent = GameObject::Create("Weapon");
    GameObject* obj = ObjectPool::Spawn(*prefab, &parent->GetTransform());
    // obj dangles once the parent is destroyed; the handle can still be asked whether the object
    // exists.
    Handle<GameObject> h(obj);
    ObjectPool::Return(obj, 0.5f);
    Destroy(parent);
    Frames(1);
    EXPECT_FALSE(h);
    Frames(10);  // the pending return finds nothing to do
    GameObject* fresh = ObjectPool::Spawn(*prefab, {}, {});
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(ObjectPool::IsSpawned(fresh));
}

TEST_F(PoolTest, DelayedReturnOnRealTimeRunsWhilePaused) {
    GameObject* game = ObjectPool::Spawn(*prefab, {}, {});
    GameObject* real = ObjectPool::Spawn(*prefab, {}, {});
    ObjectPool::Return(game, 0.2f);
    ObjectPool::Return(real, 0.2f, true);
    // The pause lasts as long as p is in scope. Game time stands still under it, so of two equal
    // 0.2 s delays only the one on real time comes due.
    TimePause p = TimeScaleArbiter::HoldPause("test");
    Frames(5);
    EXPECT_TRUE(ObjectPool::IsSpawned(game));
    EXPECT_FALSE(ObjectPool::IsSpawned(real));
}

TEST_F(PoolTest, ObjectsThePoolDidNotMakeAreLeftAlone) {
    auto* stranger = GameObject::Create("Stranger");
    ObjectPool::Return(stranger);
    ObjectPool::Return(stranger, 0.1f);
    Frames(3);
    EXPECT_TRUE(stranger->ActiveSelf());
    EXPECT_TRUE(log.Contains("not made by the pool"));
    // No check follows: getting past the call with null is the test.
    ObjectPool::Return(nullptr);
}

TEST_F(PoolTest, TemplatesByResourcePathAreReusedAndAMissingOneIsReported) {
    // The builder gives the root a new name, so finding "Brick" on the copy shows that the builder
    // ran for it.
    Resources::RegisterTemplate("Tests/PoolBrick", [](GameObject& root) { root.SetName("Brick"); });
    GameObject* a = ObjectPool::Spawn("Tests/PoolBrick", {1.f, 0.f, 0.f}, {});
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Name(), "Brick");
    ObjectPool::Return(a);
    EXPECT_EQ(ObjectPool::FreeCount("Tests/PoolBrick"), 1u);
    // The same pointer means the parked copy was handed out, not a second one built from the path.
    EXPECT_EQ(ObjectPool::Spawn("Tests/PoolBrick", {}, {}), a);
    EXPECT_EQ(ObjectPool::Spawn("Tests/NoSuchThing", {}, {}), nullptr);
    EXPECT_TRUE(log.Contains("Tests/NoSuchThing"));
}

TEST_F(PoolTest, UnloadingTheSceneOfTheParkedCopiesStartsThePoolOver) {
    SceneManager::RegisterScene("Level", [](Scene&) { GameObject::Create("Ground"); });
    GameObject* persistentPrefab = GameObject::Create("Persistent");
    // The template outlives the scene change while its parked copy goes down with the old scene.
    // The pool then has to forget that copy, so the free count is 0 and the next spawn makes a new
    // one.
    DontDestroyOnLoad(persistentPrefab);
    GameObject* obj = ObjectPool::Spawn(*persistentPrefab, {}, {});
    ObjectPool::Return(obj);
    Handle<GameObject> parked(obj);
    SceneManager::LoadScene("Level");
    Frames(2);
    EXPECT_FALSE(parked);
    EXPECT_EQ(ObjectPool::FreeCount(*persistentPrefab), 0u);
    GameObject* fresh = ObjectPool::Spawn(*persistentPrefab, {}, {});
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(ObjectPool::IsSpawned(fresh));
}

}  // namespace
