/*
 * Mirrors the inventory's key count as a row of icons. While enabled it follows two inventory
 * events: a collected key refreshes the row at once or first flies an effect to its icon, and a
 * used key shrinks its icon away. Both animations finish in ShowKeyCollectedIcon, which reads the
 * count afresh, so overlapping changes settle on the present value.
 */
#include "hud/hud/KeyUIController.h"

#include <algorithm>

#include "data/save/UserInventorySaveManager.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITweens.h"

namespace OrvanGames {

using UserSaveData::UserInventorySaveManager;
namespace tw = engine::tween;

void KeyUIController::Start() {
    ShowKeyCollectedIcon();
    // Hides by alpha and leaves the object active, so the component stays subscribed and can fade
    // in at the next key.
    if (_autoHide && _canvasGroup) _canvasGroup->SetAlpha(0.f);
}

void KeyUIController::OnEnable() {
    auto& inv = UserInventorySaveManager::Instance();
    // Each token guards its own subscription, so enabling twice does not add a second listener.
    if (!_collectedToken) _collectedToken = inv.OnKeyCollected.Add([this](engine::Vec3 p) { OnKeyCollected(p); });
    if (!_usedToken) _usedToken = inv.OnKeyUsed.Add([this] { OnKeyUsed(); });
}

void KeyUIController::OnDisable() {
    auto& inv = UserInventorySaveManager::Instance();
    if (_collectedToken) inv.OnKeyCollected.Remove(_collectedToken);
    if (_usedToken) inv.OnKeyUsed.Remove(_usedToken);
    _collectedToken = _usedToken = 0;
}

void KeyUIController::Update() {
    // Development shortcut: one key more, without the flight.
    if (engine::input::Input::KeyDown(engine::input::Key::K)) UserInventorySaveManager::Instance().AddKey(engine::Vec3(0.f));
}

void KeyUIController::ShowKeyCollectedIcon() {
    _currentKey = UserInventorySaveManager::Instance().GetKeyValue();
    // Icon i shows while i is below the count: 2 keys light icons 0 and 1. A count above the
    // number of icons simply lights them all.
    for (std::size_t i = 0; i < _keyCollectedIcons.size(); ++i)
        if (auto* icon = _keyCollectedIcons[i].Get()) icon->SetActive(static_cast<int>(i) < _currentKey);
}

void KeyUIController::OnKeyCollected(engine::Vec3 worldPos) {
    if (_autoHide && _canvasGroup) {
        // Ends a fade still running, which would otherwise work against the fade-in.
        tw::KillTweensOf(_canvasGroup.Get());
        engine::ui::DoFade(*_canvasGroup, 1.f, 0.2f);
        // The hide follows real time: the widget also shows over paused screens.
        tw::CallAfter(
            this, kAutoHideDelay,
            [this] {
                if (_canvasGroup) engine::ui::DoFade(*_canvasGroup, 0.f, 0.2f).SetRealtime();
            },
            /*realtime=*/true);
    }
    engine::Log::Info("Try Collect Key");
    // A position at the origin stands for a key without a place in the world, as the K shortcut
    // passes it. The squared length is compared, so the limit is a distance of 0.00001.
    if (glm::dot(worldPos, worldPos) < 1e-10f) {
        ShowKeyCollectedIcon();
        return;
    }
    engine::Log::Info("Collect Key");
    FlyKeyEffect(worldPos);
}

void KeyUIController::FlyKeyEffect(engine::Vec3 worldPos) {
    _currentKey = UserInventorySaveManager::Instance().GetKeyValue();
    engine::Transform* parent = GetTransform().Parent();
    auto* parentRect = parent ? parent->GetGameObject()->GetComponent<engine::ui::RectTransform>() : nullptr;
    // The newest key belongs to the last lit icon. With three icons, 2 keys give index 1, 5 keys
    // are capped to index 2, and 0 keys give -1, which means no icon.
    const int target = std::min<int>(_currentKey, static_cast<int>(_keyCollectedIcons.size())) - 1;
    engine::GameObject* icon = target >= 0 ? _keyCollectedIcons[target].Get() : nullptr;
    engine::render::Camera* camera = engine::render::Camera::Main();
    // The flight is only decoration: if anything it needs is absent, the row is refreshed directly
    // and the count still shows correctly.
    if (!parentRect || !icon || !camera || _keyCollectedFxPrefab.empty() ||
        !engine::Resources::HasTemplate(_keyCollectedFxPrefab)) {
        ShowKeyCollectedIcon();
        return;
    }
    engine::GameObject* fx = engine::Resources::Instantiate(_keyCollectedFxPrefab, parent);
    if (!fx) {
        ShowKeyCollectedIcon();
        return;
    }
    auto& fxRect = engine::ui::RectTransform::Of(*fx);
    const engine::Vec3 screen = camera->WorldToScreenPoint(worldPos);
    engine::Vec2 start(0.f), end(0.f);
    // Start and end are both converted to the parent's local space, because the effect is a child
    // of that parent and moves by its anchored position.
    engine::ui::ScreenPointToLocalPointInRectangle(*parentRect, {screen.x, screen.y}, camera, start);
    engine::ui::ScreenPointToLocalPointInRectangle(*parentRect, engine::ui::RectTransform::Of(*icon).ScreenPosition(),
                                                   camera, end);
    fxRect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    fxRect.SetAnchoredPosition(start);
    fx->GetTransform().SetLocalScale(engine::Vec3(0.f));

    engine::Handle<engine::GameObject> fxHandle(fx);
    engine::Transform& ft = fx->GetTransform();
    auto arc = tw::Value(fx, 0.f, 1.f, 0.6f, [fxHandle, start, end](float t) {
        if (auto* f = fxHandle.Get()) {
            // The term 4t(1 - t) is 0 at both ends and 1 in the middle, so the path rises above
            // the straight line by 75 units at t = 0.25 and by 100 at t = 0.5.
            const engine::Vec2 p = start + (end - start) * t + engine::Vec2(0.f, 100.f * 4.f * t * (1.f - t));
            engine::ui::RectTransform::Of(*f).SetAnchoredPosition(p);
        }
    });
    // Grows for 0.2 s, flies for 0.6 s with a punch alongside, then bumps for 0.2 s on arrival.
    // The row is refreshed only in the final callback, so the icon lights up as the flying key
    // disappears.
    tw::Sequence::Create(fx)
        .Append(tw::Scale(ft, 1.f, 0.2f).SetEase(tw::Ease::OutBack))
        .Append(tw::PunchScale(ft, engine::Vec3(1.1f), 0.6f, 1, 0.f))
        .Join(arc)
        .Append(tw::PunchScale(ft, engine::Vec3(0.2f), 0.2f, 1, 0.f))
        .AppendCallback([this, fxHandle] {
            if (auto* f = fxHandle.Get()) engine::Destroy(f);
            ShowKeyCollectedIcon();
        });
}

void KeyUIController::OnKeyUsed() {
    // The count after the use is also the index of the icon to remove: going from 3 keys to 2
    // shrinks icon 2. If the count still covers every icon, none has to go and the row is just
    // refreshed.
    _currentKey = UserInventorySaveManager::Instance().GetKeyValue();
    if (_currentKey < 0 || _currentKey >= static_cast<int>(_keyCollectedIcons.size())) {
        ShowKeyCollectedIcon();
        return;
    }
    engine::GameObject* icon = _keyCollectedIcons[_currentKey].Get();
    if (!icon) return;
    engine::Transform& t = icon->GetTransform();
    tw::KillTweensOf(t);
    engine::Handle<engine::GameObject> iconHandle(icon);
    tw::Scale(t, 0.f, kShrinkSeconds).SetEase(tw::Ease::InBack).SetOwner(this).OnComplete([this, iconHandle] {
        // Restores full size in the same callback that hides the icon, so it is not invisible when
        // a later key shows it again.
        if (auto* i = iconHandle.Get()) i->GetTransform().SetLocalScale(engine::Vec3(1.f));
        // The icons follow the count as it is now: a key added during the shrink keeps its icon.
        ShowKeyCollectedIcon();
    });
}

}  // namespace OrvanGames
