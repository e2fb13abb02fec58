/*
 * Gives a bot brain its move marker and its two phase behaviours as child objects, and stores
 * handles to them in the controller. All three start switched off. The bot is not passed to the
 * behaviours here; SetUpBehavior has to do that before they use Bot().
 */
#include "stickmen/ai/BotBehaviours.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "stickmen/ai/CollectPhaseBehavior.h"
#include "stickmen/ai/FightPhaseBehavior.h"
#include "stickmen/brain/BotController.h"

namespace OrvanGames {

void AddBotBehaviours(engine::GameObject& brainRoot, BotController& bot) {
    auto* marker = engine::GameObject::Create("MoveTarget", &brainRoot.GetTransform());
    auto* r = marker->AddComponent<engine::render::MeshRenderer>();
    r->SetMesh(engine::render::Mesh::Primitive(engine::render::PrimitiveType::Cylinder));
    r->SetSharedMaterial(engine::render::Material::Create("BotMoveTarget", engine::Color(1.f, 0.2f, 0.6f, 0.8f),
                                                  engine::render::ShaderKind::Unlit));
    r->castShadows = false;
    // Flattens the cylinder into a thin disc, 0.8 across its scale but only 0.04 in height.
    marker->GetTransform().SetLocalScale({0.8f, 0.04f, 0.8f});
    marker->SetActive(false);
    bot._moveTarget.Reset(marker);

    auto* collect = engine::GameObject::Create("CollectPhaseBehavior", &brainRoot.GetTransform());
    bot._collectPhaseBehavior.Reset(collect->AddComponent<CollectPhaseBehavior>());
    // Stays off until EnterBehavior switches this object on, so neither phase runs just because
    // the brain was built.
    collect->SetActive(false);
    auto* fight = engine::GameObject::Create("FightPhaseBehavior", &brainRoot.GetTransform());
    bot._fightPhaseBehavior.Reset(fight->AddComponent<FightPhaseBehavior>());
    fight->SetActive(false);
}

}  // namespace OrvanGames
