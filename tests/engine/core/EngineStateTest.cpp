// What the engine keeps and what it resets: its systems (kept or owned, added
// or removed while a phase runs) and the per-run state outside it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/EngineFixture.h"

using namespace engine;
using testsupport::EngineTest;

namespace {

std::vector<std::string> g_calls;

class Probe : public EngineSystem {
public:
    explicit Probe(std::string name) : name_(std::move(name)) {}
    ~Probe() override { g_calls.push_back(name_ + ".destroyed"); }
    void PreFrame() override {
        g_calls.push_back(name_ + ".PreFrame");
        if (onPreFrame) onPreFrame();
    }
    void Render() override { g_calls.push_back(name_ + ".Render"); }
    std::function<void()> onPreFrame;

private:
    std::string name_;
};

class EngineSystems : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_calls.clear();
    }
    int Count(const std::string& call) const { return static_cast<int>(std::count(g_calls.begin(), g_calls.end(), call)); }
};

TEST_F(EngineSystems, OneRemovedDuringAPhaseIsNotCalledAgainEvenIfFreed) {
    Probe a("A");
    auto b = std::make_unique<Probe>("B");
    engine->AddSystem(&a);
    engine->AddSystem(b.get());
    a.onPreFrame = [&] {
        engine->RemoveSystem(b.get());
        b.reset();  // freed while the phase still walks the list
    };
    Frames(2);
    EXPECT_EQ(Count("B.PreFrame"), 0);
    EXPECT_EQ(Count("B.Render"), 0);
    EXPECT_EQ(Count("A.Render"), 2);
    EXPECT_EQ(engine->FindSystem<Probe>(), &a);
    engine->RemoveSystem(&a);
}

TEST_F(EngineSystems, OneAddedDuringAPhaseJoinsFromTheNextPhase) {
    Probe a("A"), late("Late");
    engine->AddSystem(&a);
    a.onPreFrame = [&] {
        engine->AddSystem(&late);
        a.onPreFrame = nullptr;
    };
    Frames(1);
    EXPECT_EQ(Count("Late.PreFrame"), 0);
    EXPECT_EQ(Count("Late.Render"), 1);
    engine->RemoveSystem(&a);
    engine->RemoveSystem(&late);
}

// Looks for the owned probe while the engine tears the objects down.
class NeedsSystemAtTeardown : public Component {
public:
    static inline bool sawSystem = false;
    void OnDestroy() override { sawSystem = Engine::Get().FindSystem<Probe>() != nullptr; }
};

TEST_F(EngineSystems, AnOwnedSystemOutlivesTheObjectsAndGoesWithItsEngine) {
    engine->AddOwnedSystem(std::make_unique<Probe>("Owned"));
    GameObject::Create("User")->AddComponent<NeedsSystemAtTeardown>();
    Frames(1);
    NeedsSystemAtTeardown::sawSystem = false;
    engine.reset();
    EXPECT_TRUE(NeedsSystemAtTeardown::sawSystem);
    EXPECT_EQ(Count("Owned.destroyed"), 1);

    Engine next;
    EXPECT_EQ(next.FindSystem<Probe>(), nullptr);  // a new engine starts without it
}

// Two pieces of per-run state, registered as a source file would register its own.
int g_firstResets = 0, g_secondResets = 0;
bool g_firstThrows = false;
void ResetFirst() {
    ++g_firstResets;
    if (g_firstThrows) {
        g_firstThrows = false;
        throw std::runtime_error("disk gone");
    }
}
void ResetSecond() { ++g_secondResets; }
const RunState::Registrar kFirst{"first probe", &ResetFirst};
const RunState::Registrar kSecond{"second probe", &ResetSecond};

class RunStateTest : public EngineTest {};

TEST_F(RunStateTest, EveryRegisteredResetRunsAndOneThatThrowsIsLoggedNotFatal) {
    EXPECT_GE(g_firstResets, 1);  // the fixture reset the run before this test
    const int first = g_firstResets, second = g_secondResets;
    g_firstThrows = true;
    RunState::ResetAll();
    EXPECT_EQ(g_firstResets, first + 1);
    EXPECT_EQ(g_secondResets, second + 1);
    EXPECT_TRUE(log.Contains("Resetting first probe threw: disk gone"));
}

TEST_F(RunStateTest, TheEnginesOwnStaticsAreAmongTheResets) {
    // State an earlier test could have left behind.
    TimeScaleArbiter::SetFactor(0.25f);
    Application::Quit();
    MainThreadQueue::Post([] {});
    Screen::SetSize(100, 200);
    Screen::SetDpi(320.f);
    Screen::SetSafeArea({10, 20, 80, 160});
    Random mine(7);
    Random::SetGlobal(&mine);
    const std::string root = Resources::ContentRoot();
    Resources::SetContentRoot("/elsewhere");
    Resources::RegisterTemplate("Tests/LeftBehind", [](GameObject&) {});
    RunState::ResetAll();
    EXPECT_FLOAT_EQ(TimeScaleArbiter::Current(), 1.f);
    EXPECT_FALSE(Application::QuitRequested());
    EXPECT_EQ(MainThreadQueue::Pending(), 0u);
    EXPECT_EQ(Screen::Width(), 540);
    EXPECT_EQ(Screen::Height(), 960);
    EXPECT_FLOAT_EQ(Screen::Dpi(), 160.f);
    EXPECT_FLOAT_EQ(Screen::GetSafeArea().width, 540.f);
    EXPECT_NE(&Random::Global(), &mine);
    Random fresh;
    EXPECT_FLOAT_EQ(Random::Global().Value(), fresh.Value());  // the default starts from its seed again
    EXPECT_EQ(Resources::ContentRoot(), root);
    EXPECT_FALSE(Resources::HasTemplate("Tests/LeftBehind"));
}

}  // namespace
