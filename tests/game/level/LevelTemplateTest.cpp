// The level-template format: what a designer's mistake reports, and how a template builds.
#include "level/LevelTemplate.h"

#include <nlohmann/json.hpp>

#include "engine/core/Core.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "LevelFixture.h"
#include "level/LevelBuilder.h"
#include "level/StageController.h"
#include "data/assets/SO_ThemeMapData.h"

namespace {

using nlohmann::json;
using namespace OrvanGames;

/// The smallest level there is: one collect ground, one fight ground, two contestants.
json SmallLevel() {
    // Each call parses a new object, so a test may change its copy freely. _prepareTime,
    // _distanceAwayFromContainer, _brickHolderPrefab and the bot's _stickmanData are absent, and
    // the defaults test relies on that. Names and counts here are repeated in the checks below, so
    // a change here has to be carried over to them.
    return json::parse(R"({
      "_type": "LevelTemplate",
      "_controller": {
        "_levelData": {"_botSmart": 0.3, "_botAggressive": 0.2},
        "_collectTime": 30,
        "_targetPlayerGuns": ["Weapons/Gun_Rifle"],
        "_playerData": {"_stickmanPos": "Spawn_Player"},
        "_enemyList": [{"_stickmanPos": "Spawn_Bot_1", "_stickmanColor": "Inventory/ColorData/Color_Red"}],
        "_brickDistance": [2, 2]
      },
      "_spawnMarkers": [{"_name": "Spawn_Player", "_position": [-2, 0, -4]},
                        {"_name": "Spawn_Bot_1", "_position": [2, 0, -4]}],
      "_fightPositions": [[0, 0, 10], [2, 0, 10]],
      "_stages": [
        {"_name": "Stage_Collect", "_groundType": "Collect", "_meshes": [
          {"_name": "Ground", "_shape": "Box", "_position": [0, -0.5, 0], "_size": [12, 1, 12], "_slots": ["Ground_Surface", "Ground_Side"]},
          {"_name": "Border_Left", "_shape": "Box", "_position": [-5.75, 0.3, 0], "_size": [0.5, 0.6, 12], "_slots": ["Border"]},
          {"_name": "Glass_Wall", "_shape": "Box", "_position": [5.75, 0.7, 0], "_size": [0.2, 1.4, 12], "_slots": ["Glass"]}],
         "_obstacles": [{"_name": "Crate", "_shape": "Box", "_position": [0, 0.5, 2], "_size": [1, 1, 1],
                         "_material": {"_name": "Crate", "_colors": {"_Color": "#B9804A"}}}]},
        {"_name": "Stage_Fight", "_groundType": "Fight", "_meshes": [
          {"_name": "Arena_Ground", "_shape": "Cylinder", "_position": [0, -0.45, 11], "_size": [8, 1, 8], "_slots": ["Arena_Surface", "Arena_Side"]},
          {"_name": "Fence_Back", "_shape": "Box", "_position": [0, 0.55, 14.8], "_size": [8, 1, 0.3], "_slots": ["Fence_Border"]}]}
      ],
      "_pickUps": [{"_kind": "PowerGate", "_position": [0, 0, 0], "_gateType": "Mutiply", "_amount": 2}],
      "_brickSpots": [[-3, 0.35, 0], [3, 0.35, 0]]
    })");
}

class LevelTemplateTest : public leveltest::LevelTest {};

