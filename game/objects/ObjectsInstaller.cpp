/*
 * Registers builders that assemble the game's bricks, brick holders, pick-up effect and stickmen
 * from components in code. InstallObjects stores each builder under a template name, and
 * instantiating that name runs the builder on a fresh root object. A builder creates the child
 * objects first and then wires them into the main component's references. Main and dark colours
 * are tied to material slots, so mesh parts, material lists and replacement indices must agree on
 * the slot order.
 */
#include "objects/ObjectsInstaller.h"

#include <string>

#include "data/events/GameConsts.h"
#include "engine/anim/Animator.h"
#include "engine/anim/RagdollPuppet.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Effects.h"
#include "engine/render/HumanoidFigure.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "objects/bricks/BrickController.h"
#include "objects/camera/GameplayCameraSystem.h"
#include "objects/collectables/CollectableTemplates.h"
#include "objects/container/ContainerTemplates.h"
#include "objects/weapons/WeaponTemplates.h"
#include "objects/bricks/BrickHolder.h"
#include "objects/effects/MaterialUpdateController.h"
#include "objects/effects/ParticleColorUpdate.h"
#include "stickmen/body/FigureAttachment.h"
#include "stickmen/body/RagdollFlight.h"
#include "stickmen/body/StickmanController.h"
#include "stickmen/body/StickmanFigureDriver.h"
#include "stickmen/inventory/StickmanInventory.h"

