// A scene with every presentation component, run for 600 frames on the null
// back ends: no GL context, no window, no audio device.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/input/Joystick.h"
#include "engine/render/Render.h"

using namespace engine;
using engine::render::DrawCmd2D;

TEST(NullSceneTest, EveryComponentKindRunsSixHundredFramesHeadless) {
    // Screen, render settings, camera effects and input are set through static calls and can carry
    // over from an earlier test in the same process, so they are put into a known state first.
    Screen::SetSize(540, 960);
    engine::render::RenderSettings::Reset();
    render::ResetCameraEffects();
    input::Input::Reset();
    int errors = 0;
    // Errors raised anywhere during the run are counted, so a component that merely logs a problem
    // fails the test too.
    auto token = Log::Subscribe([&](const std::string&, const std::string&, LogType t) {
        if (t == LogType::Error || t == LogType::Exception) ++errors;
    });
    {
        // The inner block ends the engine and its systems while the log subscription still stands,
        // so errors raised during teardown are counted as well.
        Engine eng;
        input::InputSystem in;
        render::RenderSystem rs;
        audio::AudioSystem au;
        eng.AddSystem(&in);
        eng.AddSystem(&rs);
        eng.AddSystem(&au);

        auto sky = engine::render::Material::Create("Sky", Color(0.4f, 0.6f, 1.f), engine::render::ShaderKind::Sky);
        engine::render::RenderSettings::SetSkybox(sky);
        auto* camGo = GameObject::Create("Main Camera");
        camGo->SetTag("MainCamera");
        auto* cam = camGo->AddComponent<engine::render::Camera>();
        // At 60 frames a second a blend takes 12 frames, so the last switch, at frame 350, has
        // long finished by the final framing check.
        camGo->AddComponent<engine::render::CameraBrain>()->blendTime = 0.2f;
        GameObject::Create("Light")->AddComponent<engine::render::Light>()->GetTransform().SetEulerAngles({50, 30, 0});

        auto* player = GameObject::Create("Player");
        auto* fig = player->AddComponent<engine::render::HumanoidFigure>();
        fig->moveSpeed = 1;
        auto* trail = player->AddComponent<engine::render::TrailRenderer>();
        auto* joy = GameObject::Create("Joystick")->AddComponent<input::Joystick>();
        auto* vcam = GameObject::Create("PlayerCam")->AddComponent<engine::render::VirtualCamera>();
        vcam->GetTransform().SetEulerAngles({50, 0, 0});
        vcam->SetFollow(&player->GetTransform());
        auto* chest = GameObject::Create("ChestCam")->AddComponent<engine::render::VirtualCamera>();
        chest->priority = 20;
        // Stays off until frame 250, which makes the run blend to another camera and back.
        chest->GetGameObject().SetActive(false);
        auto* impulse = vcam->GetGameObject().AddComponent<engine::render::CameraImpulseSource>();
        auto* punch = vcam->GetGameObject().AddComponent<engine::render::CameraZoomPunch>();

        // Two slots per mesh mean two draw items per brick, which is where the 40 in the final
        // count comes from.
        auto brick = engine::render::Mesh::Combine({{engine::render::Mesh::Primitive(engine::render::PrimitiveType::Box), glm::scale(Mat4(1.f), Vec3(0.6f, 0.3f, 0.4f)), 0},
                                    {engine::render::Mesh::Primitive(engine::render::PrimitiveType::Box), glm::scale(Mat4(1.f), Vec3(0.4f, 0.1f, 0.2f)), 1}});
        auto light = engine::render::Material::Create("BrickLight", Color(1, 0.8f, 0.2f));
        auto dark = engine::render::Material::Create("BrickDark", Color(0.6f, 0.4f, 0.1f));
        for (int i = 0; i < 20; ++i) {
            auto* r = GameObject::Create("Brick")->AddComponent<engine::render::MeshRenderer>();
            r->mesh = brick;
            r->SetSharedMaterials({light, dark});
            // Integer division lays out four rows of five: brick 7 goes to x = 2, z = 1.
            r->GetTransform().SetPosition({float(i % 5), 0.15f, float(i / 5)});
        }
        auto* tube = GameObject::Create("Tube")->AddComponent<engine::render::MeshRenderer>();
        tube->mesh = engine::render::Mesh::Cylinder();
        // The scene's one transparent item, counted on its own after the run.
        tube->SetSharedMaterial(engine::render::Material::Create("Water", Color(1, 1, 1, 0.4f), engine::render::ShaderKind::Fill));
        auto* fx = GameObject::Create("Fx")->AddComponent<engine::render::ParticleSystem>();
        fx->bursts = {{0, 10}};
        auto* line = GameObject::Create("Laser")->AddComponent<engine::render::LineRenderer>();
        line->SetPositions({{0, 1, 0}, {0, 1, 10}});
        GameObject::Create("Name")->AddComponent<engine::render::TextMesh>()->text = "Player";
        GameObject::Create("Icon")->AddComponent<engine::render::SpriteRenderer>();
        auto* src = GameObject::Create("Music")->AddComponent<engine::audio::AudioSource>();
        // 22050 samples at 22050 Hz last one second. The run takes ten, so the source is still
        // playing at the end only because it loops.
        src->clip = engine::audio::AudioClip::FromSamples("tone", 22050, 1, std::vector<float>(22050, 0.1f));
        src->SetLoop(true);

        DrawCmd2D hud;
        hud.rect = {10, 10, 200, 40};
        DrawCmd2D label = hud;
        label.kind = DrawCmd2D::Kind::Text;
        label.text = "Level 1";
        DrawCmd2D preview = hud;
        preview.kind = DrawCmd2D::Kind::Model;
        preview.model = player;
        // Submitted once, yet the last frame still reports UI batches and a model view, so the
        // list stays in force until it is replaced.
        rs.Submit2D({hud, label, preview});

        for (int f = 0; f < 600; ++f) {
            // Injected before Step, so the same frame handles the press. Moving the pointer 60
            // pixels to the right then has to give the joystick a value of 0.5.
            if (f == 100) input::Input::InjectPointer(true, {200, 600});
            if (f == 110) input::Input::InjectPointerMove({260, 600});
            if (f == 200) input::Input::InjectPointer(false, {260, 600});
            if (f == 250) chest->GetGameObject().SetActive(true);
            if (f == 350) chest->GetGameObject().SetActive(false);
            // Fired while the chest camera is active, leaving 300 frames, or five seconds, for the
            // shake and zoom to settle before the framing check.
            if (f == 300) {
                impulse->GenerateImpulse(0.5f);
                punch->Play();
            }
            if (f == 120) {
                EXPECT_NEAR(joy->Horizontal(), 0.5f, 1e-4f);
                EXPECT_TRUE(src->IsPlaying());
            }
            fig->moveSpeed = joy->Horizontal();
            // A value of 0.5 moves the player 0.05 per frame. Held for about 90 frames, that is
            // some 4.5 units, well past the 1 required below.
            player->GetTransform().Translate({joy->Horizontal() * 0.1f, 0, 0});
            eng.Step(1.f / 60);
        }
        // A render system built without arguments uses the null back end; the cast proves it and
        // gives access to its statistics.
        auto* null = dynamic_cast<render::NullRenderBackend*>(&rs.Backend());
        ASSERT_NE(null, nullptr);
        const auto& s = null->LastStats();
        // The frame count adds up over the run, while the other figures describe the last frame
        // alone.
        EXPECT_EQ(s.frames, 600u);
        EXPECT_EQ(s.views, 1u);
        EXPECT_EQ(s.modelViews, 1u);
        // The player is drawn twice, once in the world and once in the preview, with 14 parts each
        // time: 69 items in all.
        EXPECT_EQ(s.drawItems, 14u + 40u + 1u + 14u);  // figure, bricks (2 slots), tube, preview
        EXPECT_GT(s.effectVertices, 0u);
        EXPECT_GT(s.uiBatches, 0u);
        EXPECT_EQ(rs.LastFrame().views[0].transparent.size(), 1u);
        EXPECT_EQ(rs.LastFrame().views[0].sky, sky.get());
        // The player last moved around frame 200, and the trail must still hold a point more than
        // six seconds later.
        EXPECT_GT(trail->PositionCount(), 0);
        // A system that is playing must have particles; one that has stopped may be empty.
        EXPECT_FALSE(fx->IsPlaying() && fx->ParticleCount() == 0);
        EXPECT_TRUE(src->IsPlaying());
        // The rig ends on the player camera, framing the player who moved right.
        Vec3 p = cam->WorldToScreenPoint(player->GetTransform().Position());
        // 270 is the middle of the 540-pixel screen, so the camera has followed the player
        // sideways.
        EXPECT_NEAR(p.x, 270.f, 1.f);
        EXPECT_GT(player->GetTransform().Position().x, 1.f);
    }
    Log::Unsubscribe(token);
    EXPECT_EQ(errors, 0);
}