// Each case puts one mistake into a level that is otherwise valid, so the reported field can only
// come from that mistake. The next test shows that the unchanged level loads.
TEST_F(LevelTemplateTest, ADesignerMistakeNamesTheFileAndTheField) {
    struct Case {
        // A JSON pointer to the place that is overwritten. Array positions are path steps here but
        // brackets in the report: /_stages/1/_groundType is reported as '_stages[1]._groundType'.
        const char* pointer;
        json value;
        // The field the message must name, quotes included. It can differ from the pointer: a bad
        // second coordinate in /_brickSpots/0/1 is reported for the whole position,
        // '_brickSpots[0]'.
        const char* field;
    };
    // Some values have the right type and fail only on range or reference, such as a zero height,
    // a _botSmart of 3 or a marker nobody defined. Renaming the second marker to Spawn_Player
    // makes a duplicate and also takes away the bot's marker; the duplicate name is what must be
    // reported.
    const Case cases[] = {
        {"/_type", "SO_ColorData", "'_type'"},
        {"/_stages/1/_groundType", "Arena", "'_stages[1]._groundType'"},
        {"/_stages/0/_meshes", json::array(), "'_stages[0]._meshes'"},
        {"/_stages/0/_meshes/0/_size", json::array({12, 0, 12}), "'_stages[0]._meshes[0]._size'"},
        {"/_stages/0/_meshes/0/_shape", "Cone", "'_stages[0]._meshes[0]._shape'"},
        {"/_controller/_brickDistance", json::array({0, 2}), "'_controller._brickDistance'"},
        {"/_controller/_collectTime", -5, "'_controller._collectTime'"},
        {"/_controller/_levelData/_botSmart", 3, "'_controller._levelData._botSmart'"},
        {"/_controller/_playerData/_stickmanPos", "Nowhere", "'_controller._playerData._stickmanPos'"},
        {"/_controller/_enemyList/0/_stickmanPos", "Spawn_Player2", "'_controller._enemyList[0]._stickmanPos'"},
        {"/_controller/_targetPlayerGuns/0", "Weapons/Gun_Banana", "'_controller._targetPlayerGuns[0]'"},
        {"/_fightPositions/1", json::array({1, 2}), "'_fightPositions[1]'"},
        {"/_brickSpots/0/1", "high", "'_brickSpots[0]'"},
        {"/_spawnMarkers/1/_name", "Spawn_Player", "'_spawnMarkers[1]._name'"},
        {"/_pickUps/0/_kind", "Banana", "'_pickUps[0]._kind'"},
        {"/_pickUps/0/_gateType", "Divide", "'_pickUps[0]._amount'"},
    };
    for (const auto& c : cases) {
        // A new capture for each case keeps a message from an earlier case from satisfying this
        // one.
        testsupport::LogCapture capture;
        json j = SmallLevel();
        // Writing through a pointer replaces the member, or adds it if the last name is not there
        // yet. A misspelt pointer would therefore leave the level valid, and the nullptr check
        // below would fail.
        j[json::json_pointer(c.pointer)] = c.value;
        // Divide is a valid gate type in itself; it is the amount of 0 that cannot be divided by.
        // A case holds a single pointer, so this second change is made here.
        if (std::string(c.pointer) == "/_pickUps/0/_gateType") j["_pickUps"][0]["_amount"] = 0;
        EXPECT_EQ(LevelTemplate::FromJson("LevelData/Level_X.json", j), nullptr) << c.pointer;
        EXPECT_TRUE(capture.Contains(std::string("LevelData/Level_X.json: field ") + c.field)) << c.pointer;
    }
}

TEST_F(LevelTemplateTest, ReadsTheDesignerValuesAndItsDefaults) {
    auto t = LevelTemplate::FromJson("small.json", SmallLevel());
    ASSERT_TRUE(t);
    const auto& c = t->_controller;
    // The 3 here and the 5 two lines down are defaults, since SmallLevel sets neither. The 30
    // between them is read from the level.
    EXPECT_FLOAT_EQ(c._prepareTime, 3.f);
    EXPECT_FLOAT_EQ(c._collectTime, 30.f);
    EXPECT_FLOAT_EQ(c._distanceAwayFromContainer, 5.f);
    ASSERT_EQ(c._targetPlayerGuns.size(), 1u);
    // The asset is given by path, Weapons/Gun_Rifle, and its name is the last part of that path.
    EXPECT_EQ(c._targetPlayerGuns[0]->Name(), "Gun_Rifle");
    ASSERT_EQ(c._enemyList.size(), 1u);
    // Left out in the level, so it stays null, while the colour next to it is given and must load.
    EXPECT_EQ(c._enemyList[0]._stickmanData, nullptr);
    ASSERT_TRUE(c._enemyList[0]._stickmanColor);
    EXPECT_EQ(c._enemyList[0]._stickmanColor->Name(), "Color_Red");
    EXPECT_EQ(c._brickHolderPrefab, "Prefabs/Bricks/BrickHolder");
    // The player and one entry in _enemyList make two.
    EXPECT_EQ(t->ContestantCount(), 2);
    // This 2 is the number the text Mutiply is stored as, not the gate's _amount, which happens to
    // be 2 as well. The spelling belongs to the file format, so the level files and the reader
    // have to agree on it.
    EXPECT_EQ(t->_pickUps[0]._gateType, 2);
}

