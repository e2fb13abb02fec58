// Collection and object helpers, singleton bases, the debug arrow and the frame counter.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "app/util/CommonFunctions.h"
#include "app/util/DrawArrow.h"
#include "app/util/FPSCounter.h"
#include "app/util/MonoSingleton.h"
#include "engine/render/Effects.h"
#include "engine/ui/Text.h"
#include "support/EngineFixture.h"

namespace {

using Halvorin::Utils::CommonFunctions;
using engine::Vec3;

// Exercises the shared helpers: angles and list access from tables, then maps, layer masks, text
// marking, shuffling, the singleton bases, the debug arrow and the frame counter. Helpers that
// clamp or fall back are checked by their result and by the captured log, since a bad index or key
// gives an error line and a usable value. Tests on objects run frames in between, because
// destruction and frame counting take effect there. Error counts add up within a test, so the
// order of calls and count checks matters.
struct AngleCase {
    const char* name;
    Vec3 from, to;
    float expected;
    friend void PrintTo(const AngleCase& c, std::ostream* os) { *os << c.name; }
};

// Pure arithmetic, so it needs no engine fixture, unlike the other tests here, which read the log
// or create objects.
class GetAngle360Test : public ::testing::TestWithParam<AngleCase> {};

TEST_P(GetAngle360Test, MeasuresOnTheSideOfTheTargetsX) {
    const auto& c = GetParam();
    EXPECT_NEAR(CommonFunctions::GetAngle360(c.from, c.to), c.expected, 1e-3f);
}

// A target with negative x gets 360 minus the plain angle: {-1, 0, 0} is 90 degrees away and gives
// 270, {-1, 0, 1} is 45 away and gives 315. Straight behind has x = 0 and stays 180. A zero vector
// has no direction and gives 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, GetAngle360Test,
    ::testing::Values(AngleCase{"right_is_90", {0, 0, 1}, {1, 0, 0}, 90.f},
                      AngleCase{"left_is_270", {0, 0, 1}, {-1, 0, 0}, 270.f},
                      AngleCase{"behind_is_180", {0, 0, 1}, {0, 0, -1}, 180.f},
                      AngleCase{"same_is_0", {0, 0, 1}, {0, 0, 5}, 0.f},
                      AngleCase{"front_left_is_315", {0, 0, 1}, {-1, 0, 1}, 315.f},
                      AngleCase{"zero_vector_is_0", {0, 0, 0}, {1, 0, 0}, 0.f}),
    [](const auto& info) { return std::string(info.param.name); });

struct IndexCase {
    const char* name;
    std::vector<std::string> list;
    int index;
    std::string expected;
    // True when the index is out of range. The caller still gets a value then, and the log line is
    // the sign that it was clamped.
    bool logs;
    friend void PrintTo(const IndexCase& c, std::ostream* os) { *os << c.name; }
};

class GetIndexOrHighestTest : public testsupport::EngineTest, public ::testing::WithParamInterface<IndexCase> {};

TEST_P(GetIndexOrHighestTest, ClampsAndReports) {
    const auto& c = GetParam();
    // The third argument turns the error line on; the fourth is returned when the list is empty
    // and there is nothing to clamp to.
    EXPECT_EQ(CommonFunctions::GetIndexOrHighest(c.list, c.index, true, std::string("default")), c.expected);
    const std::string line = "Error: array out of bound, index " + std::to_string(c.index);
    EXPECT_EQ(log.Contains(line), c.logs);
    // Counting as well as searching catches a report that is made twice.
    EXPECT_EQ(log.Count(engine::LogType::Error), c.logs ? 1 : 0);
}

// Three elements end at index 2, so index 3 is already out of range and is logged, though it gives
// the last element like 5 does. Index 0 is out of range too when the list is empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, GetIndexOrHighestTest,
    ::testing::Values(IndexCase{"inside", {"a", "b", "c"}, 1, "b", false},
                      IndexCase{"past_end_gives_last", {"a", "b", "c"}, 5, "c", true},
                      IndexCase{"negative_gives_first", {"a", "b", "c"}, -1, "a", true},
                      IndexCase{"exactly_count_gives_last", {"a", "b", "c"}, 3, "c", true},
                      IndexCase{"empty_gives_default", {}, 0, "default", true}),
    [](const auto& info) { return std::string(info.param.name); });

