// The UI tween shorthands move alpha and colour over game time and stop with the widget.
#include "UITestFixture.h"

#include "engine/ui/UITweens.h"

using namespace engine;
using namespace engine::ui;

namespace {

class UITweensTest : public uitest::UITest {};

TEST_F(UITweensTest, FadeAndColourReachTheirEndAndStopWithTheWidget) {
    Canvas* c = CreateCanvas("C", 0);
    Image* img = CreateImage(&c->GetTransform(), "I", Color{1, 1, 1, 0});
    auto* group = c->GetGameObject().AddComponent<CanvasGroup>();
    Text* label = CreateText(&c->GetTransform(), "T", "x");
    DoFade(*img, 1.f, 0.5f);
    DoFade(*group, 0.25f, 0.5f);
    DoColor(*label, Color{1, 0, 0, 1}, 0.5f);
    engine_->RunFrames(10, 0.025f);  // half way
    EXPECT_GT(img->GetAlpha(), 0.05f);
    EXPECT_LT(img->GetAlpha(), 0.95f);
    engine_->RunFrames(30, 0.025f);
    EXPECT_FLOAT_EQ(img->GetAlpha(), 1.f);
    EXPECT_FLOAT_EQ(group->GetAlpha(), 0.25f);
    EXPECT_EQ(label->GetColor(), (Color{1, 0, 0, 1}));

    DoFade(*img, 0.f, 1.f);
    Frame();
    Destroy(&img->GetGameObject());
    engine_->RunFrames(90, 0.025f);  // the tween ends with its target; nothing touches freed memory
    EXPECT_EQ(tween::TweenSystem::Install().ActiveCount(), 0u);
}

}  // namespace
