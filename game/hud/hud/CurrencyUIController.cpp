/*
 * Keeps one currency label in step with the inventory: it reads the balance at the start, then
 * follows the change event while enabled and counts from the number on show to the new total. Each
 * step of the count writes _currentAmount, so a change that arrives halfway continues from the
 * displayed value instead of jumping.
 */
#include "hud/hud/CurrencyUIController.h"

#include "data/events/MathWrapper.h"
#include "data/save/UserInventorySaveManager.h"
#include "data/sound/SO_GameSoundData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenSystem.h"

namespace OrvanGames {

using UserSaveData::UserInventorySaveManager;

void CurrencyUIController::Start() {
    if (_updateCurrency) SetUpCurrency();
}

void CurrencyUIController::OnEnable() {
    // A non-zero token means already subscribed, which prevents a double subscription. With
    // _updateCurrency off the widget changes only when its public methods are called.
    if (!_updateCurrency || _changeToken) return;
    _changeToken = UserInventorySaveManager::Instance().OnCurrencyChange.Add(
        [this](const SO_Currency& c, float amount) { UpdateCurrencyValue(c, amount); });
}

void CurrencyUIController::OnDisable() {
    if (!_changeToken) return;
    UserInventorySaveManager::Instance().OnCurrencyChange.Remove(_changeToken);
    _changeToken = 0;
}

void CurrencyUIController::SetUpCurrency() {
    if (!_currencyData) {
        engine::Log::Warning("CurrencyUIController: no currency set on " + GetGameObject().Name());
        return;
    }
    _currentAmount = UserInventorySaveManager::Instance().GetCurrencyValue(*_currencyData);
    // The currency asset carries no picture here; the widget keeps the icon it was built with.
    if (_updateIcon && _currencyIcon) _currencyIcon->GetGameObject().SetActive(true);
    ShowAmount(_currentAmount);
}

void CurrencyUIController::ShowAmount(float amount) {
    if (_currencyText) _currencyText->SetText(MathWrapper::GetConvertedCurrencyToStringValue(amount));
}

void CurrencyUIController::UpdateCurrencyValue(const SO_Currency& currencyData, float amount) {
    // Assets are shared by path, so the same currency is the same object or at least the same name.
    if (!_currencyData || (&currencyData != _currencyData.get() && currencyData.Name() != _currencyData->Name())) return;
    // Two counts running together would both write _currentAmount, so the old one ends first.
    _updateCurrencyTween.Kill();
    // The first step of every count plays the sound.
    _soundTimer = 0.2f;
    _updateCurrencyTween = engine::tween::Value(this, _currentAmount, amount, kCountSeconds, [this](float v) {
        _currentAmount = v;
        ShowAmount(v);
        // With frames of 0.03 s the sum passes 0.1 on every fourth step, at 0.12.
        _soundTimer += engine::Time::DeltaTime();
        if (_soundTimer > kSoundInterval) {
            _soundTimer = 0.f;
            ++_coinSounds;
            if (auto sounds = SO_GameSoundData::Instance()) SO_GameSoundData::PlaySoundWithData(sounds->_coin, 1.f);
        }
    });
    engine::Transform& t = GetTransform();
    // A punch cut short would leave an odd scale, so the size returns to 1 before the next one
    // starts.
    engine::tween::KillTweensOf(t);
    t.SetLocalScale(engine::Vec3(1.f));
    engine::tween::PunchScale(t, engine::Vec3(0.15f), 0.5f, 20, 1.f);
}

}  // namespace OrvanGames