class CommonFunctionsTest : public testsupport::EngineTest {};

TEST_F(CommonFunctionsTest, OneBasedAccessAndQuietMode) {
    std::vector<int> v{10, 20, 30};
    // Positions count from 1, so 1 reads element 0 and 3 reads the last of three.
    EXPECT_EQ(CommonFunctions::GetArrayStartAtOne(v, 1), 10);
    EXPECT_EQ(CommonFunctions::GetArrayStartAtOne(v, 3), 30);
    // With logging off the index is still clamped, from 9 to the last element, but silently.
    EXPECT_EQ(CommonFunctions::GetIndexOrHighest(v, 9, false), 30);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
    int array[] = {1, 2};
    // Placed after the error count, so whatever this out-of-range call logs does not disturb that
    // check.
    EXPECT_EQ(CommonFunctions::GetIndexOrHighest(array, 7), 2);
}

TEST_F(CommonFunctionsTest, LayerMasks) {
    // With several bits set the lowest one wins: bits 3 and 5 give layer 3.
    EXPECT_EQ(CommonFunctions::LayerMaskToLayer((1u << 3) | (1u << 5)), 3);
    // The top bit is the sign bit of a 32-bit signed number, so this catches a mask that is
    // treated as signed.
    EXPECT_EQ(CommonFunctions::LayerMaskToLayer(1u << 31), 31);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
    // An empty mask also returns 0, which is a valid layer number; the log line is what tells the
    // two apart.
    EXPECT_EQ(CommonFunctions::LayerMaskToLayer(0), 0);
    EXPECT_TRUE(log.Contains("Invalid LayerMask."));

    engine::GameObject* go = engine::GameObject::Create("Layered");
    for (int layer = 0; layer < 32; ++layer) {
        go->SetLayer(layer);
        const std::uint32_t bit = 1u << layer;
        EXPECT_TRUE(CommonFunctions::IsInLayerMask(*go, bit)) << layer;
        EXPECT_TRUE(CommonFunctions::IsInLayerMask(*go, 0xFFFFFFFFu)) << layer;
        // The mask with this one bit cleared holds the other 31 layers, so it must not match.
        EXPECT_FALSE(CommonFunctions::IsInLayerMask(*go, ~bit)) << layer;
    }
}

TEST_F(CommonFunctionsTest, HighlightText) {
    // The brackets themselves disappear and each pair is handled on its own; a span may contain
    // spaces.
    EXPECT_EQ(CommonFunctions::HighlightText("Get [3] keys to open [the chest]"),
              "Get <color=yellow>3</color> keys to open <color=yellow>the chest</color>");
    EXPECT_EQ(CommonFunctions::HighlightText("[x]", "#FF0000"), "<color=#FF0000>x</color>");
    EXPECT_EQ(CommonFunctions::HighlightText("plain text"), "plain text");
}

TEST_F(CommonFunctionsTest, SeededShuffleIsAPermutationAndRepeatable) {
    std::vector<int> base(50);
    std::iota(base.begin(), base.end(), 0);
    auto a = base, b = base;
    // Two generators with the same seed must give the same order, which makes a shuffle
    // repeatable.
    engine::Random r1(42), r2(42);
    CommonFunctions::Shuffle(a, &r1);
    CommonFunctions::Shuffle(b, &r2);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, base);
    // Sorting brings back the starting list, which proves that no element was lost or doubled.
    auto sorted = a;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, base);

    std::vector<int> one{7}, none;
    // Lists of one and of no elements have nothing to swap, and must come through without an index
    // below zero.
    CommonFunctions::Shuffle(one);
    CommonFunctions::Shuffle(none);
    EXPECT_EQ(one, std::vector<int>{7});

    std::map<std::string, int> dict{{"a", 1}, {"b", 2}, {"c", 3}};
    // A std::map is kept sorted by key, so the shuffled pairs come back as a separate result.
    // Building a map from them again shows that the content is complete, whatever the order.
    auto shuffled = CommonFunctions::Shuffle(dict, &r1);
    std::map<std::string, int> back(shuffled.begin(), shuffled.end());
    EXPECT_EQ(back, dict);
}

