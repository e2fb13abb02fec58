/*
 * Builds the rating screen and turns a star value or a refusal into a stored answer. Slider
 * changes merely raise a flag; Update waits for the release and then takes the same path as the
 * Rate button. That path may open the store, then logs the value, stores the answer and closes the
 * screen. One latch, _rated, is shared by rating and refusing, so the first choice wins. Once
 * hidden, the screen reads the stored answer to decide how the caller's payload continues.
 */
#include "level/shell/RatingController.h"

#include <charconv>

#include "ads/facade/OrvanAdsManager.h"
#include "app/screens/OpenUrlScript.h"
#include "app/screens/ScreenLayout.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/storage/Storage.h"
#include "engine/ui/UIFactory.h"
#include "services/analytics/FirebaseManager.h"

namespace Halvorin::ScenesManager {

using AdsFacade = OrvanGames::OrvanAdsManager::API::OrvanAdsManager;

// The range check comes before the cast because settings hold a plain int. A stored 7 logs a
// warning and reads as NotSet, so CanShowReview is true again.
RatingController::Response RatingController::GetResponse() {
    const int v = engine::storage::Settings::GetInt(PREF_HAS_REVIEWED, 0);
    if (v < 0 || v > 3) {
        engine::Log::Warning("Rating: stored answer " + std::to_string(v) + " is unknown; taken as not set");
        return Response::NotSet;
    }
    return static_cast<Response>(v);
}

void RatingController::SetResponse(Response response) {
    engine::storage::Settings::SetInt(PREF_HAS_REVIEWED, static_cast<int>(response));
}

bool RatingController::HasReviewed() { return GetResponse() == Response::Rated; }

// Rated and DontShowAgain both end the prompting; Later does not.
bool RatingController::CanShowReview() {
    const Response r = GetResponse();
    return r == Response::NotSet || r == Response::Later;
}

// to_chars writes the shortest text that reads back to the same float, without regard to locale,
// so event names never get a decimal comma. On failure the suffix is empty.
std::string RatingController::RatedEventName(float value) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return "Rate_Rated_" + std::string(buf, ec == std::errc() ? end : buf);
}

void RatingController::OnActive(const std::any& data) {
    Controller::OnActive(data);
    onRateFinish = PopupData::FromPayload(data);
    // The flag keeps a further OnActive from adding a second click listener, while the payload
    // above is replaced on each call.
    if (auto* b = notNowBtn.Get(); b && !_listenersAttached) {
        _listenersAttached = true;
        engine::Handle<RatingController> self(this);
        b->onClick.Add(this, [self] {
            if (auto* c = self.Get()) c->OnNotNow();
        });
    }
}

void RatingController::OnShown() {
    Controller::OnShown();
    StartRoutine(Co_ShowNotNow());
}

engine::Routine RatingController::Co_ShowNotNow() {
    co_await engine::WaitForSeconds(kNotNowDelay);
    if (auto* b = notNowBtn.Get()) b->GetGameObject().SetActive(true);
}

void RatingController::OnSliderChange(float) { _sliderTouched = true; }

void RatingController::Update() {
    // A drag across the stars changes the value many times; the rating is
    // the value the player lets go at.
    auto* s = rateSlider.Get();
    // The flag is cleared before rating, so one release gives one call. Dragging 5, 3, 2 and
    // letting go rates 2.
    if (_sliderTouched && s && !s->IsPressed()) {
        _sliderTouched = false;
        OnRateButton();
    }
}

void RatingController::OnRateButton() {
    // Release and button can both arrive here; the latch stops a second event and a second store
    // visit.
    if (_rated || IsHiding()) return;
    _rated = true;
    const float value = rateSlider ? rateSlider->Value() : 0.f;
    if (value >= kStoreRating) {
        // The block is set before the link opens, because coming back from the store resumes the
        // game.
        if (AdsFacade* ads = AdsFacade::Instance()) ads->BlockResumeAdForNextResumes(1);
        if (auto* link = GetComponent<OpenUrlMyStore>()) link->OpenUrl();
    }
    OnGivingReview();
}

void RatingController::OnGivingReview() {
    FirebaseManagerNS::FirebaseManager::LogEvent(RatedEventName(rateSlider ? rateSlider->Value() : 0.f));
    // Must be stored before the close, since OnHidden chooses its path from the stored answer.
    SetResponse(Response::Rated);
    Manager::Close(this);
}

