#pragma once
// A small level on the flat test ground: a LevelController with the real
// player and bot brains, their eggs the brain tests' stand-ins (hatching after
// `unboxSeconds`), arena markers on layer 2, and recording stand-ins for the
// gameplay screen and the ads. Every theme's egg is the stand-in and its
// weapon list is `guns`.
#include <map>
#include <string>
#include <vector>

#include "data/save/UserProgressManager.h"
#include "engine/core/Time.h"
#include "game/stickmen/brain/BrainFixture.h"
#include "level/controller/LevelController.h"
#include "level/controller/LevelSession.h"

namespace levelctl {

using namespace OrvanGames;
using engine::GameObject;
using engine::Vec3;

class RecordingSession final : public ILevelSession {
public:
    std::vector<std::string> calls;
    int dinoHp = -1;
    void Win() override { calls.push_back("Win"); }
    void Lose() override { calls.push_back("Lose"); }
    void SetSessionDinoHP(int hp) override { dinoHp = hp; }
};

/// An interstitial that is ready or not; a shown one closes after `adSeconds` (0: refused, closed at once).
class FakeAds final : public ILevelAds {
public:
    bool ready = true;
    float adSeconds = 0;
    std::vector<std::string> shown;
    engine::Handle<engine::Component> host;
    bool CanShowInterstitialAd() override { return ready; }
    void ShowInterstitial(const std::string& placement, std::function<void()> onAdClosed, float) override {
        shown.push_back(placement);
        if (adSeconds <= 0 || !host) onAdClosed();
        else host->Invoke(onAdClosed, adSeconds);
    }
};

class LevelCtlTest : public braintest::BrainTest {
protected:
    void SetUp() override {
        BrainTest::SetUp();
        std::filesystem::copy_file(std::filesystem::path(originalContent) / "sounds" / "count_down.wav",
                                   content / "sounds" / "count_down.wav");
        WriteThemes({"Weapons/Gun_Pistol", "Weapons/Gun_Rifle"});
        ILevelSession::SetCurrent(&session);
        ILevelAds::SetCurrent(&ads);
        bus = engine::EventBus::Register<GameEvents>([this](const GameEvents& e) {
            eventTimes[e.eventType].push_back(static_cast<float>(engine::Time::GameTime()));
        });
    }
    void TearDown() override {
        ILevelSession::SetCurrent(nullptr);
        ILevelAds::SetCurrent(nullptr);
        BrainTest::TearDown();
    }

    void WriteThemes(const std::vector<std::string>& guns) {
        for (const char* t : {"City", "Heroes", "Jurassic"})
            WriteAsset(std::string("Themes/ThemeData_") + t,
                       {{"_type", "SO_ThemeData"}, {"_brickPrefab", "Prefabs/Bricks/Brick"},
                        {"_containerPrefab", "Test/Egg"}, {"_guns", guns}});
        DataAssets::ClearCache();
        SO_GameGlobalParameters::ResetForTests();
    }

    /// A level root with markers for the player and `bots` bots (inactive where `inactive` says) and `arena` arena markers.
    LevelController* MakeLevel(int bots, int arena = 6, std::vector<int> inactive = {}) {
        GameObject* root = GameObject::Create("Level");
        root->AddComponent<engine::nav::NavMeshSurface>()->SetCollectLayers(GameConsts::GetGroundLayerMask());
        auto* c = root->AddComponent<LevelController>();
        c->_prepareTime = 3;
        c->_collectTime = 5;
        auto marker = [&](const std::string& name, const Vec3& p) {
            GameObject* m = GameObject::Create(name, &root->GetTransform());
            m->GetTransform().SetPosition(p);
            return m;
        };
        c->_playerData._stickmanPos.Reset(marker("Spawn_Player", {0, 0, 0}));
        for (int i = 0; i < bots; ++i) {
            LevelController::StickmanData slot;
            slot._stickmanPos.Reset(marker("Spawn_Bot_" + std::to_string(i + 1), {6.f * (i + 1), 0, 0}));
            if (std::find(inactive.begin(), inactive.end(), i) != inactive.end()) slot._stickmanPos->SetActive(false);
            c->_enemyList.push_back(slot);
        }
        GameObject* fight = marker("FightPositions", {0, 0, 20});
        for (int i = 0; i < arena; ++i) {
            GameObject* m = GameObject::Create("FightPos_" + std::to_string(i + 1), &fight->GetTransform());
            m->SetLayer(2);
            m->GetTransform().SetPosition({3.f * i, 0, 20});
        }
        c->_fightPositions.Reset(fight);
        ads.host.Reset(c);
        return c;
    }
    void SetLevelNumber(int n, int attempt = 1) {
        auto& p = UserSaveData::UserProgressManager::Instance().Data();
        p.LevelIndex = n;
        p.PlayCount = attempt;
    }
    /// Runs until `t` has been raised (at most `limit` seconds of frames); the game time it came at, or -1.
    float RunUntil(GameEvents::EventType t, float limit) {
        for (float run = 0; run < limit; run += 0.05f) {
            if (!eventTimes[t].empty()) return eventTimes[t].front();
            Run(0.05f);
        }
        return eventTimes[t].empty() ? -1.f : eventTimes[t].front();
    }
    float At(GameEvents::EventType t) const {
        auto it = eventTimes.find(t);
        return it == eventTimes.end() || it->second.empty() ? -1.f : it->second.front();
    }

    RecordingSession session;
    FakeAds ads;
    std::map<GameEvents::EventType, std::vector<float>> eventTimes;
    engine::EventToken bus = 0;
};

}  // namespace levelctl
