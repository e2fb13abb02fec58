// UI cost per frame for a screen of 200 widgets: a header, a few controls and
// a scrolling list of tiles (each an image with a label), as a shop screen has.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Core.h"
#include "engine/ui/UI.h"

namespace {

using namespace engine;
using namespace engine::ui;

struct UIScreen {
    std::unique_ptr<Engine> engine;
    UISystem* ui = nullptr;
    int widgets = 0;

    UIScreen() {
        Log::SetConsoleLevel(LogType::Error);
        Screen::SetSize(1080, 1920);
        engine = std::make_unique<Engine>();
        ui = &UISystem::Install();
        Canvas* canvas = CreateCanvas("Shop", 0, {1080, 1920});
        Transform* root = &canvas->GetTransform();
        CreateImage(root, "Background", Color::Black())->GetRectTransform()->Stretch();
        Text* title = CreateText(root, "Title", "Sh<color=#FFC83D>op</color>", 80);
        title->GetRectTransform()->Place({0.5f, 1}, {600, 120}, {0, -40});
        CreateButton(root, "Close", "X", {120, 120})->GetRectTransform()->Place({1, 1}, {120, 120}, {-20, -20});
        widgets = 5;  // canvas, background, title, button and its label
        ScrollRect* list = CreateScrollView(root, "List", {1000, 1500});
        widgets += 3;
        auto* grid = list->Content()->GetGameObject().AddComponent<GridLayoutGroup>();
        list->Content()->GetGameObject().GetComponent<VerticalLayoutGroup>()->SetEnabled(false);
        grid->cellSize = {300, 300};
        grid->spacing = {20, 20};
        grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
        grid->constraintCount = 3;
        Button* tile = CreateButton(&list->Content()->GetTransform(), "Tile", "Tile", {300, 300});
        widgets += 2;
        while (widgets + 2 <= 200) {
            Instantiate(tile->GetGameObject(), &list->Content()->GetTransform());
            widgets += 2;
        }
        list->SetVerticalNormalizedPosition(1.f);
        engine->Step(1.f / 60.f);
    }
};

void BM_UILayout(benchmark::State& state) {
    UIScreen s;
    Vec2 point{540, 960};  // over a tile of the list
    for (auto _ : state) {
        benchmark::DoNotOptimize(s.ui->RaycastPixel(point));  // a full layout, then the hit test
    }
    state.counters["widgets"] = s.widgets;
}
BENCHMARK(BM_UILayout)->Unit(benchmark::kMicrosecond);

// The whole UI share of a frame: layout in PreFrame, layout and draw list in Render.
void BM_UIFrame(benchmark::State& state) {
    UIScreen s;
    for (auto _ : state) {
        s.ui->PreFrame();
        s.ui->Render();
        benchmark::DoNotOptimize(s.ui->DrawList().data());
    }
    state.counters["commands"] = static_cast<double>(s.ui->DrawList().size());
}
BENCHMARK(BM_UIFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
