// Renders a fixture scene with the OpenGL back end in a window on a private
// Xvfb and checks the pixels: not blank, the red box where the camera says it
// is, the 2D pass on top.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "XvfbDisplay.h"
#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/render/GLRenderBackend.h"
#include "engine/render/Render.h"
#include "engine/render/Window.h"

using namespace engine;
using namespace engine::render;

namespace {

// A view of one frame that does not own it: px points at the bytes the render system keeps, four
// per pixel, so it must not outlive system_.
struct Pixels {
    int w = 0, h = 0;
    const std::vector<std::uint8_t>* px = nullptr;
    // There is no bounds check, so x and y must lie inside the frame. Row 0 is the top row, as in
    // the 2D rects. With w = 540, At(5, 300) starts at byte (300 * 540 + 5) * 4 = 648020.
    const std::uint8_t* At(int x, int y) const { return px->data() + (static_cast<std::size_t>(y) * w + x) * 4; }
};

// The limits on green and blue keep out the white text and the light ground, whose red channel is
// high as well.
bool IsRed(const std::uint8_t* p) { return p[0] > 180 && p[1] < 60 && p[2] < 60; }

class ScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        xvfb_ = std::make_unique<testsupport::XvfbDisplay>();
        // GTEST_SKIP returns from SetUp at once and the test body does not run, but TearDown still
        // does, with the later pointers null.
        if (!xvfb_->Ok()) GTEST_SKIP() << "No X server for the GL screenshot test: " << xvfb_->Error();
        // The same size as the window below, so that WorldToScreenPoint and the pixel coordinates
        // of the frame use one scale.
        Screen::SetSize(540, 960);
        RenderSettings::Reset();
        input::Input::Reset();
        window_ = Window::Open({"test", 540, 960, false, false});
        if (!window_) GTEST_SKIP() << "Xvfb is up but no OpenGL 3.3 window could be opened on " << xvfb_->Display();
        // The back end gets a raw pointer to the window, so window_ has to stay alive as long as
        // the system that owns the back end.
        auto gl = std::make_unique<GLRenderBackend>(window_.get());
        ASSERT_TRUE(gl->Ok());
        engine_ = std::make_unique<Engine>();
        system_ = std::make_unique<RenderSystem>(std::move(gl));
        engine_->AddSystem(system_.get());
        // The test reads the finished frame back through LastPixels.
        system_->SetKeepPixels(true);
    }
    void TearDown() override {
        // engine_ is null when SetUp skipped or failed early. The system is taken out while both
        // objects still exist, because the engine was given only a raw pointer.
        if (engine_) engine_->RemoveSystem(system_.get());
        engine_.reset();
        // The order from here matters: the system and its back end go before the window they draw
        // to, and the window before the X server it is connected to.
        system_.reset();
        window_.reset();
        xvfb_.reset();
    }

    Camera* MakeFixture() {
        auto* camGo = GameObject::Create("Camera");
        camGo->SetTag("MainCamera");
        auto* cam = camGo->AddComponent<Camera>();
        cam->clearFlags = CameraClear::SolidColor;
        cam->backgroundColor = Color(0.1f, 0.15f, 0.3f);
        // Ten up and ten back from the origin gives a view 45 degrees downwards, with the box, the
        // figure and the ground in front of it.
        camGo->GetTransform().SetPosition({0, 10, -10});
        camGo->GetTransform().LookAt({0, 0, 0});

        auto* light = GameObject::Create("Light");
        light->AddComponent<Light>();
        light->GetTransform().SetEulerAngles({50, 30, 0});

        auto* ground = GameObject::Create("Ground")->AddComponent<MeshRenderer>();
        ground->mesh = Mesh::Plane(20, 20);
        ground->SetSharedMaterial(Material::Create("Ground", Color(0.8f, 0.8f, 0.8f)));

        auto* box = GameObject::Create("RedBox");
        box->GetTransform().SetPosition(kBoxPos);
        auto* r = box->AddComponent<MeshRenderer>();
        r->mesh = Mesh::Box();
        // Unlit keeps the box at its plain red whatever the light does, which the fixed limits in
        // IsRed depend on.
        r->SetSharedMaterial(Material::Create("Red", Color(1, 0, 0), ShaderKind::Unlit));

        auto* man = GameObject::Create("Stickman");
        // On the other side of the origin from the box, and in blue tones that IsRed rejects, so
        // the figure does not shift the red average.
        man->GetTransform().SetPosition({-2, 0, 0});
        auto* fig = man->AddComponent<HumanoidFigure>();
        fig->SetSharedMaterials({Material::Create("Body", Color(0.2f, 0.5f, 1.f)), Material::Create("Head", Color(0.1f, 0.2f, 0.6f))});
        fig->moveSpeed = 1;
        return cam;
    }

    // Used both to place the box and to compute where it should appear, so the two cannot drift
    // apart.
    static inline const Vec3 kBoxPos{2, 0.5f, 1};
    std::unique_ptr<testsupport::XvfbDisplay> xvfb_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<RenderSystem> system_;
};

