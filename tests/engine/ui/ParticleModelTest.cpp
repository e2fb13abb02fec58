// UI particles flying to a target, and 3D models drawn inside the UI.
#include "UITestFixture.h"

using namespace engine;
using namespace engine::ui;

namespace {

// Checks particle emitters cloned from a template, and a 3D model drawn between UI widgets. SetUp
// builds a canvas, a target node and a switched-off emitter; each particle test clones that
// emitter, switches the clone on and plays it. Time passes through engine frames or a direct
// Simulate call, and results are read from callbacks, counters and the draw list. The model test
// uses no emitter and compares places within a single draw list.
class ParticleTest : public uitest::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        canvas = CreateCanvas("C", 0);
        target = CreateNode("Counter", &canvas->GetTransform());
        target->Place({1, 1}, {80, 80}, {-100, -100});
        templ = CreateNode("CoinBurst", &canvas->GetTransform());
        auto* e = templ->GetGameObject().AddComponent<UIParticleEmitter>();
        e->burstCount = 20;
        e->lifetime = 1.f;
        templ->GetGameObject().SetActive(false);  // a template, never shown itself
    }
    Canvas* canvas = nullptr;
    RectTransform* target = nullptr;
    RectTransform* templ = nullptr;
};

TEST_F(ParticleTest, FirstParticleFinishedFiresOnceForABurstOfTwenty) {
    RectTransform* chest = CreateNode("Chest", &canvas->GetTransform());
    UIParticleEmitter* e = UIParticleEmitter::CreateFromTemplate(templ->GetGameObject(), &chest->GetTransform());
    ASSERT_NE(e, nullptr);
    // The template is inactive, so the copy is switched on before it plays.
    e->GetGameObject().SetActive(true);
    e->GetTransform().SetLocalPosition({0, 0, -300});
    e->SetAttractorTarget(target);
    int first = 0, each = 0;
    e->onFirstParticleFinished.Add([&] { ++first; });
    e->onParticleFinished.Add([&] { ++each; });
    e->Play();
    // The whole burst exists as soon as Play returns, before any frame has run.
    EXPECT_EQ(e->ParticleCount(), 20);

    // 90 frames of 1/60 s make 1.5 s, against a base lifetime of 1 s.
    engine_->RunFrames(90, 1.f / 60.f);  // longer than every particle's life
    EXPECT_EQ(first, 1);
    EXPECT_EQ(each, 20);
    EXPECT_FALSE(e->IsPlaying());

    e->Play();  // a new play reports its own first particle
    engine_->RunFrames(90, 1.f / 60.f);
    EXPECT_EQ(first, 2);
    EXPECT_EQ(each, 40);
}

TEST_F(ParticleTest, ParticlesEndAtTheAttractor) {
    UIParticleEmitter* e = UIParticleEmitter::CreateFromTemplate(templ->GetGameObject(), &canvas->GetTransform());
    e->GetGameObject().SetActive(true);
    e->burstCount = 1;
    // With no random spread the particle lives exactly 1 s, so at 0.999 s it is still alive and
    // almost at the target.
    e->lifetimeRandom = 0;
    e->SetAttractorTarget(target);
    e->Play();
    e->Simulate(0.999f);
    ASSERT_EQ(e->ParticleCount(), 1);
    auto cmds = ui_->BuildDrawList();
    // The canvas and the target carry no graphic, so the single particle is the only thing drawn.
    ASSERT_EQ(cmds.size(), 1u);
    // Draw rects are in window pixels, so the target's canvas position is converted before the two
    // are compared.
    Vec2 centre = CanvasPixelToWindow(target->PixelPosition());
    EXPECT_NEAR(cmds[0].rect.x + cmds[0].rect.w / 2, centre.x, 1.f);
    EXPECT_NEAR(cmds[0].rect.y + cmds[0].rect.h / 2, centre.y, 1.f);
}

