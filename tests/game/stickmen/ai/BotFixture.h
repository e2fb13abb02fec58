#pragma once
// Bot brains on the flat test ground, with the brain fixture's stand-in egg
// and fighter, and a level whose answers a test sets: the free bricks, the
// player's brain, the rivals and the tuning.
#include <deque>
#include <vector>

#include "game/stickmen/brain/BrainFixture.h"
#include "stickmen/ai/CollectPhaseBehavior.h"
#include "stickmen/ai/FightPhaseBehavior.h"
#include "stickmen/ai/IBotLevel.h"
#include "stickmen/brain/BotController.h"

namespace bottest {

using namespace OrvanGames;
using engine::GameObject;
using engine::Vec3;

class FakeBotLevel final : public SceneBotLevel {
public:
    float smart = 0.5f, aggressive = 0.5f;
    std::vector<Vec3> bricks;
    std::vector<AbstractStickmanLogicController*> brains;
    AbstractStickmanLogicController* player = nullptr;
    float weaponRange = 4.f;
    float BotSmart() const override { return smart; }
    float BotAggressive() const override { return aggressive; }
    std::vector<Vec3> GetAvailableBrickList(const AbstractStickmanLogicController*) const override { return bricks; }
    std::vector<AbstractStickmanLogicController*> GetOtherAvailableStickman(
        const AbstractStickmanLogicController* requesting) const override {
        std::vector<AbstractStickmanLogicController*> out;
        for (auto* b : brains)
            if (b != requesting && b->IsAvailableForAction()) out.push_back(b);
        return out;
    }
    AbstractStickmanLogicController* GetPlayerBrain() const override { return player; }
    float GetWeaponRange(const AbstractStickmanLogicController&) const override { return weaponRange; }
};

class BotTest : public braintest::BrainTest {
protected:
    void SetUp() override {
        BrainTest::SetUp();
        IBotLevel::SetCurrent(&level);
    }
    void TearDown() override {
        IBotLevel::SetCurrent(nullptr);
        BrainTest::TearDown();
    }
    /// The player's brain, then bots; each is listed in the level.
    PlayerController* MakePlayer(const Vec3& at) {
        auto* p = MakeBrain<PlayerController>("Player_Brain", at, true, kPlayerBrainTemplate);
        level.player = p;
        level.brains.push_back(p);
        return p;
    }
    BotController* MakeBot(const std::string& id, const Vec3& at) {
        auto* b = MakeBrain<BotController>(id, at, false, kBotBrainTemplate);
        level.brains.push_back(b);
        return b;
    }
    CollectPhaseBehavior* Collect(BotController& b) {
        return dynamic_cast<CollectPhaseBehavior*>(b._collectPhaseBehavior.Get());
    }
    FightPhaseBehavior* Fight(BotController& b) { return dynamic_cast<FightPhaseBehavior*>(b._fightPhaseBehavior.Get()); }
    /// The decision draws, in order; a draw past the list is 0.5.
    static std::function<float()> Draws(std::vector<float> values) {
        auto q = std::make_shared<std::deque<float>>(values.begin(), values.end());
        return [q] {
            if (q->empty()) return 0.5f;
            const float v = q->front();
            q->pop_front();
            return v;
        };
    }
    /// Puts `n` bricks on `brain`'s back and lets them land.
    void GiveBricks(AbstractStickmanLogicController& brain, int n) {
        brain.Character()->Inventory()->AddBrickManually(n);
        Run(0.1f * n + 0.5f);
    }
    FakeBotLevel level;
};

}  // namespace bottest
