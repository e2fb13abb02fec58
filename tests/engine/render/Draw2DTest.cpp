// The 2D pass as the back ends receive it: triangles in window pixels.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Core.h"
#include "engine/render/Render.h"

using namespace engine;
using namespace engine::render;

namespace {

// Starts inside out so that the first point sets all four edges. With no points it stays that way.
struct Box2 {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
};

class Draw2DTest : public ::testing::Test {
protected:
    void SetUp() override { Screen::SetSize(540, 960); }
    // Submits the commands and builds into the one shared frame. The returned reference shows
    // whatever the latest Build left there, so copy what must outlast the next call.
    const FrameData& Build(const std::vector<DrawCmd2D>& cmds) {
        rs.Submit2D(cmds);
        rs.BuildFrame(frame);
        return frame;
    }
    Box2 Extent(std::size_t first = 0, std::size_t count = ~std::size_t(0)) const {
        Box2 b;
        // Compares i - first with count, because first + count would wrap around with the default
        // count, the largest size_t, as soon as first is above 0.
        for (std::size_t i = first; i < frame.uiVertices.size() && i - first < count; ++i) {
            auto& p = frame.uiVertices[i].position;
            b.x0 = std::min(b.x0, p.x);
            b.y0 = std::min(b.y0, p.y);
            b.x1 = std::max(b.x1, p.x);
            b.y1 = std::max(b.y1, p.y);
        }
        return b;
    }
    static DrawCmd2D Quad(PixelRect r) {
        DrawCmd2D c;
        c.rect = r;
        return c;
    }
    Engine eng;
    RenderSystem rs;
    FrameData frame;
};

// Width must scale with the text size, grow with weight and length, and be 0 for no text or size
// 0. With several lines the widest one counts.
TEST_F(Draw2DTest, MeasureTextGrowsWithTextSizeAndWeight) {
    float a = rs.MeasureText("Play", 24, false);
    EXPECT_GT(a, 24.f);
    EXPECT_LT(a, 24.f * 4);
    EXPECT_NEAR(rs.MeasureText("Play", 48, false), 2 * a, 0.01f);
    EXPECT_GT(rs.MeasureText("Play", 24, true), a);
    EXPECT_GT(rs.MeasureText("PlayPlay", 24, false), 1.9f * a);
    EXPECT_FLOAT_EQ(rs.MeasureText("Play\nab", 24, false), a) << "the widest line";
    EXPECT_EQ(rs.MeasureText("", 24, false), 0.f);
    EXPECT_EQ(rs.MeasureText("Play", 0, false), 0.f);
    EXPECT_GT(rs.MeasureText("\xC3\xA9\xFF", 24, false), 0.f) << "Latin-1 and bad bytes still measure";
}

TEST_F(Draw2DTest, TextIsPlacedByAlignment) {
    const PixelRect r{100, 200, 300, 100};
    const float w = rs.MeasureText("Level 12", 32, false);
    struct Case {
        TextAlign align;
        float left;     // expected left edge of the ink, about
        float midY;     // expected vertical centre of the ink, about
    };
    // Worked from the rect: right edge 100 + 300 = 400, middle 200 + 50 = 250. For the top and
    // bottom cases the ink's centre lies about 19 pixels inside the edge. The tolerances below are
    // wide because ink does not fill the measured box exactly.
    const Case cases[] = {
        {TextAlign::Left, 100, 250},          {TextAlign::Center, 100 + (300 - w) / 2, 250},
        {TextAlign::Right, 400 - w, 250},     {TextAlign::TopLeft, 100, 200 + 19},
        {TextAlign::BottomRight, 400 - w, 300 - 19},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.align));
        DrawCmd2D t;
        t.kind = DrawCmd2D::Kind::Text;
        t.text = "Level 12";
        t.fontSize = 32;
        t.rect = r;
        t.align = c.align;
        Build({t});
        ASSERT_FALSE(frame.uiVertices.empty());
        Box2 b = Extent();
        EXPECT_NEAR(b.x0, c.left, 4.f);
        EXPECT_NEAR(b.x1 - b.x0, w, 6.f);
        EXPECT_NEAR((b.y0 + b.y1) / 2, c.midY, 8.f);
        ASSERT_EQ(frame.uiBatches.size(), 1u);
        // The whole text must come out as one batch that uses the default font's atlas.
        EXPECT_EQ(frame.uiBatches[0].texture, Font::Default().Atlas());
    }
}

