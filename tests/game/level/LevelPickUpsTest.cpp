// The pick-ups of the shipped levels on the gameplay screen: their ids, their
// places, and the player running through gates, a magnet and a speed boost
// with the session counting them.
#include <fstream>

#include <nlohmann/json.hpp>

#include "game/level/gameplay/GameplayFixture.h"
#include "level/LevelPickUps.h"
#include "objects/collectables/ICollectableServices.h"
#include "objects/collectables/PowerGate.h"
#include "objects/collectables/PowerMagnet.h"
#include "objects/collectables/PowerSpeed.h"
#include "stickmen/body/StickmanController.h"
#include "stickmen/inventory/StickmanInventory.h"

namespace gameplaytest {
namespace {

namespace fs = std::filesystem;

class LevelPickUpsTest : public GameplayTest {
protected:
    void SetUp() override {
        GameplayTest::SetUp();
        LevelPickUps::InstallLinks();
    }
    // The level's own children are searched first, then the roots of every loaded scene, so the
    // player is found whether or not it hangs under the level. The answer is nullptr when no
    // stickman is the player.
    StickmanController* Player(GameplayController& g) {
        for (auto* s : g.GetLevelController()->GetGameObject().GetComponentsInChildren<StickmanController>())
            if (s->IsPlayer()) return s;
        for (auto ref : engine::SceneManager::GetLoadedScenes())
            for (auto* root : ref.Get()->GetRootGameObjects())
                for (auto* s : root->GetComponentsInChildren<StickmanController>())
                    if (s->IsPlayer()) return s;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> Items(GameplayController& g) {
        return g.GetLevelController()->GetGameObject().GetComponentsInChildren<T>();
    }
};

TEST_F(LevelPickUpsTest, NoShippedPickUpIdIsAnotherStoredSettingsKey) {
    const auto& keys = LevelPickUps::StoredSettingsKeys();
    for (const char* k : {"REMOVE_AD", "OPEN_COUNT", "SESSION_COUNT", "USER_SETTING", "HasAcceptedPolicy"})
        EXPECT_TRUE(LevelPickUps::IsReservedItemID(k)) << k;
    EXPECT_FALSE(keys.empty());
    int ids = 0;
    // The files are parsed as plain JSON rather than through LevelTemplate, so each file in the
    // folder is checked, whether or not a level number leads to it.
    for (const auto& e : fs::directory_iterator(fs::path(engine::Resources::ContentRoot()) / "LevelData")) {
        std::ifstream in(e.path());
        const auto j = nlohmann::json::parse(in);
        for (const auto& p : j.value("_pickUps", nlohmann::json::array())) {
            const std::string id = p.value("_itemID", "");
            // A pick-up without an id has nothing that could clash with a settings key.
            if (id.empty()) continue;
            ++ids;
            EXPECT_FALSE(LevelPickUps::IsReservedItemID(id)) << e.path().filename() << ": _itemID '" << id << "'";
        }
    }
    // Without this the test would pass unnoticed if no file had an id, for instance after the
    // field was renamed.
    EXPECT_GT(ids, 0);
}

TEST_F(LevelPickUpsTest, AReservedIdLosesItsLabelInsteadOfOverwritingTheSetting) {
    auto* go = engine::GameObject::Create("Place");
    auto* place = go->AddComponent<PickUpPlace>();
    place->_data._kind = "PowerMagnet";
    place->_data._itemID = "REMOVE_AD";
    engine::GameObject* item = LevelPickUps::Place(*place);
    // The reserved id costs the item only its label: it is still placed, and the log says why.
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(log.Contains("is a stored-settings key"));
    Frames(1, kDt);
    // The win is raised before the key is looked up, so anything the item stored in answer to it
    // would already show.
    GameEvents::TriggerGameEvent(GameEvents::EventType::OnLevelWin);
    EXPECT_FALSE(engine::storage::Settings::HasKey("REMOVE_AD"));
    // An unknown kind, unlike a reserved id, yields no item at all.
    place->_data._kind = "Teleporter";
    EXPECT_EQ(LevelPickUps::Place(*place), nullptr);
}

TEST_F(LevelPickUpsTest, OnLevelTenThePlayerPassesGatesAndPowerUpsAndTheSessionCountsThem) {
    // The saved number has to be set before the screen opens, because opening it chooses the
    // level.
    SetSaved(10);
    GameplayController* g = OpenGameplay();
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(LevelPath(*g), "LevelData/Level_10");
    auto gates = Items<PowerGate>(*g);
    ASSERT_EQ(gates.size(), 2u);
    ASSERT_EQ(Items<PowerSpeed>(*g).size(), 1u);
    // The order in which the search returns the gates is not relied on. Whichever is not the
    // multiplier is taken as the divider, and the two labels below confirm the choice.
    PowerGate* times = gates[0]->_gateType == PowerGate::GateType::Mutiply ? gates[0] : gates[1];
    PowerGate* divide = times == gates[0] ? gates[1] : gates[0];
    EXPECT_EQ(times->_gateText->text, "x2");
    // The literal is split because a hex escape takes in every hex digit after it, so a 2 written
    // directly behind it would become part of the escape.
    EXPECT_EQ(divide->_gateText->text, "\xC3\xB7" "2");
    // Standing on their places, on the ground, as the level placed them.
    EXPECT_NEAR(times->GetTransform().LocalPosition().y, 0.f, 1e-4f);

    Run(1.f);  // the level starts
    StickmanController* player = Player(*g);
    ASSERT_NE(player, nullptr);
    player->Inventory()->ToggleInventoryCollectBrick(false);  // only the gates change the stack here
    // Seven bricks go through the multiplier first: 7 x 2 = 14, then 14 / 2 = 7. Dividing first
    // would split an odd number and bring rounding into the test.
    player->Inventory()->AddBrickManually(7);
    Run(1.f);
    ASSERT_EQ(player->GetNumberOfBrickLeft(), 7);

    // The player is set down on the item instead of being steered there. The body is kinematic for
    // 0.3 s so that gravity and contacts cannot push it away while the overlap is noticed, then it
    // moves normally for 0.5 s.
    auto passThrough = [&](engine::Component& item) {
        auto* rb = player->GetComponent<engine::physics::Rigidbody>();
        rb->SetKinematic(true);
        player->GetTransform().SetPosition(item.GetTransform().Position() + engine::Vec3(0, 0.1f, 0));
        Run(0.3f);
        rb->SetKinematic(false);
        Run(0.5f);
    };
    passThrough(*times);
    EXPECT_EQ(player->GetNumberOfBrickLeft(), 14);
    passThrough(*divide);
    EXPECT_EQ(player->GetNumberOfBrickLeft(), 7);
    auto* speed = Items<PowerSpeed>(*g)[0];
    // The normal speed is read before the boost, so both later checks compare with the same value.
    const float top = player->MaxMoveSpeed();
    passThrough(*speed);
    EXPECT_FLOAT_EQ(player->TargetMoveSpeed(), top * 2);
    // The doubled speed was checked 0.8 s after the player was set down, the time passThrough
    // takes. The boost must therefore last at least that long and be over 8 s later.
    Run(8.f);
    EXPECT_FLOAT_EQ(player->TargetMoveSpeed(), top);

    const auto& s = g->DataSession();
    EXPECT_EQ(s.GateUpUsed, 1);
    EXPECT_EQ(s.GateDownUsed, 1);
    EXPECT_EQ(s.SpeedUsed, 1);
    // The player was never taken to a magnet, so this also shows that the other pick-ups are not
    // counted under the wrong name.
    EXPECT_EQ(s.MagnetUsed, 0);
}

}  // namespace
}  // namespace gameplaytest
