// Component lifecycle across scene loads, activation changes and destruction.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "support/EngineFixture.h"

using namespace engine;
using testsupport::EngineTest;

namespace {

// Drives objects and scenes through whole frames and checks which component hooks run, how often
// and in which order. Recorder writes its tag and the hook name through Note into the journal of
// the running fixture, which g_journal points to between SetUp and TearDown. A test usually builds
// objects or registers a scene, advances with Frames, and compares the journal with a list.
// Reshaper, Spawner and Breeder change the hierarchy from inside teardown hooks, to show that
// teardown still reaches every object. The last group counts per-frame hooks instead, on originals
// and on copies.
std::vector<std::string>* g_journal = nullptr;

// Does nothing while no fixture has set the journal.
void Note(const std::string& s) {
    if (g_journal) g_journal->push_back(s);
}

// The tag is assigned after AddComponent returns, so Awake logs the right name only where it is
// held back until then, as in a scene builder or on an inactive object.
class Recorder : public Component {
public:
    std::string tag = "R";
    void Awake() override { Note(tag + ".Awake"); }
    void OnEnable() override { Note(tag + ".OnEnable"); }
    void Start() override { Note(tag + ".Start"); }
    void Update() override {
        // Only the first update is logged, so the journal does not grow with the number of frames.
        if (!updatedOnce) Note(tag + ".Update");
        updatedOnce = true;
    }
    void OnDisable() override { Note(tag + ".OnDisable"); }
    void OnDestroy() override { Note(tag + ".OnDestroy"); }
    bool updatedOnce = false;
};

class LifecycleTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_journal = &journal;
    }
    void TearDown() override {
        // The base teardown runs while g_journal is still set, so hooks that fire in it write to a
        // live journal. The pointer is cleared afterwards because the journal dies with the
        // fixture.
        EngineTest::TearDown();
        g_journal = nullptr;
    }
    std::vector<std::string> journal;
};

TEST_F(LifecycleTest, SceneLoadRunsCreationHooksThenLoadedNotificationThenStartThenUpdate) {
    SceneManager::RegisterScene("Level", [](Scene&) {
        auto* a = GameObject::Create("A");
        a->AddComponent<Recorder>()->tag = "A";  // designer values are set before Awake
        auto* b = GameObject::Create("B", &a->GetTransform());
        b->AddComponent<Recorder>()->tag = "B";
    });
    // Writes to the same journal as the hooks, which fixes the notification's place among them.
    SceneManager::SceneLoaded().Add([&](SceneRef s, LoadSceneMode) { journal.push_back("loaded:" + s.Name()); });

    SceneManager::LoadScene("Level");
    EXPECT_TRUE(journal.empty()) << "a blocking load is applied at the next frame boundary";
    Frames(1);

    // Awake and OnEnable run as a pair for each object, the parent first. The loaded notification
    // follows, then every Start, then every Update, all within one frame.
    std::vector<std::string> want = {"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable", "loaded:Level",
                                     "A.Start", "B.Start",    "A.Update", "B.Update"};
    EXPECT_EQ(journal, want);
}

