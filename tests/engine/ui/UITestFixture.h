#pragma once
// A running engine with the UI installed on a 1000 x 2000 window; the screen
// size and safe area are restored afterwards (they are process-wide).
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/ui/UI.h"

namespace uitest {

class UITest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsoleLevel(engine::LogType::Error);
        engine::Screen::SetSize(1000, 2000);
        engine::Screen::ClearSafeArea();
        engine::Random::Global().Seed(7);
        engine_ = std::make_unique<engine::Engine>();
        ui_ = &engine::ui::UISystem::Install();
    }
    void TearDown() override {
        engine_.reset();
        engine::Screen::ClearSafeArea();
        engine::Screen::SetSize(540, 960);
    }

    /// A tap at window pixels (top-left origin).
    void Tap(engine::Vec2 p) {
        ui_->Events().PointerDown(p);
        ui_->Events().PointerUp(p);
    }
    /// Window pixel at the centre of a node (after a layout).
    engine::Vec2 CenterOf(engine::ui::RectTransform* rt) {
        ui_->UpdateLayout();
        engine::Vec2 c = rt->PixelBounds().Center();
        return engine::ui::CanvasPixelToWindow(c);
    }
    void Frame() { engine_->Step(1.f / 60.f); }

    std::unique_ptr<engine::Engine> engine_;
    engine::ui::UISystem* ui_ = nullptr;
};

}  // namespace uitest
