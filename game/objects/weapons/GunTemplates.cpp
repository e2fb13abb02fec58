// The gun fighters (a stickman holding the gun), their bullets and hit
// effects, and the superhero with its two looks, as object templates.
#include <cmath>
#include <vector>

#include "data/events/GameConsts.h"
#include "engine/anim/Animator.h"
#include "engine/anim/TimelinePlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Effects.h"
#include "engine/render/HumanoidFigure.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/VirtualCamera.h"
#include "objects/effects/EffectShooters.h"
#include "objects/effects/MaterialUpdateController.h"
#include "objects/effects/SoftParticle.h"
#include "objects/weapons/AnimationEventController.h"
#include "objects/weapons/BulletController.h"
#include "objects/weapons/FighterPoser.h"
#include "objects/weapons/SuperHero.h"
#include "objects/weapons/WeaponGun.h"
#include "objects/weapons/WeaponTemplates.h"
#include "stickmen/body/FigureAttachment.h"

namespace OrvanGames {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Mat4;
using engine::render::Material;
using engine::render::Mesh;
using engine::render::PrimitiveType;
using engine::Vec3;
using Joint = engine::render::HumanoidFigure::Joint;
namespace fx = Zentrip::Effects;

// The matrices apply from right to left: scale first, then rotation, then translation. The
// position is therefore in the parent's units and is not affected by the scale.
Mat4 At(const Vec3& p, const Vec3& scale = Vec3(1.f), const Vec3& euler = Vec3(0.f)) {
    return glm::translate(Mat4(1.f), p) * glm::mat4_cast(engine::math::Euler(euler)) * glm::scale(Mat4(1.f), scale);
}
std::shared_ptr<const Mesh> P(PrimitiveType t) { return Mesh::Primitive(t); }

// Unlit shading shows the colour at full strength whatever the scene's light, which is what makes
// bullets and energy effects seem to glow.
std::shared_ptr<Material> Glow(const char* name, Color c) {
    auto m = Material::Create(name, c);
    m->SetShader(engine::render::ShaderKind::Unlit);
    return m;
}

// The parent is given at creation and the position is set afterwards as a local one, so `at` is an
// offset in the parent's space.
GameObject* Child(const char* name, GameObject& parent, const Vec3& at = Vec3(0.f)) {
    auto* go = GameObject::Create(name, &parent.GetTransform());
    go->GetTransform().SetLocalPosition(at);
    return go;
}

// A mesh whose slots 0 and 1 take the team's colours.
engine::render::MeshRenderer* TeamMesh(GameObject& go, std::vector<Mesh::Part> parts, std::vector<std::shared_ptr<Material>> mats,
                               const char* meshName) {
    auto* r = go.AddComponent<engine::render::MeshRenderer>();
    // The parts become a single mesh, and the number at the end of each part picks its entry in
    // `mats`. The list must therefore reach as far as the highest slot used by the parts.
    auto mesh = Mesh::Combine(parts);
    mesh->name = meshName;
    r->SetMesh(mesh);
    r->SetSharedMaterials(std::move(mats));
    auto* paint = go.AddComponent<MaterialUpdateController>();
    // Slots from 2 upwards stand in neither list, so metal, accents and the like keep the colours
    // they were created with.
    paint->_replacingMaterialIndexs = {0};
    paint->_replacingMaterialDarkIndexs = {1};
    return r;
}

// The burst count decides the kind of effect. Above zero it is a one-shot that plays as soon as it
// awakes; at zero nothing is emitted until the caller sets a rate, and usually looping and
// playOnAwake as well.
engine::render::ParticleSystem* Particles(GameObject& go, Color c, float size, float speed, float life, int burst) {
    auto* ps = go.AddComponent<engine::render::ParticleSystem>();
    ps->playOnAwake = burst > 0;
    ps->looping = false;
    ps->duration = life;
    ps->rateOverTime = 0;
    if (burst > 0) ps->bursts = {{0.f, burst, 1, 0.01f}};
    ps->startLifetime = life;
    ps->startSpeed = speed;
    ps->startSize = size;
    ps->startColor = c;
    ps->shape = engine::render::ParticleSystem::Shape::Sphere;
    ps->shapeRadius = 0.15f;
    ps->texture = SoftParticleTexture();
    return ps;
}

// The stickman every fighter here is: team-coloured, posed by its animator.
engine::render::HumanoidFigure* Stickman(GameObject& model, FighterPoser::Style style, engine::anim::Animator& anim,
                                 engine::physics::Rigidbody& rb) {
    auto* figure = model.AddComponent<engine::render::HumanoidFigure>();
    // The order matters: index 0 is the main colour and index 1 the dark one, matching the two
    // replacement lists set just below.
    figure->SetSharedMaterials({Material::Create("Fighter_Main", Color(0.92f, 0.92f, 0.92f)),
                                Material::Create("Fighter_Dark", Color(0.4f, 0.4f, 0.45f))});
    auto* paint = model.AddComponent<MaterialUpdateController>();
    paint->_replacingMaterialIndexs = {0};
    paint->_replacingMaterialDarkIndexs = {1};
    auto* poser = model.AddComponent<FighterPoser>();
    poser->_style = style;
    // These handles point into the tree being built. FighterPoser::OnCloned remaps all three, so a
    // copied fighter is posed from its own figure, animator and body.
    poser->_figure.Reset(figure);
    poser->_animator.Reset(&anim);
    poser->_body.Reset(&rb);
    return figure;
}

GameObject* Follow(const char* name, GameObject& model, engine::render::HumanoidFigure& figure, Joint joint, const Vec3& offset) {
    // The object hangs under the object passed as `model`, not under the joint itself; the joint
    // and offset are handed to FigureAttachment. A caller may pass a look's root here, and the
    // part is then switched on and off together with that look.
    auto* go = Child(name, model);
    auto* follow = go->AddComponent<FigureAttachment>();
    follow->_figure.Reset(&figure);
    follow->_joint = joint;
    follow->_offset = offset;
    return go;
}

// The fighter's body: rigid body, hit box on the shootable layer, the range detector, dust and the death burst.
template <typename T>
T* FighterBody(GameObject& root, float range) {
    // T has to provide the fields that are filled at the end, from _attackRange to
    // hitTargetTransform. They are set last because they refer to the components and children made
    // in between.
    root.SetLayer(GameConsts::SHOOTABLE_LAYER);
    auto* w = root.AddComponent<T>();
    // The rigid body must share the object with the weapon component:
    // BulletController::OnTriggerEnter goes from the struck collider to its body and looks for the
    // fighter on that same object.
    auto* rb = root.AddComponent<engine::physics::Rigidbody>();
    // With rotation frozen, a push or collision can shift the fighter but not tip it over.
    rb->SetConstraints(engine::physics::RigidbodyConstraints::FreezeRotation);
    rb->SetMass(1.5f);
    auto* box = root.AddComponent<engine::physics::BoxCollider>();
    box->SetSize({0.9f, 2.0f, 0.8f});
    // The box is 2 units high and centred at height 1, so its underside lies at the root's origin,
    // where the feet are.
    box->SetCenter({0, 1.0f, 0});
    auto* smokeGo = Child("Smoke", root, {0, 0.1f, -0.2f});
    auto* smoke = smokeGo->AddComponent<engine::render::ParticleSystem>();
    // The dust stays quiet at the start and is left to whoever plays it through _smokeFx.
    smoke->playOnAwake = false;
    smoke->rateOverTime = 6;
    smoke->startLifetime = 0.5f;
    smoke->startSpeed = 0.5f;
    smoke->startSize = 0.3f;
    smoke->startColor = Color(0.85f, 0.82f, 0.75f, 0.55f);
    smoke->shape = engine::render::ParticleSystem::Shape::Hemisphere;
    smoke->shapeRadius = 0.4f;
    smoke->texture = SoftParticleTexture();
    auto* dieGo = Child("DieVfx", root, {0, 1.0f, 0});
    auto* die = Particles(*dieGo, Color(1.f, 0.9f, 0.5f), 0.35f, 6.f, 0.6f, 32);
    // Particles turned this on because of the burst of 32. Without switching it off again, the
    // death burst would go off as soon as the fighter appears.
    die->playOnAwake = false;
    die->gravityModifier = 0.5f;
    auto* hit = Child("HitPoint", root, {0, 1.15f, 0});
    // The detector is a template of its own and must be registered by the time a fighter is built.
    // If it cannot be created, the handle below stays empty and the rest of the fighter is still
    // finished.
    auto* rangeGo = engine::Resources::Instantiate(kRangeDetectorTemplate, &root.GetTransform());
    w->_attackRange = range;
    w->_rigid.Reset(rb);
    w->_rangeDetector.Reset(rangeGo ? rangeGo->GetComponent<RangeDetector>() : nullptr);
    w->_smokeFx.Reset(smoke);
    w->_dieVfx.Reset(die);
    w->hitTargetTransform.Reset(hit);
    return w;
}

// --- guns ---------------------------------------------------------------------------------

struct GunLook {
    WeaponGun::GunStats stats;
    // Passed to FighterBody, which stores it as _attackRange; it is kept apart from the stats,
    // which go to the gun as a block.
    float range;
    std::vector<Mesh::Part> model;  // slot 0 team, 1 team dark, 2 metal, 3 accent
    Color accent;
    Vec3 muzzle;                    // the barrel's end, in the gun's space
};

std::vector<std::shared_ptr<Material>> GunMaterials(const char* name, Color accent) {
    // The four entries follow the slot order of GunLook::model: team, team dark, metal, accent.
    // Swapping two of them would recolour every gun.
    return {Material::Create(std::string(name) + "_Main", Color(0.9f, 0.9f, 0.9f)),
            Material::Create(std::string(name) + "_Dark", Color(0.4f, 0.4f, 0.45f)),
            Material::Create(std::string(name) + "_Metal", Color(0.22f, 0.23f, 0.27f)),
            Material::Create(std::string(name) + "_Accent", accent)};
}

// A new gun type needs its own case here: range has no default value, and without a case the model
// stays empty.
GunLook LookOf(WeaponGun::GunType type) {
    GunLook l;
    l.stats._gunType = type;
    switch (type) {
        case WeaponGun::GunType::Gun:
            // The values are matched to the fields by position, so changing the field order in
            // GunStats means changing all four of these lists.
            l.stats = {kPistolBullet, type, 0.9f, 0.f, 1, 0.03f, 0.1f};
            l.range = 7.f;
            l.accent = Color(1.f, 0.8f, 0.2f);
            l.model = {{P(PrimitiveType::Box), At({0, 0.02f, 0.18f}, {0.13f, 0.14f, 0.5f}), 2},
                       {P(PrimitiveType::Box), At({0, -0.12f, 0.02f}, {0.11f, 0.26f, 0.13f}, {-15, 0, 0}), 0},
                       {P(PrimitiveType::Box), At({0, 0.1f, 0.2f}, {0.08f, 0.04f, 0.4f}), 3}};
            // The muzzle takes its height from the barrel part, 0.02 here, so that shots leave
            // along the barrel's axis. The other guns follow the same rule; when a barrel is
            // moved, its muzzle has to move with it.
            l.muzzle = {0, 0.02f, 0.48f};
            break;
        case WeaponGun::GunType::Rifle:
            l.stats = {kRifleBullet, type, 1.2f, 0.1f, 3, 0.05f, 0.12f};
            l.range = 8.f;
            l.accent = Color(0.35f, 0.85f, 0.35f);
            // The largest part takes slot 0, so the team's colour can be read from a distance.
            l.model = {{P(PrimitiveType::Box), At({0, 0.02f, 0.25f}, {0.14f, 0.18f, 0.9f}), 0},
                       {P(PrimitiveType::Cylinder), At({0, 0.05f, 0.85f}, {0.06f, 0.2f, 0.06f}, {90, 0, 0}), 2},
                       {P(PrimitiveType::Box), At({0, -0.17f, 0.3f}, {0.09f, 0.25f, 0.12f}, {15, 0, 0}), 2},
                       {P(PrimitiveType::Box), At({0, -0.05f, -0.3f}, {0.12f, 0.22f, 0.3f}), 1},
                       {P(PrimitiveType::Box), At({0, 0.15f, 0.3f}, {0.06f, 0.07f, 0.3f}), 3}};
            l.muzzle = {0, 0.05f, 1.08f};
            break;
        case WeaponGun::GunType::FlameThrower:
            l.stats = {kFlameBullet, type, 1.3f, 0.f, 6, 0.22f, 0.06f};
            l.range = 5.5f;
            l.accent = Color(1.f, 0.45f, 0.15f);
            // Turning a cylinder by 90 degrees about X carries its Y axis onto the gun's Z. The
            // second scale number is therefore its size along the barrel, and the other two set
            // its thickness.
            l.model = {{P(PrimitiveType::Cylinder), At({0, 0.02f, 0.3f}, {0.16f, 0.35f, 0.16f}, {90, 0, 0}), 2},
                       {P(PrimitiveType::Cylinder), At({0, 0.04f, 0.72f}, {0.22f, 0.08f, 0.22f}, {90, 0, 0}), 3},
                       {P(PrimitiveType::Capsule), At({0, 0.28f, 0.05f}, {0.22f, 0.22f, 0.22f}, {90, 0, 0}), 0},
                       {P(PrimitiveType::Box), At({0, -0.15f, 0.15f}, {0.09f, 0.22f, 0.12f}), 1}};
            l.muzzle = {0, 0.04f, 0.82f};
            break;
        case WeaponGun::GunType::Grenade:
            l.stats = {kGrenadeBullet, type, 1.6f, 0.f, 1, 0.f, 0.2f};
            l.range = 8.f;
            l.accent = Color(0.95f, 0.3f, 0.3f);
            l.model = {{P(PrimitiveType::Cylinder), At({0, 0.05f, 0.3f}, {0.24f, 0.32f, 0.24f}, {90, 0, 0}), 0},
                       {P(PrimitiveType::Cylinder), At({0, 0.05f, 0.66f}, {0.27f, 0.05f, 0.27f}, {90, 0, 0}), 2},
                       {P(PrimitiveType::Box), At({0, -0.16f, 0.12f}, {0.1f, 0.25f, 0.13f}), 1},
                       {P(PrimitiveType::Box), At({0, 0.2f, 0.28f}, {0.05f, 0.1f, 0.16f}), 3}};
            l.muzzle = {0, 0.05f, 0.74f};
            break;
    }
    return l;
}

void BuildGun(GameObject& root, WeaponGun::GunType type, const char* name) {
    const GunLook look = LookOf(type);
    // This has to come first: the stickman below needs the rigid body that FighterBody creates and
    // stores in the gun.
    auto* gun = FighterBody<WeaponGun>(root, look.range);
    auto* model = Child("Model", root);
    auto* anim = model->AddComponent<engine::anim::Animator>();
    // FighterPoser looks for a state named "Shoot" in this controller; under another name the arms
    // would not jerk with the shots.
    anim->SetController("Animators/Gun");
    // The relay is put on the same object as the animator, the place where Dinosaur::SetUpWeapon
    // also looks for it.
    model->AddComponent<AnimationEventController>();
    auto* figure = Stickman(*model, FighterPoser::Style::Gunner, *anim, *gun->_rigid);
    figure->Pose(0.f);

    // The gun rides between the hands; the skin is what recoils and shakes.
    auto* mount = Follow("GunMount", *model, *figure, Joint::RightHand, {0.08f, 0.02f, 0.05f});
    // The skin is a child of the mount so that recoil can move it locally while the mount goes on
    // following the hand. Both movements then add up instead of overwriting one another.
    auto* skin = Child("Skin", *mount);
    TeamMesh(*skin, look.model, GunMaterials(name, look.accent), name);
    // Hanging the shoot point under the skin makes the muzzle and its flash move with the recoil.
    auto* shootPoint = Child("ShootPoint", *skin, look.muzzle);
    auto* muzzleGo = Child("MuzzleFx", *shootPoint);
    auto* muzzle = Particles(*muzzleGo, Color(1.f, 0.85f, 0.4f), 0.32f, 2.5f, 0.12f, 8);
    // The burst of 8 made Particles set this to true; it is turned off so that the flash waits
    // until it is played through _muzzleFx.
    muzzle->playOnAwake = false;
    muzzle->shape = engine::render::ParticleSystem::Shape::Cone;
    muzzle->coneAngle = 20;
    // In local space the short flash stays fixed to the barrel while the fighter moves.
    muzzle->worldSpace = false;
    if (type == WeaponGun::GunType::FlameThrower) {
        // A steady jet of fire while the volley lasts.
        muzzle->looping = true;
        // The burst of the ordinary flash must go, or its 8 particles would come on top of the
        // steady stream.
        muzzle->bursts.clear();
        muzzle->rateOverTime = 70;
        muzzle->startLifetime = 0.35f;
        // At 9 units a second for 0.35 seconds the jet reaches about 3.15 units, a little over
        // half of the 5.5 range. Each particle grows from 0.45 to 0.99 on the way.
        muzzle->startSpeed = 9.f;
        muzzle->startSize = 0.45f;
        muzzle->endSizeFactor = 2.2f;
        muzzle->startColor = Color(1.f, 0.55f, 0.15f, 0.9f);
        // World space lets flames already emitted keep their course when the gun turns, so the jet
        // bends instead of swinging like a stick.
        muzzle->worldSpace = true;
    } else if (type == WeaponGun::GunType::Grenade) {
        // The launcher keeps the burst of 8 but shows it as a larger, longer-lived grey puff of
        // smoke in place of the yellow flash.
        muzzle->startColor = Color(0.85f, 0.85f, 0.85f, 0.8f);
        muzzle->startSize = 0.45f;
        muzzle->startLifetime = 0.35f;
    }

    gun->_gunStats = look.stats;
    gun->_gunComponents._skin.Reset(skin);
    gun->_gunComponents._shootPoint.Reset(shootPoint);
    gun->_gunComponents._muzzleFx.Reset(muzzle);
}

void BuildBullet(GameObject& root, Color c, const Vec3& size, float speed, const char* hit, bool attach) {
    auto* b = root.AddComponent<BulletController>();
    b->_flySpeed = speed;
    b->_hitPrefab = hit;
    b->_isHitFxAttachedToTarget = attach;
    auto* rb = root.AddComponent<engine::physics::Rigidbody>();
    // BulletController::Shoot moves the bullet by a tween, so forces and gravity must not pull at
    // it as well. The body is there for the trigger to report what it touches.
    rb->SetKinematic(true);
    rb->SetUseGravity(false);
    auto* trigger = root.AddComponent<engine::physics::SphereCollider>();
    trigger->SetIsTrigger(true);
    // Thin bullets get a minimum radius: the rifle's 0.1 becomes 0.12, while the grenade's 0.26
    // stays as it is.
    trigger->SetRadius(std::max(size.x, 0.12f));
    auto* shape = Child("Shape", root);
    // The stretch is applied to a child, not the root, so it distorts neither the trigger sphere
    // nor the trail.
    shape->GetTransform().SetLocalScale(size);
    auto* sr = shape->AddComponent<engine::render::MeshRenderer>();
    sr->SetMesh(Mesh::Primitive(PrimitiveType::Sphere));
    sr->SetSharedMaterial(Glow("Bullet", c));
    sr->castShadows = false;
    auto* trail = root.AddComponent<engine::render::TrailRenderer>();
    trail->time = 0.08f;
    trail->startWidth = size.x * 1.6f;
    trail->startColor = Color(c.r, c.g, c.b, 0.8f);
    // The end keeps the same colour with zero alpha, so the trail fades out without changing its
    // tint.
    trail->endColor = Color(c.r, c.g, c.b, 0.f);
}

void BuildFlamePuff(GameObject& root) {
    auto* b = root.AddComponent<BulletController>();
    // At this speed a flight over the flamethrower's range of 5.5 to 6.6 units takes about 0.39 to
    // 0.47 seconds, far slower than a pistol bullet.
    b->_flySpeed = 14.f;
    b->_hitPrefab = kFlameHit;
    auto* rb = root.AddComponent<engine::physics::Rigidbody>();
    rb->SetKinematic(true);
    rb->SetUseGravity(false);
    auto* trigger = root.AddComponent<engine::physics::SphereCollider>();
    trigger->SetIsTrigger(true);
    trigger->SetRadius(0.3f);
    // The puff has no mesh or trail, and its particles are all that is seen. The burst is zero, so
    // looping, playOnAwake and the rate have to be set here.
    auto* ps = Particles(root, Color(1.f, 0.5f, 0.12f, 0.85f), 0.5f, 0.6f, 0.3f, 0);
    ps->playOnAwake = true;
    ps->looping = true;
    ps->rateOverTime = 40;
    ps->endSizeFactor = 2.f;
}

void BuildHit(GameObject& root, Color c, int count, float size, float speed) {
    // The count is above zero for every hit effect registered below, so the burst plays by itself.
    // Its particles live 0.45 seconds, well within the 3 seconds after which BulletController
    // returns the effect to the pool.
    auto* ps = Particles(root, c, size, speed, 0.45f, count);
    ps->gravityModifier = 0.6f;
    ps->shape = engine::render::ParticleSystem::Shape::Hemisphere;
}

// --- superhero ----------------------------------------------------------------------------

// Switches its bound object on while the timeline is inside the clip (a beam, an aura).
class ActiveWindow : public engine::anim::ClipBehaviour {
public:
    void ProcessFrame(const engine::anim::ClipFrame& f) override {
        // A binding that is absent or of another type turns into null here, and the clip then does
        // nothing.
        auto* go = dynamic_cast<GameObject*>(f.binding);
        // The object is remembered because OnPause receives no frame and could not find it
        // otherwise.
        bound_.Reset(go);
        if (go && !go->ActiveSelf()) go->SetActive(true);
    }
    void OnPause(engine::anim::TimelinePlayer&) override {
        // The handle covers an object destroyed in the meantime, as well as a pause that comes
        // before the first frame; in both cases nothing is switched.
        if (auto* go = bound_.Get()) go->SetActive(false);
    }

private:
    engine::Handle<GameObject> bound_;
};

// Unlike Glow, this leaves the shader as it was created. Handed to TeamMesh, such a material in
// slot 0 or 1 is still subject to the team's repainting.
std::shared_ptr<Material> Fixed(const char* name, Color c) { return Material::Create(name, c); }

// Look 0: a caped hero whose eyes fire a laser and sparks burst on the rival.
SuperHero::HeroLook BuildLaserLook(GameObject& root, GameObject& model, engine::render::HumanoidFigure& figure) {
    SuperHero::HeroLook look;
    // Every part, shooter and the director of this look hang under this one object, so the whole
    // look can be switched through look.root.
    auto* lookGo = Child("Look_Laser", model);
    auto* cape = Follow("Cape", *lookGo, figure, Joint::Neck, {0, -0.45f, -0.28f});
    // The cloth uses the dark team slot and the collar the main one, which sets the collar off
    // against the cape.
    TeamMesh(*cape,
             {{P(PrimitiveType::Box), At({0, -0.05f, 0}, {0.62f, 1.0f, 0.05f}, {-7, 0, 0}), 1},
              {P(PrimitiveType::Box), At({0, 0.43f, 0.1f}, {0.5f, 0.1f, 0.2f}), 0}},
             {Fixed("Cape_Main", Color(0.9f, 0.9f, 0.9f)), Fixed("Cape_Dark", Color(0.4f, 0.4f, 0.45f))}, "Cape");
    auto* emblem = Follow("Emblem", *lookGo, figure, Joint::Neck, {0, -0.3f, 0.2f});
    // A plain renderer without MaterialUpdateController keeps the emblem gold for every team; the
    // turn of 45 degrees makes the square a diamond.
    auto* er = emblem->AddComponent<engine::render::MeshRenderer>();
    er->SetMesh(Mesh::Combine({{P(PrimitiveType::Box), At({0, 0, 0}, {0.22f, 0.22f, 0.04f}, {0, 0, 45}), 0}}));
    er->SetSharedMaterial(Fixed("Emblem", Color(1.f, 0.85f, 0.15f)));

    auto* eyes = Follow("Eyes", *lookGo, figure, Joint::Head, {0, 0.05f, 0.3f});
    auto* laserGo = Child("Laser", *eyes);
    auto* line = laserGo->AddComponent<engine::render::LineRenderer>();
    line->startWidth = 0.24f;
    line->endWidth = 0.16f;
    line->startColor = Color(1.f, 0.25f, 0.2f, 1.f);
    line->endColor = Color(1.f, 0.85f, 0.35f, 1.f);
    // Two points make the beam one straight segment, which narrows from 0.24 at its start to 0.16
    // at its end.
    line->SetPositionCount(2);
    auto* laser = laserGo->AddComponent<fx::LaserShooter>();
    laser->characterTransform.Reset(&root);
    // Bit n of the mask stands for layer n, so `1u` adds layer 0 to the ground layer.
    laser->layerMask = engine::physics::LayerMask((1u << GameConsts::GROUND_LAYER) | 1u);
    auto* hitPoint = Child("LaserHitPoint", *laserGo);
    auto* hitFx = Child("LaserHitFx", *laserGo);
    auto* sparks = Particles(*hitFx, Color(1.f, 0.6f, 0.3f), 0.45f, 3.f, 0.3f, 0);
    sparks->looping = true;
    sparks->playOnAwake = true;
    sparks->rateOverTime = 30;
    laser->hitPoint.Reset(hitPoint);
    laser->hitEffect.Reset(hitFx);
    // The beam starts switched off, along with the hit point and sparks under it. ActiveWindow can
    // switch a bound object on for the length of a clip.
    laserGo->SetActive(false);

    auto* strikeGo = Child("Strike", *lookGo);
    auto* strike = strikeGo->AddComponent<fx::EnemyTakeEffectShooter>();
    strike->effectPrefab = kHeroSparkHit;
    strike->characterTransform.Reset(&root);
    auto* shakeGo = Child("Shake", *lookGo);
    auto* shake = shakeGo->AddComponent<fx::CameraShakeSignal>();
    shake->clips = {"sounds/hit"};
    shake->characterTransform.Reset(&root);

    auto* director = lookGo->AddComponent<engine::anim::TimelinePlayer>();
    director->SetAsset("Timelines/HeroAttack_Laser");
    // The names are the link between the timeline asset and these objects, so a name changed on
    // one side has to be changed on the other.
    director->SetBinding("Beam", laserGo);
    director->SetBinding("Strike", strikeGo);
    director->SetBinding("Shake", shakeGo);
    look.root.Reset(lookGo);
    look.director.Reset(director);
    // An effect shooter added to this look must be entered here as well, since the look hands its
    // shooters on through this list as base-class handles.
    look.shooters = {engine::Handle<fx::EffectShooterBase>(laser), engine::Handle<fx::EffectShooterBase>(strike),
                     engine::Handle<fx::EffectShooterBase>(shake)};
    return look;
}

// Look 1: a masked hero who throws a disc and then an energy ball.
SuperHero::HeroLook BuildThrowLook(GameObject& root, GameObject& model, engine::render::HumanoidFigure& figure) {
    SuperHero::HeroLook look;
    auto* lookGo = Child("Look_Throw", model);
    auto* mask = Follow("Mask", *lookGo, figure, Joint::Head, {0, 0.06f, 0.04f});
    // No part uses slot 0, but Mask_Main has to stay in the list: it keeps the dark colour at
    // index 1 and the eyes at index 2, which is outside the team's repainting.
    TeamMesh(*mask,
             {{P(PrimitiveType::Box), At({0, 0, 0.2f}, {0.6f, 0.14f, 0.12f}), 1},
              {P(PrimitiveType::Box), At({0.12f, 0, 0.27f}, {0.14f, 0.08f, 0.02f}), 2},
              {P(PrimitiveType::Box), At({-0.12f, 0, 0.27f}, {0.14f, 0.08f, 0.02f}), 2},
              {P(PrimitiveType::Box), At({0, 0.02f, -0.28f}, {0.06f, 0.06f, 0.3f}, {25, 0, 0}), 1}},
             {Fixed("Mask_Main", Color(0.9f, 0.9f, 0.9f)), Fixed("Mask_Dark", Color(0.4f, 0.4f, 0.45f)),
              Fixed("Mask_Eyes", Color(0.98f, 0.98f, 0.98f))},
             "Mask");
    auto* belt = Follow("Belt", *lookGo, figure, Joint::Hip, {0, 0.05f, 0});
    // Belt and buckle get a plain renderer, so their colours are the same in every team.
    auto* br = belt->AddComponent<engine::render::MeshRenderer>();
    br->SetMesh(Mesh::Combine({{P(PrimitiveType::Cylinder), At({0, 0, 0}, {0.5f, 0.05f, 0.45f}), 0},
                               {P(PrimitiveType::Box), At({0, 0, 0.23f}, {0.16f, 0.12f, 0.04f}), 1}}));
    br->SetSharedMaterials({Fixed("Belt", Color(0.2f, 0.2f, 0.22f)), Fixed("Buckle", Color(1.f, 0.8f, 0.2f))});

    // The disc thrower rides on the right hand and the ball shooter on the left, so both effects
    // have an origin that moves with the pose.
    auto* hand = Follow("Hand", *lookGo, figure, Joint::RightHand, {0, 0, 0.1f});
    auto* yoyo = hand->AddComponent<fx::ThrowingYoyoEffect>();
    // This is a template path, not an object. It has to match a template registered in
    // RegisterGunTemplates, as do the two paths given to the ball shooter.
    yoyo->objectThrowPrefab = kHeroDisc;
    yoyo->characterTransform.Reset(&root);
    auto* palmGo = Follow("Palm", *lookGo, figure, Joint::LeftHand, {0, 0, 0.1f});
    auto* ball = palmGo->AddComponent<fx::ProjectileShooter>();
    ball->projectileParticle = kHeroEnergyBall;
    ball->impactParticle = kHeroImpact;
    ball->duration = 0.25f;
    ball->rotate = true;
    ball->characterTransform.Reset(&root);
    auto* shakeGo = Child("Shake", *lookGo);
    auto* shake = shakeGo->AddComponent<fx::CameraShakeSignal>();
    shake->clips = {"sounds/hit"};
    shake->characterTransform.Reset(&root);

    auto* director = lookGo->AddComponent<engine::anim::TimelinePlayer>();
    director->SetAsset("Timelines/HeroAttack_Throw");
    director->SetBinding("Throw", hand);
    director->SetBinding("Blast", palmGo);
    director->SetBinding("Shake", shakeGo);
    look.root.Reset(lookGo);
    look.director.Reset(director);
    look.shooters = {engine::Handle<fx::EffectShooterBase>(yoyo), engine::Handle<fx::EffectShooterBase>(ball),
                     engine::Handle<fx::EffectShooterBase>(shake)};
    return look;
}

void BuildSuperhero(GameObject& root) {
    // The hero's range of 4.5 is shorter than that of any gun here, the flamethrower's 5.5 being
    // the nearest. The call also creates the rigid body used by the stickman below.
    auto* hero = FighterBody<SuperHero>(root, 4.5f);
    root.AddComponent<engine::render::CameraImpulseSource>();
    auto* model = Child("Model", root);
    auto* anim = model->AddComponent<engine::anim::Animator>();
    // FighterPoser reads the states "Attack" and "Dancing" from this controller, and the hero's
    // punch and victory dance depend on those names.
    anim->SetController("Animators/Superhero");
    auto* figure = Stickman(*model, FighterPoser::Style::Hero, *anim, *hero->_rigid);
    figure->Pose(0.f);
    // The position in the list is the look's number: 0 is the laser and 1 the throw. Both looks
    // are attached to the same figure.
    hero->_looks = {BuildLaserLook(root, *model, *figure), BuildThrowLook(root, *model, *figure)};
    // A glow under the feet once the hero lands in the arena.
    auto* auraGo = Child("Aura", root, {0, 0.05f, 0});
    auto* aura = Particles(*auraGo, Color(1.f, 0.9f, 0.4f, 0.6f), 0.4f, 0.8f, 0.6f, 0);
    aura->looping = true;
    aura->playOnAwake = true;
    aura->rateOverTime = 10;
    aura->shape = engine::render::ParticleSystem::Shape::Hemisphere;
    aura->shapeRadius = 0.5f;
    // The aura is set to play on awake but its object is created inactive, so it stays unseen
    // until something activates it through activeOnSentToArea.
    auraGo->SetActive(false);
    hero->activeOnSentToArea = {engine::Handle<GameObject>(auraGo)};
    hero->_cooldownTime = 0.2f;
    hero->_speedIncrease = 1.f;
    hero->playSpeed = 1.f;
}

// The disc has neither a collider nor a controller of its own; it is only the visible object,
// named by path to ThrowingYoyoEffect.
void BuildDisc(GameObject& root) {
    auto* r = root.AddComponent<engine::render::MeshRenderer>();
    // The core is narrower but thicker than the rim, 0.07 against 0.05, so it shows on both faces
    // instead of vanishing inside the disc.
    r->SetMesh(Mesh::Combine({{P(PrimitiveType::Cylinder), At({0, 0, 0}, {0.4f, 0.05f, 0.4f}, {90, 0, 0}), 0},
                              {P(PrimitiveType::Cylinder), At({0, 0, 0}, {0.18f, 0.07f, 0.18f}, {90, 0, 0}), 1}}));
    r->SetSharedMaterials({Glow("Disc", Color(0.3f, 0.85f, 1.f)), Glow("DiscCore", Color(1.f, 1.f, 1.f))});
    auto* trail = root.AddComponent<engine::render::TrailRenderer>();
    trail->time = 0.15f;
    trail->startWidth = 0.3f;
    trail->startColor = Color(0.4f, 0.9f, 1.f, 0.8f);
    trail->endColor = Color(0.4f, 0.9f, 1.f, 0.f);
}

void BuildEnergyBall(GameObject& root) {
    auto* r = root.AddComponent<engine::render::MeshRenderer>();
    r->SetMesh(Mesh::Primitive(PrimitiveType::Sphere));
    r->SetSharedMaterial(Glow("EnergyBall", Color(0.75f, 0.4f, 1.f)));
    root.GetTransform().SetLocalScale(Vec3(1.f));
    // As with the flame puff, a burst of zero means that the continuous emission has to be set up
    // by hand.
    auto* ps = Particles(root, Color(0.8f, 0.5f, 1.f, 0.8f), 0.35f, 0.4f, 0.3f, 0);
    ps->looping = true;
    ps->playOnAwake = true;
    ps->rateOverTime = 40;
}

void RegisterOnce() {
    // The flag lives as long as the program, so calling RegisterGunTemplates again does not
    // register the events, signals and clip type a second time.
    static bool done = false;
    if (done) return;
    done = true;
    AnimationEventController::RegisterEvents();
    fx::EffectShooterBase::RegisterSignals();
    engine::anim::TimelinePlayer::RegisterClipType(
        "ActiveWindow", [](const engine::anim::TimelineClip&, engine::anim::TimelinePlayer&) {
            // Each call makes a new object because bound_ belongs to one clip. With a shared one,
            // the end of one clip could switch off the object of another.
            return std::unique_ptr<engine::anim::ClipBehaviour>(new ActiveWindow());
        });
}

}  // namespace

