/*
 * Builds the settings screen and connects its switches to the sound service. The registered
 * builder creates the widgets and hands them to the controller, whose Start copies the stored
 * settings into the toggles before it listens to them. From then on a flip goes straight to
 * SoundAndVibration, and the sound and vibration switches also log an event. The consent button
 * depends on the ads facade and stays hidden without it.
 */
#include "level/shell/SettingController.h"

#include "ads/facade/OrvanAdsManager.h"
#include "app/screens/ScreenLayout.h"
#include "data/sound/SoundAndVibration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/UIFactory.h"
#include "services/analytics/FirebaseManager.h"
#include "services/tracking/TrackingCommonMethod.h"

namespace Halvorin::ScenesManager {

using AdsFacade = OrvanGames::OrvanAdsManager::API::OrvanAdsManager;
using OrvanGames::SoundAndVibration;

namespace {
// Adds the shared stage and session parameters to the event, so callers pass a name alone.
void LogSettingEvent(const std::string& name) {
    FirebaseManagerNS::FirebaseManager::LogEvent(
        name, OrvanGames::Common::TrackingCommonMethod::GetStageIDSessionNumberTracking());
}
}  // namespace

// The pause is taken in Awake, before the base class sets up and before Start fills the widgets.
void SettingController::Awake() {
    HoldTimePause();
    Controller::Awake();
}

void SettingController::Start() {
    AdsFacade* ads = AdsFacade::Instance();
    if (auto* b = btnConsent.Get()) {
        // The facade may be null, which counts as no consent needed and hides the button.
        b->GetGameObject().SetActive(ads && ads->IsUserInGDPRGeography());
        engine::Handle<SettingController> self(this);
        b->onClick.Add(this, [self] {
            if (auto* c = self.Get()) c->OnConsentButton();
        });
    }
    const auto& setting = SoundAndVibration::Instance().GetUserSetting();
    // Set without notifying and before the listeners are added; otherwise opening the screen could
    // write the settings back and log switches the player never touched.
    if (auto* t = bgmToggle.Get()) t->SetIsOnWithoutNotify(setting.IsMusicOn);
    if (auto* t = sfxToggle.Get()) t->SetIsOnWithoutNotify(setting.IsSoundOn);
    if (auto* t = vibToggle.Get()) t->SetIsOnWithoutNotify(setting.IsVibrationOn);
    // The callbacks hold a handle, not a bare pointer, so one that fires after the controller is
    // gone does nothing.
    engine::Handle<SettingController> self(this);
    if (auto* t = bgmToggle.Get())
        t->onValueChanged.Add(this, [self](bool on) {
            if (auto* c = self.Get()) c->OnBgmToggle(on);
        });
    if (auto* t = sfxToggle.Get())
        t->onValueChanged.Add(this, [self](bool on) {
            if (auto* c = self.Get()) c->OnSfxToggle(on);
        });
    if (auto* t = vibToggle.Get())
        t->onValueChanged.Add(this, [self](bool on) {
            if (auto* c = self.Get()) c->OnVibrationToggle(on);
        });
}

void SettingController::OnConsentButton() {
    AdsFacade* ads = AdsFacade::Instance();
    // The facade answers the form only with its network up (which the geography
    // answer implies); otherwise the overlay raised here would never come down.
    if (!ads || !ads->IsUserInGDPRGeography()) return;
    // Raised before the form is requested, so that even an immediate answer finds the overlay up
    // and lowers it.
    ads->ToggleLoading(true);
    ads->ShowConsentForm([](bool) {
        // Captures nothing and fetches the facade again, so the overlay comes down even if this
        // screen has closed meanwhile. The answer itself is ignored here.
        if (AdsFacade* a = AdsFacade::Instance()) a->ToggleLoading(false);
    });
}

// Unlike the two switches below, music logs no event.
void SettingController::OnBgmToggle(bool isOn) { SoundAndVibration::Instance().SwitchMusicSetting(isOn); }

void SettingController::OnSfxToggle(bool isOn) {
    SoundAndVibration::Instance().SwitchAudioSetting(isOn);
    LogSettingEvent(isOn ? "Setting_sound_on" : "Setting_sound_off");
}

void SettingController::OnVibrationToggle(bool isOn) {
    SoundAndVibration::Instance().SwitchVibrationSetting(isOn);
    LogSettingEvent(isOn ? "Setting_haptic_on" : "Setting_haptic_off");
}

void SettingController::Register() {
    engine::SceneManager::RegisterScene(SETTING_SCENE_NAME, [](engine::Scene&) {
        using namespace engine::ui;
        engine::GameObject* root = engine::GameObject::Create(SETTING_SCENE_NAME);
        auto* c = root->AddComponent<SettingController>();
        ScreenLayout l = layout::Build(*root, *c, "Settings", "", {460.f, 620.f}, true);
        auto addToggle = [&](const char* name, const char* label, float y) {
            auto* t = CreateToggle(&l.panel->GetTransform(), name, label, {360.f, 72.f});
            // Anchored to the panel's top edge, so y is negative downwards. The rows at -130, -215
            // and -300 are 85 apart, which leaves 13 between toggles 72 high.
            t->GetComponent<RectTransform>()->Place({0.5f, 1.f}, {360.f, 72.f}, {0.f, y});
            if (auto* txt = t->GetGameObject().GetComponentInChildren<Text>(true)) {
                txt->color = engine::Color::White();
                txt->fontSize = 32.f;
            }
            return t;
        };
        c->bgmToggle = addToggle("MusicToggle", "Music", -130.f);
        c->sfxToggle = addToggle("SoundToggle", "Sound", -215.f);
        c->vibToggle = addToggle("VibrationToggle", "Vibration", -300.f);
        c->btnConsent = layout::AddButton(*l.panel, "ConsentButton", "Privacy choices", {0.f, 128.f}, {320.f, 64.f},
                                          layout::kNeutralColor);
        engine::Handle<SettingController> self(c);
        auto* close = layout::AddButton(*l.panel, "CloseButton", "Close", {0.f, 32.f}, {320.f, 80.f});
        close->onClick.Add(c, [self] {
            // Leaves through OnKeyBack, so the button needs no closing steps of its own.
            if (auto* s = self.Get()) s->OnKeyBack();
        });
    });
}

}  // namespace Halvorin::ScenesManager
