// Renderer submission for a level-sized scene: 8 stickmen, 150 bricks, 4 eggs
// and the map. Null: gathering and building the frame (target: at most 0.2 ms).
// GL: the same plus drawing it (needs a display, e.g. xvfb-run; reported only).
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "engine/core/Core.h"
#include "engine/render/GLRenderBackend.h"
#include "engine/render/Render.h"
#include "engine/render/Window.h"

using namespace engine;

namespace {

// Builds one fixed scene and pushes it through the renderer over and over: gather the frame, hand
// it to the back end, present it. The two benchmarks share the scene and the loop and differ in
// the back end behind the render system. The objects are not moved and the engine is not stepped
// between rounds, so the same scene is gathered each time.
void BuildLevel() {
    auto* camGo = GameObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    camGo->AddComponent<engine::render::Camera>();
    camGo->GetTransform().SetPosition({0, 18, -14});
    camGo->GetTransform().LookAt({0, 0, 2});
    GameObject::Create("Light")->AddComponent<engine::render::Light>()->GetTransform().SetEulerAngles({50, 30, 0});
    engine::render::RenderSettings::SetSkybox(engine::render::Material::Create("Sky", Color(0.5f, 0.7f, 1.f), engine::render::ShaderKind::Sky));

    // The map: a ground mesh from level data, borders and a glass wall.
    std::vector<Vec3> pts;
    std::vector<std::uint32_t> idx;
    for (int z = 0; z <= 20; ++z)
        for (int x = 0; x <= 20; ++x) pts.push_back({x - 10.f, 0, z - 10.f});
    for (std::uint32_t z = 0; z < 20; ++z)
        for (std::uint32_t x = 0; x < 20; ++x) {
            // A row holds 21 points, so a + 21 is the neighbour one row further in z. The last
            // quad has a = 418 and ends at a + 22 = 440, the last of the 441 points.
            std::uint32_t a = z * 21 + x;
            idx.insert(idx.end(), {a, a + 21, a + 1, a + 1, a + 21, a + 22});
        }
    auto ground = GameObject::Create("Ground")->AddComponent<engine::render::MeshRenderer>();
    ground->mesh = engine::render::Mesh::FromTriangles(pts, idx);
    ground->SetSharedMaterial(engine::render::Material::Create("Surface", Color(0.9f, 0.85f, 0.7f)));
    auto border = engine::render::Material::Create("Border", Color(0.3f, 0.3f, 0.4f));
    for (int i = 0; i < 4; ++i) {
        auto* b = GameObject::Create("Border")->AddComponent<engine::render::MeshRenderer>();
        // Borders 0 and 1 are long in x and lie at z = -10 and 10. Borders 2 and 3 are long in z
        // and lie at x = 10 and -10.
        b->mesh = engine::render::Mesh::Box({i < 2 ? 20.f : 0.5f, 0.6f, i < 2 ? 0.5f : 20.f});
        b->SetSharedMaterial(border);
        b->GetTransform().SetPosition(i < 2 ? Vec3(0, 0.3f, i ? 10 : -10) : Vec3(i == 2 ? 10 : -10, 0.3f, 0));
    }

    // In the second part the scale is applied before the translation. The other way round, the
    // lift of 0.15 would shrink to 0.15 * 0.08 = 0.012.
    auto brickMesh = engine::render::Mesh::Combine({{engine::render::Mesh::Primitive(engine::render::PrimitiveType::Box), glm::scale(Mat4(1.f), Vec3(0.6f, 0.25f, 0.4f)), 0},
                                    {engine::render::Mesh::Primitive(engine::render::PrimitiveType::Box), glm::translate(Mat4(1.f), Vec3(0, 0.15f, 0)) *
                                                                              glm::scale(Mat4(1.f), Vec3(0.4f, 0.08f, 0.25f)), 1}});
    auto light = engine::render::Material::Create("BrickLight", Color(1, 0.8f, 0.2f));
    auto dark = engine::render::Material::Create("BrickDark", Color(0.7f, 0.5f, 0.1f));
    for (int i = 0; i < 150; ++i) {
        auto* r = GameObject::Create("Brick")->AddComponent<engine::render::MeshRenderer>();
        // The bricks share one mesh and one pair of materials, yet each has its own renderer, so
        // the frame still gathers 150 of them.
        r->mesh = brickMesh;
        r->SetSharedMaterials({light, dark});
        // Fifteen to a row and ten rows: brick 149 stands at x = 7, z = 4.
        r->GetTransform().SetPosition({(i % 15) - 7.f, 0.15f, (i / 15) - 5.f});
    }
    // One colour per stickman; the eggs use the first four again.
    const Color team[8] = {{0.2f, 0.5f, 1}, {1, 0.3f, 0.3f}, {0.3f, 0.9f, 0.3f}, {1, 0.8f, 0.2f},
                           {0.8f, 0.3f, 1}, {1, 0.5f, 0}, {0.2f, 0.9f, 0.9f}, {0.9f, 0.9f, 0.9f}};
    for (int i = 0; i < 8; ++i) {
        auto* man = GameObject::Create("Stickman");
        man->GetTransform().SetPosition({i * 2.f - 7, 0, 6});
        auto* f = man->AddComponent<engine::render::HumanoidFigure>();
        f->moveSpeed = 1;
        // Every man gets two materials of his own. The second is his colour moved 40% toward
        // black, so a red of 1 becomes 0.6.
        f->SetSharedMaterials({engine::render::Material::Create("Main", team[i]), engine::render::Material::Create("Dark", Lerp(team[i], Color::Black(), 0.4f))});
    }
    for (int i = 0; i < 4; ++i) {
        auto* egg = GameObject::Create("Egg");
        egg->GetTransform().SetPosition({i * 5.f - 7.5f, 1, 8});
        auto* shell = egg->AddComponent<engine::render::MeshRenderer>();
        shell->mesh = engine::render::Mesh::Primitive(engine::render::PrimitiveType::Sphere);
        shell->SetSharedMaterial(engine::render::Material::Create("Shell", team[i]));
        auto* tube = GameObject::Create("Tube", &egg->GetTransform())->AddComponent<engine::render::MeshRenderer>();
        tube->mesh = engine::render::Mesh::Primitive(engine::render::PrimitiveType::Cylinder);
        // Made anew for each egg, so a fill amount set on one tube's material does not belong to
        // the others. The alpha of 0.4 makes it see-through.
        auto water = engine::render::Material::Create("Tube", Color(1, 1, 1, 0.4f), engine::render::ShaderKind::Fill);
        water->SetFloat("_FillAmount", 0.5f);
        tube->SetSharedMaterial(water);
    }
}

// Needs a live engine, since the scene is created in it, and a render system with its back end
// already in place. Building the scene is not timed.
void Run(benchmark::State& state, render::RenderSystem& rs) {
    BuildLevel();
    // Kept outside the loop, so the rounds fill the same frame object again.
    render::FrameData frame;
    for (auto _ : state) {
        rs.BuildFrame(frame);
        rs.Backend().RenderFrame(frame);
        rs.Backend().Present();
        benchmark::DoNotOptimize(frame.views.data());
    }
    // Read after the loop, so it describes the last frame built.
    state.counters["draws"] = static_cast<double>(frame.DrawItemCount());
}

void BM_RenderSubmit_Null(benchmark::State& state) {
    // The same size as the window of the GL benchmark, so both frames are built for equal screens.
    Screen::SetSize(540, 960);
    Engine eng;
    render::RenderSystem rs;
    Run(state, rs);
}
BENCHMARK(BM_RenderSubmit_Null)->Unit(benchmark::kMicrosecond);

void BM_RenderSubmit_GL(benchmark::State& state) {
    // Checked before a window is tried, so a machine without a display reports a skipped benchmark
    // with its reason.
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("needs a display: run under xvfb-run");
        return;
    }
    auto window = render::Window::Open({"bench", 540, 960, false, false});
    if (!window) {
        state.SkipWithError("no OpenGL 3.3 window");
        return;
    }
    Engine eng;
    // The back end is given a plain pointer to the window. The window is declared earlier and so
    // is destroyed later, which keeps it alive until the render system is gone.
    render::RenderSystem rs(std::make_unique<render::GLRenderBackend>(window.get()));
    Run(state, rs);
}
BENCHMARK(BM_RenderSubmit_GL)->Unit(benchmark::kMillisecond);

}  // namespace
