/*
 * Builds a win and a lose layout into one scene and shows one of them on activation. Register
 * creates the texts and buttons and stores their handles; OnActive then reads the payload and
 * switches the two groups in opposite directions, so they can share the same place on the panel.
 */
#include "level/gameplay/ResultController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "level/gameplay/EndScreenLayout.h"

namespace OrvanGames {

namespace {
// Takes text and button handles alike and switches the whole object; a null handle is skipped.
template <typename T>
void SetShown(const engine::Handle<T>& h, bool on) {
    if (T* x = h.Get()) x->GetGameObject().SetActive(on);
}
}  // namespace

void ResultController::OnActive(const std::any& data) {
    Controller::OnActive(data);
    bool isWin = false;
    // The pointer form of any_cast gives null instead of throwing. The type must match exactly: an
    // int 1 is not taken as true.
    if (const bool* b = std::any_cast<bool>(&data)) isWin = *b;
    else engine::Log::Warning("Result: the payload is not a bool; showing the lose layout");
    SetShown(_winGameText, isWin);
    SetShown(_nextLevelButton, isWin);
    SetShown(_loseGameText, !isWin);
    SetShown(_replayButton, !isWin);
    SetShown(_adsReward, !isWin);
}

void ResultController::Register() {
    engine::SceneManager::RegisterScene(RESULT_SCENE_NAME, [](engine::Scene&) {
        using namespace engine::ui;
        engine::GameObject* root = engine::GameObject::Create(RESULT_SCENE_NAME);
        auto* c = root->AddComponent<ResultController>();
        auto l = endscreen::Build(*root, *c, "RESULT", endscreen::kNextColor);
        auto text = [&](const char* name, const char* s, const engine::Color& color) {
            Text* t = CreateText(&l.panel->GetTransform(), name, s, 44.f, {400.f, 60.f});
            t->bold = true;
            t->color = color;
            t->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {400.f, 60.f}, {0.f, 40.f});
            return t;
        };
        c->_winGameText = text("WinText", "LEVEL CLEARED", endscreen::kWinColor);
        c->_loseGameText = text("LoseText", "LEVEL FAILED", endscreen::kLoseColor);
        c->_nextLevelButton = Halvorin::ScenesManager::layout::AddButton(*l.panel, "NextLevelButton", "NEXT",
                                                                         {0.f, 40.f}, {300.f, 90.f}, endscreen::kNextColor);
        // Replay and bonus sit side by side: centres 200 apart, half widths 95 and 85, so 20 units
        // stay between them. Next overlaps both but belongs to the other layout.
        c->_replayButton = Halvorin::ScenesManager::layout::AddButton(*l.panel, "ReplayButton", "REPLAY",
                                                                      {-80.f, 40.f}, {190.f, 90.f}, endscreen::kLoseColor);
        c->_adsReward = Halvorin::ScenesManager::layout::AddButton(*l.panel, "AdsRewardButton", "BONUS",
                                                                   {120.f, 40.f}, {170.f, 90.f}, endscreen::kWinColor);
    });
}

}  // namespace OrvanGames
