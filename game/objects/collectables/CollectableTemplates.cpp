/*
 * Builds the four pick-up templates in code, from primitives, particles and text, and animates two
 * of their moving parts. RegisterCollectableTemplates hands one builder per path to the resource
 * system; each builder gets a root object, calls Base for the shared parts and then adds its own
 * model and effects. What hangs under the skin shrinks and hides with it, while effects placed on
 * the root outlast the shrink. The handles filled here are what the pick-up classes act on, and
 * TextUpEffect and CollectableSpin run per frame.
 */
#include "objects/collectables/CollectableTemplates.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "objects/collectables/KeyItem.h"
#include "objects/collectables/PowerGate.h"
#include "objects/collectables/PowerMagnet.h"
#include "objects/collectables/PowerSpeed.h"
#include "objects/effects/SoftParticle.h"

namespace OrvanGames {
namespace {

using engine::Color;
using engine::GameObject;
using engine::render::Mesh;
using engine::render::PrimitiveType;
using engine::Vec3;

// The matrix scales first, then rotates, then moves, so the scale applies along the part's own
// axes and the position is not affected by either.
engine::Mat4 At(const Vec3& p, const Vec3& scale = Vec3(1.f), const Vec3& euler = Vec3(0.f)) {
    return glm::translate(engine::Mat4(1.f), p) * glm::mat4_cast(engine::math::Euler(euler)) *
           glm::scale(engine::Mat4(1.f), scale);
}

GameObject* Child(GameObject& parent, const char* name, const Vec3& at = Vec3(0.f)) {
    auto* go = GameObject::Create(name, &parent.GetTransform());
    go->GetTransform().SetLocalPosition(at);
    return go;
}

// Merges the parts into one mesh under a single renderer. The last number in a part picks the
// entry in materials, so 1 in the key's teeth means dark.
engine::render::MeshRenderer* Model(GameObject& parent, const char* name, const std::vector<Mesh::Part>& parts,
                            std::vector<std::shared_ptr<engine::render::Material>> materials, const Vec3& at = Vec3(0.f)) {
    auto* go = Child(parent, name, at);
    auto* r = go->AddComponent<engine::render::MeshRenderer>();
    r->SetMesh(std::shared_ptr<const Mesh>(Mesh::Combine(parts)));
    r->SetSharedMaterials(std::move(materials));
    return r;
}

engine::render::TextMesh* Text(GameObject& parent, const char* name, const Vec3& at, float size, Color color,
                       const std::string& text = {}) {
    auto* t = Child(parent, name, at)->AddComponent<engine::render::TextMesh>();
    t->characterSize = size;
    t->color = color;
    t->text = text;
    return t;
}

engine::render::ParticleSystem* Sparkles(GameObject& parent, const char* name, const Vec3& at, Color color, bool loop) {
    auto* ps = Child(parent, name, at)->AddComponent<engine::render::ParticleSystem>();
    ps->texture = SoftParticleTexture();
    ps->startColor = color;
    ps->shape = engine::render::ParticleSystem::Shape::Sphere;
    // The loop keeps emitting at 8 a second by itself; the other branch makes a one-shot that
    // stays silent until Play(), as PlayerActivationVfx calls it.
    if (loop) {
        ps->rateOverTime = 8;
        ps->startLifetime = 0.9f;
        ps->startSpeed = 0.5f;
        ps->startSize = 0.22f;
        ps->shapeRadius = 0.6f;
    } else {
        ps->looping = false;
        ps->playOnAwake = false;
        ps->duration = 0.5f;
        ps->rateOverTime = 0;
        ps->bursts = {{0.f, 24, 1, 0.01f}};
        ps->startLifetime = 0.5f;
        ps->startSpeed = 5;
        ps->startSize = 0.3f;
        ps->gravityModifier = 0.5f;
        ps->shapeRadius = 0.4f;
    }
    return ps;
}

// The parts every pick-up shares: trigger, skin, ad badges, label and burst on use.
template <typename T>
T* Base(GameObject& root, const Vec3& triggerSize, float labelHeight, Color burst) {
    root.SetLayer(kPickUpLayer);
    // T has to derive from AbstractCollectableItem, since the fields set below belong to it.
    auto* item = root.AddComponent<T>();
    auto* col = root.AddComponent<engine::physics::BoxCollider>();
    col->SetIsTrigger(true);
    col->SetSize(triggerSize);
    // Half the height up puts the bottom of the box at the root's origin: a 2.6 high gate trigger
    // is centred at 1.3 and spans 0 to 2.6.
    col->SetCenter({0, triggerSize.y * 0.5f, 0});
    GameObject* skin = Child(root, "Skin");
    item->_skin.Reset(skin);

    // Locked behind a rewarded ad: a badge over the pick-up, grey while no ad is ready.
    auto badge = [&](const char* name, Color plate, Color ink, const char* text) {
        // The badge sits 0.9 above the label, at 3.2 for the key's label height of 2.3. As a child
        // of the skin it shrinks along with the model.
        GameObject* go = Child(*skin, name, {0, labelHeight + 0.9f, 0});
        Model(*go, "Plate", {{Mesh::Primitive(PrimitiveType::Box), At({0, 0, 0.05f}, {1.3f, 0.6f, 0.08f}), 0}},
              {engine::render::Material::Create(name, plate, engine::render::ShaderKind::Unlit)});
        Text(*go, "Text", {0, 0, -0.02f}, 0.42f, ink, text);
        // Hidden until CheckRewardAdReady finds the item locked and shows one of the two badges.
        go->SetActive(false);
        return go;
    };
    // Both badges occupy the same spot; CheckRewardAdReady switches them in opposite ways while
    // locked, so they don't cover each other.
    item->_adReadyIcon.Reset(badge("AdReady", Color(1.f, 0.8f, 0.1f), Color(0.15f, 0.1f, 0.05f), "AD"));
    item->_adLoadingIcon.Reset(badge("AdLoading", Color(0.55f, 0.57f, 0.62f), Color(1, 1, 1), "AD..."));

    // The label shrinks away with the model when the pick-up is used.
    GameObject* label = Child(*skin, "Tutorial", {0, labelHeight, 0});
    // Left empty here: ToggleTutorial writes the item's id into it when the label is shown.
    item->_tutorialText.Reset(Text(*label, "Text", Vec3(0.f), 0.55f, Color(1, 1, 1)));
    item->_tutorialObject.Reset(label);
    label->SetActive(false);

    // Placed on the root because the burst plays while the skin shrinks to zero, and a child of
    // the skin would shrink with it.
    item->_activationVfx.Reset(Sparkles(root, "ActivationVfx", {0, 1, 0}, burst, false));
    return item;
}

// --- key ------------------------------------------------------------------------

void BuildKey(GameObject& root) {
    auto* key = Base<KeyItem>(root, {1.6f, 2.f, 1.6f}, 2.3f, Color(1.f, 0.85f, 0.25f));
    // The height 1.1 must match the one in CollectableSpin::Update, which overwrites y each frame;
    // a different value here would be lost.
    GameObject* model = Child(*key->_skin.Get(), "Model", {0, 1.1f, 0});
    model->AddComponent<CollectableSpin>();
    auto gold = engine::render::Material::Create("Key_Gold", Color(1.f, 0.78f, 0.15f));
    auto dark = engine::render::Material::Create("Key_Dark", Color(0.75f, 0.5f, 0.08f));
    std::vector<Mesh::Part> parts;
    // A bow of eight beads round a hole, a shaft and two teeth.
    for (int i = 0; i < 8; ++i) {
        // Bead i stands at i times 45 degrees: i = 0 lands at (0.3, 0.35) and i = 2 at (0, 0.65),
        // on a circle of radius 0.3 centred 0.35 up.
        const float a = 6.2831853f * static_cast<float>(i) / 8.f;
        parts.push_back({Mesh::Primitive(PrimitiveType::Sphere), At({std::cos(a) * 0.3f, 0.35f + std::sin(a) * 0.3f, 0}, Vec3(0.22f)), 0});
    }
    parts.push_back({Mesh::Primitive(PrimitiveType::Box), At({0, -0.25f, 0}, {0.14f, 0.9f, 0.14f}), 0});
    parts.push_back({Mesh::Primitive(PrimitiveType::Box), At({0.14f, -0.6f, 0}, {0.2f, 0.1f, 0.12f}), 1});
    parts.push_back({Mesh::Primitive(PrimitiveType::Box), At({0.12f, -0.42f, 0}, {0.16f, 0.1f, 0.12f}), 1});
    Model(*model, "Key", parts, {gold, dark});
    // The pad and the glow hang from the skin, not from Model, so they neither spin nor bob.
    Model(*key->_skin.Get(), "Pad", {{Mesh::Primitive(PrimitiveType::Cylinder), At({0, 0.04f, 0}, {1.4f, 0.04f, 1.4f}), 0}},
          {engine::render::Material::Create("Key_Pad", Color(1.f, 0.9f, 0.5f, 0.55f), engine::render::ShaderKind::Unlit)});
    Sparkles(*key->_skin.Get(), "Glow", {0, 1.1f, 0}, Color(1.f, 0.9f, 0.4f, 0.8f), true);
    key->_soundPlay.clear();  // the key's own sound comes from the catalogue
}

// --- gate -----------------------------------------------------------------------

GameObject* GatePanel(GameObject& parent, const char* name, Color panel, Color sparkle) {
    GameObject* go = Child(parent, name);
    auto mat = engine::render::Material::Create(std::string(name) + "_Panel", panel, engine::render::ShaderKind::Unlit);
    mat->transparent = true;
    Model(*go, "Panel", {{Mesh::Primitive(PrimitiveType::Box), At({0, 1.3f, 0}, {3.4f, 2.2f, 0.06f}), 0}}, {mat});
    auto* ps = Sparkles(*go, "Sparkles", {0, 1.3f, 0}, sparkle, true);
    // Widened from the 0.6 of Sparkles so the sparks spread over more of the 3.4 wide panel.
    ps->shapeRadius = 1.3f;
    return go;
}

void BuildGate(GameObject& root) {
    auto* gate = Base<PowerGate>(root, {3.6f, 2.6f, 0.6f}, 3.3f, Color(1, 1, 1));
    GameObject* skin = gate->_skin.Get();
    auto post = engine::render::Material::Create("Gate_Post", Color(0.96f, 0.96f, 0.98f));
    auto cap = engine::render::Material::Create("Gate_Cap", Color(0.25f, 0.27f, 0.33f));
    std::vector<Mesh::Part> frame;
    // The posts stand at 1.85 to either side, just outside the 3.6 wide trigger, which reaches 1.8
    // each way.
    for (float x : {-1.85f, 1.85f}) {
        frame.push_back({Mesh::Primitive(PrimitiveType::Cylinder), At({x, 1.35f, 0}, {0.3f, 1.35f, 0.3f}), 0});
        frame.push_back({Mesh::Primitive(PrimitiveType::Sphere), At({x, 2.8f, 0}, Vec3(0.42f)), 1});
        frame.push_back({Mesh::Primitive(PrimitiveType::Cylinder), At({x, 0.06f, 0}, {0.55f, 0.06f, 0.55f}), 1});
    }
    // 3.7 is the distance between the two post centres, so the beam ends inside the posts.
    frame.push_back({Mesh::Primitive(PrimitiveType::Box), At({0, 2.55f, 0}, {3.7f, 0.18f, 0.22f}), 1});
    Model(*skin, "Frame", frame, {post, cap});
    gate->_positiveVfx.Reset(GatePanel(*skin, "PositiveVfx", Color(0.15f, 0.85f, 0.3f, 0.5f), Color(0.6f, 1.f, 0.6f, 0.8f)));
    gate->_negativeVfx.Reset(GatePanel(*skin, "NegativeVfx", Color(0.95f, 0.2f, 0.2f, 0.5f), Color(1.f, 0.6f, 0.5f, 0.8f)));
    gate->_gateText.Reset(Text(*skin, "GateText", {0, 1.6f, 0}, 1.4f, Color(1, 1, 1)));
    gate->_soundPlay.clear();

    // The floating number rises from the stickman that passed.
    GameObject* up = Child(root, "TextUpEffect");
    // The effect hangs from the root, so the number keeps its size when the skin shrinks after the
    // gate is used.
    auto* anim = up->AddComponent<engine::anim::Animator>();
    anim->SetController("Animators/TextUp");
    auto* fx = up->AddComponent<TextUpEffect>();
    fx->_animator.Reset(anim);
    fx->_text.Reset(Text(*up, "Text", Vec3(0.f), 0.9f, Color(1, 1, 1)));
    gate->_textUpEffect.Reset(up);
}

// --- magnet ---------------------------------------------------------------------

void BuildMagnet(GameObject& root) {
    auto* magnet = Base<PowerMagnet>(root, {1.8f, 2.f, 1.8f}, 2.5f, Color(1.f, 0.35f, 0.35f));
    GameObject* model = Child(*magnet->_skin.Get(), "Model", {0, 1.1f, 0});
    model->AddComponent<CollectableSpin>();
    auto red = engine::render::Material::Create("Magnet_Red", Color(0.92f, 0.16f, 0.2f));
    auto tip = engine::render::Material::Create("Magnet_Tip", Color(0.9f, 0.92f, 0.95f));
    std::vector<Mesh::Part> parts;
    // A horseshoe: a bend of boxes and two legs with silver poles.
    for (int i = 0; i <= 6; ++i) {
        // Seven boxes follow a half circle below the centre in steps of 30 degrees: i = 0 at
        // (0.38, 0), i = 3 at (0, -0.38), i = 6 at (-0.38, 0). Turning each by -a keeps it lined
        // up with the curve.
        const float a = 3.14159265f * static_cast<float>(i) / 6.f;
        parts.push_back({Mesh::Primitive(PrimitiveType::Box), At({std::cos(a) * 0.38f, -std::sin(a) * 0.38f, 0}, {0.24f, 0.24f, 0.26f}, {0, 0, glm::degrees(-a)}), 0});
    }
    for (float x : {-0.38f, 0.38f}) {
        parts.push_back({Mesh::Primitive(PrimitiveType::Box), At({x, 0.2f, 0}, {0.24f, 0.4f, 0.26f}), 0});
        // Slightly wider and deeper than the leg, so the silver covers the red where the two
        // overlap.
        parts.push_back({Mesh::Primitive(PrimitiveType::Box), At({x, 0.48f, 0}, {0.25f, 0.18f, 0.27f}), 1});
    }
    Model(*model, "Magnet", parts, {red, tip});
    Model(*magnet->_skin.Get(), "Pad", {{Mesh::Primitive(PrimitiveType::Cylinder), At({0, 0.04f, 0}, {1.5f, 0.04f, 1.5f}), 0}},
          {engine::render::Material::Create("Magnet_Pad", Color(1.f, 0.4f, 0.4f, 0.5f), engine::render::ShaderKind::Unlit)});
    magnet->_soundPlay.clear();

    // A ring of red sparks round the stickman while the magnet pulls.
    GameObject* using_ = Child(root, "UsingVfx");
    auto* ring = Sparkles(*using_, "Ring", Vec3(0.f), Color(1.f, 0.3f, 0.3f, 0.8f), true);
    ring->rateOverTime = 30;
    ring->shapeRadius = 2.2f;
    ring->shape = engine::render::ParticleSystem::Shape::Hemisphere;
    // Particles move with the emitter, so the ring stays round its carrier instead of being left
    // behind.
    ring->worldSpace = false;
    magnet->_usingVfx.Reset(using_);
}

// --- speed ----------------------------------------------------------------------

void BuildSpeed(GameObject& root) {
    auto* speed = Base<PowerSpeed>(root, {1.8f, 2.f, 1.8f}, 2.5f, Color(0.4f, 0.85f, 1.f));
    GameObject* model = Child(*speed->_skin.Get(), "Model", {0, 1.1f, 0});
    model->AddComponent<CollectableSpin>();
    auto blue = engine::render::Material::Create("Speed_Blue", Color(0.15f, 0.7f, 1.f));
    auto white = engine::render::Material::Create("Speed_White", Color(0.95f, 0.98f, 1.f));
    std::vector<Mesh::Part> parts;
    // A lightning bolt of three slanted blocks.
    parts.push_back({Mesh::Primitive(PrimitiveType::Box), At({0.08f, 0.32f, 0}, {0.22f, 0.55f, 0.2f}, {0, 0, -25}), 0});
    parts.push_back({Mesh::Primitive(PrimitiveType::Box), At({0, 0.03f, 0}, {0.5f, 0.16f, 0.2f}), 1});
    parts.push_back({Mesh::Primitive(PrimitiveType::Box), At({-0.08f, -0.28f, 0}, {0.22f, 0.55f, 0.2f}, {0, 0, -25}), 0});
    Model(*model, "Bolt", parts, {blue, white});
    Model(*speed->_skin.Get(), "Pad", {{Mesh::Primitive(PrimitiveType::Cylinder), At({0, 0.04f, 0}, {1.5f, 0.04f, 1.5f}), 0}},
          {engine::render::Material::Create("Speed_Pad", Color(0.4f, 0.8f, 1.f, 0.5f), engine::render::ShaderKind::Unlit)});
    speed->_soundPlay.clear();

    // A light-blue trail and streaks behind the running stickman.
    GameObject* trailGo = Child(root, "SpeedTrailFx");
    auto* trail = Child(*trailGo, "Trail", {0, 1.f, 0})->AddComponent<engine::render::TrailRenderer>();
    trail->time = 0.35f;
    trail->startWidth = 0.9f;
    trail->startColor = Color(0.5f, 0.9f, 1.f, 0.7f);
    // Same colour as the start with zero alpha, so the tail fades out without changing hue.
    trail->endColor = Color(0.5f, 0.9f, 1.f, 0.f);
    auto* streaks = Sparkles(*trailGo, "Streaks", {0, 1.f, 0}, Color(0.6f, 0.95f, 1.f, 0.8f), true);
    streaks->rateOverTime = 20;
    // Matches the trail's time, so streaks and trail vanish at the same age.
    streaks->startLifetime = 0.35f;
    speed->_speedTrailFx.Reset(trailGo);
}

}  // namespace

const char* CollectableTemplateOf(const std::string& kind) {
    // The match is exact and case-sensitive. A new kind needs a line here and a builder in
    // RegisterCollectableTemplates.
    if (kind == "KeyItem") return kKeyItemTemplate;
    if (kind == "PowerGate") return kPowerGateTemplate;
    if (kind == "PowerMagnet") return kPowerMagnetTemplate;
    if (kind == "PowerSpeed") return kPowerSpeedTemplate;
    return "";
}

void RegisterCollectableTemplates() {
    engine::Resources::RegisterTemplate(kKeyItemTemplate, BuildKey);
    engine::Resources::RegisterTemplate(kPowerGateTemplate, BuildGate);
    engine::Resources::RegisterTemplate(kPowerMagnetTemplate, BuildMagnet);
    engine::Resources::RegisterTemplate(kPowerSpeedTemplate, BuildSpeed);
}

void TextUpEffect::LateUpdate() {
    engine::anim::Animator* anim = _animator.Get();
    engine::render::TextMesh* text = _text.Get();
    if (!anim || !text) return;
    if (!anim->IsInState("Play")) {
        // Outside Play the text is made fully transparent, so the number can't linger from the
        // last frame.
        text->color.a = 0;
        return;
    }
    // The scale climbs from 0.5 to 1.3 by t = 0.15, then falls and holds at 1 from t = 0.35.
    const float t = anim->StateTime();
    // Pops up big, settles, rises half a unit and fades over the last third.
    const float pop = t < 0.15f ? 0.5f + t / 0.15f * 0.8f : 1.3f - std::min(0.3f, (t - 0.15f) * 1.5f);
    text->GetTransform().SetLocalScale(Vec3(pop));
    text->GetTransform().SetLocalPosition({0, t * 0.5f, 0});
    // Full until t = 0.66, half at 0.83 and zero at 1; the clamp stops it going negative
    // afterwards.
    text->color.a = t < 0.66f ? 1.f : std::max(0.f, 1.f - (t - 0.66f) / 0.34f);
}

void TextUpEffect::OnCloned(const engine::CloneMap& map) {
    // The clone must drive its own animator and text, not those of the template.
    map.Remap(_animator);
    map.Remap(_text);
}

void CollectableSpin::Update() {
    // Angle and height both come from the total time, not from the previous pose. At the defaults
    // a turn takes 4 s and a bob about 2.5 s, with y between 0.95 and 1.25.
    _time += engine::Time::DeltaTime();
    engine::Transform& t = GetTransform();
    t.SetLocalEulerAngles({0, _time * _degreesPerSecond, 0});
    t.SetLocalPosition({t.LocalPosition().x, 1.1f + std::sin(_time * 2.5f) * _bob, t.LocalPosition().z});
}

}  // namespace OrvanGames