// A text command kept from frame to frame is drawn as a fresh build would draw
// it, whichever of its text, size, weight or rect changed since the last frame.
TEST_F(Draw2DTest, ChangedTextIsDrawnAsNew) {
    DrawCmd2D t;
    t.kind = DrawCmd2D::Kind::Text;
    t.text = "Level 12";
    t.fontSize = 32;
    t.rect = {100, 200, 300, 100};
    const DrawCmd2D base = t;
    // Each entry starts from the same base command, so a failing index points to the property
    // whose change was missed.
    std::vector<std::function<void(DrawCmd2D&)>> changes = {
        [](DrawCmd2D& c) { c.text = "Level 13"; },   [](DrawCmd2D& c) { c.fontSize = 20; },
        [](DrawCmd2D& c) { c.bold = true; },         [](DrawCmd2D& c) { c.rect.x += 50; },
        [](DrawCmd2D& c) { c.rect.w = 120; c.align = TextAlign::Right; },
    };
    for (std::size_t i = 0; i < changes.size(); ++i) {
        SCOPED_TRACE(i);
        // The quad comes first so that the text's vertices do not start at index 0 of the frame.
        DrawCmd2D quad = Quad({0, 0, 10, 10});
        Build({quad, base});
        // A copy, since the next Build overwrites frame.uiVertices.
        const std::vector<UiVertex> first = frame.uiVertices;
        DrawCmd2D changed = base;
        changes[i](changed);
        Build({quad, changed});
        // This system has seen no earlier frame, so its output shows what the changed text should
        // look like with nothing kept.
        RenderSystem fresh;
        FrameData expected;
        fresh.Submit2D({quad, changed});
        fresh.BuildFrame(expected);
        ASSERT_EQ(frame.uiVertices.size(), expected.uiVertices.size());
        for (std::size_t v = 0; v < expected.uiVertices.size(); ++v) {
            EXPECT_EQ(frame.uiVertices[v].position, expected.uiVertices[v].position);
            EXPECT_EQ(frame.uiVertices[v].uv, expected.uiVertices[v].uv);
        }
        Build({quad, base});  // and back again
        ASSERT_EQ(frame.uiVertices.size(), first.size());
        for (std::size_t v = 0; v < first.size(); ++v) EXPECT_EQ(frame.uiVertices[v].position, first[v].position);
    }
}

