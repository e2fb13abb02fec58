#pragma once
// The rate-the-game screen ("Rating"): one to five stars on a slider; four or
// more send the player to the game's store page. The answer is kept under
// "HasReviewed" so callers can ask whether the prompt may come again.
#include <any>
#include <memory>
#include <vector>
#include <string>

#include "app/screens/PopupData.h"
#include "app/screenstack/Controller.h"
#include "engine/core/Routine.h"

namespace engine::ui {
class Button;
class Slider;
}  // namespace engine::ui

namespace Halvorin::ScenesManager {

class RatingController final : public Controller {
public:
    enum class Response { NotSet = 0, Rated = 1, Later = 2, DontShowAgain = 3 };
    static constexpr const char* RATING_SCENE_NAME = "Rating";
    static constexpr const char* PREF_HAS_REVIEWED = "HasReviewed";
    static constexpr float kNotNowDelay = 1.f;
    static constexpr float kStoreRating = 4.f;

    engine::Handle<engine::ui::Slider> rateSlider;
    engine::Handle<engine::ui::Button> notNowBtn;
    std::shared_ptr<PopupData> onRateFinish;

    static bool HasReviewed();
    static bool CanShowReview();
    static Response GetResponse();
    static void SetResponse(Response response);
    /// "Rate_Rated_{0}" with the value in its default text form (5 -> "5", 3.5 -> "3.5").
    static std::string RatedEventName(float value);

    std::string SceneName() const override { return RATING_SCENE_NAME; }
    void OnActive(const std::any& data) override;
    void OnHidden() override;
    void OnShown() override;
    void Update() override;

    /// The slider moved: the stars follow; the rating itself waits for the release.
    void OnSliderChange(float value);
    void OnRateButton();
    void OnNotNow();

    static void Register();

private:
    void OnGivingReview();
    engine::Routine Co_ShowNotNow();
    bool _rated = false;
    bool _sliderTouched = false;
    bool _listenersAttached = false;
};

/// Lights the first v stars of a slider's value v.
class RateSlider final : public engine::Component {
public:
    std::vector<engine::Handle<engine::GameObject>> stars;
    void Start() override;
    void Apply(float value);
    /// Whether star i shows for value v.
    static bool StarOn(int index, float value) { return index <= static_cast<int>(value) - 1; }

private:
    engine::Handle<engine::ui::Slider> _slider;
};

}  // namespace Halvorin::ScenesManager
