/*
 * Builds the "Lose" screen and drives its way out. The parts share countdownValue_: the tween
 * lowers it through ShowCountdown, Update kills or restarts the tween as an ad comes and goes, and
 * a restart picks up from the value last shown. The tween's end and the button both lead to
 * TryAgain, which lets one of them through to GoToNextScene. Register supplies the scene's
 * builder, which fills the handles the count-down writes to.
 */
#include "level/gameplay/LoseController.h"

#include <cmath>

#include "ads/gate/AdsUlti.h"
#include "ads/gate/PlacementIDs.h"
#include "app/screens/SceneManagerWrapper.h"
#include "data/save/UserProgressManager.h"
#include "data/sound/SO_GameSoundData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "level/gameplay/EndScreenLayout.h"
#include "services/analytics/FirebaseManager.h"
#include "services/tracking/TrackingCommonMethod.h"
#include "services/tracking/TrackingName.h"

namespace OrvanGames {

using Halvorin::ScenesManager::SceneManagerWrapper;
using UserSaveData::UserProgressManager;

void LoseController::OnActive(const std::any& data) {
    Controller::OnActive(data);
    countdownValue_ = kCountdownSeconds;
    ShowCountdown(countdownValue_);
    // Under an ad the tween is not started here; the first Update that finds the screen uncovered
    // starts it from the full value.
    if (!OrvanAdsManager::IAdsFacade::Current()->IsShowingFullScreenAd()) StartCountdown();
    if (auto sounds = SO_GameSoundData::Instance()) SO_GameSoundData::PlaySoundWithData(sounds->_lose, 1.f);
}

// Runs what is left of the count-down, from the value shown now.
void LoseController::StartCountdown() {
    // The value left is also the duration, so with linear easing the number falls by one a second:
    // resumed at 1.8, it runs for 1.8 seconds. The callbacks go through a handle, so they do
    // nothing once the screen is gone.
    const float left = countdownValue_;
    engine::Handle<LoseController> h(this);
    _doCountdown = engine::tween::To(
                       this, [h] { return h ? h->countdownValue_ : 0.f; },
                       [h](float v) {
                           if (auto* c = h.Get()) c->ShowCountdown(v);
                       },
                       0.f, left)
                       .SetEase(engine::tween::Ease::Linear)
                       .OnComplete([h] {
                           if (auto* c = h.Get()) c->TryAgain();
                       });
}

void LoseController::Update() {
    if (_isSceneEnded) return;
    // An ad left over from the level (its caller already answered) may still cover this
    // screen: the count-down waits under it instead of leaving unseen.
    const bool covered = OrvanAdsManager::IAdsFacade::Current()->IsShowingFullScreenAd();
    // Kill(false) stops the tween without its completion step, which would call TryAgain;
    // countdownValue_ keeps its last value for the next start.
    if (covered && _doCountdown.IsActive())
        _doCountdown.Kill(false);
    else if (!covered && !_doCountdown.IsActive() && countdownValue_ > 0.f)
        StartCountdown();
}

void LoseController::ShowCountdown(float value) {
    // Storing the value is what lets a killed count-down resume. The text is rounded to the
    // nearest whole number but the bar is not: at 1.4 the text reads 1 and the fill is about 0.47.
    countdownValue_ = value;
    if (auto* t = txtCountdown.Get()) t->SetText(std::to_string(static_cast<int>(std::lround(value))));
    if (auto* img = imgCountDown.Get()) img->SetFillAmount(value / kCountdownSeconds);
}

void LoseController::TryAgain() {
    if (_doCountdown.IsActive()) _doCountdown.Kill(false);
    if (_isSceneEnded) return;
    // Set before the ad gate runs, so a second tap meanwhile returns above. It also keeps Update
    // from starting the count-down again.
    _isSceneEnded = true;
    Halvorin::FirebaseManagerNS::FirebaseManager::LogEvent(
        Common::TrackingName::PopLose_Btn_TryAgain_Tap, Common::TrackingCommonMethod::GetStageIDSessionNumberTracking());
    GoToNextScene();
}

void LoseController::GoToNextScene() {
    OrvanAdsManager::AdsUlti::ShowInterstitial(
        OrvanAdsManager::API::PlacementIDs::Inter_Common,
        [] {
            // The attempt is recorded before the load, because the new gameplay screen reads the
            // saved progress as it activates. The lambda captures nothing of this screen, so it
            // does not need it to be alive.
            UserProgressManager::Instance().CompleteLevel(false);
            SceneManagerWrapper::LoadSceneWithLoadingUI(SceneManagerWrapper::GAMEPLAY_SCENE_NAME);
        },
        0.5f);
}

void LoseController::OnDestroy() {
    if (_doCountdown.IsActive()) _doCountdown.Kill(false);
    Controller::OnDestroy();
}

void LoseController::Register() {
    engine::SceneManager::RegisterScene(LOSE_SCENE_NAME, [](engine::Scene&) {
        using namespace engine::ui;
        engine::GameObject* root = engine::GameObject::Create(LOSE_SCENE_NAME);
        auto* c = root->AddComponent<LoseController>();
        auto l = endscreen::Build(*root, *c, "YOU LOSE", endscreen::kLoseColor);
        l.body->SetText("Try again in");
        l.body->fontSize = 30.f;
        l.body->bold = false;

        Text* count = CreateText(&l.panel->GetTransform(), "Countdown", "3", 96.f, {200.f, 110.f});
        count->bold = true;
        count->color = engine::Color::White();
        count->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {200.f, 110.f}, {0.f, 30.f});
        c->txtCountdown = count;

        // The bar of time left, emptying from the right.
        Image* track = CreateImage(&l.panel->GetTransform(), "CountdownTrack", engine::Color{0.f, 0.f, 0.f, 0.35f},
                                   {320.f, 18.f});
        track->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {320.f, 18.f}, {0.f, -50.f});
        Image* fill = CreateImage(&track->GetTransform(), "CountdownFill", endscreen::kLoseColor, {320.f, 18.f});
        // The fill covers the whole track and only its fill amount changes: 1.5 seconds left shows
        // half of the 320 units.
        fill->GetComponent<RectTransform>()->Stretch();
        fill->fillMethod = engine::render::FillMethod::Horizontal;
        fill->fillClockwise = true;
        fill->raycastTarget = false;
        c->imgCountDown = fill;

        Button* again = endscreen::AddMainButton(l, "TryAgainButton", "TRY AGAIN", endscreen::kLoseColor);
        c->_tryAgainButton = again;
        engine::Handle<LoseController> h(c);
        again->onClick.Add(c, [h] {
            if (auto* lc = h.Get()) lc->TryAgain();
        });
    });
}

}  // namespace OrvanGames