TEST_F(CommonFunctionsTest, EmptyPicksLogAndFallBack) {
    std::vector<int> none;
    // The second argument is the fallback for an empty list; the error is logged even though a
    // fallback is given.
    EXPECT_EQ(CommonFunctions::GetRandom(none, -1), -1);
    EXPECT_EQ(log.Count(engine::LogType::Error), 1);
    std::vector<int> v{4, 5, 6};
    for (int i = 0; i < 20; ++i) EXPECT_NE(std::find(v.begin(), v.end(), CommonFunctions::GetRandom(v)), v.end());

    std::map<std::string, int> dict{{"a", 1}};
    EXPECT_EQ(CommonFunctions::GetDict(dict, std::string("a")), 1);
    // A missing key gives the value type's default, 0 for int, so a caller cannot tell it from a
    // stored 0 by the result.
    EXPECT_EQ(CommonFunctions::GetDict(dict, std::string("zz")), 0);
    EXPECT_TRUE(log.Contains("Error: dictionary does not contain index zz"));
    EXPECT_EQ(CommonFunctions::GetDict(dict, std::string("zz"), false), 0);
    // One error from the empty GetRandom and one from the first missing key; the call with logging
    // off adds none.
    EXPECT_EQ(log.Count(engine::LogType::Error), 2);

    // Index 3 is one past the end of three elements, so nothing is moved.
    CommonFunctions::Swap(v, 0, 3);
    EXPECT_EQ(v, (std::vector<int>{4, 5, 6}));
    CommonFunctions::Swap(v, 0, 2);
    EXPECT_EQ(v, (std::vector<int>{6, 5, 4}));
}

TEST_F(CommonFunctionsTest, LogElementsAndRootThenDontDestroy) {
    CommonFunctions::LogElements(std::vector<int>{1, 2});
    // The header and two elements make three lines. The check must stop the test here, since
    // size() - 3 is unsigned and would wrap round on a shorter list.
    ASSERT_GE(log.lines.size(), 3u);
    EXPECT_EQ(log.lines[log.lines.size() - 3].message, "Begin List");
    EXPECT_EQ(log.lines.back().message, "2");

    engine::GameObject* parent = engine::GameObject::Create("Parent");
    engine::GameObject* child = engine::GameObject::Create("Child", &parent->GetTransform());
    CommonFunctions::SetRootThenDontDestroy(child);
    // The object leaves its parent on becoming persistent, so destroying that parent later does
    // not take it along.
    EXPECT_EQ(child->GetTransform().Parent(), nullptr);
    EXPECT_TRUE(child->GetScene()->IsPersistent());
}

// Singletons.
class Counter : public OrvanGames::Core::MonoSingleton<Counter> {};
// The starting value of 3 lets the test tell a fresh instance from the one it has changed to 8.
struct Plain {
    int value = 3;
};

TEST_F(CommonFunctionsTest, MonoSingletonCreatesOnceAndFindsPlacedOnes) {
    // Asking must not create anything, or this would already be true.
    EXPECT_FALSE(Counter::HasInstance());
    Counter* a = Counter::Instance();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetGameObject().Name(), "Counter_AutoCreated");
    EXPECT_EQ(Counter::Instance(), a);
    EXPECT_TRUE(Counter::HasInstance());
    EXPECT_EQ(Counter::TryGetInstance(), a);

    engine::Destroy(&a->GetGameObject());
    Frames(1);
    EXPECT_FALSE(Counter::HasInstance());
    // Unlike Instance, this does not make a replacement once the old object is gone.
    EXPECT_EQ(Counter::TryGetInstance(), nullptr);

    // One placed in a scene is found, not duplicated.
    engine::GameObject* placed = engine::GameObject::Create("Placed");
    Counter* p = placed->AddComponent<Counter>();
    EXPECT_EQ(Counter::Instance(), p);
    int autoCreated = 0;
    for (auto ref : engine::SceneManager::GetLoadedScenes())
        for (auto* root : ref.Get()->GetRootGameObjects()) autoCreated += root->Name() == "Counter_AutoCreated";
    // Instance must have found the placed component by searching, as nothing had registered a
    // created one.
    EXPECT_EQ(autoCreated, 0);

    auto& s = OrvanGames::Core::Singleton<Plain>::Instance();
    EXPECT_EQ(s.value, 3);
    s.value = 8;
    EXPECT_EQ(OrvanGames::Core::Singleton<Plain>::Instance().value, 8);
    // This swaps in another object. The reference s belongs to the old one and must not be used
    // from here on.
    OrvanGames::Core::Singleton<Plain>::SetInstance(std::make_shared<Plain>());
    EXPECT_EQ(OrvanGames::Core::Singleton<Plain>::Instance().value, 3);
}