TEST_F(LifecycleTest, ActivationChangesEnableAndDisableOnceAndAwakeOnlyOnce) {
    auto* root = GameObject::Create("Root");
    auto* child = GameObject::Create("Child", &root->GetTransform());
    // Switched off before the component is added, so that its Awake has to wait for the first
    // activation.
    child->SetActive(false);
    auto* r = child->AddComponent<Recorder>();
    r->tag = "C";
    EXPECT_TRUE(journal.empty()) << "an inactive object's component is not awake yet";

    child->SetActive(true);
    root->SetActive(false);
    root->SetActive(false);  // no change, no hook
    root->SetActive(true);
    r->SetEnabled(false);
    r->SetEnabled(false);
    // Activating the child gives the first two entries, the root going off and on gives the next
    // two with no second Awake, and SetEnabled(false) gives the last. The repeated calls add
    // nothing.
    std::vector<std::string> want = {"C.Awake", "C.OnEnable", "C.OnDisable", "C.OnEnable", "C.OnDisable"};
    EXPECT_EQ(journal, want);
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrame) {
    auto* go = GameObject::Create("Doomed");
    auto* child = GameObject::Create("Child", &go->GetTransform());
    child->AddComponent<Recorder>()->tag = "C";
    Handle<GameObject> h(go);
    Handle<Recorder> hc(child->GetComponent<Recorder>());
    Frames(1);
    journal.clear();

    // Destroys its target in Update and notes, within the same call, what can still be seen of it.
    struct Killer : Component {
        Handle<GameObject> target;
        bool seenAfterDestroy = false;
        bool inactiveAtOnce = false;
        void Update() override {
            // In later frames the handle reads empty, so the target is destroyed only once.
            if (GameObject* t = target.Get()) {
                Destroy(t);
                // The object turns inactive at once although it is freed only at the end of the
                // frame.
                inactiveAtOnce = !t->ActiveInHierarchy();
                seenAfterDestroy = target.Get() != nullptr;
            }
        }
    };
    auto* k = GameObject::Create("Killer")->AddComponent<Killer>();
    k->target = h;
    Frames(1);
    EXPECT_TRUE(k->inactiveAtOnce);
    EXPECT_TRUE(k->seenAfterDestroy) << "the object lives until the end of the frame";
    EXPECT_FALSE(h) << "after the frame the handle reads empty";
    EXPECT_FALSE(hc);
    // The child gets both hooks though only its parent was destroyed. The list proves nothing
    // about updates, because the Recorder logged its single one before the journal was cleared.
    std::vector<std::string> want = {"C.OnDisable", "C.OnDestroy"};
    EXPECT_EQ(journal, want);
}

TEST_F(LifecycleTest, SingleLoadReplacesScenesButKeepsPersistentObjects) {
    SceneManager::RegisterScene("One", [](Scene&) { GameObject::Create("InOne")->AddComponent<Recorder>()->tag = "One"; });
    SceneManager::RegisterScene("Two", [](Scene&) { GameObject::Create("InTwo"); });
    SceneManager::LoadScene("One");
    Frames(1);
    // Made while One is the active scene, so it is DontDestroyOnLoad that lets it survive the
    // change to Two.
    auto* keeper = GameObject::Create("Keeper");
    DontDestroyOnLoad(keeper);
    SceneManager::LoadScene("Two");
    Frames(1);
    EXPECT_EQ(GameObject::Find("InOne"), nullptr);
    EXPECT_NE(GameObject::Find("InTwo"), nullptr);
    // Comparing pointers shows that the same object survived, not a new one of the same name.
    EXPECT_EQ(GameObject::Find("Keeper"), keeper);
    EXPECT_NE(std::find(journal.begin(), journal.end(), "One.OnDestroy"), journal.end());
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Two");
}

TEST_F(LifecycleTest, UnregisteredSceneLogsAnErrorAndLoadsNothing) {
    SceneManager::LoadScene("Nowhere");
    Frames(1);
    EXPECT_TRUE(log.Contains("Nowhere"));
    // The failed load must not leave an entry under that name either.
    EXPECT_FALSE(SceneManager::GetSceneByName("Nowhere").IsValid());
}

TEST_F(LifecycleTest, ATemplateBuilderSetsValuesBeforeAwake) {
    struct Valued : Component {
        int value = 0;
        // Starts at -1 so that an Awake that never ran differs from one that ran too early and saw
        // 0.
        int seenInAwake = -1;
        void Awake() override { seenInAwake = value; }
    };
    Resources::RegisterTemplate("Test/Valued", [](GameObject& root) { root.AddComponent<Valued>()->value = 7; });
    GameObject* go = Resources::Instantiate("Test/Valued");
    ASSERT_NE(go, nullptr);
    // The object is named after the last part of the template path.
    EXPECT_EQ(go->Name(), "Valued");
    EXPECT_EQ(go->GetComponent<Valued>()->seenInAwake, 7);
    // An unknown path gives null and a log line that names it, not an exception.
    EXPECT_EQ(Resources::Instantiate("Test/Missing"), nullptr);
    EXPECT_TRUE(log.Contains("Test/Missing"));
}