TEST_F(LevelTemplateTest, TheBuilderPutsEveryPartOnItsLayerWithItsLook) {
    auto t = LevelTemplate::FromJson("small.json", SmallLevel());
    ASSERT_TRUE(t);
    engine::GameObject* level = LevelBuilder::Instantiate(t);
    ASSERT_TRUE(level);
    EXPECT_TRUE(level->CompareTag("Level"));
    auto* design = level->GetComponent<LevelDesign>();
    ASSERT_TRUE(design);

    // Every stage mesh: ground layer, collider; the obstacle group is tagged.
    for (auto* r : level->GetComponentsInChildren<engine::render::MeshRenderer>()) {
        // The loop covers every renderer below the level, obstacles included, so a visible part on
        // any other layer fails here. Layer 6 is also the one the ground checks of the shipped
        // levels look for.
        EXPECT_EQ(r->GetGameObject().Layer(), 6) << r->GetGameObject().Name();
        EXPECT_NE(r->GetGameObject().GetComponent<engine::physics::MeshCollider>(), nullptr) << r->GetGameObject().Name();
    }
    engine::Transform* crate = level->GetTransform().Find("Stages/Stage_Collect/Obstacles/Crate");
    ASSERT_TRUE(crate);
    // The tag sits on the group that holds the obstacles, not on the crate itself.
    EXPECT_TRUE(crate->Parent()->Owner().CompareTag("Level_Obstacles"));

    // Painted with the City map (level numbers below 6), obstacles keep their own material.
    auto names = [&](const char* path) {
        // Gives the material names in slot order, so the comparisons below check the order as well
        // as the choice. The path must exist and lead to an object with a renderer, because
        // neither is tested here.
        std::vector<std::string> out;
        for (auto& m : level->GetTransform().Find(path)->Owner().GetComponent<engine::render::MeshRenderer>()->SharedMaterials())
            out.push_back(m->Name());
        return out;
    };
    EXPECT_EQ(names("Stages/Stage_Collect/Ground"), (std::vector<std::string>{"Map_City_Main", "Map_City_Side"}));
    EXPECT_EQ(names("Stages/Stage_Collect/Border_Left"), (std::vector<std::string>{"Map_City_Border"}));
    EXPECT_EQ(names("Stages/Stage_Collect/Glass_Wall"), (std::vector<std::string>{"Map_City_Glass"}));
    EXPECT_EQ(names("Stages/Stage_Collect/Obstacles/Crate"), (std::vector<std::string>{"Crate"}));
    // The arena's surface and side slots both take the Fight material, so the name appears twice,
    // whereas the collect ground has a separate one for its side.
    EXPECT_EQ(names("Stages/Stage_Fight/Arena_Ground"), (std::vector<std::string>{"Map_City_Fight", "Map_City_Fight"}));
    EXPECT_EQ(names("Stages/Stage_Fight/Fence_Back"), (std::vector<std::string>{"Map_City_BorderFight"}));

    // Painting again with another theme still finds the walking surface (the slot names are kept).
    auto jurassic = DataAssets::Load<SO_ThemeMapData>("Themes/MapData_Jurassic");
    ASSERT_TRUE(jurassic);
    // The level is repainted in place, on top of the City materials it already wears, without
    // being built again.
    LevelBuilder::SetUpMapMaterials(*level, *jurassic);
    EXPECT_EQ(names("Stages/Stage_Collect/Ground"), (std::vector<std::string>{"Map_Jurassic_Main", "Map_Jurassic_Side"}));

    // Arena markers on layer 2 under _fightPositions; spawn markers; pick-up places; brick spots.
    ASSERT_TRUE(design->FightPositions());
    ASSERT_EQ(design->FightPositions()->GetTransform().ChildCount(), 2u);
    EXPECT_EQ(design->FightPositions()->GetTransform().GetChild(1)->Owner().Layer(), 2);
    ASSERT_TRUE(design->SpawnMarker("Spawn_Bot_1"));
    EXPECT_EQ(design->SpawnMarker("Spawn_Bot_1")->GetTransform().Position(), engine::Vec3(2, 0, -4));
    // The builder leaves a PickUpPlace for the entry in _pickUps; LevelPickUps::Place is what
    // turns such a place into an item.
    EXPECT_EQ(level->GetComponentsInChildren<PickUpPlace>().size(), 1u);
    ASSERT_EQ(design->BrickHolderParent()->GetTransform().ChildCount(), 2u);
    engine::GameObject& spot = design->BrickHolderParent()->GetTransform().GetChild(0)->Owner();
    // No prefab is named in the level, so the spot is called after the last part of the default
    // path, Prefabs/Bricks/BrickHolder.
    EXPECT_EQ(spot.Name(), "BrickHolder");
    EXPECT_EQ(spot.GetTransform().Position(), engine::Vec3(-3, 0.35f, 0));
    auto stages = level->GetComponentsInChildren<StageController>();
    ASSERT_EQ(stages.size(), 2u);
    // Stages are built in the order of _stages, so the second one is the fight stage.
    EXPECT_EQ(stages[1]->StageGroundType(), StageController::GroundType::Fight);
}

TEST_F(LevelTemplateTest, ARegisteredBrickSpotTemplateStandsAtEverySpot) {
    // Registered before the level is read and built, so the path can be resolved at either step.
    // The callback receives the new root and hangs a child on it, which shows below that the
    // template really ran and that not merely its name was used.
    engine::Resources::RegisterTemplate("Prefabs/Tests/SpotWithBrick", [](engine::GameObject& root) {
        engine::GameObject::Create("Brick", &root.GetTransform());
    });
    json j = SmallLevel();
    j["_controller"]["_brickHolderPrefab"] = "Prefabs/Tests/SpotWithBrick";
    auto t = LevelTemplate::FromJson("small.json", j);
    engine::GameObject* level = LevelBuilder::Instantiate(t);
    auto* parent = level->GetComponent<LevelDesign>()->BrickHolderParent();
    ASSERT_EQ(parent->GetTransform().ChildCount(), 2u);
    // The second spot is taken, at x 3, so a builder that put every copy at the first position
    // would be caught.
    engine::Transform* spot = parent->GetTransform().GetChild(1);
    EXPECT_EQ(spot->Owner().Name(), "SpotWithBrick");
    EXPECT_NE(spot->Find("Brick"), nullptr);
    EXPECT_EQ(spot->Position(), engine::Vec3(3, 0.35f, 0));
}

}  // namespace
