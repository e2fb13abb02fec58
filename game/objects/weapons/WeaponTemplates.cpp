/*
 * Builds the dinosaur fighter, its range trigger and the meat it drops from primitive meshes in
 * code, and registers each builder under a template name. A builder receives an empty root object
 * and adds colliders, components and child objects to it. Visible dinosaur parts go through one
 * helper that merges primitives into a single mesh with a shared set of material slots, two of
 * which take the team colours. The dinosaur builder instantiates the range trigger through its
 * template name, so that template has to be known by then, and it ends by handing the finished
 * parts to the components that need them.
 */
#include "objects/weapons/WeaponTemplates.h"

#include <cmath>
#include <vector>

#include "data/events/GameConsts.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Effects.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "objects/effects/MaterialUpdateController.h"
#include "objects/effects/SoftParticle.h"
#include "objects/weapons/AnimationEventController.h"
#include "objects/weapons/Dinosaur.h"
#include "objects/weapons/DinosaurFigure.h"

namespace OrvanGames {
namespace {

using engine::Color;
using engine::GameObject;
using engine::render::Material;
using engine::Mat4;
using engine::render::Mesh;
using engine::render::PrimitiveType;
using engine::Vec3;

// A point is scaled first, then turned, then moved, so the scale acts along the primitive's own
// axes and does not stretch the offset p.
Mat4 At(const Vec3& p, const Vec3& scale = Vec3(1.f), const Vec3& euler = Vec3(0.f)) {
    return glm::translate(Mat4(1.f), p) * glm::mat4_cast(engine::math::Euler(euler)) * glm::scale(Mat4(1.f), scale);
}

std::shared_ptr<const Mesh> P(PrimitiveType t) { return Mesh::Primitive(t); }

// Material slots of every dinosaur part: 0 main (team colour), 1 dark (team), 2 belly, 3 white, 4 black.
std::vector<std::shared_ptr<Material>> DinoMaterials() {
    // Built on the first call only. The returned vector copies pointers, not materials, so an edit
    // to one of these materials shows on all parts that still use it. The order fixes the slot
    // numbers written in the part lists below.
    static std::vector<std::shared_ptr<Material>> m = {
        Material::Create("Dino_Main", Color(0.42f, 0.78f, 0.32f)), Material::Create("Dino_Dark", Color(0.2f, 0.48f, 0.2f)),
        Material::Create("Dino_Belly", Color(0.98f, 0.9f, 0.66f)), Material::Create("Dino_White", Color(0.98f, 0.98f, 0.96f)),
        Material::Create("Dino_Black", Color(0.08f, 0.08f, 0.1f))};
    return m;
}

// Creates a child at a local offset, which is also the pivot it turns about; the primitives are
// placed relative to that pivot. With an empty list the child is a bare pivot without a renderer.
GameObject* Part(const char* name, GameObject& parent, const Vec3& at, std::vector<Mesh::Part> parts) {
    auto* go = GameObject::Create(name, &parent.GetTransform());
    go->GetTransform().SetLocalPosition(at);
    if (parts.empty()) return go;
    auto* r = go->AddComponent<engine::render::MeshRenderer>();
    auto mesh = Mesh::Combine(parts);
    mesh->name = std::string("Dino_") + name;
    r->SetMesh(mesh);
    r->SetSharedMaterials(DinoMaterials());
    auto* paint = go->AddComponent<MaterialUpdateController>();
    // Only the two team slots are listed, so belly, white and black are not up for replacement.
    // Reordering DinoMaterials means changing these indices too.
    paint->_replacingMaterialIndexs = {0};
    paint->_replacingMaterialDarkIndexs = {1};
    return go;
}

// Makes a one-shot effect that stays idle after creation: it neither plays on awake nor loops, so
// the holder of the returned pointer has to start it.
engine::render::ParticleSystem* Burst(GameObject& parent, const char* name, const Vec3& at, int count, Color c) {
    auto* go = GameObject::Create(name, &parent.GetTransform());
    go->GetTransform().SetLocalPosition(at);
    auto* ps = go->AddComponent<engine::render::ParticleSystem>();
    ps->playOnAwake = false;
    ps->looping = false;
    ps->duration = 0.6f;
    ps->rateOverTime = 0;
    // The whole count leaves at time 0. With rateOverTime at 0 nothing is emitted besides this
    // burst.
    ps->bursts = {{0.f, count, 1, 0.01f}};
    ps->startLifetime = 0.6f;
    ps->startSpeed = 5;
    ps->startSize = 0.35f;
    ps->gravityModifier = 0.4f;
    ps->startColor = c;
    ps->shape = engine::render::ParticleSystem::Shape::Sphere;
    ps->shapeRadius = 0.4f;
    ps->texture = SoftParticleTexture();
    return ps;
}

// --- range detector ---------------------------------------------------------------

void BuildRangeDetector(GameObject& root) {
    // Not on the shootable layer: a rival's hit collider entering this trigger
    // must not make the rival list this fighter.
    root.SetLayer(2);
    auto* rd = root.AddComponent<RangeDetector>();
    auto* trigger = root.AddComponent<engine::physics::SphereCollider>();
    trigger->SetIsTrigger(true);
    // Radius 0.5 means a diameter of 1, so a uniform scale of 10 gives a reach of 5. The ring
    // below uses the same 0.5; change both together or the outline no longer shows the real reach.
    trigger->SetRadius(0.5f);
    // It lists fighters only; the level's meshes would be tested every step for nothing.
    trigger->SetTriggerExcludeLayers(static_cast<std::uint32_t>(GameConsts::GetGroundLayerMask()));
    auto* ringGo = GameObject::Create("RangeVisual", &root.GetTransform());
    ringGo->SetLayer(2);
    auto* ring = ringGo->AddComponent<engine::render::LineRenderer>();
    // Local points let the ring move and scale with the detector without being recomputed.
    ring->useWorldSpace = false;
    ring->loop = true;
    ring->startWidth = ring->endWidth = 0.012f;
    ring->startColor = ring->endColor = Color(1.f, 1.f, 1.f, 0.75f);
    std::vector<Vec3> points;
    // The 48 points lie 7.5 degrees apart: i = 12 is 90 degrees, about (0, 0.01, 0.5). The last
    // one stands at 352.5 degrees and the loop flag closes the gap to the first.
    for (int i = 0; i < 48; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / 48.f;
        points.emplace_back(std::cos(a) * 0.5f, 0.01f, std::sin(a) * 0.5f);
    }
    ring->SetPositions(points);
    // Starts hidden; the detector keeps the handle through which the ring can be shown.
    ringGo->SetActive(false);
    rd->_rangeVisual.Reset(ringGo);
}

// --- meat ------------------------------------------------------------------------

void BuildMeat(GameObject& root) {
    // Dropped from a little above where the dinosaur fell (the position is an offset).
    root.GetTransform().SetPosition({0.6f, 1.6f, 0});
    root.AddComponent<MeatController>();
    auto* rb = root.AddComponent<engine::physics::Rigidbody>();
    rb->SetMass(0.5f);
    auto* box = root.AddComponent<engine::physics::BoxCollider>();
    box->SetSize({0.9f, 0.45f, 0.45f});
    auto* model = GameObject::Create("Model", &root.GetTransform());
    auto* r = model->AddComponent<engine::render::MeshRenderer>();
    // The piece lies along x: meat toward +x, then the bone, a cylinder rolled 90 degrees onto its
    // side, ending in two knobs. The slot numbers here refer to the two materials set below, not
    // to DinoMaterials.
    auto mesh = Mesh::Combine({{P(PrimitiveType::Sphere), At({0.12f, 0, 0}, {0.62f, 0.44f, 0.44f}), 0},
                               {P(PrimitiveType::Cylinder), At({-0.28f, 0, 0}, {0.1f, 0.18f, 0.1f}, {0, 0, 90}), 1},
                               {P(PrimitiveType::Sphere), At({-0.46f, 0.05f, 0}, {0.14f, 0.14f, 0.14f}), 1},
                               {P(PrimitiveType::Sphere), At({-0.46f, -0.05f, 0}, {0.14f, 0.14f, 0.14f}), 1}});
    mesh->name = "Meat";
    r->SetMesh(mesh);
    r->SetSharedMaterials({Material::Create("Meat", Color(0.72f, 0.3f, 0.2f)), Material::Create("Bone", Color(0.97f, 0.95f, 0.88f))});
}

// --- dinosaur ---------------------------------------------------------------------

void BuildDinosaur(GameObject& root) {
    // The hit box sits on the root, so the root itself needs the shootable layer; the range
    // detector child sets its own.
    root.SetLayer(GameConsts::SHOOTABLE_LAYER);
    auto* dino = root.AddComponent<Dinosaur>();
    auto* rb = root.AddComponent<engine::physics::Rigidbody>();
    // Collisions cannot tip the body over, so any turning has to come from code.
    rb->SetConstraints(engine::physics::RigidbodyConstraints::FreezeRotation);
    rb->SetMass(3.f);
    auto* box = root.AddComponent<engine::physics::BoxCollider>();
    box->SetSize({1.05f, 1.4f, 2.0f});
    // Half of the 1.4 height is 0.7, so the box's underside rests exactly at the root's origin.
    box->SetCenter({0, 0.7f, 0.1f});

    // The animator's object is the seat the rider sits on, on the dinosaur's back.
    auto* model = GameObject::Create("Model", &root.GetTransform());
    // The height matches the legs: their pivot at -0.62 and the foot centre at -0.83 add up to
    // -1.45, times the 0.8 scale is -1.16, which puts the feet at root height. Changing the seat
    // height, the scale or the legs alone lifts or sinks the feet.
    model->GetTransform().SetLocalPosition({0, 1.16f, 0});
    model->GetTransform().SetLocalScale(Vec3(0.8f));
    auto* anim = model->AddComponent<engine::anim::Animator>();
    anim->SetController("Animators/Dinosaur");
    auto* figure = model->AddComponent<DinosaurFigure>();
    model->AddComponent<AnimationEventController>();

    std::vector<Mesh::Part> body = {
        {P(PrimitiveType::Sphere), At({0, -0.3f, 0}, {1.1f, 0.95f, 1.6f}), 0},
        {P(PrimitiveType::Sphere), At({0, -0.45f, 0.12f}, {0.92f, 0.72f, 1.3f}), 2},
        {P(PrimitiveType::Capsule), At({0.36f, -0.32f, 0.66f}, {0.16f, 0.18f, 0.16f}, {60, 0, -15}), 0},
        {P(PrimitiveType::Capsule), At({-0.36f, -0.32f, 0.66f}, {0.16f, 0.18f, 0.16f}, {60, 0, 15}), 0}};
    // Five back plates, 0.3 apart from front to back. The height falls off with the distance from
    // 1.5, so plates 1 and 2 are highest at 0.145, plates 0 and 3 sit at 0.115 and plate 4 at
    // 0.085.
    for (int i = 0; i < 5; ++i)
        body.push_back({P(PrimitiveType::Box), At({0, 0.16f - 0.03f * std::abs(i - 1.5f), 0.45f - 0.3f * i}, {0.06f, 0.2f, 0.2f}, {45, 0, 0}), 1});
    auto* bodyGo = Part("Body", *model, Vec3(0.f), body);

    // Head and tail are children of the body and the jaw is a child of the head, so moving the
    // body carries them all along.
    auto* head = Part("Head", *bodyGo, {0, -0.05f, 0.68f},
                      {{P(PrimitiveType::Capsule), At({0, 0.2f, 0.12f}, {0.42f, 0.3f, 0.42f}, {-30, 0, 0}), 0},
                       {P(PrimitiveType::Sphere), At({0, 0.64f, 0.42f}, {0.7f, 0.56f, 0.82f}), 0},
                       {P(PrimitiveType::Sphere), At({0, 0.56f, 0.74f}, {0.56f, 0.4f, 0.62f}), 0},
                       {P(PrimitiveType::Sphere), At({0.22f, 0.82f, 0.42f}, {0.2f, 0.2f, 0.2f}), 3},
                       {P(PrimitiveType::Sphere), At({-0.22f, 0.82f, 0.42f}, {0.2f, 0.2f, 0.2f}), 3},
                       {P(PrimitiveType::Sphere), At({0.28f, 0.83f, 0.47f}, {0.1f, 0.11f, 0.1f}), 4},
                       {P(PrimitiveType::Sphere), At({-0.28f, 0.83f, 0.47f}, {0.1f, 0.11f, 0.1f}), 4},
                       {P(PrimitiveType::Box), At({0, 0.38f, 0.62f}, {0.56f, 0.06f, 0.56f}), 3},
                       {P(PrimitiveType::Box), At({0, 0.86f, 0.18f}, {0.08f, 0.16f, 0.36f}), 1}});
    // Both boxes lie ahead of the pivot, so pitching this part swings the front of the mouth open.
    auto* jaw = Part("Jaw", *head, {0, 0.42f, 0.22f},
                     {{P(PrimitiveType::Box), At({0, -0.1f, 0.34f}, {0.6f, 0.16f, 0.74f}), 0},
                      {P(PrimitiveType::Box), At({0, -0.01f, 0.38f}, {0.5f, 0.05f, 0.56f}), 3}});
    auto* tail = Part("Tail", *bodyGo, {0, -0.3f, -0.72f},
                      {{P(PrimitiveType::Sphere), At({0, 0, -0.25f}, {0.72f, 0.62f, 0.7f}), 0},
                       {P(PrimitiveType::Sphere), At({0, 0.02f, -0.7f}, {0.5f, 0.42f, 0.62f}), 0},
                       {P(PrimitiveType::Sphere), At({0, 0.06f, -1.08f}, {0.3f, 0.26f, 0.5f}), 0},
                       {P(PrimitiveType::Box), At({0, 0.3f, -0.55f}, {0.06f, 0.16f, 0.16f}, {45, 0, 0}), 1}});
    std::vector<Mesh::Part> leg = {{P(PrimitiveType::Sphere), At({0, -0.1f, 0}, {0.5f, 0.62f, 0.62f}), 0},
                                   {P(PrimitiveType::Capsule), At({0, -0.5f, 0.04f}, {0.26f, 0.3f, 0.26f}), 0},
                                   {P(PrimitiveType::Box), At({0, -0.83f, 0.14f}, {0.32f, 0.14f, 0.5f}), 1}};
    // The legs hang from the model rather than the body, so body movement does not drag the feet.
    // The shape has no sideways offset, which lets one list serve both sides without mirroring.
    auto* legL = Part("LegLeft", *model, {0.42f, -0.62f, 0.0f}, leg);
    auto* legR = Part("LegRight", *model, {-0.42f, -0.62f, 0.0f}, leg);

    // Dust at the feet while fighting; a puff of leaves when it falls; a flash when the meat drops.
    auto* smokeGo = GameObject::Create("Smoke", &root.GetTransform());
    smokeGo->GetTransform().SetLocalPosition({0, 0.1f, -0.3f});
    auto* smoke = smokeGo->AddComponent<engine::render::ParticleSystem>();
    smoke->playOnAwake = false;
    // Seven particles a second living 0.6 seconds keep about four in the air at a time.
    smoke->rateOverTime = 7;
    smoke->startLifetime = 0.6f;
    smoke->startSpeed = 0.6f;
    smoke->startSize = 0.35f;
    smoke->startColor = Color(0.85f, 0.8f, 0.7f, 0.6f);
    smoke->shape = engine::render::ParticleSystem::Shape::Hemisphere;
    smoke->shapeRadius = 0.5f;
    smoke->texture = SoftParticleTexture();
    auto* dieFx = Burst(root, "DieVfx", {0, 1.0f, 0}, 36, Color(1.f, 0.95f, 0.6f));
    auto* meatFx = Burst(root, "SpawnMeatFx", {0, 0.6f, 0}, 18, Color(1.f, 0.55f, 0.4f));

    auto* range = engine::Resources::Instantiate(kRangeDetectorTemplate, &root.GetTransform());

    // Wired last because the handles need the finished parts; the figure gets the pivots it may
    // move, not the meshes' details.
    figure->_animator.Reset(anim);
    figure->_weapon.Reset(dino);
    figure->_body.Reset(bodyGo);
    figure->_head.Reset(head);
    figure->_jaw.Reset(jaw);
    figure->_tail.Reset(tail);
    figure->_legLeft.Reset(legL);
    figure->_legRight.Reset(legR);

    dino->_attackRange = 5.f;
    dino->_rigid.Reset(rb);
    // If the detector could not be instantiated the handle stays empty instead of a null object
    // being dereferenced.
    dino->_rangeDetector.Reset(range ? range->GetComponent<RangeDetector>() : nullptr);
    dino->_smokeFx.Reset(smoke);
    dino->_dieVfx.Reset(dieFx);
    dino->_spawnMeatFx.Reset(meatFx);
    dino->hitTargetTransform.Reset(bodyGo);
    dino->_aimCameraTarget.Reset(model);
    // Only the template name is stored, so no meat object is made along with the dinosaur.
    dino->_meatPrefab = kMeatTemplate;
}

}  // namespace

// The detector is registered ahead of the dinosaur, whose builder asks for it by name. The guns'
// templates are added by their own function.
void RegisterWeaponTemplates() {
    engine::Resources::RegisterTemplate(kRangeDetectorTemplate, BuildRangeDetector);
    engine::Resources::RegisterTemplate(kMeatTemplate, BuildMeat);
    engine::Resources::RegisterTemplate(kDinosaurTemplate, BuildDinosaur);
    RegisterGunTemplates();
}

}  // namespace OrvanGames