TEST_F(ScreenshotTest, FixtureSceneLandsWhereTheCameraProjectsIt) {
    Camera* cam = MakeFixture();
    DrawCmd2D quad;
    // x, y, width and height: the middle is (20 + 50, 20 + 25) = (70, 45), the pixel sampled
    // further down.
    quad.rect = {20, 20, 100, 50};
    quad.color = Color(0, 1, 0);
    DrawCmd2D text;
    text.kind = DrawCmd2D::Kind::Text;
    text.rect = {0, 880, 540, 60};
    text.text = "Brickhatch";
    text.fontSize = 40;
    text.color = Color::White();
    DrawCmd2D backing;  // dark behind the white text, so text pixels are told from the floor
    backing.rect = text.rect;
    backing.color = Color::Black();
    // The order is the drawing order: the backing has to come before the text or it would cover
    // it. The list is submitted once and is still expected in the picture after three frames.
    system_->Submit2D({quad, backing, text});
    engine_->RunFrames(3, 1.f / 60);

    Pixels p;
    ASSERT_TRUE(system_->LastPixels(p.w, p.h, p.px));
    ASSERT_EQ(p.w, 540);
    ASSERT_EQ(p.h, 960);

    // Not blank: plenty of pixels differ from the clear colour.
    const std::uint8_t* bg = p.At(5, 300);
    // Counts pixels whose three channels together are more than 30 away from the background
    // sample. A tenth of the frame has to differ: 540 * 960 / 10 = 51840 pixels.
    int differing = 0;
    long rx = 0, ry = 0, reds = 0;
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) {
            const std::uint8_t* q = p.At(x, y);
            if (std::abs(q[0] - bg[0]) + std::abs(q[1] - bg[1]) + std::abs(q[2] - bg[2]) > 30) ++differing;
            if (IsRed(q)) {
                rx += x;
                ry += y;
                ++reds;
            }
        }
    EXPECT_GT(differing, p.w * p.h / 10);
    // This has to be an ASSERT: the averages below divide by reds.
    ASSERT_GT(reds, 200) << "the red box is not on screen";
    // The average position of the red pixels is compared with the projected centre of the box.
    // Perspective shows the near faces larger, so the two do not match exactly, hence the 12
    // pixels of tolerance.
    Vec3 expected = cam->WorldToScreenPoint(kBoxPos);
    EXPECT_NEAR(static_cast<float>(rx) / reds, expected.x, 12.f);
    EXPECT_NEAR(static_cast<float>(ry) / reds, expected.y, 12.f);

    // The 2D pass is on top: the green quad, and text pixels in its rect.
    const std::uint8_t* g = p.At(70, 45);
    EXPECT_LT(g[0], 20);
    EXPECT_GT(g[1], 235);
    // The ground's base colour of 0.8 is 204 of 255, above the limit of 200, so this count means
    // text only because of the black backing. The rows 880 to 939 are the text rect.
    int bright = 0;
    for (int y = 880; y < 940; ++y)
        for (int x = 0; x < 540; ++x)
            if (p.At(x, y)[0] > 200 && p.At(x, y)[1] > 200 && p.At(x, y)[2] > 200) ++bright;
    EXPECT_GT(bright, 300) << "no text drawn";

    // A screenshot file for people to look at.
    auto path = std::filesystem::path(::testing::TempDir()) / ("bh_screenshot_" + std::to_string(getpid()) + ".png");
    // The request is carried out by the frame that follows, so the result can be checked only
    // after Step. The process id in the name keeps parallel runs apart.
    system_->RequestScreenshot(path.string());
    engine_->Step(1.f / 60);
    EXPECT_TRUE(system_->LastScreenshotOk());
    EXPECT_GT(std::filesystem::file_size(path), 1000u);
    // The variable holds the path to copy the picture to. The copy has to be made before the
    // temporary file is removed.
    if (const char* keep = std::getenv("BH_KEEP_SCREENSHOT")) std::filesystem::copy_file(path, keep, std::filesystem::copy_options::overwrite_existing);
    std::filesystem::remove(path);
}

}  // namespace