TEST_F(LifecycleTest, ACloneCopiesTheSubtreeWithoutTheOriginalsListeners) {
    struct Clicky : Component {
        Event<> onClick;
        Handle<GameObject> label;
        int value = 0;
        // The map replaces a handle to an object in the source subtree with its counterpart in the
        // copy.
        void OnCloned(const CloneMap& map) override { map.Remap(label); }
    };
    auto* src = GameObject::Create("Tile");
    auto* label = GameObject::Create("Label", &src->GetTransform());
    auto* c = src->AddComponent<Clicky>();
    c->value = 3;
    c->label = label;
    int clicks = 0;
    c->onClick.Add([&] { ++clicks; });
    src->GetTransform().SetLocalPosition({1, 2, 3});

    GameObject* copy = Instantiate(*src);
    auto* cc = copy->GetComponent<Clicky>();
    ASSERT_NE(cc, nullptr);
    EXPECT_EQ(cc->value, 3);
    // Plain fields such as value are copied, but the copied event starts empty, so raising it
    // cannot run the original's handler.
    EXPECT_EQ(cc->onClick.Count(), 0u);
    cc->onClick.Raise();
    EXPECT_EQ(clicks, 0);
    ASSERT_EQ(copy->GetTransform().ChildCount(), 1u);
    EXPECT_EQ(cc->label.Get(), &copy->GetTransform().GetChild(0)->Owner()) << "internal references point into the copy";
    EXPECT_EQ(copy->GetTransform().LocalPosition(), Vec3(1, 2, 3));
}

TEST_F(LifecycleTest, ReparentingKeepsTheWorldPoseWhenAsked) {
    auto* a = GameObject::Create("A");
    a->GetTransform().SetPosition({10, 0, 0});
    a->GetTransform().SetEulerAngles({0, 90, 0});
    auto* b = GameObject::Create("B");
    b->GetTransform().SetPosition({10, 0, 5});

    b->GetTransform().SetParent(&a->GetTransform(), true);
    EXPECT_NEAR(glm::distance(b->GetTransform().Position(), Vec3(10, 0, 5)), 0.f, 1e-4f);
    // A yaw of 90 turns forward (+Z) to +X, so a world offset of +Z is local -X.
    EXPECT_NEAR(glm::distance(b->GetTransform().LocalPosition(), Vec3(-5, 0, 0)), 0.f, 1e-4f);

    auto* c = GameObject::Create("C");
    // With false the local pose is kept instead. C has an untouched local position of zero, so it
    // lands on A at (10, 0, 0).
    c->GetTransform().SetParent(&a->GetTransform(), false);
    EXPECT_NEAR(glm::distance(c->GetTransform().Position(), Vec3(10, 0, 0)), 0.f, 1e-4f);
    EXPECT_NEAR(glm::distance(a->GetTransform().Forward(), Vec3(1, 0, 0)), 0.f, 1e-4f);
}