namespace OrvanGames {
namespace {

using engine::Color;
using engine::GameObject;
using engine::render::Material;
using engine::Mat4;
using engine::render::Mesh;
using engine::Vec3;

// The matrix product applies from right to left: scale, then rotation, then translation. The size
// is thus given along the part's own axes and the position is not affected by it.
Mat4 At(const Vec3& p, const Vec3& scale = Vec3(1.f), const Vec3& euler = Vec3(0.f)) {
    return glm::translate(Mat4(1.f), p) * glm::mat4_cast(engine::math::Euler(euler)) * glm::scale(Mat4(1.f), scale);
}

std::shared_ptr<Material> Lit(const char* name, Color c) { return Material::Create(name, c); }

// --- brick -------------------------------------------------------------------

// A toy brick: the block takes the carrier's main colour (slot 0), the studs its dark colour (slot 1).
std::shared_ptr<const Mesh> BrickMesh() {
    // Built at the first call and then shared by every brick, so it must stay unchanged; the const
    // pointer enforces this.
    static std::shared_ptr<const Mesh> mesh = [] {
        std::vector<Mesh::Part> parts;
        // The last number of each part is its material slot, which must match the order in
        // BuildBrick's material list.
        parts.push_back({Mesh::Primitive(engine::render::PrimitiveType::Box), At({0, 0.125f, 0}, {0.62f, 0.25f, 0.36f}), 0});
        for (float x : {-0.155f, 0.155f})
            parts.push_back({Mesh::Primitive(engine::render::PrimitiveType::Cylinder), At({x, 0.28f, 0}, {0.18f, 0.03f, 0.18f}), 1});
        auto m = Mesh::Combine(parts);
        m->name = "Brick";
        return std::shared_ptr<const Mesh>(m);
    }();
    return mesh;
}

void BuildBrick(GameObject& root) {
    root.SetLayer(GameConsts::BRICK_lAYER);
    auto* brick = root.AddComponent<BrickController>();
    auto* col = root.AddComponent<engine::physics::BoxCollider>();
    // A trigger reports overlaps without pushing bodies away, so bricks do not block fighters.
    col->SetIsTrigger(true);
    col->SetSize({0.62f, 0.3f, 0.36f});
    // Raised by half its height of 0.3, so the box spans y 0 to 0.3 and the brick's origin lies on
    // its underside.
    col->SetCenter({0, 0.15f, 0});
    col->SetEnabled(false);  // pickable once its spot (or the stack) says so

    auto* meshGo = GameObject::Create("Mesh", &root.GetTransform());
    auto* mesh = meshGo->AddComponent<engine::render::MeshRenderer>();
    mesh->SetMesh(BrickMesh());
    // The list order is the slot order: the block gets the light material, the studs the dark one.
    // _lightColorIndex and _darkColorIndex below name the same slots, 0 and 1.
    mesh->SetSharedMaterials({Lit("Brick_Light", Color(0.96f, 0.86f, 0.55f)), Lit("Brick_Dark", Color(0.85f, 0.66f, 0.3f))});

    auto* trailGo = GameObject::Create("Trail", &root.GetTransform());
    trailGo->GetTransform().SetLocalPosition({0, 0.15f, 0});
    auto* trail = trailGo->AddComponent<engine::render::TrailRenderer>();
    trail->time = 0.12f;
    trail->startWidth = 0.16f;
    // Starts without a trail; whatever moves the brick has to switch emission on.
    trail->emitting = false;

    auto* glowGo = GameObject::Create("ColorUpgrade", &root.GetTransform());
    glowGo->GetTransform().SetLocalPosition({0, 0.2f, 0});
    auto* glow = glowGo->AddComponent<engine::render::ParticleSystem>();
    glow->rateOverTime = 6;
    glow->startLifetime = 0.5f;
    glow->startSpeed = 0.4f;
    glow->startSize = 0.12f;
    glow->shape = engine::render::ParticleSystem::Shape::Sphere;
    glow->shapeRadius = 0.25f;
    glow->startColor = Color(1, 1, 1, 0.7f);
    // Particles live in the brick's local space, so the glow travels with it instead of staying
    // behind.
    glow->worldSpace = false;
    auto* tint = glowGo->AddComponent<ParticleColorUpdate>();
    tint->_particle.Reset(glow);
    // The glow starts switched off, while the brick keeps a reference to it through colorUpgrade.
    glowGo->SetActive(false);

    brick->_collider.Reset(col);
    brick->_mesh.Reset(mesh);
    brick->_lightColorIndex = 0;
    brick->_darkColorIndex = 1;
    // Holds a template name, not an object; InstallObjects registers the effect under the same
    // constant.
    brick->_onPickedVfxPrefab = kBrickPickUpTemplate;
    brick->colorUpgrade.Reset(tint);
    brick->_collectedSound = "collect";
}

void BuildBrickHolder(GameObject& root) {
    root.AddComponent<BrickHolder>();
    // The brick template is looked up when a holder is built, not when it is registered, so it
    // must be registered by then.
    engine::Resources::Instantiate(kBrickTemplate, &root.GetTransform());
}

void BuildBrickPickUp(GameObject& root) {
    auto* ps = root.AddComponent<engine::render::ParticleSystem>();
    ps->looping = false;
    // Waits for an explicit play. With a continuous rate of 0 and no looping, each play gives a
    // single burst.
    ps->playOnAwake = false;
    ps->duration = 0.5f;
    ps->rateOverTime = 0;
    ps->bursts = {{0.f, 14, 1, 0.01f}};
    ps->startLifetime = 0.45f;
    ps->startSpeed = 3.5f;
    ps->startSize = 0.2f;
    ps->gravityModifier = 0.6f;
    ps->shape = engine::render::ParticleSystem::Shape::Hemisphere;
    ps->shapeRadius = 0.2f;
}

// --- stickman ----------------------------------------------------------------

// One look per character: what sits on the figure's head.
struct Look {
    std::vector<Mesh::Part> parts;  // slot 0 main colour, 1 dark colour, 2 fixed
    Vec3 offset{0.f};
    // Used by parts in slot 2, such as the helmet's horns. The top hat replaces it with red for
    // its band.
    Color fixed = Color(0.95f, 0.92f, 0.85f);
};

// Positions are relative to the head joint, with +z to the front, where the cap's visor sits. An
// index without a case gives an empty part list, which the caller takes as a bare head.
Look LookOf(int character) {
    using engine::render::PrimitiveType;
    auto P = [](PrimitiveType t) { return Mesh::Primitive(t); };
    Look l;
    switch (character) {
        case 1:  // cap with a visor
            l.parts = {{P(PrimitiveType::Sphere), At({0, 0.08f, 0}, {0.56f, 0.36f, 0.56f}), 1},
                       {P(PrimitiveType::Box), At({0, 0.08f, 0.3f}, {0.42f, 0.04f, 0.3f}), 1}};
            break;
        case 2:  // top hat
            l.parts = {{P(PrimitiveType::Cylinder), At({0, 0.2f, 0}, {0.66f, 0.02f, 0.66f}), 1},
                       {P(PrimitiveType::Cylinder), At({0, 0.42f, 0}, {0.42f, 0.22f, 0.42f}), 1},
                       {P(PrimitiveType::Cylinder), At({0, 0.27f, 0}, {0.44f, 0.04f, 0.44f}), 2}};
            l.fixed = Color(0.9f, 0.2f, 0.2f);
            break;
        case 3:  // horned helmet
            l.parts = {{P(PrimitiveType::Sphere), At({0, 0.06f, 0}, {0.58f, 0.44f, 0.58f}), 1},
                       {P(PrimitiveType::Capsule), At({-0.3f, 0.2f, 0}, {0.1f, 0.14f, 0.1f}, {0, 0, 35}), 2},
                       {P(PrimitiveType::Capsule), At({0.3f, 0.2f, 0}, {0.1f, 0.14f, 0.1f}, {0, 0, -35}), 2}};
            break;
        case 4:  // headband with trailing ends
            l.parts = {{P(PrimitiveType::Cylinder), At({0, 0.0f, 0}, {0.56f, 0.05f, 0.56f}), 1},
                       {P(PrimitiveType::Box), At({0.06f, -0.06f, -0.34f}, {0.06f, 0.05f, 0.26f}, {20, 15, 0}), 1},
                       {P(PrimitiveType::Box), At({-0.06f, -0.08f, -0.34f}, {0.06f, 0.05f, 0.26f}, {30, -15, 0}), 1}};
            break;
        case 5:  // mohawk
            // Four boxes run from front to back and sink slightly: z goes from 0.15 to -0.15 while
            // y goes from 0.24 to 0.18.
            for (int i = 0; i < 4; ++i)
                l.parts.push_back({P(PrimitiveType::Box), At({0, 0.24f - 0.02f * i, 0.15f - 0.1f * i}, {0.07f, 0.18f, 0.1f}), 1});
            break;
        default:  // the classic: nothing on the head
            break;
    }
    return l;
}

}  // namespace

void AddCharacterLook(GameObject& character, engine::render::HumanoidFigure& figure, int index) {
    Look look = LookOf(index);
    // A bare head gets no object at all, which also keeps an empty part list away from
    // Mesh::Combine.
    if (look.parts.empty()) return;
    auto* go = GameObject::Create("Look", &character.GetTransform());
    auto* r = go->AddComponent<engine::render::MeshRenderer>();
    auto mesh = Mesh::Combine(look.parts);
    r->SetMesh(mesh);
    // The order follows the slots in Look.parts: main, dark, fixed.
    r->SetSharedMaterials({Lit("Look_Main", Color(0.9f, 0.9f, 0.9f)), Lit("Look_Dark", Color(0.35f, 0.35f, 0.4f)),
                           Lit("Look_Fixed", look.fixed)});
    auto* paint = go->AddComponent<MaterialUpdateController>();
    // Slots 0 and 1 are given over to recolouring. Slot 2 is in neither list, so the fixed colour
    // stays.
    paint->_replacingMaterialIndexs = {0};
    paint->_replacingMaterialDarkIndexs = {1};
    auto* follow = go->AddComponent<FigureAttachment>();
    follow->_figure.Reset(&figure);
    follow->_offset = look.offset;
    // Places the look at the head joint from the start; the FigureAttachment holds the figure and
    // offset for following it.
    go->GetTransform().SetLocalPosition(figure.JointPosition(engine::render::HumanoidFigure::Joint::Head));
}

namespace {

// The returned pointer is just a reference for wiring; the component belongs to the new child
// object. A rate of 0 leaves the burst as the source of particles.
engine::render::ParticleSystem* AddHitEffect(GameObject& root) {
    auto* go = GameObject::Create("GetHitVfx", &root.GetTransform());
    auto* ps = go->AddComponent<engine::render::ParticleSystem>();
    ps->looping = false;
    ps->playOnAwake = false;
    ps->duration = 0.4f;
    ps->rateOverTime = 0;
    ps->bursts = {{0.f, 18, 1, 0.01f}};
    ps->startLifetime = 0.4f;
    ps->startSpeed = 5;
    ps->startSize = 0.3f;
    ps->startColor = Color(1, 0.95f, 0.6f);
    ps->shape = engine::render::ParticleSystem::Shape::Sphere;
    ps->shapeRadius = 0.2f;
    return ps;
}

engine::render::ParticleSystem* AddStunEffect(GameObject& skin) {
    auto* go = GameObject::Create("StunnedVfx", &skin.GetTransform());
    // Sits just above the body capsule, whose top is at y = 2. Local-space particles keep the
    // effect over the head while the fighter moves.
    go->GetTransform().SetLocalPosition({0, 2.25f, 0});
    auto* ps = go->AddComponent<engine::render::ParticleSystem>();
    ps->playOnAwake = false;
    ps->rateOverTime = 9;
    ps->startLifetime = 0.7f;
    ps->startSpeed = 0.5f;
    ps->startSize = 0.18f;
    ps->startColor = Color(1, 0.9f, 0.2f);
    ps->shape = engine::render::ParticleSystem::Shape::Sphere;
    ps->shapeRadius = 0.35f;
    ps->worldSpace = false;
    return ps;
}

// The root carries the physics body, and the visible parts hang under "Skin", so the look can be
// turned or moved apart from the capsule. The index affects nothing but the headgear.
void BuildStickman(GameObject& root, int index) {
    root.SetLayer(GameConsts::STICKMAN_LAYER);
    auto* body = root.AddComponent<StickmanController>();
    auto* rb = root.AddComponent<engine::physics::Rigidbody>();
    // Physics contacts may push the fighter but not tip it over, so turning is left to code.
    rb->SetConstraints(engine::physics::RigidbodyConstraints::FreezeRotation);
    // Smooths the drawn position between physics steps, which need not line up with frames.
    rb->SetInterpolation(engine::physics::RigidbodyInterpolation::Interpolate);
    auto* capsule = root.AddComponent<engine::physics::CapsuleCollider>();
    capsule->SetRadius(0.45f);
    capsule->SetHeight(2.f);
    // At half the height of 2, the centre puts the capsule from y 0 to 2, with the root's origin
    // at the feet.
    capsule->SetCenter({0, 1, 0});

    auto* skin = GameObject::Create("Skin", &root.GetTransform());
    skin->SetLayer(GameConsts::STICKMAN_LAYER);
    auto* character = GameObject::Create("Character", &skin->GetTransform());
    character->SetLayer(GameConsts::STICKMAN_LAYER);
    auto* anim = character->AddComponent<engine::anim::Animator>();
    anim->SetController("Animators/Stickman");
    auto* figure = character->AddComponent<engine::render::HumanoidFigure>();
    figure->SetSharedMaterials({Lit("Stickman_Main", Color(0.92f, 0.92f, 0.92f)), Lit("Stickman_Dark", Color(0.4f, 0.4f, 0.45f))});
    auto* paint = character->AddComponent<MaterialUpdateController>();
    // These indices point into the figure's material list above: 0 is main, 1 is dark.
    paint->_replacingMaterialIndexs = {0};
    paint->_replacingMaterialDarkIndexs = {1};
    auto* driver = character->AddComponent<StickmanFigureDriver>();
    driver->_figure.Reset(figure);
    driver->_animator.Reset(anim);
    // Needs the finished figure, as it reads the head joint's position right away.
    AddCharacterLook(*character, *figure, index);
    auto* hip = GameObject::Create("Hip", &character->GetTransform());
    hip->GetTransform().SetLocalPosition({0, 1, 0});
    // The ragdoll of the rider: the brain sets it up in the arena and throws it when the fighter dies.
    auto* puppet = GameObject::Create("Puppet", &skin->GetTransform())->AddComponent<engine::anim::RagdollPuppet>();
    // The puppet is given the whole skin, so the ragdoll covers the character and what hangs
    // beside it, but not the root with its rigidbody.
    puppet->characterRoot.Reset(skin);
    puppet->GetGameObject().AddComponent<RagdollFlight>();

    // The stack rides behind the back and turns with the body, bricks end-on so the body shows beside them.
    auto* holder = GameObject::Create("BrickHolder", &skin->GetTransform());
    holder->GetTransform().SetLocalPosition({0, 1.0f, -0.55f});
    holder->GetTransform().SetLocalRotation(engine::math::Euler(0, 90, 0));
    // The pick-up trigger has its own object, apart from the solid capsule. Its radius of 2
    // against the capsule's 0.45 lets the fighter collect things well before touching them.
    auto* stack = GameObject::Create("Inventory", &root.GetTransform());
    auto* trigger = stack->AddComponent<engine::physics::SphereCollider>();
    trigger->SetIsTrigger(true);
    trigger->SetRadius(2);
    trigger->SetCenter({0, 0.5f, 0});
    // The stack listens for bricks and eggs only; testing the level's meshes every step was wasted work.
    trigger->SetTriggerExcludeLayers(static_cast<std::uint32_t>(GameConsts::GetGroundLayerMask()));
    auto* inventory = stack->AddComponent<StickmanInventory>();
    inventory->_brickHolder.Reset(holder);
    inventory->_collider.Reset(trigger);

    // Done last, when each part exists. The hit effect hangs on the root, but the stun effect on
    // the skin, so the latter follows any movement of the skin.
    body->_skin.Reset(skin);
    body->_hipTransform.Reset(hip);
    body->_characterRigid.Reset(rb);
    body->_animator.Reset(anim);
    body->_inventory.Reset(inventory);
    body->_getHitVfx.Reset(AddHitEffect(root));
    body->_stunnedVfx.Reset(AddStunEffect(*skin));
}

}  // namespace

// Needs to run before any of these templates is instantiated. Registering only stores the
// builders; no object is created here.
void InstallObjects() {
    engine::Resources::RegisterTemplate(kBrickTemplate, BuildBrick);
    engine::Resources::RegisterTemplate(kBrickHolderTemplate, BuildBrickHolder);
    engine::Resources::RegisterTemplate(kBrickPickUpTemplate, BuildBrickPickUp);
    // Names run from Character_0 to kCharacterCount - 1. The builder captures i by value, because
    // it is called after the loop has ended and must keep its own index.
    for (int i = 0; i < kCharacterCount; ++i)
        engine::Resources::RegisterTemplate("Prefabs/Stickman/Character_" + std::to_string(i),
                                            [i](GameObject& root) { BuildStickman(root, i); });
    RegisterGameplayCameraTemplate();
    RegisterContainerTemplates();
    RegisterWeaponTemplates();
    RegisterCollectableTemplates();
}

}  // namespace OrvanGames