TEST_F(CommonFunctionsTest, DrawArrowHeadAndOneFrameLine) {
    using Halvorin::Utils::DrawArrow;
    // The second argument is the ray, direction and length together. Element 0 is the shaft and
    // elements 1 and 2 are the two head lines, which start at the tip.
    auto segs = DrawArrow::Segments(Vec3(0), Vec3(0, 0, 2), 0.25f, 20.f);
    EXPECT_EQ(segs[0].to, Vec3(0, 0, 2));
    for (int i = 1; i < 3; ++i) {
        EXPECT_EQ(segs[i].from, Vec3(0, 0, 2));
        Vec3 head = segs[i].to - segs[i].from;
        EXPECT_NEAR(glm::length(head), 0.25f, 1e-5f);
        // Pointing back toward the start at 20 degrees off the ray, one on each side.
        EXPECT_NEAR(glm::degrees(std::acos(glm::dot(glm::normalize(head), Vec3(0, 0, -1)))), 20.f, 1e-3f);
    }
    // Opposite signs of x make the product negative, so the two head lines lie on different sides
    // of the shaft.
    EXPECT_LT(segs[1].to.x * segs[2].to.x, 0.f);

    engine::GameObject* go = DrawArrow::ForDebug(Vec3(1, 0, 0), Vec3(0, 0, 2), engine::Color(1, 0, 0, 1));
    ASSERT_NE(go, nullptr);
    auto* line = go->GetComponent<engine::render::LineRenderer>();
    ASSERT_NE(line, nullptr);
    // Three segments that meet at the tip fit in one unbroken line of five points, because the tip
    // is passed twice.
    EXPECT_EQ(line->PositionCount(), 5);
    EXPECT_EQ(line->startColor, engine::Color(1, 0, 0, 1));
    engine::Handle<engine::GameObject> h(go);
    Frames(1);  // drawn in the frame it was asked in
    Frames(1);
    EXPECT_FALSE(h);
}

TEST_F(CommonFunctionsTest, FpsCounterCountsRealTime) {
    using Halvorin::Utils::FPSCounter;
    engine::GameObject* go = engine::GameObject::Create("Fps");
    auto* text = go->AddComponent<engine::ui::Text>();
    auto* counter = go->AddComponent<FPSCounter>();
    counter->fps = text;
    Frames(1, 0.05f);
    // No window has closed yet, so the rate is still shown as 0.
    EXPECT_EQ(text->GetText(), "FPS: 0");
    Frames(10, 0.05f);  // the window of 0.5 s closes with 10 frames
    Frames(1, 0.05f);
    // 10 frames / 0.5 s = 20 frames a second.
    EXPECT_NEAR(counter->m_lastFramerate, 20.f, 1e-3f);
    EXPECT_EQ(text->GetText(), FPSCounter::FormatRate(counter->m_lastFramerate));

    // Paused: the rate is still measured.
    auto pause = engine::TimeScaleArbiter::HoldPause("test");
    Frames(50, 0.025f);  // the last whole window holds only these frames
    // 50 frames of 0.025 s last 1.25 s, more than two windows, so frames of the old length have
    // dropped out: 20 frames / 0.5 s = 40.
    EXPECT_NEAR(counter->m_lastFramerate, 40.f, 1e-3f);

    counter->ToggleFPS(false);
    // Switching off clears the text at once, and the frames after it must not write it again.
    EXPECT_EQ(text->GetText(), "");
    Frames(3, 0.05f);
    EXPECT_EQ(text->GetText(), "");
}

}  // namespace
