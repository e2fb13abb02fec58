/*
 * Runs one level from set-up to result. SetupLevel reads the design, prepares ground, theme and
 * contestants and enters the prepare phase; StartLevel then starts the routine that times
 * preparing and collecting and opens the fight. Deaths arrive through the brains' OnDie, while a
 * watcher started by the combat event settles a fight that cannot end or runs too long. Both ways
 * lead to CallWin or CallLose, where _outcome lets the first result through. SetupLevel has to
 * come first, because it creates the phases and contestants the routine works with.
 */
#include "level/controller/LevelController.h"

#include <algorithm>

#include "data/assets/SO_GameGlobalParameters.h"
#include "data/events/MathWrapper.h"
#include "data/save/UserProgressManager.h"
#include "data/save/UserSkinSaveManager.h"
#include "data/sound/SO_GameSoundData.h"
#include "engine/core/EventBus.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMesh.h"
#include "level/LevelBuilder.h"
#include "level/controller/LevelSession.h"
#include "objects/camera/GameplayCameraSystem.h"
#include "objects/weapons/AbstractWeaponController.h"
#include "objects/weapons/Dinosaur.h"
#include "objects/weapons/SuperHero.h"
#include "stickmen/body/StickmanController.h"
#include "stickmen/inventory/StickmanInventory.h"