TEST_F(LifecycleTest, TheWorldMatrixIsTranslateRotateScaleThroughTheParents) {
    struct Pose {
        Vec3 position, euler, scale;
    };
    // Builds the expected matrix without using Transform. With column vectors the rightmost factor
    // acts first, so a point is scaled, then rotated, then moved.
    auto trs = [](const Pose& p) {
        return glm::translate(Mat4(1.f), p.position) * glm::mat4_cast(math::Euler(p.euler.x, p.euler.y, p.euler.z)) *
               glm::scale(Mat4(1.f), p.scale);
    };
    // The rows go from a plain offset to rotation and uneven scale on both levels. In the second,
    // the parent's yaw of 90 turns the child's offset (0, 0, 5) into (5, 0, 0), so the child's
    // origin lies at (15, 0, 0).
    const struct {
        Pose parent, child;
    } cases[] = {
        {{{0, 0, 0}, {0, 0, 0}, {1, 1, 1}}, {{1, 2, 3}, {0, 0, 0}, {1, 1, 1}}},
        {{{10, 0, 0}, {0, 90, 0}, {1, 1, 1}}, {{0, 0, 5}, {30, 0, 0}, {2, 1, 0.5f}}},
        {{{-3, 4, 1}, {10, 20, 30}, {2, 3, 4}}, {{1, -1, 2}, {-40, 15, 70}, {0.5f, 2, 1}}},
    };
    for (const auto& c : cases) {
        auto* parent = GameObject::Create("Parent");
        auto* child = GameObject::Create("Child", &parent->GetTransform());
        // The child is already attached when the parent's pose is set, so its world matrix has to
        // take in changes made to the parent after the link.
        for (auto [go, pose] : {std::pair{parent, c.parent}, std::pair{child, c.child}}) {
            go->GetTransform().SetLocalPosition(pose.position);
            go->GetTransform().SetLocalRotation(math::Euler(pose.euler.x, pose.euler.y, pose.euler.z));
            go->GetTransform().SetLocalScale(pose.scale);
        }
        // The parent stands on the left because the child's own transform is applied to a point
        // first.
        const Mat4 expected = trs(c.parent) * trs(c.child);
        const Mat4& world = child->GetTransform().LocalToWorldMatrix();
        for (int col = 0; col < 4; ++col)
            for (int row = 0; row < 4; ++row) EXPECT_NEAR(world[col][row], expected[col][row], 1e-4f) << col << "," << row;
        // A point is moved as well as turned and scaled, hence the 1 in the fourth component
        // below. In the first case (1, 2, 3) becomes (2, 4, 6).
        const Vec3 p = child->GetTransform().TransformPoint({1, 2, 3});
        EXPECT_NEAR(glm::distance(p, Vec3(expected * Vec4(1, 2, 3, 1))), 0.f, 1e-4f);
    }
}

// --- creation hooks nested in creation hooks -------------------------------------

class Outer : public Component {
public:
    // The two notes bracket the nested Instantiate, so the journal shows whether the inner
    // object's hooks ran inside this call or after it.
    void Awake() override {
        Note("O.Awake.begin");
        Resources::Instantiate("Test/Inner");
        Note("O.Awake.end");
    }
    void OnEnable() override { Note("O.OnEnable"); }
};

TEST_F(LifecycleTest, AnInstantiateInsideADeferredAwakeFinishesBeforeThatAwakeReturns) {
    Resources::RegisterTemplate("Test/Inner", [](GameObject& root) { root.AddComponent<Recorder>()->tag = "I"; });
    // Both objects are made in a scene builder, so their Awake calls are deferred until the
    // builder is done. O's Awake then instantiates while B is still waiting for its own.
    SceneManager::RegisterScene("Nested", [](Scene&) {
        GameObject::Create("O")->AddComponent<Outer>();
        GameObject::Create("B")->AddComponent<Recorder>()->tag = "B";
    });
    SceneManager::LoadScene("Nested");
    Frames(1);
    // The inner object completes Awake and OnEnable between O's two notes. It neither waits behind
    // B nor triggers B's hooks early.
    std::vector<std::string> want = {"O.Awake.begin", "I.Awake",    "I.OnEnable", "O.Awake.end",
                                     "O.OnEnable",    "B.Awake",    "B.OnEnable"};
    // Guards the next check, which would build an iterator past the end of a shorter journal.
    ASSERT_GE(journal.size(), want.size());
    // Only the start is compared, because Start and Update entries follow in the same frame.
    EXPECT_EQ(std::vector<std::string>(journal.begin(), journal.begin() + static_cast<long>(want.size())), want)
        << "OnEnable never runs before its own Awake returned";
}

// --- hooks that reshape a subtree while it is torn down ----------------------------

enum class Hook { OnDisable, OnDestroy };
// The three actions disturb teardown in different ways: an entry leaves the parent's child list,
// the list grows, or a dying object gains children of its own.
enum class Reshape { DetachSelf, AddChildToParent, AddChildToSelf };

// GoogleTest finds PrintTo by argument lookup and prints the case's name in a failure instead of
// its raw bytes.
struct ReshapeCase {
    const char* name;
    Hook hook;
    Reshape action;
    friend void PrintTo(const ReshapeCase& c, std::ostream* os) { *os << c.name; }
};

