/*
 * Builds the egg, the weapon roll and the roll's picture frame in code and registers each builder
 * as a template. The egg's builder instantiates the roll and the roll's builder instantiates the
 * frame, so the three belong together. ShellPiece and ShellMesh make the two halves of the shell
 * from one radius curve. BuildEgg then assembles shell, collider, tube, particles and roll, and
 * hands them to ContainerController, which switches and plays them during the unbox.
 */
#include "objects/container/ContainerTemplates.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "data/events/GameConsts.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Effects.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "objects/container/ContainerController.h"
#include "objects/container/EggVisuals.h"
#include "objects/container/GunRandomVfxController.h"
#include "objects/effects/MaterialUpdateController.h"
#include "objects/effects/ParticleColorUpdate.h"
#include "objects/effects/SoftParticle.h"

namespace OrvanGames {
namespace {

using engine::Color;
using engine::GameObject;
using engine::render::Material;
using engine::render::Mesh;
using engine::Vec3;

// The mesh, the collider and the lid's hinge are all derived from these sizes, so a change here
// keeps them in step.
constexpr float kEggHeight = 1.75f;
constexpr float kEggRadius = 0.74f;
constexpr float kRimHeight = 1.02f;
// Must stay below the height of one ring. The lid's rings are (1.75 - 1.02) / 9 = 0.081 apart, so
// a larger jag would push the rim's teeth past the next ring and fold the surface.
constexpr float kRimJag = 0.07f;
// Has to be even: the rim alternates up and down by segment, and an odd count would put two equal
// teeth side by side where the circle closes.
constexpr int kSegments = 24;

// Radius of the egg at height y: wider below the middle, pointed on top.
float EggRadius(float y) {
    // t runs from 0 at the bottom to 1 at the top and u from -1 to 1, giving a half ellipse that
    // the last factor skews. At the middle the radius is 0.74; a quarter of the way up it is about
    // 0.68, and at three quarters about 0.60. Heights outside the egg are clamped and give 0.
    const float t = std::clamp(y / kEggHeight, 0.f, 1.f);
    const float u = 2.f * t - 1.f;
    return kEggRadius * std::sqrt(std::max(0.f, 1.f - u * u)) * (1.f + 0.12f * (1.f - 2.f * t));
}

// One piece of the shell, turned round the y axis from y0 to y1; the ring at the
// rim zigzags like cracked shell. An inner surface makes it read from inside.
std::shared_ptr<Mesh> ShellPiece(float y0, float y1, bool rimOnTop, const Vec3& offset) {
    // Nine bands need ten rings of 24 points, so a layer has 240 vertices. Layer 0 is the outer
    // surface and layer 1 the inner one, drawn in to 0.93 of the radius.
    const int rings = 9;
    std::vector<Vec3> pos;
    std::vector<std::uint32_t> idx;
    for (int layer = 0; layer < 2; ++layer) {
        const float inset = layer == 0 ? 1.f : 0.93f;
        // Taken from the current size and not computed from the layer number, because the outer
        // layer adds a pole vertex: the inner layer starts at 241, not 240.
        const auto base = static_cast<std::uint32_t>(pos.size());
        for (int r = 0; r <= rings; ++r) {
            const float y = y0 + (y1 - y0) * static_cast<float>(r) / rings;
            const bool rim = rimOnTop ? r == rings : r == 0;
            for (int s = 0; s < kSegments; ++s) {
                const float a = 6.2831853f * static_cast<float>(s) / kSegments;
                const float yy = rim ? y + ((s % 2) ? kRimJag : -kRimJag) : y;
                // The radius is taken at the shifted height, so the teeth of the rim still lie on
                // the egg's curve.
                const float rad = EggRadius(yy) * inset;
                pos.push_back(Vec3(std::cos(a) * rad, yy, std::sin(a) * rad) + offset);
            }
        }
        for (int r = 0; r < rings; ++r)
            for (int s = 0; s < kSegments; ++s) {
                const std::uint32_t a = base + r * kSegments + s;
                // The modulo joins the last segment to the first; without it segment 23 would
                // reach into the next ring.
                const std::uint32_t b = base + r * kSegments + (s + 1) % kSegments;
                const std::uint32_t c = a + kSegments, d = b + kSegments;
                // a and b are neighbours on one ring, c and d the points above them. The outer
                // layer's triangles are wound to face away from the axis and the inner layer's the
                // other way, so that they face the inside.
                if (layer == 0) idx.insert(idx.end(), {a, c, b, b, c, d});
                else idx.insert(idx.end(), {a, b, c, b, d, c});
            }
        if (layer == 0) {
            // Close the pole of the outer surface.
            const float poleY = rimOnTop ? y0 : y1;
            const auto pole = static_cast<std::uint32_t>(pos.size());
            pos.push_back(Vec3(0, poleY, 0) + offset);
            // The fan joins the ring at the end away from the rim: the first one for the bottom
            // half, the last one for the lid.
            const std::uint32_t ring = rimOnTop ? base : base + rings * kSegments;
            for (int s = 0; s < kSegments; ++s) {
                const std::uint32_t a = ring + s, b = ring + (s + 1) % kSegments;
                // The order is mirrored between the halves so that the fan faces down on the
                // bottom and up on the lid.
                if (rimOnTop) idx.insert(idx.end(), {pole, a, b});
                else idx.insert(idx.end(), {pole, b, a});
            }
        }
    }
    return Mesh::FromTriangles(pos, idx);
}

engine::Mat4 At(const Vec3& p, const Vec3& scale = Vec3(1.f)) {
    // The scale is applied first and the move second, so the scale does not change where the part
    // ends up.
    return glm::translate(engine::Mat4(1.f), p) * glm::scale(engine::Mat4(1.f), scale);
}

std::shared_ptr<const Mesh> ShellMesh(bool lid) {
    static std::shared_ptr<const Mesh> bottom, top;
    // A reference to the static pointer, so the assignment at the end fills the cache. Each half
    // is built once and then shared between eggs, whose colours come from their materials.
    auto& m = lid ? top : bottom;
    if (m) return m;
    // The lid's mesh is shifted so that its origin lies on the rim at about (0, 1.02, 0.715).
    // Turning the lid object then swings it about that point and not about the egg's foot.
    // BuildEgg has to place the lid object at the same point for the halves to meet.
    const Vec3 hinge(0, kRimHeight, EggRadius(kRimHeight));
    std::vector<Mesh::Part> parts;
    auto shell = lid ? ShellPiece(kRimHeight, kEggHeight, false, -hinge) : ShellPiece(0.f, kRimHeight, true, Vec3(0.f));
    parts.push_back({shell, engine::Mat4(1.f), 0});
    // Team-coloured spots on the shell (slot 1), a band on the bottom (slot 2).
    const Vec3 spotsBottom[] = {{0.55f, 0.55f, -0.42f}, {-0.62f, 0.42f, -0.3f}, {0.05f, 0.75f, -0.68f}, {-0.3f, 0.35f, 0.66f}, {0.66f, 0.5f, 0.3f}};
    // Written in the egg's own coordinates like the bottom ones, then moved by the hinge: the
    // first spot lands at about (0.3, 0.38, -1.235) in the lid's mesh.
    const Vec3 spotsTop[] = {{0.3f, 1.4f, -0.52f}, {-0.42f, 1.3f, -0.42f}, {0.1f, 1.62f, -0.22f}, {0.45f, 1.28f, 0.42f}};
    auto sphere = Mesh::Primitive(engine::render::PrimitiveType::Sphere);
    if (lid)
        for (const auto& s : spotsTop) parts.push_back({sphere, At(s - hinge, Vec3(0.2f, 0.2f, 0.2f)), 1});
    else {
        for (const auto& s : spotsBottom) parts.push_back({sphere, At(s, Vec3(0.24f, 0.24f, 0.24f)), 1});
        // The slot numbers of the parts are positions in the renderer's material list, so the
        // bottom half needs three materials and the lid two.
        parts.push_back({Mesh::Primitive(engine::render::PrimitiveType::Cylinder), At({0, 0.12f, 0}, {1.5f, 0.06f, 1.5f}), 2});
    }
    auto combined = Mesh::Combine(parts);
    combined->name = lid ? "EggLid" : "EggShell";
    m = combined;
    return m;
}

std::shared_ptr<Material> Lit(const char* name, Color c) { return Material::Create(name, c); }

engine::render::ParticleSystem* Particles(GameObject& parent, const char* name, const Vec3& at) {
    auto* go = GameObject::Create(name, &parent.GetTransform());
    go->GetTransform().SetLocalPosition(at);
    auto* ps = go->AddComponent<engine::render::ParticleSystem>();
    // Off by default, so that an effect waits until ContainerController plays it.
    ps->playOnAwake = false;
    ps->texture = SoftParticleTexture();
    return ps;
}

// Lists the material slots to be repainted in the main and the dark colour. Slot 0, the shell
// itself, is in neither list where this is called.
void PaintSlots(GameObject& go, std::vector<int> main, std::vector<int> dark) {
    auto* paint = go.AddComponent<MaterialUpdateController>();
    paint->_replacingMaterialIndexs = std::move(main);
    paint->_replacingMaterialDarkIndexs = std::move(dark);
}

// --- roll ---------------------------------------------------------------------

void BuildGunChestFrame(GameObject& root) {
    auto* frame = root.AddComponent<GunChestFrame>();
    auto* iconGo = GameObject::Create("Icon", &root.GetTransform());
    // A lower z is nearer the viewer in the roll; at -0.08 the icon lies in front of the window,
    // the shades and the lit background.
    iconGo->GetTransform().SetLocalPosition({0, 0, -0.08f});
    auto* icon = iconGo->AddComponent<engine::render::SpriteRenderer>();
    icon->size = {1.05f, 1.05f};
    frame->_gunIcon.Reset(icon);
    auto* fade = root.AddComponent<RollFrameFade>();
    fade->_icon.Reset(icon);
}

void BuildGunRoll(GameObject& root) {
    auto* roll = root.AddComponent<GunRandomVfxController>();
    auto* main = GameObject::Create("FrameMain", &root.GetTransform());
    main->AddComponent<FaceMainCamera>();
    // Adds one flat panel of the roll under FrameMain, unlit and without shadows so that its
    // colour does not depend on the scene's light. The z given here sets which panel covers which.
    auto box = [&](const char* name, const Vec3& size, float z, Color c) {
        auto* go = GameObject::Create(name, &main->GetTransform());
        go->GetTransform().SetLocalPosition({0, 0, z});
        auto* r = go->AddComponent<engine::render::MeshRenderer>();
        r->SetMesh(Mesh::Box(size));
        r->SetSharedMaterial(Material::Create(name, c, engine::render::ShaderKind::Unlit));
        r->castShadows = false;
        return go;
    };
    // Larger than the window by 0.2 and set behind it, so only a rim 0.1 wide shows all round.
    box("Border", {1.62f, 1.62f, 0.05f}, 0.06f, Color(1.f, 0.78f, 0.2f));
    box("Window", {1.42f, 1.42f, 0.06f}, 0.f, Color(0.13f, 0.16f, 0.3f));
    // Top and bottom shades: the window reads as a drum turning behind glass.
    box("ShadeTop", {1.42f, 0.16f, 0.02f}, -0.045f, Color(0.08f, 0.1f, 0.2f))->GetTransform().SetLocalPosition({0, 0.63f, -0.045f});
    // The whole position is set again to add the height, so z has to be repeated. Centred at 0.63
    // and 0.16 high, a shade covers 0.55 to 0.71 from the middle, which ends exactly at the
    // window's edge and leaves the 1.1 high background free.
    box("ShadeBottom", {1.42f, 0.16f, 0.02f}, -0.045f, Color(0.08f, 0.1f, 0.2f))->GetTransform().SetLocalPosition({0, -0.63f, -0.045f});
    // Lights the window up behind the chosen weapon once the roll has landed.
    auto* bg = box("IconBg", {1.3f, 1.1f, 0.02f}, -0.04f, Color(1.f, 0.84f, 0.36f));
    bg->SetActive(false);
    auto* slots = GameObject::Create("Slots", &main->GetTransform());
    auto* frame = engine::Resources::Instantiate(kGunChestFrameTemplate, &slots->GetTransform());
    roll->iconBg.Reset(bg);
    roll->_frameMain.Reset(main);
    // Stays empty if the frame template could not be made.
    roll->_framePrefab.Reset(frame ? frame->GetComponent<GunChestFrame>() : nullptr);
    // The whole roll fits inside the fight state's wait for the fighters (see the unbox timings).
    roll->_yFrameDistance = 1.8f;
    // Adding to the slot time lengthens the unbox, because ContainerController waits for the roll
    // before it creates the fighter.
    roll->_slotMoveTime = 0.2f;
    // At zero size the roll is unseen until something scales it up. Window, shades and frames are
    // all children of this object, so one scale covers them.
    main->GetTransform().SetLocalScale(Vec3(0.f));
}

// --- egg ------------------------------------------------------------------------

void BuildEgg(GameObject& root) {
    root.SetLayer(GameConsts::CONTAINER_LAYER);
    auto* egg = root.AddComponent<ContainerController>();

    // The body sits on the shell, so the opened egg leaves nothing solid where its fighter stands.
    auto* skin = GameObject::Create("BoxSkin", &root.GetTransform());
    // Set on the skin as well as on the root, because the collider sits on the skin.
    skin->SetLayer(GameConsts::CONTAINER_LAYER);
    auto* col = skin->AddComponent<engine::physics::SphereCollider>();
    col->SetRadius(kEggRadius);
    // Centred at half the height, the sphere reaches from 0.135 to 1.615 and matches the shell's
    // width at its middle.
    col->SetCenter({0, kEggHeight * 0.5f, 0});
    auto* anim = skin->AddComponent<engine::anim::Animator>();
    anim->SetController("Animators/Egg");
    auto shellMat = Lit("Egg_Shell", Color(0.98f, 0.95f, 0.86f));
    auto* bottom = GameObject::Create("Shell", &skin->GetTransform());
    auto* br = bottom->AddComponent<engine::render::MeshRenderer>();
    br->SetMesh(ShellMesh(false));
    // The order must follow the part slots in ShellMesh: shell, spots, band.
    br->SetSharedMaterials({shellMat, Lit("Egg_Spots", Color(0.9f, 0.9f, 0.9f)), Lit("Egg_Band", Color(0.4f, 0.4f, 0.45f))});
    PaintSlots(*bottom, {1}, {2});
    auto* lid = GameObject::Create("Lid", &skin->GetTransform());
    // The same hinge point that was taken out of the lid's mesh, so the closed lid sits exactly on
    // the bottom half.
    lid->GetTransform().SetLocalPosition({0, kRimHeight, EggRadius(kRimHeight)});
    auto* lr = lid->AddComponent<engine::render::MeshRenderer>();
    lr->SetMesh(ShellMesh(true));
    // No third material, since the band is only on the bottom half.
    lr->SetSharedMaterials({shellMat, Lit("Egg_Spots", Color(0.9f, 0.9f, 0.9f))});
    PaintSlots(*lid, {1}, {});
    auto* driver = skin->AddComponent<EggShellDriver>();
    driver->_animator.Reset(anim);
    driver->_lid.Reset(lid);
    driver->_bottom.Reset(bottom);
    // Read after the lid has been placed, so the driver receives the closed position.
    driver->_lidHinge = lid->GetTransform().LocalPosition();

    // The glass tube inside fills as the egg opens; it and the light go with the shell.
    auto* tube = GameObject::Create("Tube", &skin->GetTransform());
    tube->GetTransform().SetLocalPosition({0, 0.9f, 0});
    auto* tr = tube->AddComponent<engine::render::MeshRenderer>();
    tr->SetMesh(Mesh::Cylinder(0.3f, 1.3f, 20));
    auto water = Material::Create("Egg_Tube", Color(0.85f, 0.95f, 1.f), engine::render::ShaderKind::Fill);
    water->SetColor("_WaterColor", Color(0.25f, 0.85f, 1.f));
    // Starts empty; TubeFillAnimator writes to this same shader value, so the two names have to
    // agree.
    water->SetFloat("_FillAmount", 0.f);
    tr->SetSharedMaterial(water);
    tr->castShadows = false;
    auto* fill = tube->AddComponent<TubeFillAnimator>();
    fill->glassMesh.Reset(tr);

    auto* lightPs = Particles(*skin, "LightFX", {0, 0.9f, 0});
    // ContainerController only switches this object on and does not call Play, so this effect has
    // to start by itself.
    lightPs->playOnAwake = true;
    lightPs->rateOverTime = 26;
    lightPs->startLifetime = 1.1f;
    lightPs->startSpeed = 2.2f;
    lightPs->startSize = 0.42f;
    lightPs->shape = engine::render::ParticleSystem::Shape::Cone;
    lightPs->coneAngle = 18;
    lightPs->shapeRadius = 0.35f;
    // The particles stay in the emitter's space and move along with the egg.
    lightPs->worldSpace = false;
    auto* tint = lightPs->GetGameObject().AddComponent<ParticleColorUpdate>();
    tint->_particle.Reset(lightPs);
    // Switched off last, when the effect and its tint are set up; the unbox turns it on.
    lightPs->GetGameObject().SetActive(false);

    // This effect and the burst below hang on the root and not on the skin, because the skin is
    // switched off in the same step that plays the burst and would take them with it.
    auto* shine = Particles(root, "Shine", {0, 1.2f, 0});
    shine->rateOverTime = 14;
    shine->startLifetime = 0.7f;
    shine->startSpeed = 1.2f;
    shine->startSize = 0.34f;
    shine->startColor = Color(1.f, 0.96f, 0.6f);
    shine->shape = engine::render::ParticleSystem::Shape::Sphere;
    shine->shapeRadius = 0.9f;

    auto* unbox = Particles(root, "UnboxVFX", {0, 0.9f, 0});
    unbox->looping = false;
    unbox->duration = 0.6f;
    // With no steady rate and no looping, the particles come from the single burst at the start.
    unbox->rateOverTime = 0;
    unbox->bursts = {{0.f, 40, 1, 0.01f}};
    unbox->startLifetime = 0.6f;
    unbox->startSpeed = 6;
    unbox->startSize = 0.5f;
    unbox->gravityModifier = 0.5f;
    unbox->startColor = Color(1.f, 0.9f, 0.5f);
    unbox->shape = engine::render::ParticleSystem::Shape::Sphere;
    unbox->shapeRadius = 0.4f;

    auto* rollGo = engine::Resources::Instantiate(kGunRollTemplate, &root.GetTransform());
    // Sits 1 above the top of the closed egg. As a child of the root it rises and grows with the
    // egg: at scale 1.5 it is 4.125 up.
    if (rollGo) rollGo->GetTransform().SetLocalPosition({0, 2.75f, 0});

    egg->lookAtTarget.Reset(&root);
    egg->_boxSkin.Reset(skin);
    // With no roll the handle stays empty, and the egg then takes the first weapon of the level's
    // list.
    egg->_gunSpawner.Reset(rollGo ? rollGo->GetComponent<GunRandomVfxController>() : nullptr);
    egg->_shineVfx.Reset(shine);
    egg->_unboxVFX.Reset(unbox);
    egg->_tubeFX.Reset(fill);
    egg->lightFX.Reset(tint);
    // An empty name here would make the player's egg take bricks silently.
    egg->_brickFillSound = "collect";
    egg->_unlockWeaponSound = "power_up";
}

}  // namespace

void RegisterContainerTemplates() {
    // Registered from the inside out, so that the template each builder asks for is already known.
    engine::Resources::RegisterTemplate(kGunChestFrameTemplate, BuildGunChestFrame);
    engine::Resources::RegisterTemplate(kGunRollTemplate, BuildGunRoll);
    engine::Resources::RegisterTemplate(kEggTemplate, BuildEgg);
}

}  // namespace OrvanGames
