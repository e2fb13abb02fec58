// The visual helpers: team-colour painting, particle tint, decorative motion,
// the scrolling pattern and the two slow-motion helpers.
#include "engine/render/HumanoidFigure.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Graphic.h"
#include "game/stickmen/StickmenFixture.h"
#include "objects/effects/AutoMovement.h"
#include "objects/effects/CinemachineCameraShake.h"
#include "objects/effects/MaterialColorUpdate.h"
#include "objects/effects/MaterialUpdateController.h"
#include "objects/effects/ParticleColorUpdate.h"
#include "objects/effects/PhysicsWrapper.h"
#include "objects/effects/ScrollPattern.h"
#include "objects/effects/TeamMaterials.h"

namespace stickmentest {
namespace {

using engine::Color;
using engine::render::Material;

// Fixture for the tests below. The two team materials are built anew for each test, and most
// checks compare shared pointers with them, so a copy of equal colour would not pass for the team
// material itself.
class VisualHelpers : public StickmenTest {
protected:
    void TearDown() override {
        // The slow-motion state is static and outlives the objects of a test.
        // SlowDownTimeTakesOneAtATimeAndAnotherOnlyASecondLater ends at half speed, so the state
        // is reset here before the next test begins.
        PhysicsWrapper::ResetForTests();
        StickmenTest::TearDown();
    }
    std::shared_ptr<Material> main_ = Material::Create("Main", Color(0, 0, 1));
    std::shared_ptr<Material> dark_ = Material::Create("Dark", Color(0, 0, 0.4f));
    // Builds three new materials on each call, so two lists from two calls share no pointer. A
    // test that wants to recognise its own slots has to keep the list it passed in.
    MaterialList Own() {
        return {Material::Create("Own0", Color(1, 0, 0)), Material::Create("Own1", Color(0, 1, 0)),
                Material::Create("Own2", Color(1, 1, 0))};
    }
};

TEST_F(VisualHelpers, GetChangedMaterials) {
    struct Case {
        const char* name;
        std::vector<int> mainSlots, darkSlots;
        const char* expected;  // per slot: M main, D dark, O own
    } cases[] = {
        {"main and dark slots", {0}, {2}, "MOD"},
        {"a slot in both lists takes the main material", {1}, {1, 2}, "OMD"},
        {"slots past the renderer's are ignored", {0, 7}, {5}, "MOO"},
        {"nothing listed keeps every slot", {}, {}, "OOO"},
    };
    // For the first case, main {0} and dark {2} on three slots give "MOD". In the second, slot 1
    // stands in both lists and comes out as M, so the main list wins over the dark one.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* paint = engine::GameObject::Create("Part")->AddComponent<MaterialUpdateController>();
        paint->_replacingMaterialIndexs = c.mainSlots;
        paint->_replacingMaterialDarkIndexs = c.darkSlots;
        const MaterialList own = Own();
        const MaterialList out = paint->GetChangedMaterials(own, main_, dark_);
        ASSERT_EQ(out.size(), 3u);
        for (int i = 0; i < 3; ++i) {
            // An 'O' slot must hold the very pointer that went in, not just a material of the same
            // colour. Indices 5 and 7 lie past the three slots and must neither change a slot nor
            // lengthen the list.
            const auto& want = c.expected[i] == 'M' ? main_ : c.expected[i] == 'D' ? dark_ : own[i];
            EXPECT_EQ(out[i], want) << "slot " << i;
        }
    }
}

TEST_F(VisualHelpers, PaintingGivesSharedTeamMaterialsOrOnlyTheirColour) {
    // Runs the same set-up for both kinds of painter. The argument is a null pointer that serves
    // only to name the type T and is not dereferenced.
    auto make = [&](auto* tag) {
        using T = std::remove_pointer_t<decltype(tag)>;
        auto* go = engine::GameObject::Create("Model");
        auto* r = go->AddComponent<engine::render::MeshRenderer>();
        r->SetMesh(engine::render::Mesh::Primitive(engine::render::PrimitiveType::Box));
        r->SetSharedMaterials(Own());
        auto* p = go->AddComponent<T>();
        p->_replacingMaterialIndexs = {0};
        p->_replacingMaterialDarkIndexs = {2};
        // The painter is handed back as its base type, so both kinds are driven through the same
        // UpdateMaterialCustom call and differ only in what that call does for the actual type.
        return std::pair{r, static_cast<MaterialUpdateController*>(p)};
    };
    auto [swap, swapPaint] = make(static_cast<MaterialUpdateController*>(nullptr));
    swapPaint->UpdateMaterialCustom(main_, dark_);
    EXPECT_EQ(swap->SharedMaterials()[0], main_);
    EXPECT_EQ(swap->SharedMaterials()[1]->MainColor(), Color(0, 1, 0)) << "its own slot 1";
    EXPECT_EQ(swap->SharedMaterials()[2], dark_);

    auto [tint, tintPaint] = make(static_cast<MaterialColorUpdate*>(nullptr));
    tintPaint->UpdateMaterialCustom(main_, dark_);
    // Here slot 0 must not become the shared material: the renderer keeps its own and takes over
    // the colour only. The check on main_ further down proves that the colour is copied from the
    // team material and not into it.
    EXPECT_NE(tint->SharedMaterials()[0], main_) << "keeps its own material";
    EXPECT_EQ(tint->SharedMaterials()[0]->MainColor(), main_->MainColor());
    EXPECT_EQ(tint->SharedMaterials()[1]->MainColor(), Color(0, 1, 0));
    EXPECT_EQ(tint->SharedMaterials()[2]->MainColor(), dark_->MainColor());
    EXPECT_EQ(main_->MainColor(), Color(0, 0, 1)) << "the team material itself is untouched";

    // An empty main list changes nothing, even with dark slots listed.
    auto [none, nonePaint] = make(static_cast<MaterialUpdateController*>(nullptr));
    // Slot 2 stays in the dark list, so this shows that an empty main list switches off the dark
    // painting too.
    nonePaint->_replacingMaterialIndexs.clear();
    const MaterialList before = none->SharedMaterials();
    nonePaint->UpdateMaterialCustom(main_, dark_);
    EXPECT_EQ(none->SharedMaterials(), before);
}

TEST_F(VisualHelpers, OnlyTheFirstSkinnedAndTheFirstPlainRendererBelowArePainted) {
    auto* root = engine::GameObject::Create("Model");
    auto* paint = root->AddComponent<MaterialUpdateController>();
    paint->_replacingMaterialIndexs = {0};
    // Adds a child with one material slot below the root. The order of the calls matters, because
    // "first" of each kind depends on the order of the children.
    auto add = [&](const char* name, bool skinned) -> engine::render::Renderer* {
        auto* go = engine::GameObject::Create(name, &root->GetTransform());
        // The cast gives both branches of the conditional one common pointer type, since the two
        // components are different classes.
        engine::render::Renderer* r = skinned ? static_cast<engine::render::Renderer*>(go->AddComponent<engine::render::HumanoidFigure>())
                                      : go->AddComponent<engine::render::MeshRenderer>();
        r->SetSharedMaterials({Material::Create(name, Color(1, 1, 1))});
        return r;
    };
    auto* fig1 = add("Figure1", true);
    auto* fig2 = add("Figure2", true);
    auto* mesh1 = add("Mesh1", false);
    auto* mesh2 = add("Mesh2", false);
    // Painting starts from the root object, which holds the controller but no renderer, so the
    // renderers have to be found among its children.
    MaterialUpdateController::PaintModel(*root, main_, dark_);
    EXPECT_EQ(fig1->SharedMaterials()[0], main_);
    EXPECT_EQ(mesh1->SharedMaterials()[0], main_);
    EXPECT_NE(fig2->SharedMaterials()[0], main_);
    EXPECT_NE(mesh2->SharedMaterials()[0], main_);
}

TEST_F(VisualHelpers, ParticleTintKeepsTheEffectsOwnTransparency) {
    auto* go = engine::GameObject::Create("Fx");
    auto* ps = go->AddComponent<engine::render::ParticleSystem>();
    ps->startColor = Color(1, 1, 1, 0.5f);
    auto* tint = go->AddComponent<ParticleColorUpdate>();
    // The team colour is opaque and the effect is half transparent, so an alpha of 0.5 afterwards
    // can only come from the effect.
    tint->UpdateMaterialCustom(main_, dark_);
    EXPECT_EQ(ps->startColor, Color(0, 0, 1, 0.5f));
    // The second tint must replace the first. Multiplying red into the blue left by the first call
    // would give black.
    tint->UpdateParticleColor(Color(1, 0, 0, 1));
    EXPECT_EQ(ps->startColor, Color(1, 0, 0, 0.5f));
    // Without a particle system nothing happens.
    auto* bare = engine::GameObject::Create("Bare")->AddComponent<ParticleColorUpdate>();
    bare->UpdateParticleColor(Color(1, 0, 0));
    bare->UpdateMaterialCustom(main_, dark_);
}

TEST_F(VisualHelpers, TeamMaterialsAreSharedPerColour) {
    auto blueMain = TeamMaterials::Get(blue->GetMainMaterial());
    // Asking again for the same team must give the same pointer, not a second material with equal
    // values; that is what lets many objects share one.
    EXPECT_EQ(TeamMaterials::Get(blue->GetMainMaterial()), blueMain);
    EXPECT_NE(TeamMaterials::Get(red->GetMainMaterial()), blueMain);
    EXPECT_EQ(blueMain->MainColor(), blue->GetMainMaterial().MainColor());
    EXPECT_EQ(blueMain->Shader(), engine::render::ShaderKind::Lit);
}

TEST_F(VisualHelpers, AutoMovementSwingsOrRunsOn) {
    struct Case {
        AutoMovement::MovementType type;
        AutoMovement::MovementTransform what;
        Vec3 value;
        float interval;
    } cases[] = {
        {AutoMovement::MovementType::BackForth, AutoMovement::MovementTransform::Position, {0, 2, 0}, 0.5f},
        {AutoMovement::MovementType::Continuous, AutoMovement::MovementTransform::Position, {1, 0, 0}, 0.5f},
        {AutoMovement::MovementType::BackForth, AutoMovement::MovementTransform::Scale, {0.5f, 0.5f, 0.5f}, 1.f},
        {AutoMovement::MovementType::Continuous, AutoMovement::MovementTransform::Rotation, {0, 90, 0}, 1.f},
        {AutoMovement::MovementType::Continuous, AutoMovement::MovementTransform::Position, {1, 0, 0}, 0.f},
    };
    for (const auto& c : cases) {
        auto* go = engine::GameObject::Create("Deco");
        // A start away from zero shows that the movement is added to the starting position: 1 + 2
        // = 3 at the top of the first case's swing.
        go->GetTransform().SetPosition({1, 1, 1});
        auto* m = go->AddComponent<AutoMovement>();
        m->_movementData.MovementType = c.type;
        m->_movementData.MovementTransformType = c.what;
        m->_movementData.MovementValue = c.value;
        m->_movementData.TimePerInterval = c.interval;
        // Quarter of a swing: sin(pi / 2) = 1 at time interval x pi / 2.
        const float t = c.interval > 0 ? c.interval * engine::math::kPi / 2 : 1.f;
        const int frames = 100;
        // A frame of zero length lets the new component start without using up any of the time t.
        Frames(1, 0.f);
        Frames(frames, t / frames);
        const auto& tr = go->GetTransform();
        // This has to be the first branch, because later ones divide by the interval.
        if (c.interval == 0) {
            EXPECT_EQ(tr.Position(), Vec3(1, 1, 1)) << "an interval of 0 stops it";
        } else if (c.what == AutoMovement::MovementTransform::Position && c.type == AutoMovement::MovementType::BackForth) {
            EXPECT_NEAR(tr.Position().y, 3.f, 1e-3f) << "start + amplitude at the top of the swing";
        } else if (c.what == AutoMovement::MovementTransform::Position) {
            // t / interval is pi / 2, so x ends near 1 + 1.571 = 2.571.
            EXPECT_NEAR(tr.Position().x, 1.f + t / c.interval, 1e-3f) << "value per interval";
        } else if (c.what == AutoMovement::MovementTransform::Scale) {
            EXPECT_NEAR(tr.LocalScale().x, 1.5f, 1e-3f);
        } else {
            // 90 degrees per interval over 1.571 intervals gives about 141.4 degrees, still below
            // 180.
            EXPECT_NEAR(tr.EulerAngles().y, 90.f * t / c.interval, 0.05f);
        }
        engine::Destroy(go);
        Frames(1);
    }
}

TEST_F(VisualHelpers, ScrollPatternMovesTheImageOriginOnly) {
    auto* go = engine::GameObject::Create("Pattern");
    auto* img = go->AddComponent<engine::ui::RawImage>();
    img->uvRect = {0, 0, 4, 2};
    auto* scroll = go->AddComponent<ScrollPattern>();
    Frames(1, 0.f);
    // Ten frames of 0.1 s make one second, so the expected origin of (-0.5, -0.2) is also the
    // default scroll speed per second. The size of 4 by 2 must stay, or the pattern would change
    // its tiling.
    Frames(10, 0.1f);
    // The test does not assign rawImage, so the component has to find the image on its own object.
    EXPECT_EQ(scroll->rawImage.Get(), img);
    EXPECT_NEAR(img->uvRect.x, -0.5f, 1e-4f);
    EXPECT_NEAR(img->uvRect.y, -0.2f, 1e-4f);
    EXPECT_FLOAT_EQ(img->uvRect.width, 4.f);
    EXPECT_FLOAT_EQ(img->uvRect.height, 2.f);
}

TEST_F(VisualHelpers, SlowDownTimeTakesOneAtATimeAndAnotherOnlyASecondLater) {
    PhysicsWrapper::SlowDownTime(0.25f, 0.5f);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.25f);
    // The fixed step shrinks with the time scale, 0.02 x 0.25 = 0.005, so physics runs as many
    // steps per real second as at full speed.
    EXPECT_FLOAT_EQ(engine::Time::FixedDeltaTime(), 0.005f);
    PhysicsWrapper::SlowDownTime(0.5f, 3.f);  // during the slow motion: ignored
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.25f);
    Frames(6, 0.1f);  // 0.6 s of real time, whatever the scale
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.f);
    EXPECT_FLOAT_EQ(engine::Time::FixedDeltaTime(), 0.02f);
    PhysicsWrapper::SlowDownTime(0.5f, 1.f);  // within a second of the end: ignored
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.f);
    // Another 1.1 s of real time takes the clock past the one-second pause, and the same request
    // that was ignored above is now accepted.
    Frames(11, 0.1f);
    EXPECT_TRUE(PhysicsWrapper::IsReadyForSlomo());
    PhysicsWrapper::SlowDownTime(0.5f, 1.f);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.5f);
}