TEST_F(Draw2DTest, FillAmountCutsTheQuad) {
    const PixelRect r{0, 0, 200, 100};
    struct Case {
        const char* name;
        FillMethod method;
        float amount;
        bool clockwise;
        Box2 expect;
    };
    // For straight fills the clockwise flag picks the starting side: true is left or bottom, false
    // is right or top. A quarter from the right of 200 pixels thus starts at x = 150. Radial fills
    // start at the top centre, so a clockwise quarter covers the top right quadrant, x 100 to 200
    // and y 0 to 50.
    const Case cases[] = {
        {"horizontal from left", FillMethod::Horizontal, 0.5f, true, {0, 0, 100, 100}},
        {"horizontal from right", FillMethod::Horizontal, 0.25f, false, {150, 0, 200, 100}},
        {"vertical from bottom", FillMethod::Vertical, 0.25f, true, {0, 75, 200, 100}},
        {"vertical from top", FillMethod::Vertical, 0.5f, false, {0, 0, 200, 50}},
        {"radial quarter", FillMethod::Radial360, 0.25f, true, {100, 0, 200, 50}},
        {"radial quarter anticlockwise", FillMethod::Radial360, 0.25f, false, {0, 0, 100, 50}},
        {"radial full", FillMethod::Radial360, 1.f, true, {0, 0, 200, 100}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        DrawCmd2D q = Quad(r);
        q.fill = c.method;
        q.fillAmount = c.amount;
        q.fillClockwise = c.clockwise;
        Build({q});
        Box2 b = Extent();
        EXPECT_NEAR(b.x0, c.expect.x0, 0.5f);
        EXPECT_NEAR(b.y0, c.expect.y0, 0.5f);
        EXPECT_NEAR(b.x1, c.expect.x1, 0.5f);
        EXPECT_NEAR(b.y1, c.expect.y1, 0.5f);
    }
    DrawCmd2D empty = Quad(r);
    empty.fill = FillMethod::Radial360;
    // A fill of 0 must give no vertices at all, not triangles without area.
    empty.fillAmount = 0;
    Build({empty});
    EXPECT_TRUE(frame.uiVertices.empty());
}

TEST_F(Draw2DTest, UvAndRotationMapOntoTheRect) {
    DrawCmd2D q = Quad({100, 100, 100, 20});
    // The fill cuts u along with the width, 0.5 * 0.5 = 0.25, while v keeps its full 0.25.
    q.uv = {0, 0, 0.5f, 0.25f};
    q.fill = FillMethod::Horizontal;
    q.fillAmount = 0.5f;
    Build({q});
    float umax = 0, vmax = 0;
    for (auto& v : frame.uiVertices) {
        umax = std::max(umax, v.uv.x);
        vmax = std::max(vmax, v.uv.y);
    }
    EXPECT_NEAR(umax, 0.25f, 1e-5f) << "half the rect shows half the uv range";
    EXPECT_NEAR(vmax, 0.25f, 1e-5f);

    q = Quad({100, 100, 100, 20});
    // Turning happens about the rect's centre, (150, 110): the 100 by 20 quad becomes 20 wide and
    // 100 high, with x from 140 to 160.
    q.rotationDeg = 90;
    Build({q});
    Box2 b = Extent();
    EXPECT_NEAR(b.x1 - b.x0, 20, 1e-3f);
    EXPECT_NEAR(b.y1 - b.y0, 100, 1e-3f);
    EXPECT_NEAR((b.x0 + b.x1) / 2, 150, 1e-3f);
}

// Six commands give three batches. a and b share the first with 6 vertices each, c needs another
// texture, and the last quad has a clip. The one wholly outside its clip and the one with a clear
// colour are dropped.
TEST_F(Draw2DTest, BatchesFollowTextureAndClipAndKeepOrder) {
    DrawCmd2D a = Quad({0, 0, 10, 10}), b = Quad({20, 0, 10, 10}), c = Quad({40, 0, 10, 10});
    c.texture = 7;
    DrawCmd2D hidden = Quad({0, 500, 10, 10});
    hidden.clipped = true;
    hidden.clip = {0, 0, 100, 100};
    DrawCmd2D clipped = Quad({50, 50, 100, 100});
    clipped.clipped = true;
    clipped.clip = {0, 0, 100, 100};
    DrawCmd2D invisible = Quad({0, 0, 10, 10});
    invisible.color = Color::Clear();
    Build({a, b, c, hidden, invisible, clipped});
    ASSERT_EQ(frame.uiBatches.size(), 3u);
    EXPECT_EQ(frame.uiBatches[0].vertexCount, 12u) << "a and b share a batch";
    EXPECT_EQ(frame.uiBatches[1].texture, 7u);
    EXPECT_TRUE(frame.uiBatches[2].clipped);
    EXPECT_EQ(frame.uiBatches[2].clip, (PixelRect{0, 0, 100, 100}));
    // With no model in between, all batches belong to a single step.
    ASSERT_EQ(frame.uiSteps.size(), 1u);
    EXPECT_EQ(frame.uiSteps[0].batchCount, 3u);
}

// A model splits the quads into steps, so that what is submitted after it is drawn over it. The
// inactive model adds neither a step nor a view: otherwise there would be four steps, not three.
TEST_F(Draw2DTest, ModelCommandsDrawTheirObjectBetweenQuads) {
    auto* model = GameObject::Create("Preview");
    // The figure sits on a child, so the command must draw the objects below the model and not
    // just the model itself.
    auto* part = GameObject::Create("Body", &model->GetTransform());
    part->AddComponent<HumanoidFigure>();
    auto* gone = GameObject::Create("Inactive");
    gone->AddComponent<MeshRenderer>()->mesh = Mesh::Box();
    gone->SetActive(false);

    DrawCmd2D m;
    m.kind = DrawCmd2D::Kind::Model;
    m.rect = {100, 300, 200, 300};
    m.model = model;
    DrawCmd2D none = m;
    none.model = gone;
    Build({Quad({0, 0, 10, 10}), m, none, Quad({0, 0, 10, 10})});
    ASSERT_EQ(frame.uiSteps.size(), 3u);
    EXPECT_FALSE(frame.uiSteps[0].model);
    EXPECT_TRUE(frame.uiSteps[1].model);
    EXPECT_FALSE(frame.uiSteps[2].model);
    ASSERT_EQ(frame.modelViews.size(), 1u) << "an inactive model draws nothing";
    const SceneView& v = frame.modelViews[0];
    EXPECT_EQ(v.viewport, m.rect);
    EXPECT_EQ(v.opaque.size(), 14u);
    // Clearing the colour here would wipe out the quads drawn before the model.
    EXPECT_FALSE(v.clearColor);
    // The default framing keeps the whole figure inside the rect.
    for (auto& d : v.opaque) {
        // After division by w, x and y between -1 and 1 lie inside the viewport. Only the origin
        // of each drawn part is tested, not its corners.
        Vec4 clip = v.projection * v.view * d.model * Vec4(0, 0, 0, 1);
        EXPECT_LT(std::abs(clip.x / clip.w), 1.f);
        EXPECT_LT(std::abs(clip.y / clip.w), 1.f);
    }
}

}  // namespace
