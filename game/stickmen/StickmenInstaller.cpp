/*
 * Builds the stickmen's template objects in code and registers a builder for each under its
 * template name. Both brain builders add a controller and give it the same defaults; the player's
 * then gets a joystick canvas, the bot's its behaviours. The name tag and the fly effect are
 * templates of their own, which the brains refer to by name. Joystick textures and the crown mesh
 * are made on first use and then reused.
 */
#include "stickmen/StickmenInstaller.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/input/Joystick.h"
#include "engine/render/Effects.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/UIFactory.h"
#include "stickmen/ai/BotBehaviours.h"
#include "stickmen/brain/BotController.h"
#include "stickmen/brain/JoystickController.h"
#include "stickmen/brain/PlayerController.h"

namespace OrvanGames {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Mat4;
using engine::render::Mesh;
using engine::Vec3;

// The joystick's sprites, colours baked in: the pad is a dark translucent disc with a light rim,
// the knob a white disc with a soft grey edge, so both read on light and dark ground.
engine::render::TextureId JoystickTexture(const char* name, bool knob) {
    // The name alone decides what is reused: a second call with the same name returns the first
    // picture whatever `knob` says, so the pad and the knob need different names.
    if (auto id = engine::render::Textures::Find(name)) return id;
    const int n = 128;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(n) * n * 4, 0);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Maps pixel centres to -1..1 across the picture: x = 0 gives about -0.992 and x = 127
            // about 0.992, so the disc is centred and r is 1 at its rim.
            const float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
            const float r = std::sqrt(dx * dx + dy * dy);
            // (1 - r) * 64 is the distance inside the rim in pixels, so the cover rises from 0 to
            // 1 over one pixel. Corners have r above 1 and clamp to 0, which leaves them
            // transparent.
            const float cover = std::clamp((1 - r) * n * 0.5f, 0.f, 1.f);  // anti-aliased edge
            Color c;
            if (knob) {
                // Shading starts at r = 0.78 and is full at the rim; at r = 0.89 the edge is 0.5
                // and red is 0.875. Blue falls less, which tints the grey slightly.
                const float edge = std::clamp((r - 0.78f) / 0.22f, 0.f, 1.f);
                c = Color(1 - 0.25f * edge, 1 - 0.25f * edge, 1 - 0.2f * edge, 0.95f);
            } else {
                // The rim takes the outer tenth of the radius, about 6 of its 64 pixels.
                const bool rim = r > 0.9f;
                c = rim ? Color(1, 1, 1, 0.85f) : Color(0.1f, 0.13f, 0.25f, 0.35f);
            }
            std::uint8_t* px = &rgba[(static_cast<std::size_t>(y) * n + x) * 4];
            px[0] = static_cast<std::uint8_t>(c.r * 255);
            px[1] = static_cast<std::uint8_t>(c.g * 255);
            px[2] = static_cast<std::uint8_t>(c.b * 255);
            // Only alpha is scaled by the cover; the colour channels keep their full value.
            px[3] = static_cast<std::uint8_t>(c.a * cover * 255);
        }
    return engine::render::Textures::Create(name, n, n, std::move(rgba));
}

void BuildJoystick(GameObject& brain, PlayerController& player) {
    // The canvas is a child of the brain's object, so the joystick belongs to that player.
    auto* canvas = engine::ui::CreateCanvas("JoystickCanvas", 5, {}, &brain.GetTransform());
    auto* root = &canvas->GetGameObject().GetTransform();
    auto* stick = canvas->GetGameObject().AddComponent<engine::input::Joystick>();
    stick->radius = 90;
    stick->deadZone = 0.05f;
    auto* signal = canvas->GetGameObject().AddComponent<JoystickController>();
    // The signal, the view and the player are all given this same stick, so they work from one
    // input state.
    signal->_joyStick.Reset(stick);

    auto* base = engine::ui::CreateImage(root, "Base", Color(1, 1, 1, 0.55f), {230, 230});
    base->SetSprite({JoystickTexture("joystick_pad", false), {0, 0, 1, 1}, {230, 230}});
    base->raycastTarget = false;
    auto* knob = engine::ui::CreateImage(root, "Knob", Color(1, 1, 1, 0.55f), {110, 110});
    knob->SetSprite({JoystickTexture("joystick_knob", true), {0, 0, 1, 1}, {110, 110}});
    knob->raycastTarget = false;
    // Both anchor corners coincide, so the images keep their fixed size and measure their
    // positions from the same point.
    for (engine::ui::Image* img : {base, knob}) img->GetRectTransform()->SetAnchors({0, 0}, {0, 0});
    auto* view = canvas->GetGameObject().AddComponent<JoystickView>();
    view->_joyStick.Reset(stick);
    view->_base.Reset(base->GetRectTransform());
    view->_knob.Reset(knob->GetRectTransform());

    player._controlJoyStick.Reset(stick);
    player._joystickCanvas.Reset(canvas);
}

void SetBrainDefaults(AbstractStickmanLogicController& brain) {
    // Only names are stored here; they are the constants that InstallStickmen registers the
    // builders under.
    brain._nameTagPrefab = kNameTagTemplate;
    brain._flyToAreaFx = kFlyToArenaFxTemplate;
    brain._fightConfig = {1.f, 1.f, 0.f};
    brain._dieConfig = {0.f, 0.f, 1.f};
}