class Reshaper : public Component {
public:
    // Left as it is, this means detaching from OnDisable, since both enums start at zero; a test
    // therefore sets it before any teardown.
    ReshapeCase what{};
    // Points to a list owned by the test. It must be set before an action that adds children,
    // because Act writes through it.
    std::vector<Handle<GameObject>>* made = nullptr;
    void OnDisable() override {
        if (what.hook == Hook::OnDisable) Act();
    }
    void OnDestroy() override {
        if (what.hook == Hook::OnDestroy) Act();
    }

private:
    void Act() {
        Transform& self = GetTransform();
        switch (what.action) {
            case Reshape::DetachSelf: self.SetParent(nullptr); break;
            case Reshape::AddChildToParent:
                // Raises the parent's child count from 4 to 12 in the middle of the teardown.
                for (int i = 0; i < 8; ++i) made->push_back(GameObject::Create("Late", self.Parent()));
                break;
            case Reshape::AddChildToSelf:
                for (int i = 0; i < 8; ++i) made->push_back(GameObject::Create("Late", &self));
                break;
        }
    }
};

class ReshapeTest : public LifecycleTest, public ::testing::WithParamInterface<ReshapeCase> {};

TEST_P(ReshapeTest, TheWholeSubtreeIsStillTornDownWithItsHooks) {
    auto* parent = GameObject::Create("Parent");
    std::vector<Handle<GameObject>> all{parent}, made;
    // Created ahead of its siblings, so that with children handled in order its hook acts while S1
    // to S3 are still to come.
    auto* first = GameObject::Create("First", &parent->GetTransform());
    auto* r = first->AddComponent<Reshaper>();
    r->what = GetParam();
    r->made = &made;
    all.push_back(first);
    for (const char* tag : {"S1", "S2", "S3"}) {
        auto* sib = GameObject::Create(tag, &parent->GetTransform());
        sib->AddComponent<Recorder>()->tag = tag;
        all.push_back(sib);
    }
    Frames(1);
    // Drops the creation entries so that the counts below cover the teardown alone.
    journal.clear();

    Destroy(parent);
    Frames(1);
    for (auto& h : all) EXPECT_FALSE(h) << "a member of the destroyed subtree outlived the frame";
    // This list stays empty in the two cases that detach, where the loop checks nothing.
    for (auto& h : made) EXPECT_FALSE(h) << "an object made under the dying subtree outlived it";
    for (const char* tag : {"S1", "S2", "S3"}) {
        // Exactly one: a sibling skipped because the list changed would give 0, and one visited
        // twice would give 2.
        EXPECT_EQ(std::count(journal.begin(), journal.end(), std::string(tag) + ".OnDisable"), 1) << tag;
        EXPECT_EQ(std::count(journal.begin(), journal.end(), std::string(tag) + ".OnDestroy"), 1) << tag;
    }
    // A detached object must not live on as a root either.
    EXPECT_EQ(GameObject::Find("First"), nullptr);
    // Further frames would touch any freed object still left in one of the engine's lists.
    Frames(2);
}

// Both hooks combined with all three actions give the six cases.
INSTANTIATE_TEST_SUITE_P(
    Table, ReshapeTest,
    ::testing::Values(ReshapeCase{"disable_detaches_itself", Hook::OnDisable, Reshape::DetachSelf},
                      ReshapeCase{"destroy_detaches_itself", Hook::OnDestroy, Reshape::DetachSelf},
                      ReshapeCase{"disable_adds_siblings", Hook::OnDisable, Reshape::AddChildToParent},
                      ReshapeCase{"destroy_adds_siblings", Hook::OnDestroy, Reshape::AddChildToParent},
                      ReshapeCase{"disable_adds_children", Hook::OnDisable, Reshape::AddChildToSelf},
                      ReshapeCase{"destroy_adds_children", Hook::OnDestroy, Reshape::AddChildToSelf}),
    [](const auto& info) { return std::string(info.param.name); });

// --- objects made while their scene (or the engine) goes away -------------------------