// A scene whose objects keep making new ones while it unloads has its last
// objects dropped without their teardown hooks; the draw lists must not keep
// pointers to them.
namespace {
// Each one that is destroyed creates another, so destroying objects one after the other can't
// empty the scene.
class Breeder : public Component {
public:
    void OnDestroy() override { Spawn(); }
    static void Spawn() {
        auto* go = GameObject::Create("Breeder");
        go->AddComponent<Breeder>();
        // Each component from here on belongs to one of the lists or main-object lookups checked
        // at the end; the trail stands for the effect renderers.
        go->AddComponent<engine::render::MeshRenderer>()->SetMesh(engine::render::Mesh::Box());
        go->AddComponent<engine::render::Camera>();
        go->AddComponent<engine::render::Light>();
        go->AddComponent<engine::render::CameraBrain>();
        go->AddComponent<engine::render::VirtualCamera>();
        go->AddComponent<engine::render::TrailRenderer>();
    }
};
}  // namespace

TEST(NullSceneTest, ComponentsDroppedWithoutTeardownLeaveTheDrawLists) {
    Screen::SetSize(540, 960);
    Engine eng;
    render::RenderSystem rs;
    eng.AddSystem(&rs);
    SceneManager::RegisterScene("Breeding", [](Scene&) { Breeder::Spawn(); });
    SceneManager::RegisterScene("Calm", [](Scene&) {});
    SceneManager::LoadScene("Breeding");
    // A frame must run for the scene to be built before the next load asks for it to be unloaded.
    eng.RunFrames(1, 0.02f);
    SceneManager::LoadScene("Calm");
    eng.RunFrames(3, 0.02f);
    EXPECT_EQ(GameObject::Find("Breeder"), nullptr);
    // The objects are gone by now, so an entry left in any of these lists would be a dangling
    // pointer that the next frame follows.
    EXPECT_TRUE(render::AllRenderers().empty());
    EXPECT_TRUE(engine::render::EffectRenderer::All().empty());
    EXPECT_TRUE(engine::render::VirtualCamera::All().empty());
    EXPECT_TRUE(engine::render::CameraBrain::All().empty());
    EXPECT_EQ(engine::render::Light::Main(), nullptr);
    EXPECT_EQ(engine::render::Camera::Main(), nullptr);
}