void BuildPlayerBrain(GameObject& root) {
    // The controller comes first because BuildJoystick writes the stick and the canvas into its
    // fields.
    auto* brain = root.AddComponent<PlayerController>();
    SetBrainDefaults(*brain);
    BuildJoystick(root, *brain);
}

void BuildBotBrain(GameObject& root) {
    auto* bot = root.AddComponent<BotController>();
    SetBrainDefaults(*bot);
    AddBotBehaviours(root, *bot);
}

Mat4 At(const Vec3& p, const Vec3& scale, const Vec3& euler = Vec3(0.f)) {
    // Applied right to left: scale, then rotate, then move. The scale therefore acts along the
    // part's own axes and does not stretch the offset p.
    return glm::translate(Mat4(1.f), p) * glm::mat4_cast(engine::math::Euler(euler)) * glm::scale(Mat4(1.f), scale);
}

// A gold crown: a band with five points, each tipped with a bead.
std::shared_ptr<const Mesh> CrownMesh() {
    // Built once, on the first call; later crowns share the same mesh, which is const for that
    // reason.
    static std::shared_ptr<const Mesh> mesh = [] {
        using engine::render::PrimitiveType;
        std::vector<Mesh::Part> parts;
        // The last number is the part's material slot: 0 for the gold band and points, 1 for the
        // beads. It must match the material order in BuildNameTag.
        parts.push_back({Mesh::Primitive(PrimitiveType::Cylinder), At({0, 0.12f, 0}, {0.9f, 0.12f, 0.9f}), 0});
        for (int i = 0; i < 5; ++i) {
            // The points stand 72 degrees apart on a circle of radius 0.4: i = 1 lands at x =
            // 0.38, z = 0.12. The box's yaw uses the same angle, so each point is turned to match
            // its place on the band.
            const float a = i * 72.f * 3.14159265f / 180.f;
            const Vec3 p(std::sin(a) * 0.4f, 0.38f, std::cos(a) * 0.4f);
            parts.push_back({Mesh::Primitive(PrimitiveType::Box), At(p, {0.16f, 0.34f, 0.16f}, {0, i * 72.f, 45}), 0});
            parts.push_back({Mesh::Primitive(PrimitiveType::Sphere), At(p + Vec3(0, 0.22f, 0), Vec3(0.14f)), 1});
        }
        auto m = Mesh::Combine(parts);
        m->name = "Crown";
        return std::shared_ptr<const Mesh>(m);
    }();
    return mesh;
}

void BuildNameTag(GameObject& root) {
    // Child 0 holds the name: a dark copy a little down and to the side, then the white text over it,
    // so the name reads on light ground and on the sky alike.
    auto* label = GameObject::Create("Label", &root.GetTransform());
    // Neither text gets a string here; whoever sets the name must write it to both children, or
    // the shadow will not match.
    for (const bool shadow : {true, false}) {
        auto* go = GameObject::Create(shadow ? "Shadow" : "Text", &label->GetTransform());
        if (shadow) go->GetTransform().SetLocalPosition({0.035f, -0.04f, 0.f});
        auto* text = go->AddComponent<engine::render::TextMesh>();
        text->characterSize = 0.45f;
        text->color = shadow ? Color(0.08f, 0.1f, 0.18f, 0.9f) : Color(1, 1, 1);
        text->bold = true;
    }
    // Created after the label, so that the label stays child 0.
    auto* crown = GameObject::Create("Crown", &root.GetTransform());
    crown->GetTransform().SetLocalPosition({0, 0.45f, 0});
    crown->GetTransform().SetLocalScale(Vec3(0.55f));
    auto* r = crown->AddComponent<engine::render::MeshRenderer>();
    r->SetMesh(CrownMesh());
    // Gold is slot 0 and the gem colour slot 1, as CrownMesh numbers its parts.
    r->SetSharedMaterials({engine::render::Material::Create("Crown_Gold", Color(1.f, 0.78f, 0.12f)),
                           engine::render::Material::Create("Crown_Gem", Color(0.95f, 0.2f, 0.3f))});
    r->castShadows = false;
    // The level shows it on the contestant who carries most bricks.
    crown->SetActive(false);
}

void BuildFlyToArenaFx(GameObject& root) {
    auto* ps = root.AddComponent<engine::render::ParticleSystem>();
    // The effect has to be started explicitly once it is created.
    ps->playOnAwake = false;
    // With a lifetime of 0.6 s, 40 particles a second means about 24 alive at a time.
    ps->rateOverTime = 40;
    ps->startLifetime = 0.6f;
    ps->startSpeed = 1.5f;
    ps->startSize = 0.45f;
    ps->shape = engine::render::ParticleSystem::Shape::Sphere;
    ps->shapeRadius = 0.5f;
    // Particles stay where they were emitted, so a moving stickman leaves a trail behind.
    ps->worldSpace = true;
}

}  // namespace

// Hands over the builders without running them; call it before anything asks for these names.
void InstallStickmen() {
    engine::Resources::RegisterTemplate(kPlayerBrainTemplate, BuildPlayerBrain);
    engine::Resources::RegisterTemplate(kBotBrainTemplate, BuildBotBrain);
    engine::Resources::RegisterTemplate(kNameTagTemplate, BuildNameTag);
    engine::Resources::RegisterTemplate(kFlyToArenaFxTemplate, BuildFlyToArenaFx);
}

}  // namespace OrvanGames