// Registers builders under their template paths. Bullets and hit effects refer to one another by
// path, and BulletController looks its hit effect up at the moment of impact, so the order of
// these calls does not matter.
void RegisterGunTemplates() {
    RegisterOnce();
    using T = WeaponGun::GunType;
    engine::Resources::RegisterTemplate(kPistolTemplate, [](GameObject& r) { BuildGun(r, T::Gun, "Pistol"); });
    engine::Resources::RegisterTemplate(kRifleTemplate, [](GameObject& r) { BuildGun(r, T::Rifle, "Rifle"); });
    engine::Resources::RegisterTemplate(kFlameThrowerTemplate, [](GameObject& r) { BuildGun(r, T::FlameThrower, "FlameThrower"); });
    engine::Resources::RegisterTemplate(kGrenadeLauncherTemplate, [](GameObject& r) { BuildGun(r, T::Grenade, "GrenadeLauncher"); });
    engine::Resources::RegisterTemplate(kSuperheroTemplate, BuildSuperhero);
    // The third size is the largest, which stretches the pistol and rifle bullets along their
    // flight into streaks.
    engine::Resources::RegisterTemplate(kPistolBullet, [](GameObject& r) {
        BuildBullet(r, Color(1.f, 0.85f, 0.3f), {0.12f, 0.12f, 0.3f}, 60.f, kBulletHit, false);
    });
    engine::Resources::RegisterTemplate(kRifleBullet, [](GameObject& r) {
        BuildBullet(r, Color(0.6f, 1.f, 0.5f), {0.1f, 0.1f, 0.4f}, 70.f, kBulletHit, false);
    });
    // At 22 units a second the grenade needs about 0.36 seconds for the launcher's range of 8, so
    // the eye can follow it.
    engine::Resources::RegisterTemplate(kGrenadeBullet, [](GameObject& r) {
        BuildBullet(r, Color(0.35f, 0.45f, 0.3f), {0.26f, 0.26f, 0.3f}, 22.f, kGrenadeHit, false);
    });
    engine::Resources::RegisterTemplate(kFlameBullet, BuildFlamePuff);
    engine::Resources::RegisterTemplate(kBulletHit, [](GameObject& r) { BuildHit(r, Color(1.f, 0.9f, 0.5f), 12, 0.22f, 4.f); });
    engine::Resources::RegisterTemplate(kFlameHit, [](GameObject& r) { BuildHit(r, Color(1.f, 0.5f, 0.1f), 10, 0.4f, 2.f); });
    engine::Resources::RegisterTemplate(kGrenadeHit, [](GameObject& r) { BuildHit(r, Color(1.f, 0.55f, 0.2f), 40, 0.6f, 7.f); });
    engine::Resources::RegisterTemplate(kHeroSparkHit, [](GameObject& r) { BuildHit(r, Color(1.f, 0.95f, 0.4f), 26, 0.35f, 6.f); });
    engine::Resources::RegisterTemplate(kHeroImpact, [](GameObject& r) { BuildHit(r, Color(0.8f, 0.5f, 1.f), 30, 0.45f, 6.f); });
    engine::Resources::RegisterTemplate(kHeroDisc, BuildDisc);
    engine::Resources::RegisterTemplate(kHeroEnergyBall, BuildEnergyBall);
}

}  // namespace OrvanGames