void RatingController::OnNotNow() {
    if (_rated || IsHiding()) return;
    _rated = true;
    SetResponse(Response::DontShowAgain);
    OnKeyBack();
}

void RatingController::OnHidden() {
    Controller::OnHidden();
    // The payload is optional. After a rating it is handed on to "Popup"; after any other outcome
    // its onOk, if set, runs directly.
    if (!onRateFinish) return;
    if (GetResponse() == Response::Rated) {
        Manager::Add("Popup", onRateFinish);
    } else if (onRateFinish->onOk) {
        onRateFinish->onOk();
    }
}

void RateSlider::Start() {
    _slider = GetComponent<engine::ui::Slider>();
    auto* s = _slider.Get();
    if (!s) return;
    // Lights the stars for the starting value, as no change event has come yet.
    Apply(s->Value());
    engine::Handle<RateSlider> self(this);
    s->onValueChanged.Add(this, [self](float v) {
        if (auto* r = self.Get()) r->Apply(v);
    });
}

void RateSlider::Apply(float value) {
    // A value of 3 lights stars 0, 1 and 2.
    for (std::size_t i = 0; i < stars.size(); ++i)
        if (auto* star = stars[i].Get()) star->SetActive(StarOn(static_cast<int>(i), value));
}

void RatingController::Register() {
    engine::SceneManager::RegisterScene(RATING_SCENE_NAME, [](engine::Scene&) {
        using namespace engine::ui;
        engine::GameObject* root = engine::GameObject::Create(RATING_SCENE_NAME);
        auto* c = root->AddComponent<RatingController>();
        root->AddComponent<OpenUrlMyStore>();
        ScreenLayout l = layout::Build(*root, *c, "Enjoying Brickhatch?",
                                       "Slide over the stars to rate us.\nYour rating helps a lot!",
                                       {480.f, 560.f}, true);
        layout::SetMessageBottom(l, 330.f);
        auto* slider = CreateSlider(&l.panel->GetTransform(), "RateSlider", 1.f, 5.f, {400.f, 80.f});
        slider->SetWholeNumbers(true);
        // With no drag at all, the Rate button therefore submits 5, which reaches kStoreRating.
        slider->SetValueWithoutNotify(5.f);
        slider->GetComponent<RectTransform>()->Place({0.5f, 0.f}, {400.f, 80.f}, {0.f, 250.f});
        // The bar itself stays out of sight: the stars are the slider.
        for (auto* g : slider->GetGameObject().GetComponentsInChildren<Graphic>(true)) g->color.a = 0.f;
        auto* rs = slider->GetGameObject().AddComponent<RateSlider>();
        for (int i = 0; i < 5; ++i) {
            // Centres run -160, -80, 0, 80, 160, evenly over the 400-wide slider.
            const engine::Vec2 pos{-160.f + 80.f * i, 0.f};
            auto* back = CreateImage(&slider->GetTransform(), "StarSlot", {0.3f, 0.32f, 0.38f, 1.f}, {50.f, 50.f});
            back->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {50.f, 50.f}, pos);
            back->GetTransform().SetEulerAngles({0.f, 0.f, 45.f});
            back->raycastTarget = false;
            // Lies exactly over its slot, so switching the star off reveals the dark slot. Neither
            // takes raycasts, which leaves the drag to the slider.
            auto* star = CreateImage(&slider->GetTransform(), "Star", {1.f, 0.78f, 0.15f, 1.f}, {50.f, 50.f});
            star->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {50.f, 50.f}, pos);
            star->GetTransform().SetEulerAngles({0.f, 0.f, 45.f});
            star->raycastTarget = false;
            rs->stars.emplace_back(&star->GetGameObject());
        }
        c->rateSlider = slider;
        engine::Handle<RatingController> self(c);
        slider->onValueChanged.Add(c, [self](float v) {
            if (auto* r = self.Get()) r->OnSliderChange(v);
        });
        auto* rate = layout::AddButton(*l.panel, "RateButton", "Rate", {0.f, 128.f}, {320.f, 80.f});
        rate->onClick.Add(c, [self] {
            if (auto* r = self.Get()) r->OnRateButton();
        });
        auto* notNow = layout::AddButton(*l.panel, "NotNowButton", "Not now", {0.f, 32.f}, {320.f, 64.f},
                                         layout::kNeutralColor);
        // Hidden until Co_ShowNotNow switches it on, kNotNowDelay after the screen is shown.
        notNow->GetGameObject().SetActive(false);
        c->notNowBtn = notNow;
    });
}

}  // namespace Halvorin::ScenesManager