/// Makes a few root objects from one of its teardown hooks, as a lazily created
/// singleton or a spawned effect would.
class Spawner : public Component {
public:
    Hook hook = Hook::OnDestroy;
    int count = 1;
    void OnDisable() override {
        if (hook == Hook::OnDisable) Spawn();
    }
    void OnDestroy() override {
        if (hook == Hook::OnDestroy) Spawn();
    }

private:
    // The objects get no parent and so become roots. The subtree being destroyed does not take
    // them along, so the scene or the engine has to find them itself.
    void Spawn() {
        Engine::ConstructionScope scope;  // so the tag is set before Awake
        for (int i = 0; i < count; ++i) GameObject::Create("Late")->AddComponent<Recorder>()->tag = "L";
    }
};

struct UnloadCase {
    const char* name;
    // True replaces the scene by loading another, false unloads it without a successor; the late
    // object must vanish either way.
    bool bySingleLoad;  // else by unloading the active scene
    friend void PrintTo(const UnloadCase& c, std::ostream* os) { *os << c.name; }
};

class UnloadSpawnTest : public LifecycleTest, public ::testing::WithParamInterface<UnloadCase> {};

TEST_P(UnloadSpawnTest, ObjectsMadeByOnDestroyGoWithTheirScene) {
    SceneManager::RegisterScene("One", [](Scene&) { GameObject::Create("Host")->AddComponent<Spawner>(); });
    SceneManager::RegisterScene("Two", [](Scene&) { GameObject::Create("InTwo"); });
    SceneManager::LoadScene("One");
    Frames(1);
    if (GetParam().bySingleLoad) SceneManager::LoadScene("Two");
    else SceneManager::UnloadScene(SceneManager::GetActiveScene());
    // More than one frame, so that an object left behind would get the chance to update and show
    // itself.
    Frames(3);
    // Proves that the late object was really made; without this the checks for its absence could
    // pass for nothing.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "L.Awake"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "L.OnDestroy"), 1) << "torn down with its hooks";
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "L.Update"), 0);
    EXPECT_EQ(GameObject::Find("Late"), nullptr);
    // Zero is exact in both cases, because the object in Two has no component of its own.
    EXPECT_EQ(engine->ComponentCount(), 0u) << "nothing freed is left in the update list";
}

