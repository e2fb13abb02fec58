/*
 * Moves the contestants through the phases of a level: the count-down switches their brains off,
 * the collect phase starts them collecting, and the fight runs one long coroutine from the last
 * brick to the first shot. That coroutine spans many frames, so it holds the level by handle,
 * tests it again after waits and asks for the brains afresh at each step. The waits for stacks and
 * eggs are polled up to a time limit, so one stuck contestant cannot block the fight. The wait for
 * the ad has no limit and ends only through its close callback.
 */
#include "level/controller/LevelStates.h"

#include "data/assets/SO_GameGlobalParameters.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "level/controller/LevelController.h"
#include "level/controller/LevelSession.h"
#include "objects/camera/GameplayCameraSystem.h"
#include "services/analytics/FirebaseManager.h"
#include "services/remoteconfig/FirebaseRemoteConfigHelper.h"
#include "services/tracking/TrackingCommonMethod.h"
#include "services/tracking/TrackingName.h"

namespace OrvanGames {

using Halvorin::FirebaseManagerNS::FirebaseManager;
using Halvorin::FirebaseManagerNS::FirebaseRemoteConfigHelper;

void PrepareState::EnterState(LevelController* levelController) {
    AbstractLevelState::EnterState(levelController);
    if (!levelController) return;
    for (auto* b : levelController->GetAllStickmanBrainsInLevel()) b->SetActive(false);
}

void CollectState::EnterState(LevelController* levelController) {
    AbstractLevelState::EnterState(levelController);
    if (!levelController) return;
    for (auto* b : levelController->GetAllStickmanBrainsInLevel()) b->StartCollect();
}

void FightState::EnterState(LevelController* levelController) {
    AbstractLevelState::EnterState(levelController);
    // A null level needs no test here, because the routine ends at its own first check.
    StartRoutine(Co_EnterFightPhase());
}

namespace {

/// The unbox of `brain` is over: its fighter exists, or it has nothing that could hatch one.
bool UnboxDone(const AbstractStickmanLogicController& brain) {
    // The weapon is the sign of a hatched fighter. With a character, a container and an egg but no
    // weapon yet, the result is false and step 6 keeps polling.
    if (brain.FightWeapon()) return true;
    return !brain.Character() || !brain.Container() || !brain.Container()->EggComponent();
}

}  // namespace

engine::Routine FightState::Co_EnterFightPhase() {
    engine::Handle<LevelController> level = _levelController;
    if (!level) co_return;
    // Gives an empty list once the level is gone, so a loop over it does nothing instead of
    // reaching a destroyed level.
    auto brains = [&] { return level ? level->GetAllStickmanBrainsInLevel() : std::vector<AbstractStickmanLogicController*>{}; };

    // 1. Everybody stops.
    for (auto* b : brains()) {
        b->SetActive(false);
        engine::Log::Info("Stickman: " + b->GetGameObject().Name() + "Enter fight phase");
    }
    co_await engine::WaitForSeconds(0.5f);
    if (!level) co_return;

    // 2. Spots off, stacks into the eggs.
    for (auto* h : level->GetBrickHolderList()) h->DisableBrickHolder();
    for (auto* b : brains()) b->PrepareForFightPhase();
    co_await engine::WaitForSeconds(0.5f);

    // 3. Wait for every stack to be fed in.
    float waited = 0;
    for (;;) {
        co_await engine::NextFrame();
        if (!level) co_return;
        bool ready = true;
        // One brain with bricks left keeps the wait going. With no brains at all, ready stays true
        // and the wait ends after one frame.
        for (auto* b : brains()) ready = ready && b->IsStickmanEmptyInventory();
        if (ready) break;
        waited += engine::Time::DeltaTime();
        if (waited >= _maxStackWaitSeconds) {
            engine::Log::Warning("FightState: stacks still not fed after " +
                                 std::to_string(static_cast<int>(_maxStackWaitSeconds)) + " s; the fight goes on");
            break;
        }
    }

    // 4. End of the collect phase.
    const int levelIndex = LevelController::SavedLevelIndex();
    FirebaseManager::LogEvent(Common::TrackingName::Format(Common::TrackingName::Gameplay_end_collect_stage_, levelIndex),
                              Common::TrackingCommonMethod::GetStageIDSessionNumberTracking());

    // 5. The mid-level interstitial.
    const int threshold = FirebaseRemoteConfigHelper::GetInt(kShowAdMidLevelStage, 3);
    ILevelAds* ads = ILevelAds::Current();
    // With a threshold of 3, level 2 skips the ad and level 3 asks for one.
    if (ads && levelIndex >= threshold && ads->CanShowInterstitialAd()) {
        co_await engine::WaitForSeconds(0.5f);
        // The flag lives in the state, not in this routine's frame (see docs/engine.md on GCC 12).
        _adClosed = std::make_shared<bool>(false);
        // The ads are looked up again because they may have been removed during the half second.
        // If they are gone, the flag is set here, as no callback would ever set it.
        if ((ads = ILevelAds::Current()))
            ads->ShowInterstitial(kInterMidGame, [closed = _adClosed] { *closed = true; }, 0.5f);
        else
            *_adClosed = true;
        // An ad that closes at once has already set the flag, and then there is nothing to wait
        // for.
        if (!*_adClosed) co_await engine::WaitUntil([this] { return *_adClosed; });
        co_await engine::WaitForSeconds(1.f);
    } else {
        co_await engine::WaitForSeconds(1.f);
    }
    if (!level) co_return;

    // 6. Open the eggs. The fixed wait is the least; a slow unbox is waited for.
    for (auto* b : brains()) b->UnBoxContainer();
    const auto guns = level->LevelThemeGuns();
    // Exactly one theme gun gives the short wait; several, or none, give the long one.
    const float fixedWait = guns.size() == 1 ? 2.f : 4.f;
    co_await engine::WaitForSeconds(fixedWait);
    waited = 0;
    for (;;) {
        if (!level) co_return;
        bool done = true;
        for (auto* b : brains()) done = done && UnboxDone(*b);
        if (done) break;
        // The limit counts from the end of the fixed wait. At 15 seconds the fight goes on after
        // about 17 seconds with one gun and 19 otherwise.
        if (waited >= _maxUnboxWaitSeconds) {
            engine::Log::Warning("FightState: an egg is still unboxing after " +
                                 std::to_string(static_cast<int>(fixedWait + _maxUnboxWaitSeconds)) +
                                 " s; the fight goes on without it");
            break;
        }
        co_await engine::NextFrame();
        waited += engine::Time::DeltaTime();
    }

    // 7. To the arena.
    auto params = SO_GameGlobalParameters::Instance();
    // Missing global parameters count as flying.
    const bool fly = params ? params->GetCanFlyToFightArea() : true;
    if (fly) {
        // Each call hands out another arena position, so fighters do not share one while positions
        // last.
        for (auto* b : brains()) b->SendStickmanToArea(level->GetRandomFightPos());
        if (GameplayCameraSystem* cam = GameplayCameraSystem::Instance()) cam->SkyTurnDark();
        co_await engine::WaitForSeconds(2.5f);
        co_await engine::WaitForSeconds(0.3f);
    } else {
        for (auto* b : brains()) b->SetUpRagdollPhysics();
        co_await engine::WaitForSeconds(0.3f);
    }
    if (!level) co_return;

    // 8-9. Fight.
    for (auto* b : brains()) {
        b->StartFight();
        if (b == level->GetPlayerBrain()) {
            // A player without a fighter is recorded with 0 hit points.
            const int hp = b->FightWeapon() ? b->FightWeapon()->HP() : 0;
            if (ILevelSession* s = ILevelSession::Current()) s->SetSessionDinoHP(hp);
        }
    }
    // Sent after every brain has started fighting. The gameplay screen starts its fight clock on
    // this event, and the call after it lets the level begin to watch for a fight that cannot end.
    GameEvents::TriggerGameEvent(GameEvents::EventType::OnFightCombatStarted);
    level->OnFightCombatStarted();
}

}  // namespace OrvanGames
