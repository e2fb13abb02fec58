// A shipped level played by the brains in the window: the player's brain and
// the bots' brains at their spawn markers, the gameplay camera, and a short
// run of the level's phases (count-down, collect, parking, unboxing, the jump
// to the arena, the fight start) the way the level will call them. The mouse
// is the thumb on the on-screen joystick; WASD and the arrows steer too.
//   brickhatch_brain_scene [--level N] [--collect S] [--seconds N] [--screenshot FILE]
// With --seconds the run is stepped at 60 frames a second and a scripted thumb
// steers the player, so the screenshot shows the joystick in use.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "scene-support/SceneWindow.h"

#include "data/assets/DataAssets.h"
#include "data/assets/SO_GameGlobalParameters.h"
#include "data/events/GameConsts.h"
#include "data/events/GameEvents.h"
#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/render/Render.h"
#include "level/LevelBuilder.h"
#include "level/LevelInstaller.h"
#include "level/LevelWrapper.h"
#include "objects/ObjectsInstaller.h"
#include "objects/brainlink/ObjectsBrainWorld.h"
#include "objects/camera/GameplayCameraSystem.h"
#include "objects/container/IFightLevel.h"
#include "stickmen/StickmenInstaller.h"
#include "stickmen/body/StickmanController.h"
#include "stickmen/brain/AbstractStickmanLogicController.h"
#include "stickmen/inventory/StickmanInventory.h"

namespace {

using namespace OrvanGames;
using engine::GameObject;
using engine::Vec3;
using T = GameEvents::EventType;

// Calls the brains through a level's phases on game time.
class PhaseDriver : public engine::Component {
public:
    // Handles go empty when a brain is destroyed, so each phase tests them again. The player comes
    // first if it was spawned.
    std::vector<engine::Handle<AbstractStickmanLogicController>> brains;
    std::vector<Vec3> arena;
    // Main overwrites both times after adding the component, so the values must be in place before
    // Start launches the routine.
    float prepareTime = 3;
    float collectTime = 20;

    void Start() override { StartRoutine(Run()); }

private:
    // Runs once from top to bottom. Each co_await hands control back to the engine, so the phases
    // advance only while main's loop steps frames, and brains or spots may still be added until
    // the first phase that reads them.
    engine::Routine Run() {
        GameEvents::TriggerGameEvent(T::OnLevelStarted);
        co_await engine::WaitForSeconds(prepareTime);
        GameEvents::TriggerGameEvent(T::OnCollectStarted);
        for (auto& b : brains)
            if (b) b->StartCollect();
        // Crown runs at the start of each second. A collectTime of 2.5 gives passes at t = 0, 1
        // and 2 and so lasts 3 seconds; 0 skips the phase and goes straight to parking.
        for (float t = 0; t < collectTime; t += 1.f) {
            Crown();
            co_await engine::WaitForSeconds(1.f);
        }
        GameEvents::TriggerGameEvent(T::OnFightStarted);
        for (auto& b : brains)
            if (b) b->PrepareForFightPhase();
        // Unboxing waits for the slowest brain to empty its inventory, however long that takes.
        // Destroyed brains count as done, and an empty list passes at once.
        co_await engine::WaitUntil([this] {
            return std::all_of(brains.begin(), brains.end(), [](auto& b) { return !b || b->IsStickmanEmptyInventory(); });
        });
        for (auto& b : brains)
            if (b) b->UnBoxContainer();
        co_await engine::WaitForSeconds(4.f);
        // Spots are shared round when there are fewer than brains: with three spots, brain 3 goes
        // back to spot 0. The empty test comes first because the remainder by a size of zero is
        // undefined.
        for (std::size_t i = 0; i < brains.size(); ++i)
            if (brains[i] && !arena.empty()) brains[i]->SendStickmanToArea(arena[i % arena.size()]);
        co_await engine::WaitForSeconds(3.f);
        // Here the brains are told first and the event follows, the reverse of the collect and
        // parking phases.
        for (auto& b : brains)
            if (b) b->StartFight();
        GameEvents::TriggerGameEvent(T::OnFightCombatStarted);
    }
    // The crown goes to whoever carries most bricks.
    void Crown() {
        AbstractStickmanLogicController* leader = nullptr;
        // Starting at 0 with a strict comparison means nobody is crowned while all hands are
        // empty, and a tie goes to the earlier brain: counts of 3, 5, 5 crown the second.
        int most = 0;
        for (auto& b : brains) {
            if (!b || !b->Character() || !b->Character()->Inventory()) continue;
            const int n = b->Character()->Inventory()->GetBrickLeft();
            if (n > most) most = n, leader = b.Get();
        }
        // A separate pass, since the leader is known only after all counts are in. It also takes
        // the crown off the previous leader, and with no leader it turns every crown off.
        for (auto& b : brains)
            if (b && b->Crown()) b->Crown()->SetActive(b.Get() == leader);
    }
};

// The eggs roll the weapons of the level's theme, as the level controller will tell them;
// weapons whose fighters are not built yet stay out of the roll.
class SceneFightLevel final : public IFightLevel {
public:
    std::shared_ptr<const SO_ThemeData> theme;
    // Keeps the guns whose prefab has a registered template. If that leaves none, the theme's full
    // list is returned instead, so the result is empty only without a theme or with a theme that
    // has no guns.
    std::vector<std::shared_ptr<const SO_GunData>> LevelThemeGuns() const override {
        std::vector<std::shared_ptr<const SO_GunData>> guns;
        if (theme)
            for (const auto& g : theme->GetGunsInTheme())
                if (g && engine::Resources::HasTemplate(g->GetGunPrefab())) guns.push_back(g);
        return guns.empty() && theme ? theme->GetGunsInTheme() : guns;
    }
    std::shared_ptr<const SO_GunData> TargetPlayerGun() const override { return nullptr; }
};

// The marker must not be null; both callers test it first. Null comes back when the template or
// its brain component is missing, and the caller then leaves that contestant out and carries on.
AbstractStickmanLogicController* SpawnBrain(const std::string& templ, const std::string& id, GameObject* marker,
                                            std::shared_ptr<const SO_StickmanData> skin,
                                            std::shared_ptr<const SO_ColorData> colour,
                                            std::shared_ptr<const SO_ThemeData> theme, bool isPlayer) {
    GameObject* go = engine::Resources::Instantiate(templ);
    if (!go) return nullptr;
    go->SetName(id);
    // The pose is set before SetUpStickman, so whatever set-up creates or measures starts from the
    // marker and not from the template's own position.
    go->GetTransform().SetPositionAndRotation(marker->GetTransform().Position(), marker->GetTransform().Rotation());
    auto* brain = go->GetComponent<AbstractStickmanLogicController>();
    if (brain) brain->SetUpStickman(std::move(skin), std::move(colour), std::move(theme), isPlayer);
    return brain;
}

}  // namespace