namespace OrvanGames {

using engine::GameObject;
using engine::Vec3;
using UserSaveData::UserProgressManager;
using UserSaveData::UserSkinSaveManager;

namespace {

constexpr float kNavSearchDistance = 25.f;
constexpr float kRandomMapRadius = 10.f;

// A brain without a body or inventory counts as carrying 0, so it ranks with the empty-handed.
int BricksCarried(const AbstractStickmanLogicController& brain) {
    const StickmanController* body = brain.Character();
    return body && body->Inventory() ? body->Inventory()->GetBrickLeft() : 0;
}

// Null when the brain has no weapon or its component is not an AbstractWeaponController; callers
// read that as no fighter.
AbstractWeaponController* FighterOf(const AbstractStickmanLogicController& brain) {
    IBrainWeapon* w = brain.FightWeapon();
    return w ? dynamic_cast<AbstractWeaponController*>(w->WeaponComponent()) : nullptr;
}

}  // namespace

// --- saved progress ------------------------------------------------------------------

int LevelController::SavedLevelIndex() { return std::max(1, UserProgressManager::Instance().Data().LevelIndex); }

int LevelController::SavedPlayCount() {
    // The save manager clamps a stored count below 1; a count set in memory is checked again here.
    return std::max(1, UserProgressManager::Instance().Data().PlayCount);
}

// --- set-up ----------------------------------------------------------------------------

void LevelController::LoadDesign() {
    auto* design = GetComponent<LevelDesign>();
    // With no design or template the controller's fields keep the values they already have.
    if (!design || !design->Template()) return;
    const LevelControllerData& d = design->ControllerData();
    _levelData._botSmart = d._levelData._botSmart;
    _levelData._botAggressive = d._levelData._botAggressive;
    _prepareTime = d._prepareTime;
    _collectTime = d._collectTime;
    _targetPlayerGuns = d._targetPlayerGuns;
    _playerBrain = d._playerBrain;
    _botBrain = d._botBrain;
    // Turns a designer slot into a runtime one by resolving the marker name to an object. An
    // unknown name is logged and the slot kept: a bot slot like that is skipped later, while the
    // player is still created, just not moved to a marker.
    auto slot = [&](const LevelControllerData::StickmanData& s) {
        StickmanData out;
        out._stickmanData = s._stickmanData;
        out._stickmanColor = s._stickmanColor;
        out._stickmanPos.Reset(design->SpawnMarker(s._stickmanPos));
        if (!out._stickmanPos) engine::Log::Error("LevelController: no spawn marker '" + s._stickmanPos + "'");
        return out;
    };
    _playerData = slot(d._playerData);
    _enemyList.clear();
    for (const auto& e : d._enemyList) _enemyList.push_back(slot(e));
    // A fight-positions object that is already set wins over the design's.
    if (!_fightPositions) _fightPositions.Reset(design->FightPositions());
}

void LevelController::SetupLevel() {
    LoadDesign();
    // The phases live on the level root; a root that lacks one gets it here.
    if (!_prepareState) _prepareState.Reset(GetGameObject().AddComponent<PrepareState>());
    if (!_collectState) _collectState.Reset(GetGameObject().AddComponent<CollectState>());
    if (!_fightState) _fightState.Reset(GetGameObject().AddComponent<FightState>());

    // 1. Navigation mesh from the ground.
    if (!_navmeshSurface) _navmeshSurface.Reset(GetComponent<engine::nav::NavMeshSurface>());
    if (_navmeshSurface) {
        _navmeshSurface->BuildNavMesh();
        engine::Log::Info("Build Navmesh");
    } else {
        engine::Log::Error("LevelController: no navigation-mesh surface on " + GetGameObject().Name());
    }

    // 2. Arena positions.
    _fightPosList.clear();
    if (_fightPositions) {
        std::vector<GameObject*> markers;
        // Collects active arena markers below the root, not the root itself. They are switched off
        // only after the walk, since a marker disabled midway would make markers nested under it
        // fail the active test.
        _fightPositions->VisitDepthFirst([&](const GameObject& go) {
            if (!go.ActiveInHierarchy()) return false;
            if (&go != _fightPositions.Get() && go.Layer() == LevelBuilder::ARENA_MARKER_LAYER)
                markers.push_back(const_cast<GameObject*>(&go));
            return true;
        });
        for (GameObject* m : markers) {
            // The position is copied out, so the arena places remain usable once the marker is
            // off.
            _fightPosList.push_back(m->GetTransform().Position());
            m->SetActive(false);
        }
    }

    // 3-4. Theme of the saved level number, and the stage paint.
    if (auto params = SO_GameGlobalParameters::Instance()) {
        // With no theme for this level number, _levelData keeps its earlier theme and map data.
        if (const GameThemeData* theme = params->GetCurrentTheme(SavedLevelIndex())) {
            _levelData._themeData = theme->_themeData;
            _levelData._mapData = theme->_themeMapData;
        }
    } else {
        engine::Log::Error("LevelController: no global tuning; the level keeps no theme");
    }
    // Has to follow the theme choice, because it paints with the map data set there.
    SetUpMapMaterials();

    // Bodies, eggs and rolls ask this level from now on.
    IStickmanLevel::SetCurrent(this);
    IFightLevel::SetCurrent(this);
    IBotLevel::SetCurrent(this);  // the bots read the player's brain while they are set up

    // 5-7.
    SetupPlayerAndAI();
    // The contestants exist by now, so the phase can reach them through this level as it starts.
    EnterNewState(_prepareState.Get());
    // Holders that the earlier steps put under the level are included; ones added after this point
    // are not in the list.
    _brickHolders.clear();
    for (auto* h : GetGameObject().GetComponentsInChildren<BrickHolder>()) _brickHolders.emplace_back(h);
}

void LevelController::SetUpMapMaterials() {
    if (!_levelData._mapData) {
        engine::Log::Warning("LevelController: no map materials; the stages keep their paint");
        return;
    }
    LevelBuilder::SetUpMapMaterials(GetGameObject(), *_levelData._mapData);
}

void LevelController::SetupPlayerAndAI() {
    // The player's equipped character and colour replace whatever the template's player slot
    // names.
    _playerData._stickmanData = UserSkinSaveManager::Instance().GetEquipedCharacter();
    _playerData._stickmanColor = UserSkinSaveManager::Instance().GetEquipedColor();
    SetupStickmanAndContainer(_playerData, _playerBrain, true, 0);

    auto params = SO_GameGlobalParameters::Instance();
    static const std::vector<std::shared_ptr<const SO_ColorData>> kNone;
    static const std::vector<std::shared_ptr<const SO_StickmanData>> kNoSkins;
    const auto& allColors = params ? params->GetBotColorData() : kNone;
    const auto& skins = params ? params->GetBotAvailableSkins() : kNoSkins;
    const std::string playerColor = _playerData._stickmanColor ? _playerData._stickmanColor->Name() : "";
    // Bot colours are drawn from this pool without putting them back, and the player's colour is
    // kept out by name. With four colours, one of them the player's, three bots use up the pool; a
    // fourth draws from the full list and may repeat a colour, even the player's. A colour fixed
    // by the template is not taken out of the pool.
    std::vector<std::shared_ptr<const SO_ColorData>> pool;
    for (const auto& c : allColors)
        if (c && c->Name() != playerColor) pool.push_back(c);

    auto& rng = engine::Random::Global();
    for (std::size_t i = 0; i < _enemyList.size(); ++i) {
        StickmanData& slot = _enemyList[i];
        // A slot whose marker is missing or inactive gets no bot and is not counted. This is
        // tested before the set-up call, which itself switches the marker off.
        if (!slot._stickmanPos || !slot._stickmanPos->ActiveInHierarchy()) continue;
        if (!slot._stickmanData) {
            if (!skins.empty()) {
                slot._stickmanData = skins[rng.Range(0, static_cast<int>(skins.size()))];
            } else {
                engine::Log::Warning("LevelController: no bot skins; bot " + std::to_string(i + 1) +
                                     " wears the player's character");
                slot._stickmanData = _playerData._stickmanData;
            }
        }
        if (!slot._stickmanColor) {
            if (!pool.empty()) {
                int at = rng.Range(0, static_cast<int>(pool.size()));
                slot._stickmanColor = pool[at];
                pool.erase(pool.begin() + at);
            } else if (!allColors.empty()) {
                slot._stickmanColor = allColors[rng.Range(0, static_cast<int>(allColors.size()))];
            } else {
                engine::Log::Warning("LevelController: no bot colours; bot " + std::to_string(i + 1) +
                                     " keeps its template's look");
            }
        }
        // Slot 0 is the player, so bot numbers start at 1.
        SetupStickmanAndContainer(slot, _botBrain, false, static_cast<int>(i) + 1);
        // Counts the bots whose deaths win the level. A bot that was never created reports no
        // death, so counting one would keep the total above zero; the failed set-up has taken one
        // off beforehand and this line brings it back level.
        ++_numberOfEnemiesLeft;
    }
}

// If "Bot_Brain_A_B" is taken, the bot in slot 3 becomes "Bot_Brain_A_B_3". The check covers
// brains already listed, so each brain has to be added to the list before the next one is named.
std::string LevelController::UniqueBrainName(const std::string& name, int slot) const {
    // A stack feeds the egg whose id is its brain's name: two bots of one skin and colour
    // would feed each other's eggs, so the later one takes its slot number.
    for (const auto& b : _stickmansInLevel)
        if (b && b->GetGameObject().Name() == name) return name + "_" + std::to_string(slot);
    return name;
}

void LevelController::SetupStickmanAndContainer(StickmanData& stickmanData, const std::string& brainTemplate,
                                                bool isPlayer, int slot) {
    GameObject* marker = stickmanData._stickmanPos.Get();
    // Only the object is switched off; its transform is still read below for the start place and
    // facing.
    if (marker) marker->SetActive(false);
    GameObject* go = engine::Resources::Instantiate(brainTemplate, &GetTransform());
    auto* brain = go ? go->GetComponent<AbstractStickmanLogicController>() : nullptr;
    if (!brain) {
        engine::Log::Error("LevelController: brain template '" + brainTemplate + "' gave no brain");
        if (go) engine::Destroy(go);
        if (!isPlayer) --_numberOfEnemiesLeft;  // the caller counts the slot; this one never plays
        return;
    }
    if (isPlayer) {
        go->SetName("Player_Brain");
    } else {
        std::string skin = stickmanData._stickmanData ? stickmanData._stickmanData->Name() : "";
        std::string colour = stickmanData._stickmanColor ? stickmanData._stickmanColor->Name() : "";
        go->SetName(UniqueBrainName("Bot_Brain_" + skin + "_" + colour, slot));
    }
    if (marker) {
        const engine::Transform& m = marker->GetTransform();
        Vec3 forward = m.Forward();
        forward.y = 0;
        // The facing is flattened to the ground so the contestant stands upright. A marker looking
        // straight up or down leaves almost no ground direction, and normalizing that would give
        // unusable numbers, so the identity rotation is used.
        engine::Quat rotation = glm::length(forward) < 1e-5f ? engine::Quat(1, 0, 0, 0)
                                                             : engine::math::LookRotation(glm::normalize(forward));
        go->GetTransform().SetPositionAndRotation(m.Position(), rotation);
    }
    // Set before SetUpStickman, so the player's brain can already be found during its own set-up
    // and that of the bots, which come after it.
    if (isPlayer) _playerBrainController.Reset(brain);
    brain->SetUpStickman(stickmanData._stickmanData, stickmanData._stickmanColor, _levelData._themeData, isPlayer);
    // The player is set up first and therefore leads this list as long as it lives;
    // UpdateKingMan's ties depend on that order.
    _stickmansInLevel.emplace_back(brain);
    brain->OnDie.Add(this, [this](AbstractStickmanLogicController* b) { CheckLoseGameCondition(b); });
}

// --- phases ----------------------------------------------------------------------------

void LevelController::EnterNewState(AbstractLevelState* newState) {
    // Entering the current phase again does nothing, so a phase that was reached early is not
    // restarted when the game loop arrives at it.
    if (!newState || newState == _currentState.Get()) return;
    if (_currentState) _currentState->ExitState();
    // The new phase is recorded before its EnterState runs, so a question about the current phase
    // asked from there gets the new one.
    _currentState.Reset(newState);
    newState->EnterState(this);
}

void LevelController::StartLevel() { StartRoutine(Co_StartGameLoop()); }

engine::Routine LevelController::Co_StartGameLoop() {
    // The fraction is dropped: 3.9 counts as 3. Listeners get the starting value and then one call
    // per second down to 0, so 3 reports 3, 2, 1, 0. A time below 1 skips the wait.
    timeCounter = static_cast<int>(_prepareTime);
    if (OnPrepareTimeValuedChanged) OnPrepareTimeValuedChanged(timeCounter);
    if (auto sounds = SO_GameSoundData::Instance()) SO_GameSoundData::PlaySoundWithData(sounds->_countDownSound, 1.f);
    while (timeCounter > 0) {
        co_await engine::WaitForSeconds(1.f);
        --timeCounter;
        if (OnPrepareTimeValuedChanged) OnPrepareTimeValuedChanged(timeCounter);
    }

    // The event is triggered ahead of the phase change, and the fight below keeps the same order.
    GameEvents::TriggerGameEvent(GameEvents::EventType::OnCollectStarted);
    EnterNewState(_collectState.Get());
    // Must start after the collect phase is entered, because its loop runs only while that phase
    // is current and would otherwise end at once.
    StartRoutine(Co_UpdateKingMan());

    // The same counter serves both phases, which lets the E shortcut in Update cut either one
    // short.
    timeCounter = static_cast<int>(_collectTime);
    if (OnCollectedTimeValueChanged) OnCollectedTimeValueChanged(timeCounter);
    while (timeCounter > 0) {
        co_await engine::WaitForSeconds(1.f);
        --timeCounter;
        if (OnCollectedTimeValueChanged) OnCollectedTimeValueChanged(timeCounter);
    }

    engine::Log::Info("Enter Fight Phase");
    GameEvents::TriggerGameEvent(GameEvents::EventType::OnFightStarted);
    EnterNewState(_fightState.Get());
}

engine::Routine LevelController::Co_UpdateKingMan() {
    while (_currentState && _currentState == _collectState.Get()) {
        co_await engine::WaitForSeconds(1.f);
        UpdateKingMan();
    }
}

void LevelController::UpdateKingMan() {
    // Tested again here because the phase may have changed during the one-second wait, and no
    // crown should move after collecting ends.
    if (!_currentState || _currentState != _collectState.Get()) return;
    std::vector<AbstractStickmanLogicController*> brains = GetAllStickmanBrainsInLevel();
    if (brains.empty()) return;
    // A stable sort keeps set-up order among equals: if the player and a bot both carry 5 bricks,
    // the player stays in front and wears the crown. The same holds at the start, when all carry
    // 0.
    std::stable_sort(brains.begin(), brains.end(), [](auto* a, auto* b) { return BricksCarried(*a) > BricksCarried(*b); });
    for (auto* b : brains)
        if (GameObject* crown = b->Crown()) crown->SetActive(false);
    if (GameObject* crown = brains.front()->Crown()) crown->SetActive(true);
}

// --- the end of the level ----------------------------------------------------------------

void LevelController::CallWin() {
    if (_outcome != Outcome::None) return;  // the first result decides
    _outcome = Outcome::Win;
    engine::Log::Info("LevelController: level won");
    // The outcome is recorded even when no session is there to be told.
    if (ILevelSession* s = ILevelSession::Current()) s->Win();
}

void LevelController::CallLose() {
    if (_outcome != Outcome::None) return;
    _outcome = Outcome::Lose;
    engine::Log::Info("LevelController: level lost");
    if (ILevelSession* s = ILevelSession::Current()) s->Lose();
}

// Runs for each contestant's death and relies on OnDie firing once per brain, since each report of
// a bot lowers the enemy count. The brain leaves the list first, so the head count at the end
// covers only those still in play.
void LevelController::CheckLoseGameCondition(AbstractStickmanLogicController* brain) {
    if (!brain) return;
    auto it = std::find_if(_stickmansInLevel.begin(), _stickmansInLevel.end(), [&](const auto& h) { return h == brain; });
    if (it != _stickmansInLevel.end()) _stickmansInLevel.erase(it);
    const bool isPlayer = brain == _playerBrainController.Get();
    if (isPlayer) {
        CallLose();
    } else {
        --_numberOfEnemiesLeft;
        // With three bots the count goes 3, 2, 1, 0, and the third death wins the level.
        if (_numberOfEnemiesLeft <= 0) {
            brain->SetActive(false);
            CallWin();
        }
    }
    // One brain left means the fight is over; the player's death moves the camera however many
    // bots remain.
    if (GetAllStickmanBrainsInLevel().size() == 1 || isPlayer) ZoomInLastDieStickman(brain);
}

void LevelController::ZoomInLastDieStickman(AbstractStickmanLogicController* brain) {
    GameplayCameraSystem* cam = GameplayCameraSystem::Instance();
    if (!cam) return;
    engine::Transform* hip = brain->Character() ? brain->Character()->Hip() : nullptr;
    engine::Transform* playerTarget = nullptr;
    if (auto* player = _playerBrainController.Get())
        if (IBrainWeapon* w = player->FightWeapon(); w && w->WeaponComponent())
            playerTarget = &w->WeaponComponent()->GetTransform();
    // Either target may be null here: the hip when the brain has no body, the player's when there
    // is no player brain or weapon component.
    cam->ToggleEndFightCam(hip, playerTarget);
}

void LevelController::OnFightCombatStarted() {
    // Keeps it to one watcher per level, even if the combat event comes again.
    if (_fightWatched) return;
    _fightWatched = true;
    StartRoutine(Co_WatchFight());
}

// A single living fighter other than a dinosaur makes this false. Two dinosaurs give true, and so
// does an empty list; a dinosaur against any other living fighter gives false.
bool LevelController::FightCannotEnd() const {
    // Live fighters that can kill: a dinosaur never does, and a contestant whose egg
    // hatched nothing has nothing to strike with.
    for (auto* b : GetAllStickmanBrainsInLevel()) {
        AbstractWeaponController* f = FighterOf(*b);
        if (f && !f->IsDead() && !dynamic_cast<Dinosaur*>(f)) return false;
    }
    return true;
}

engine::Routine LevelController::Co_WatchFight() {
    float elapsed = 0;
    // Looks before it waits, so a fight with no possible killer is settled on the first pass. A
    // result from an ordinary death ends the loop by itself.
    while (_outcome == Outcome::None) {
        if (FightCannotEnd()) {
            DecideFightByHitPoints("no fighter left can kill");
            co_return;
        }
        if (elapsed >= _maxFightSeconds) {
            DecideFightByHitPoints("the fight ran " + std::to_string(static_cast<int>(_maxFightSeconds)) + " s");
            co_return;
        }
        co_await engine::NextFrame();
        // Adds up frame times, so the limit follows the engine's clock rather than a count of
        // frames.
        elapsed += engine::Time::DeltaTime();
    }
}

// Compares the player with the strongest rival, and a tie goes to the player: 40 against 40 wins,
// 40 against 41 loses. A missing or dead fighter counts as 0. Without a player brain the level is
// lost.
void LevelController::DecideFightByHitPoints(const std::string& reason) {
    if (_outcome != Outcome::None) return;
    AbstractStickmanLogicController* player = _playerBrainController.Get();
    auto hpOf = [](const AbstractStickmanLogicController& b) {
        AbstractWeaponController* f = FighterOf(b);
        return f && !f->IsDead() ? f->HP() : 0;
    };
    const int playerHp = player ? hpOf(*player) : 0;
    bool playerWins = player != nullptr;
    std::vector<AbstractStickmanLogicController*> rivals;
    for (auto* b : GetAllStickmanBrainsInLevel())
        if (b != player) {
            // The rivals are held in a separate list, because a death can remove its brain from
            // _stickmansInLevel while the loop below is still running.
            rivals.push_back(b);
            if (hpOf(*b) > playerHp) playerWins = false;
        }
    engine::Log::Info("LevelController: " + reason + "; decided by hit points: " + (playerWins ? "win" : "lose"));
    // The losers fall as if struck, so the usual end (camera, ragdoll, result) follows.
    if (playerWins) {
        for (auto* b : rivals)
            if (AbstractWeaponController* f = FighterOf(*b); f && !f->IsDead()) f->Die(Vec3(0, 0, 1));
        // If the deaths above already produced the result, _outcome turns this call into nothing.
        CallWin();
    } else {
        // On a loss only the player's fighter falls; the rivals stay standing.
        if (player)
            if (AbstractWeaponController* f = FighterOf(*player); f && !f->IsDead()) f->Die(Vec3(0, 0, 1));
        CallLose();
    }
}

void LevelController::OnMMEvent(const GameEvents& e) {
    if (e.eventType == GameEvents::EventType::OnLevelWin) {
        if (auto* player = _playerBrainController.Get()) {
            player->SetActive(false);
            // The cast gives null for a player without a fighter or with another kind, and then
            // nothing more happens.
            if (auto* hero = dynamic_cast<SuperHero*>(FighterOf(*player))) hero->OnCharacterWin();
        }
    } else if (e.eventType == GameEvents::EventType::OnFightCombatStarted) {
        OnFightCombatStarted();
    }
}

// --- engine hooks ---------------------------------------------------------------------------

void LevelController::Start() {
    // The handler captures this, so the token is kept for OnDestroy to end the subscription before
    // the level is gone.
    _busToken = engine::EventBus::Register<GameEvents>(this, [this](const GameEvents& e) { OnMMEvent(e); });
}

void LevelController::Update() {
    using engine::input::Input;
    using engine::input::Key;
    // Development shortcuts. W is also the joystick's forward key, so it only skips the
    // count-down: from the fight it would send every fighter back to collecting.
    if (Input::KeyDown(Key::W)) {
        // The game loop keeps counting meanwhile; when it reaches its own switch to collecting,
        // EnterNewState finds that phase current and returns.
        if (_currentState && _currentState == _prepareState.Get()) EnterNewState(_collectState.Get());
    } else if (Input::KeyDown(Key::E)) {
        // The next tick brings the counter to 0 and ends whichever timed phase is running.
        timeCounter = 1;
    }
}

void LevelController::OnDestroy() {
    if (_busToken) engine::EventBus::Unregister<GameEvents>(_busToken);
    _busToken = 0;
    // Cleared only while this level is still the current one; if another level has registered
    // itself in the meantime, its entry must stay.
    if (&IStickmanLevel::Current() == this) IStickmanLevel::SetCurrent(nullptr);
    if (&IFightLevel::Current() == this) IFightLevel::SetCurrent(nullptr);
    if (&IBotLevel::Current() == this) IBotLevel::SetCurrent(nullptr);
}

// --- queries -------------------------------------------------------------------------------

void LevelController::DEBUG_SetTargetPlayerGun(std::shared_ptr<const SO_GunData> gun) {
    _targetPlayerGuns.clear();
    _targetPlayerGuns.push_back(std::move(gun));
}

std::shared_ptr<const SO_GunData> LevelController::TargetPlayerGun() const {
    // The first play reads entry 0. With two guns listed, a play count of 3 gives index 2, which
    // is past the end and returns null.
    const std::size_t index = static_cast<std::size_t>(SavedPlayCount() - 1);
    return index < _targetPlayerGuns.size() ? _targetPlayerGuns[index] : nullptr;
}

std::vector<std::shared_ptr<const SO_GunData>> LevelController::LevelThemeGuns() const {
    return _levelData._themeData ? _levelData._themeData->GetGunsInTheme()
                                 : std::vector<std::shared_ptr<const SO_GunData>>{};
}

std::string LevelController::GetLevelBrickPrefab() const {
    return _levelData._themeData ? _levelData._themeData->GetBrickPrefab() : std::string();
}

// Hands out each arena place once by removing it from the list, so two fighters do not share one.
// After the last is taken, or with no markers, the answer is the origin.
Vec3 LevelController::GetRandomFightPos() {
    if (_fightPosList.empty()) return Vec3(0.f);
    int at = engine::Random::Global().Range(0, static_cast<int>(_fightPosList.size()));
    Vec3 p = _fightPosList[at];
    _fightPosList.erase(_fightPosList.begin() + at);
    return p;
}

// The asking brain is ignored, so everyone gets the same list. Handles that have gone empty are
// skipped.
std::vector<Vec3> LevelController::GetAvailableBrickList(const AbstractStickmanLogicController*) const {
    std::vector<Vec3> out;
    for (const auto& h : _brickHolders)
        if (h && h->IsBrickAvailable()) out.push_back(h->GetBrickPosition());
    return out;
}

Vec3 LevelController::GetRandomBrickPosition(const AbstractStickmanLogicController* requestingStickman) const {
    auto list = GetAvailableBrickList(requestingStickman);
    // A vector with -101 in all three components means no brick is available; callers have to test
    // for it before walking there.
    if (list.empty()) return Vec3(-101.f);
    return list[engine::Random::Global().Range(0, static_cast<int>(list.size()))];
}

Vec3 LevelController::GetRandomPositionOnMap(const Vec3& startPos) const {
    // The random point may lie off the walkable ground, so it is moved to the mesh, and the result
    // can end up farther from the start than the radius.
    Vec3 p = MathWrapper::GetRandomCircleRadiousPosition(startPos, kRandomMapRadius);
    return GetClosetNavMeshPos(p);
}

Vec3 LevelController::GetClosetNavMeshPos(const Vec3& position) const {
    engine::nav::NavMeshHit hit;
    if (engine::nav::NavMesh::SamplePosition(position, hit, kNavSearchDistance, engine::nav::kNavAllAreas)) return hit.position;
    // With no mesh within the search distance the point comes back unchanged, so the result is not
    // certain to be walkable.
    return position;
}

std::vector<AbstractStickmanLogicController*> LevelController::GetOtherAvailableStickman(
    const AbstractStickmanLogicController* requestingBrain) const {
    std::vector<AbstractStickmanLogicController*> out;
    // Passing null as the asking brain leaves nobody out.
    for (auto* b : GetAllStickmanBrainsInLevel())
        if (b != requestingBrain && b->IsAvailableForAction()) out.push_back(b);
    return out;
}

// Returns a fresh list without empty handles, so a caller can go on looping over it while deaths
// shorten _stickmansInLevel.
std::vector<AbstractStickmanLogicController*> LevelController::GetAllStickmanBrainsInLevel() const {
    std::vector<AbstractStickmanLogicController*> out;
    for (const auto& h : _stickmansInLevel)
        if (h) out.push_back(h.Get());
    return out;
}

std::vector<BrickHolder*> LevelController::GetBrickHolderList() const {
    std::vector<BrickHolder*> out;
    for (const auto& h : _brickHolders)
        if (h) out.push_back(h.Get());
    return out;
}

float LevelController::GetWeaponRange(const AbstractStickmanLogicController& brain) const {
    AbstractWeaponController* f = FighterOf(brain);
    return f ? f->GetWeaponRange() : 0.f;
}

Vec3 LevelController::GetPlayerPostition() const {
    auto* p = _playerBrainController.Get();
    // The body's position is preferred; the brain's own serves when there is no body, and the
    // origin when there is no player.
    if (p && p->Character()) return p->Character()->GetTransform().Position();
    return p ? p->GetTransform().Position() : Vec3(0.f);
}

}  // namespace OrvanGames
