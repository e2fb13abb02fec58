#pragma once
// Shows the amount of one currency and counts to every new total over half a
// second, with a coin sound about every 0.1 s and a punch of its scale.
#include <memory>

#include "data/assets/SO_Currency.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace OrvanGames {

class CurrencyUIController : public engine::Component {
public:
    static constexpr float kCountSeconds = 0.5f;
    static constexpr float kSoundInterval = 0.1f;

    // Designer values.
    std::shared_ptr<const SO_Currency> _currencyData;
    float _currentAmount = 0.f;
    bool _updateCurrency = true;
    bool _updateIcon = false;
    engine::Handle<engine::ui::Image> _currencyIcon;
    engine::Handle<engine::ui::Text> _currencyText;

    void UpdateCurrencyValue(const SO_Currency& currencyData, float amount);
    void SetUpCurrency();
    /// Kept for the screens that bind it; it shows nothing.
    void ManuallyShowCurrency(const SO_Currency&, float) {}
    /// The coin sounds of the counts so far (the sound itself needs the sound catalogue).
    int CoinSoundsPlayed() const { return _coinSounds; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowAmount(float amount);

    engine::tween::Tween _updateCurrencyTween;
    engine::EventToken _changeToken = 0;
    float _soundTimer = 0.f;
    int _coinSounds = 0;
};

}  // namespace OrvanGames