int main(int argc, char** argv) {
    int levelNumber = 1;
    // A negative value means the option was not given, which keeps an explicit 0 usable.
    float collect = -1;
    scenesupport::SceneOptions options;
    const auto extra = [&](const std::string& name, const char* value) {
        // Text that is not a number reads as 0 and is raised to level 1, as are negative numbers.
        if (name == "--level") levelNumber = std::max(1, std::atoi(value));
        else if (name == "--collect") collect = static_cast<float>(std::atof(value));
        else return false;
        return true;
    };
    if (!scenesupport::ParseSceneOptions(argc, argv, "brickhatch_brain_scene", options, " [--level N] [--collect S]", extra))
        return 2;
    scenesupport::SceneWindow scene("brickhatch_brain_scene", "Brickhatch: brains", {.input = true, .ui = true});
    if (!scene.Ok()) return 1;
    // The installers need the engine that the scene window has just brought up, and they must run
    // before the first template is instantiated below.
    InstallObjects();
    InstallStickmen();
    InstallBrainWorld();
    InstallLevel();

    auto params = SO_GameGlobalParameters::Instance();
    auto level = LevelWrapper::GetLevelPrefabFromIndex(levelNumber);
    if (!params || !level) {
        std::fprintf(stderr, "brickhatch_brain_scene: no tuning or no level %d\n", levelNumber);
        return 1;
    }
    GameObject* root = engine::Resources::Instantiate(level->ResourcePath());
    auto* design = root ? root->GetComponent<LevelDesign>() : nullptr;
    if (!design) return 1;
    // The theme may be null: the level then keeps its own materials, no skybox is set, and the
    // brains and the fight level receive a null theme.
    const GameThemeData* theme = params->GetCurrentTheme(levelNumber);
    if (theme && theme->_themeMapData) LevelBuilder::SetUpMapMaterials(*root, *theme->_themeMapData);
    if (theme) engine::render::RenderSettings::SetSkybox(LevelBuilder::MakeMaterial(theme->_skyBox));
    engine::render::RenderSettings::SetAmbientLight({0.47f, 0.47f, 0.52f, 1.f});
    GameObject* sun = GameObject::Create("Directional Light");
    sun->GetTransform().SetEulerAngles({58.f, 150.f, 0.f});
    sun->AddComponent<engine::render::Light>()->intensity = 0.75f;
    // Built after the level stands and before any brain is spawned, so the contestants' bodies
    // cannot become part of the ground.
    auto* nav = root->AddComponent<engine::nav::NavMeshSurface>();
    nav->SetCollectLayers(static_cast<engine::physics::LayerMask>(GameConsts::GetGroundLayerMask()));
    nav->BuildNavMesh();
    engine::Resources::Instantiate(kGameplayCameraTemplate);

    const auto& data = design->ControllerData();
    // Created ahead of the brains because the spawning code below fills its lists directly.
    auto* driver = GameObject::Create("PhaseDriver")->AddComponent<PhaseDriver>();
    driver->prepareTime = data._prepareTime;
    // Only the level's own time is capped: 45 becomes 20 and 12 stays 12, while --collect 30 is
    // taken as 30.
    driver->collectTime = collect >= 0 ? collect : std::min(data._collectTime, 20.f);
    auto themeData = theme ? theme->_themeData : nullptr;
    SceneFightLevel fightLevel;
    fightLevel.theme = themeData;
    // Registered before the first brain is set up, so an egg that asks for the theme's guns from
    // then on gets this answer.
    IFightLevel::SetCurrent(&fightLevel);
    // Without a player marker the scene still runs, with bots only.
    if (GameObject* marker = design->SpawnMarker(data._playerData._stickmanPos)) {
        auto skin = data._playerData._stickmanData ? data._playerData._stickmanData
                                                   : DataAssets::Load<SO_StickmanData>("Inventory/SkinData/Character_0");
        auto colour = data._playerData._stickmanColor ? data._playerData._stickmanColor
                                                      : DataAssets::Load<SO_ColorData>("Inventory/ColorData/Color_Blue");
        if (auto* b = SpawnBrain(data._playerBrain, "Player_Brain", marker, skin, colour, themeData, true))
            driver->brains.emplace_back(b);
    }
    const auto& skins = params->GetBotAvailableSkins();
    // The bots wear the colours the player does not.
    std::vector<std::shared_ptr<const SO_ColorData>> colours;
    for (const auto& c : params->GetBotColorData())
        if (c && c->Name() != "Color_Blue") colours.push_back(c);
    // Skins and colours follow the slot number with no random draw, so a level shows the same
    // line-up on every run. With four skins, slot 5 wears skin 1. A skipped slot still uses up its
    // number, so the others keep their looks.
    for (std::size_t i = 0; i < data._enemyList.size(); ++i) {
        const auto& slot = data._enemyList[i];
        GameObject* marker = design->SpawnMarker(slot._stickmanPos);
        if (!marker || !marker->ActiveInHierarchy()) continue;
        auto skin = slot._stickmanData ? slot._stickmanData : (skins.empty() ? nullptr : skins[i % skins.size()]);
        auto colour = slot._stickmanColor ? slot._stickmanColor : (colours.empty() ? nullptr : colours[i % colours.size()]);
        const std::string id = "Bot_Brain_" + std::to_string(i) + "_" + std::to_string(i + 1);
        if (auto* b = SpawnBrain(data._botBrain, id, marker, skin, colour, themeData, false)) driver->brains.emplace_back(b);
    }
    // Spots keep the order of the child objects. If the level has no such parent, the list stays
    // empty and the driver leaves out the jump.
    if (GameObject* arena = design->FightPositions())
        for (std::size_t i = 0; i < arena->GetTransform().ChildCount(); ++i)
            driver->arena.push_back(arena->GetTransform().GetChild(i)->Position());

    // With --seconds a scripted thumb steers: down low on the screen once the collect phase is on,
    // then a sweep up and to the right.
    const double down = driver->prepareTime + 0.3;
    bool pressed = false;
    // Input is injected ahead of Step so that the same frame can act on it. Without --seconds
    // nothing is injected and the real mouse steers.
    const int exitCode = scene.Run(options, [&](float frame) {
        const double t = engine::Time::GameTime();
        if (options.seconds >= 0 && t >= down) {
            // Runs from 0 to 1 over 0.6 seconds, then holds. With a prepareTime of 3 the thumb
            // goes down at 3.3; at 3.6 k is 0.5 and the point is (257.5, 762.5), and from 3.9 on
            // it rests at (245, 725).
            const float k = static_cast<float>(std::min(1.0, (t - down) / 0.6));
            const engine::Vec2 at(270 - 25 * k, 800 - 75 * k);
            // The press is sent once, at the fixed starting point, and later frames only move it.
            // The thumb is never lifted, so the steering lasts to the end of the run.
            if (!pressed) engine::input::Input::InjectPointer(true, {270, 800});
            else engine::input::Input::InjectPointerMove(at);
            pressed = true;
        }
        scene.GetEngine().Step(frame);
    });
    // fightLevel is declared after scene and so is destroyed before it. Clearing the pointer here
    // keeps objects torn down with the scene from reaching a dead fight level.
    IFightLevel::SetCurrent(nullptr);
    return exitCode;
}
