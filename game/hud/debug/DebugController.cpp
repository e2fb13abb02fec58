/*
 * Carries out the debug panel's actions and keeps its time display current. Each button handler
 * looks up the object it needs at the moment of the press and does nothing, or logs, when that
 * object is gone, so the panel keeps no game state of its own. What it does hold is a pause, taken
 * when the panel is opened by ToggleDebugUI and released on closing or destruction. The other two
 * components poll in Update: one feeds an animator, the other turns its transform at fixed
 * intervals.
 */
#include "hud/debug/DebugController.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "app/screens/SceneManagerWrapper.h"
#include "app/screenstack/Manager.h"
#include "ads/facade/OrvanAdsManager.h"
#include "data/events/GameEvents.h"
#include "data/save/UserInventorySaveManager.h"
#include "engine/anim/Animator.h"
#include "engine/anim/TimelinePlayer.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "level/gameplay/GameplayController.h"

namespace OrvanGames {

using UserSaveData::UserInventorySaveManager;

// Checks the characters before converting, because strtoll alone would skip leading spaces and
// stop quietly at a letter: "12a" would become 12, but here gives none. "+7" gives 7.
std::optional<int> DebugController::ParseLevelNumber(const std::string& text) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    // Catches both empty text and a lone sign.
    if (i == text.size()) return std::nullopt;
    for (std::size_t k = i; k < text.size(); ++k)
        if (text[k] < '0' || text[k] > '9') return std::nullopt;
    // strtoll reports overflow through errno but does not clear it on success, so an old ERANGE
    // would reject a good number.
    errno = 0;
    const long long n = std::strtoll(text.c_str(), nullptr, 10);
    // ERANGE covers what long long cannot hold, the comparisons what int cannot: 3000000000
    // converts, but exceeds 2147483647.
    if (errno == ERANGE || n < INT32_MIN || n > INT32_MAX) return std::nullopt;
    return static_cast<int>(n);
}

void DebugController::Start() {
    // Opens without pausing: the panel starts shown over a running level.
    if (auto* ui = _debugUI.Get()) ui->SetActive(true);
}

void DebugController::Update() {
    if (auto* t = _gameplayTime.Get()) {
        float playTime = 0.f;
        if (auto* g = GameplayController::Instance()) playTime = g->DataSession().PlayTime;
        char buf[48];
        std::snprintf(buf, sizeof buf, "Time %.2f", static_cast<double>(playTime));
        // Sets the text when the two-decimal string differs, so frames that round to the same
        // value leave the label alone.
        if (t->GetText() != buf) t->SetText(buf);
    }
}

void DebugController::LoadLevel() {
    const std::string text = inputField ? inputField->GetText() : std::string();
    const auto level = ParseLevelNumber(text);
    if (!level) {
        engine::Log::Info("Debug: '" + text + "' is not a level number");
        return;
    }
    // The std::any holds exactly an int, so a reader has to cast it to int and no other type.
    Halvorin::ScenesManager::SceneManagerWrapper::LoadSceneWithLoadingUI(
        Halvorin::ScenesManager::SceneManagerWrapper::GAMEPLAY_SCENE_NAME, std::any(*level));
}

// Reads the panel's own active state instead of a separate flag, so it also fits the shown state
// that Start sets.
void DebugController::ToggleDebugUI() {
    engine::GameObject* ui = _debugUI.Get();
    if (!ui) return;
    const bool open = !ui->ActiveSelf();
    ui->SetActive(open);
    // Through the arbiter: closing releases only this panel's pause.
    if (open) {
        if (!_pause) _pause = engine::TimeScaleArbiter::HoldPause("debug panel");
    } else {
        // The first close after Start finds no pause held; resetting an empty optional does
        // nothing.
        _pause.reset();
    }
}

void DebugController::AddCurrency() {
    if (_testCurrency) UserInventorySaveManager::Instance().AddCurrency(*_testCurrency, _addingAmount);
}

void DebugController::AddCoin() {
    if (!_testCurrency) {
        engine::Log::Warning("Debug: no test currency set; no coins added");
        return;
    }
    UserInventorySaveManager::Instance().AddCurrency(*_testCurrency, kCoinAmount);
}

void DebugController::AddKey() { UserInventorySaveManager::Instance().AddKey(engine::Vec3(0.f)); }

void DebugController::OpenGift() { Halvorin::ScenesManager::Manager::Add("Gift"); }

void DebugController::OpenMax() {
    using Ads = OrvanAdsManager::API::OrvanAdsManager;
    if (Ads::HasInstance()) Ads::Instance()->OpenDebuggerMenu();
    else engine::Log::Warning("Debug: no ads manager to open the debugger of");
}

void DebugController::TurnOffName() { GameEvents::TriggerGameEvent(GameEvents::EventType::TurnOffName); }

void DebugController::Win() {
    if (auto* g = GameplayController::Instance()) g->Win();
}

void DebugController::Lose() {
    if (auto* g = GameplayController::Instance()) g->Lose();
}

// ---------------------------------------------------------------- test tools

void AnimPlayTest::Awake() {
    if (auto* a = GetGameObject().GetComponentInChildren<engine::anim::Animator>(true)) _animator = a;
}

// The speed is sent every frame, so a change to moveSpeed takes effect on the next one.
void AnimPlayTest::Update() {
    if (auto* a = _animator.Get()) a->SetFloat("MoveSpeed", moveSpeed);
    if (engine::input::Input::KeyDown(engine::input::Key::R)) engine::SceneManager::LoadScene("Test");
}

void AnimPlayTest::Attack() {
    if (auto* d = attackDirector.Get()) d->Play();
}

}  // namespace OrvanGames

namespace Halvorin::Utils {

// With the defaults a full turn takes 12 steps of 30 degrees, at least 0.36 s.
void AutoRotate::Update() {
    const float t = ignoreTimeScale ? static_cast<float>(engine::Time::RealtimeSinceStartup())
                                    : static_cast<float>(engine::Time::GameTime());
    if (t <= timeNextRotate) return;
    GetTransform().Rotate({0.f, 0.f, anglePerRotation});
    // Counts from now, not from the missed due time, so a long frame causes one step and no burst
    // of catching up.
    timeNextRotate = t + rotateInterval;
}

}  // namespace Halvorin::Utils