TEST_F(VisualHelpers, CameraShakePunchesTheFieldOfViewInAndOut) {
    auto* go = engine::GameObject::Create("Cam");
    auto* vcam = go->AddComponent<engine::render::VirtualCamera>();
    vcam->fieldOfView = 50;
    auto* shake = go->AddComponent<CinemachineCameraShake>();
    Frames(1);
    shake->Shake(1.f);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.5f);
    EXPECT_FLOAT_EQ(engine::Time::FixedDeltaTime(), 0.01f);
    // The two bounds together show a gradual zoom: a jump straight to 30 would fail the second
    // one.
    Frames(5, 0.1f);  // 0.25 s of game time at half speed: on its way in
    EXPECT_LT(vcam->fieldOfView, 50.f);
    EXPECT_GT(vcam->fieldOfView, 30.f);
    // These frames bring the game time to 0.5 s, which is the length of the way in, and the real
    // time to the 1 s passed to Shake.
    Frames(5, 0.1f);  // 1 s of real time: in by 20, and back to full speed
    EXPECT_NEAR(vcam->fieldOfView, 30.f, 1e-3f);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.f);
    // At full speed again, five frames of 0.1 s are 0.5 s of game time, enough for the whole way
    // back to 50.
    Frames(5, 0.1f);  // out over 0.5 s
    EXPECT_NEAR(vcam->fieldOfView, 50.f, 1e-3f);
    EXPECT_FLOAT_EQ(engine::Time::FixedDeltaTime(), 0.02f);
}

}  // namespace
}  // namespace stickmentest