INSTANTIATE_TEST_SUITE_P(Table, UnloadSpawnTest,
                         ::testing::Values(UnloadCase{"single_load", true}, UnloadCase{"unload_active_scene", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Each one destroyed makes another, so a teardown that simply repeated until nothing was left
// would never end.
class Breeder : public Component {
public:
    void OnDestroy() override { GameObject::Create("Breeder")->AddComponent<Breeder>(); }
    void Update() override { ++updates; }
    int updates = 0;
};

TEST_F(LifecycleTest, ASceneWhoseObjectsBreedWhileItUnloadsIsStillDroppedSafely) {
    SceneManager::RegisterScene("Breeding", [](Scene&) { GameObject::Create("Breeder")->AddComponent<Breeder>(); });
    SceneManager::RegisterScene("Calm", [](Scene&) {});
    SceneManager::LoadScene("Breeding");
    Frames(1);
    SceneManager::LoadScene("Calm");
    Frames(3);
    // The engine stops repeating at some point and says so in the log. The objects still left must
    // then be neither findable nor updated.
    EXPECT_TRUE(log.Contains("kept being made"));
    EXPECT_EQ(GameObject::Find("Breeder"), nullptr);
    EXPECT_EQ(engine->ComponentCount(), 0u) << "a dropped component is not updated any more";
}

TEST_F(LifecycleTest, EngineTeardownAlsoTearsDownWhatItsHooksMade) {
    auto* scenic = GameObject::Create("Scenic")->AddComponent<Spawner>();
    // Scenic spawns from OnDisable and Kept from OnDestroy, so the engine's teardown meets new
    // objects from both hooks.
    scenic->hook = Hook::OnDisable;
    scenic->count = 40;  // enough to move the root list while it is walked
    auto* kept = GameObject::Create("Kept");
    kept->AddComponent<Spawner>()->count = 3;
    // Kept stands outside the normal scene, so the persistent objects are covered as well.
    DontDestroyOnLoad(kept);
    Frames(1);
    // Destroys the engine inside the test, while the journal is still connected and can be checked
    // afterwards.
    engine.reset();
    // 40 objects from Scenic and 3 from Kept. Equal counts of Awake and OnDestroy mean that each
    // object made so late was also torn down.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "L.Awake"), 43);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "L.OnDestroy"), 43);
}

// --- bad input that must not hang or crash ---------------------------------------------

TEST_F(LifecycleTest, InstantiatingUnderOneOfItsOwnChildrenCopiesTheOriginalOnce) {
    auto* a = GameObject::Create("A");
    auto* b = GameObject::Create("B", &a->GetTransform());
    GameObject::Create("C", &b->GetTransform());
    // The new parent B belongs to the subtree being copied, so a walk over the live children could
    // meet the copy and go on for ever. The result should be B holding C and the copy of A, which
    // holds its own B and C.
    GameObject* copy = Instantiate(*a, &b->GetTransform());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetTransform().Parent(), &b->GetTransform());
    ASSERT_EQ(copy->GetTransform().ChildCount(), 1u);
    Transform* bCopy = copy->GetTransform().GetChild(0);
    EXPECT_EQ(bCopy->Owner().Name(), "B");
    ASSERT_EQ(bCopy->ChildCount(), 1u) << "the copy holds B's original children only";
    EXPECT_EQ(bCopy->GetChild(0)->Owner().Name(), "C");
    // C and the copy of A.
    EXPECT_EQ(b->GetTransform().ChildCount(), 2u);
}

TEST_F(LifecycleTest, ASceneBuilderMayRegisterItsOwnSceneAgain) {
    // Sets the flag when it is destroyed, which shows when the closure that owns it is freed.
    struct Sentinel {
        explicit Sentinel(bool* g) : gone(g) {}
        ~Sentinel() { *gone = true; }
        bool* gone;
    };
    // goneWhileBuilding starts as true, so the test also fails if the builder never runs.
    bool gone = false, goneWhileBuilding = true;
    // Shared ownership keeps the closure copyable, and the flag is set only when the last copy of
    // it is gone.
    auto sentinel = std::make_shared<Sentinel>(&gone);
    SceneManager::RegisterScene("Self", [keep = std::move(sentinel), &gone, &goneWhileBuilding](Scene&) {
        // Replaces the entry whose builder is running at this moment. The lines after it still use
        // the captures, so the old closure has to live until it returns.
        SceneManager::RegisterScene("Self", [](Scene&) { GameObject::Create("Second"); });
        goneWhileBuilding = gone;
        GameObject::Create("First");
    });
    SceneManager::LoadScene("Self");
    Frames(1);
    EXPECT_FALSE(goneWhileBuilding) << "the running builder was freed under itself";
    // The load in progress finishes with the builder it began with, which makes First.
    EXPECT_NE(GameObject::Find("First"), nullptr);
}

}  // namespace

namespace {
// A system that goes out of scope before its engine (as in a test that
// declares it after the engine) must not be called by the engine's teardown.
class CountingSystem : public EngineSystem {
public:
    void OnObjectDestroyed(GameObject&) override { ++destroyedSeen; }
    int destroyedSeen = 0;
};
}  // namespace

TEST_F(LifecycleTest, ASystemDestroyedBeforeItsEngineLeavesIt) {
    {
        CountingSystem system;
        engine->AddSystem(&system);
        Destroy(GameObject::Create("Gone"));
        Frames(1);
        // Shows that the system does get notices while it is registered, so the later teardown is
        // a real test of its removal.
        EXPECT_EQ(system.destroyedSeen, 1);
        // Left alive on purpose, so that the engine still has an object to destroy after the
        // system has gone.
        GameObject::Create("Kept");
    }
    EXPECT_EQ(engine->FindSystem<EngineSystem>(), nullptr) << "the engine still holds the destroyed system";
    engine.reset();  // frees "Kept": the sanitizer build reports a call into the gone system
}

namespace {

// Per-frame hook counts of the classes below; each overrides only some hooks.
struct HookCounts {
    int fixed = 0, update = 0, late = 0;
};
class FixedOnly : public Component {
public:
    HookCounts n;
    void FixedUpdate() override { ++n.fixed; }
};
class LateOnly : public Component {
public:
    HookCounts n;
    void LateUpdate() override { ++n.late; }
};
class UpdatesInTheMiddle : public Component {
public:
    HookCounts n;
    void Update() override { ++n.update; }
};
class LeafOfTheMiddle : public UpdatesInTheMiddle {};  // its Update is the middle class's
class AllThree : public Component {
public:
    HookCounts n;
    void FixedUpdate() override { ++n.fixed; }
    void Update() override { ++n.update; }
    void LateUpdate() override { ++n.late; }
};
// Overrides no hook, so the engine has nothing to call on it in any phase.
class NoHooks : public Component {};

struct HookCase {
    const char* name;
    // These two hide the component's type, so one test body can serve every class in the table.
    std::function<HookCounts*(GameObject&)> add;  // adds the component, its counts
    std::function<HookCounts*(GameObject&)> get;  // the counts of the one on an object
    HookCounts expected;  // over ten frames of one physics step each
};

class PerFrameHookTest : public EngineTest, public ::testing::WithParamInterface<HookCase> {};

TEST_P(PerFrameHookTest, EveryOverriddenHookRunsEachFrameWhateverTheOthersLackAndSoDoCopies) {
    const HookCase& c = GetParam();
    GameObject* go = GameObject::Create("Hooks");
    go->AddComponent<NoHooks>();  // its skipped hooks must not affect the others
    // Points into the component, so the numbers go on rising as frames run.
    HookCounts* counts = c.add(*go);
    // The expected 10 fixed steps hold only while the fixed step equals the frame length of 0.02
    // seconds.
    Frames(10, 0.02f);
    EXPECT_EQ(counts->fixed, c.expected.fixed);
    EXPECT_EQ(counts->update, c.expected.update);
    EXPECT_EQ(counts->late, c.expected.late);

    // A copy made after the empty hooks were skipped, and one added later, run their own.
    GameObject* copy = Instantiate(*go);
    ASSERT_NE(copy, nullptr);
    HookCounts* later = c.add(*GameObject::Create("Later"));
    // Taken by value, because the original's counts keep rising. The copy starts at the same
    // numbers: a count of 10 grows to 20, and 20 - 10 gives the expected 10 again.
    const HookCounts before = *counts;  // the copy starts from these too
    Frames(10, 0.02f);
    for (const HookCounts* n : {counts, c.get(*copy)}) {
        EXPECT_EQ(n->fixed - before.fixed, c.expected.fixed);
        EXPECT_EQ(n->update - before.update, c.expected.update);
        EXPECT_EQ(n->late - before.late, c.expected.late);
    }
    // This component was added fresh and counts from zero, so nothing is subtracted.
    EXPECT_EQ(later->fixed, c.expected.fixed);
    EXPECT_EQ(later->update, c.expected.update);
    EXPECT_EQ(later->late, c.expected.late);
}

// Instantiated once for each class in the table; the returned pointer is valid as long as the
// component lives.
template <typename T>
HookCounts* Add(GameObject& go) {
    return &go.AddComponent<T>()->n;
}
// Finds the counts on a copy, whose component the test did not add itself.
template <typename T>
HookCounts* Get(GameObject& go) {
    return &go.GetComponent<T>()->n;
}

// The three numbers stand for fixed, update and late. InheritedUpdate adds a class that overrides
// nothing itself, so looking only at the most derived class for a hook would miss its Update.
INSTANTIATE_TEST_SUITE_P(Cases, PerFrameHookTest,
                         ::testing::Values(HookCase{"FixedOnly", Add<FixedOnly>, Get<FixedOnly>, {10, 0, 0}},
                                           HookCase{"LateOnly", Add<LateOnly>, Get<LateOnly>, {0, 0, 10}},
                                           HookCase{"InheritedUpdate", Add<LeafOfTheMiddle>, Get<LeafOfTheMiddle>, {0, 10, 0}},
                                           HookCase{"AllThree", Add<AllThree>, Get<AllThree>, {10, 10, 10}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
