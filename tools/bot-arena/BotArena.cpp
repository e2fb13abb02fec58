/*
 * Turns a level template into a bot match: Build instantiates the level, publishes its query
 * object as the current IBotLevel, makes the navigation mesh, then spawns the player's brain
 * followed by the bots. Spawned brains go into one list of handles, which the brain queries, the
 * phase calls, Player and Bots read, skipping handles that have gone empty. Templates have to be
 * installed before Build, and the phase calls reach no brain until Build has filled the list. The
 * destructor withdraws the published query object.
 */
#include "BotArena.h"

#include "data/assets/DataAssets.h"
#include "data/assets/SO_GameGlobalParameters.h"
#include "data/events/GameConsts.h"
#include "data/events/GameEvents.h"
#include "engine/core/Core.h"
#include "engine/nav/NavMeshSurface.h"
#include "level/LevelInstaller.h"
#include "objects/ObjectsInstaller.h"
#include "objects/bricks/BrickHolder.h"
#include "objects/brainlink/ObjectsBrainWorld.h"
#include "objects/weapons/AbstractWeaponController.h"
#include "stickmen/StickmenInstaller.h"

namespace botarena {

using namespace OrvanGames;
using engine::GameObject;
using engine::Vec3;

// --- the level queries -----------------------------------------------------------------------

float DesignBotLevel::BotSmart() const {
    // Falls back to the base class answer when the design handle is empty or the design carries no
    // template.
    return design && design->Template() ? design->ControllerData()._levelData._botSmart : SceneBotLevel::BotSmart();
}

float DesignBotLevel::BotAggressive() const {
    return design && design->Template() ? design->ControllerData()._levelData._botAggressive
                                        : SceneBotLevel::BotAggressive();
}

// Availability is asked afresh on each call, but the spots come from the list Build gathered, so a
// spot added to the level later would not show up here.
std::vector<Vec3> DesignBotLevel::GetAvailableBrickList(const AbstractStickmanLogicController*) const {
    std::vector<Vec3> out;
    for (const auto& spot : brickHolders)
        if (spot && spot->IsBrickAvailable()) out.push_back(spot->GetBrickPosition());
    return out;
}

// The caller is left out by address. The player's brain is not filtered, so it can be in the
// result when it is available.
std::vector<AbstractStickmanLogicController*> DesignBotLevel::GetOtherAvailableStickman(
    const AbstractStickmanLogicController* requesting) const {
    std::vector<AbstractStickmanLogicController*> out;
    for (const auto& b : brains)
        if (b && b.Get() != requesting && b->IsAvailableForAction()) out.push_back(b.Get());
    return out;
}

// Build spawns the player before the bots, so the search normally ends at the first entry; it
// gives null while no player brain is in the list.
AbstractStickmanLogicController* DesignBotLevel::GetPlayerBrain() const {
    for (const auto& b : brains)
        if (b && b->IsPlayer()) return b.Get();
    return nullptr;
}

float DesignBotLevel::GetWeaponRange(const AbstractStickmanLogicController& brain) const {
    IBrainWeapon* w = brain.FightWeapon();
    // Both a missing weapon and a weapon component of another type end up as null here and take
    // the base class range.
    if (auto* weapon = w ? dynamic_cast<AbstractWeaponController*>(w->WeaponComponent()) : nullptr)
        return weapon->GetWeaponRange();
    return SceneBotLevel::GetWeaponRange(brain);
}

// --- the arena --------------------------------------------------------------------------------

void BotArena::InstallTemplates() {
    InstallObjects();
    InstallStickmen();
    InstallBrainWorld();
    InstallLevel();
}

BotArena::~BotArena() {
    // IBotLevel holds a pointer into this object, so it must be withdrawn before _level dies. The
    // address test keeps an arena that registered later from losing its own registration.
    if (&IBotLevel::Current() == &_level) IBotLevel::SetCurrent(nullptr);
}

AbstractStickmanLogicController* BotArena::Spawn(const std::string& templ, const std::string& id, GameObject& marker,
                                                 std::shared_ptr<const SO_StickmanData> skin,
                                                 std::shared_ptr<const SO_ColorData> colour,
                                                 std::shared_ptr<const SO_ThemeData> theme, bool isPlayer) {
    GameObject* go = engine::Resources::Instantiate(templ, _root ? &_root->GetTransform() : nullptr);
    if (!go) return nullptr;
    go->SetName(id);
    // A used marker goes inactive, so a later enemy slot that names the same marker is skipped by
    // the ActiveInHierarchy test in Build.
    marker.SetActive(false);
    Vec3 forward = marker.GetTransform().Forward();
    // Only the heading is kept, so a tilted marker still gives an upright brain: (0, -0.6, 0.8)
    // becomes (0, 0, 0.8) and normalises to (0, 0, 1). A marker facing straight up or down leaves
    // length 0, which cannot be normalised, hence the identity rotation.
    forward.y = 0;
    go->GetTransform().SetPositionAndRotation(
        marker.GetTransform().Position(),
        glm::length(forward) > 0.00001f ? engine::math::LookRotation(glm::normalize(forward)) : engine::Quat(1, 0, 0, 0));
    auto* brain = go->GetComponent<AbstractStickmanLogicController>();
    if (!brain) return nullptr;
    // The bots read the player's brain while they set up, so the list grows before each set-up.
    _level.brains.emplace_back(brain);
    brain->SetUpStickman(std::move(skin), std::move(colour), std::move(theme), isPlayer);
    return brain;
}

bool BotArena::Build(int templateNumber, std::string& error) {
    auto params = SO_GameGlobalParameters::Instance();
    if (!params) {
        error = "no global tuning";
        return false;
    }
    const std::string path = "LevelData/Level_" + std::to_string(templateNumber);
    GameObject* root = engine::Resources::Instantiate(path);
    auto* design = root ? root->GetComponent<LevelDesign>() : nullptr;
    if (!design) {
        error = "no level " + path;
        return false;
    }
    // Set before any Spawn call, which parents each brain under _root.
    _root.Reset(root);
    _level.design.Reset(design);
    _level.brains.clear();
    // Published before the first brain is set up, because set-up already asks the current level
    // its questions.
    IBotLevel::SetCurrent(&_level);

    auto* nav = root->GetComponent<engine::nav::NavMeshSurface>();
    if (!nav) nav = root->AddComponent<engine::nav::NavMeshSurface>();
    nav->SetCollectLayers(static_cast<engine::physics::LayerMask>(GameConsts::GetGroundLayerMask()));
    // The mesh is built while the level is still empty of contestants, so no body can end up in
    // the collected ground.
    if (!nav->BuildNavMesh()) {
        error = "no navigation mesh on " + path;
        return false;
    }
    _level.brickHolders.clear();
    if (GameObject* spots = design->BrickHolderParent())
        for (auto* spot : spots->GetComponentsInChildren<BrickHolder>()) _level.brickHolders.emplace_back(spot);
    const GameThemeData* theme = params->GetCurrentTheme(templateNumber);
    if (theme && theme->_themeMapData) LevelBuilder::SetUpMapMaterials(*root, *theme->_themeMapData);
    auto themeData = theme ? theme->_themeData : nullptr;

    const auto& data = design->ControllerData();
    // The player's marker is required and fails the build when missing, whereas a missing or
    // inactive bot marker only drops that bot.
    GameObject* playerMarker = design->SpawnMarker(data._playerData._stickmanPos);
    if (!playerMarker) {
        error = "no player marker on " + path;
        return false;
    }
    auto skin = data._playerData._stickmanData ? data._playerData._stickmanData
                                               : DataAssets::Load<SO_StickmanData>("Inventory/SkinData/Character_0");
    auto blue = DataAssets::Load<SO_ColorData>("Inventory/ColorData/Color_Blue");
    auto colour = data._playerData._stickmanColor ? data._playerData._stickmanColor : blue;
    if (!Spawn(data._playerBrain, "Player_Brain", *playerMarker, skin, colour, themeData, true)) {
        error = "no player brain";
        return false;
    }
    // The bots take the colours the player does not wear, one each while they last.
    std::vector<std::shared_ptr<const SO_ColorData>> pool;
    // Colours are compared by pointer, so this works as long as the player's colour and the list
    // entry are the same shared object.
    for (const auto& c : params->GetBotColorData())
        if (c && c != colour) pool.push_back(c);
    const auto& skins = params->GetBotAvailableSkins();
    // Picks come from the global generator, so seeding it before Build repeats the line-up. A slot
    // draws for its skin first, then its colour, and draws nothing for a value it already fixes;
    // giving a slot a fixed skin therefore shifts the picks of later slots.
    engine::Random& rng = engine::Random::Global();
    for (std::size_t i = 0; i < data._enemyList.size(); ++i) {
        const auto& slot = data._enemyList[i];
        GameObject* marker = design->SpawnMarker(slot._stickmanPos);
        if (!marker || !marker->ActiveInHierarchy()) continue;
        auto botSkin = slot._stickmanData;
        if (!botSkin && !skins.empty()) botSkin = skins[static_cast<std::size_t>(rng.Range(0, static_cast<int>(skins.size())))];
        auto botColour = slot._stickmanColor;
        if (!botColour && !pool.empty()) {
            // Using the result as an index relies on Range leaving out its upper bound. With three
            // colours left and k = 1, the middle one is taken and the next draw is over two. Once
            // the pool is empty, the colour stays null and the id ends in "Colour".
            const auto k = static_cast<std::size_t>(rng.Range(0, static_cast<int>(pool.size())));
            botColour = pool[k];
            pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(k));
        }
        const std::string id = "Bot_Brain_" + (botSkin ? botSkin->Name() : std::string("Skin")) + "_" +
                               (botColour ? botColour->Name() : std::string("Colour"));
        if (!Spawn(data._botBrain, id, *marker, botSkin, botColour, themeData, false)) {
            error = "no bot brain for " + slot._stickmanPos;
            return false;
        }
    }
    return true;
}