TEST_F(ParticleTest, EmptyBurstNeverReportsAndTheTemplateKeepsItsListeners) {
    auto* original = templ->GetComponent<UIParticleEmitter>();
    int originalCalls = 0;
    original->onFirstParticleFinished.Add([&] { ++originalCalls; });
    UIParticleEmitter* e = UIParticleEmitter::CreateFromTemplate(templ->GetGameObject(), &canvas->GetTransform());
    // The listener was added to the template before cloning, so a count of zero shows that the
    // copy starts with an empty event.
    EXPECT_EQ(e->onFirstParticleFinished.Count(), 0u);
    e->GetGameObject().SetActive(true);
    // With no particles none can finish, so the first-finished event must stay silent however long
    // the emitter runs.
    e->burstCount = 0;
    int first = 0;
    e->onFirstParticleFinished.Add([&] { ++first; });
    e->Play();
    engine_->RunFrames(10, 0.1f);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(originalCalls, 0);

    GameObject* plain = GameObject::Create("NoEmitter");
    EXPECT_EQ(UIParticleEmitter::CreateFromTemplate(*plain, nullptr), nullptr);
}

class ModelTest : public uitest::UITest {};

TEST_F(ModelTest, ModelDrawsInUIOrderClippedByItsViewport) {
    Canvas* canvas = CreateCanvas("C", 0);
    ScrollRect* scroll = CreateScrollView(&canvas->GetTransform(), "Shop", {600, 400});
    Image* tile = CreateImage(&scroll->Content()->GetTransform(), "Tile", Color{0.3f, 0.3f, 0.3f, 1}, {580, 300});
    RectTransform* holder = CreateNode("Holder", &tile->GetTransform());
    holder->Place({0.5f, 0.5f}, {200, 250});
    auto* view = holder->GetGameObject().AddComponent<UIModel>();
    GameObject* model = GameObject::Create("Stickman");
    model->GetTransform().SetLocalScale(Vec3(150));
    view->SetModel(model);
    Image* badge = CreateImage(&tile->GetTransform(), "Badge", Color{1, 0, 0, 1}, {40, 40});
    // The model is already attached here, so switching the light must move it to the other layer
    // at once.
    view->SetLit(false);
    EXPECT_EQ(model->Layer(), UIModel::kUnlitLayer);
    view->SetLit(true);
    EXPECT_EQ(model->Layer(), UIModel::kLitLayer);

    const auto& cmds = ui_->BuildDrawList();
    int tileAt = -1, modelAt = -1, badgeAt = -1;
    // Commands are recognised by kind or by width: 580 is the tile and 40 the badge. Anything else
    // in the list is ignored.
    for (std::size_t i = 0; i < cmds.size(); ++i) {
        if (cmds[i].kind == render::DrawCmd2D::Kind::Model) modelAt = int(i);
        else if (cmds[i].rect.w == 580) tileAt = int(i);
        else if (cmds[i].rect.w == 40) badgeAt = int(i);
    }
    ASSERT_GE(modelAt, 0);
    EXPECT_LT(tileAt, modelAt);   // drawn over its tile
    EXPECT_LT(modelAt, badgeAt);  // and under later siblings
    const auto& m = cmds[static_cast<std::size_t>(modelAt)];
    EXPECT_EQ(m.model.Get(), model);
    EXPECT_TRUE(m.clipped);
    // The 600 x 400 view is centred in the 1000 x 2000 window: x = (1000 - 600) / 2 = 200, y =
    // (2000 - 400) / 2 = 800. The model's 835 below comes from the tile's centre, 810 + 150 = 960,
    // less half of 250.
    EXPECT_EQ(m.clip, (render::PixelRect{200, 800, 600, 400}));
    // Centred on the tile, whose top sits 10 px (padding) below the view's top at 800.
    EXPECT_EQ(m.rect, (render::PixelRect{400, 835, 200, 250}));
    EXPECT_FALSE(view->raycastTarget);
    (void)badge;
}

}  // namespace
