/*
 * Builds the "Win" screen and takes the player from it to the next level. The button calls
 * ClaimRewardNormal, which shares the _isSceneEnded guard with the other claim method; both end in
 * GoToGameplayScene, where the ad gate's callback records the win and loads the gameplay screen.
 * Until that callback runs, the saved level is still the one just won, and OnActive relies on this
 * for its label.
 */
#include "level/gameplay/WinController.h"

#include "ads/gate/AdsUlti.h"
#include "ads/gate/PlacementIDs.h"
#include "app/screens/SceneManagerWrapper.h"
#include "data/save/UserProgressManager.h"
#include "data/sound/SO_GameSoundData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "level/gameplay/EndScreenLayout.h"
#include "services/analytics/FirebaseManager.h"
#include "services/tracking/TrackingCommonMethod.h"
#include "services/tracking/TrackingName.h"

namespace OrvanGames {

using Halvorin::ScenesManager::SceneManagerWrapper;
using UserSaveData::UserProgressManager;

void WinController::OnActive(const std::any& data) {
    Controller::OnActive(data);
    // The level just won: the record moves on only when this screen leaves.
    if (auto* t = _levelText.Get()) t->SetText("Level " + std::to_string(UserProgressManager::Instance().GetCurrentLevelIndex()));
    if (auto sounds = SO_GameSoundData::Instance()) SO_GameSoundData::PlaySoundWithData(sounds->_win, 1.f);
}

void WinController::ClaimRewardNormal() {
    // Logged ahead of the guard, so a tap made while the ad gate is busy is still counted, though
    // it does not leave again.
    Halvorin::FirebaseManagerNS::FirebaseManager::LogEvent(
        Common::TrackingName::PopWin_Btn_Next_Tap, Common::TrackingCommonMethod::GetStageIDSessionNumberTracking());
    if (_isSceneEnded) return;
    _isSceneEnded = true;
    GoToGameplayScene();
}

// Uses the same flag as the button's path, so whichever comes first leaves and the other returns.
// No tap event is sent from here.
void WinController::ClaimRewardThenGoToNextScene(float /*reward*/) {
    if (_isSceneEnded) return;
    _isSceneEnded = true;
    GoToGameplayScene();
}

// Neither reads nor sets _isSceneEnded, so the caller has to keep it to a single call.
void WinController::GoToNextScene() { GoToGameplayScene(); }

void WinController::GoToGameplayScene() {
    OrvanAdsManager::AdsUlti::ShowInterstitial(
        OrvanAdsManager::API::PlacementIDs::Inter_Common,
        [] {
            // The win has to be recorded before the load: the gameplay screen builds the level for
            // the saved number, and would otherwise find the level just won.
            UserProgressManager::Instance().CompleteLevel(true);
            SceneManagerWrapper::LoadSceneWithLoadingUI(SceneManagerWrapper::GAMEPLAY_SCENE_NAME);
        },
        0.5f);
}

void WinController::Register() {
    engine::SceneManager::RegisterScene(WIN_SCENE_NAME, [](engine::Scene&) {
        engine::GameObject* root = engine::GameObject::Create(WIN_SCENE_NAME);
        auto* c = root->AddComponent<WinController>();
        auto l = endscreen::Build(*root, *c, "YOU WIN!", endscreen::kWinColor);
        l.body->SetText("Level 1");
        c->_levelText = l.body;
        // Three stars under the level, the middle one raised.
        for (int i = -1; i <= 1; ++i) {
            auto* star = engine::ui::CreateImage(&l.panel->GetTransform(), "Star", endscreen::kWinColor, {64.f, 64.f});
            auto* rt = star->GetComponent<engine::ui::RectTransform>();
            // Centres land at x -100, 0 and 100, with y 24, 40 and 24. A 64-unit square turned by
            // 45 degrees is about 90.5 wide, so the spacing of 100 keeps neighbours apart.
            rt->Place({0.5f, 0.5f}, {64.f, 64.f}, {i * 100.f, i == 0 ? 40.f : 24.f});
            star->GetTransform().SetEulerAngles({0.f, 0.f, 45.f});
        }
        engine::ui::Text* reward = engine::ui::CreateText(&l.panel->GetTransform(), "Praise", "Great fight!", 28.f,
                                                          {400.f, 40.f});
        reward->color = engine::Color{0.85f, 0.9f, 0.95f, 1.f};
        reward->GetComponent<engine::ui::RectTransform>()->Place({0.5f, 0.5f}, {400.f, 40.f}, {0.f, -56.f});
        engine::ui::Button* next = endscreen::AddMainButton(l, "NextButton", "NEXT", endscreen::kNextColor);
        c->_nextButton = next;
        engine::Handle<WinController> h(c);
        next->onClick.Add(c, [h] {
            if (auto* w = h.Get()) w->ClaimRewardNormal();
        });
    });
}

}  // namespace OrvanGames