// Both events fire back to back, with no preparation wait between them, and before any brain is
// told to collect.
void BotArena::StartCollect() {
    GameEvents::TriggerGameEvent(GameEvents::EventType::OnLevelStarted);
    GameEvents::TriggerGameEvent(GameEvents::EventType::OnCollectStarted);
    for (auto& b : _level.brains)
        if (b) b->StartCollect();
}

void BotArena::PrepareForFight() {
    GameEvents::TriggerGameEvent(GameEvents::EventType::OnFightStarted);
    for (auto& b : _level.brains)
        if (b) b->PrepareForFightPhase();
}

AbstractStickmanLogicController* BotArena::Player() const { return _level.GetPlayerBrain(); }

std::vector<BotController*> BotArena::Bots() const {
    std::vector<BotController*> out;
    // The cast yields null for an empty handle as well as for a brain of another type, so one test
    // drops both; the rest keep their spawn order.
    for (auto& b : _level.brains)
        if (auto* bot = dynamic_cast<BotController*>(b.Get())) out.push_back(bot);
    return out;
}

// Gives 0 until a Build has found its level design.
float BotArena::CollectTime() const { return Design() ? Design()->ControllerData()._collectTime : 0.f; }

int BotArena::EggBricks(const AbstractStickmanLogicController& brain) {
    IBrainEgg* egg = brain.Container();
    // The egg's hit points serve as the brick count; a brain without an egg counts as 0.
    return egg ? egg->ContainerHP() : 0;
}

}  // namespace botarena
