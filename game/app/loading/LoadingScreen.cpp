/*
 * Implements the stock overlay and builds its template. Show zeroes timerLoad and activates the
 * object, Update adds real time, and Hide queues its callback for one HideRoutine, which waits for
 * the minimum time before deactivating the object. hideRoutine_ marks a pending hide and
 * pendingOnHide_ holds those waiting for it, so the two must be reset together.
 */
#include "app/loading/LoadingScreen.h"

#include "app/loading/LoadingAnywhere.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/ui/UIFactory.h"

namespace Halvorin::Utils {

float LoadingScreen::MinimumLoadingTime() const {
    // Zero is a setting of its own, meaning no minimum; a negative value defers to the service.
    return minimumLoadingTime >= 0 ? minimumLoadingTime : LoadingAnywhere::MinimumLoadTime();
}

void LoadingScreen::SetProgress(float value) {
    _progress = value;
    if (auto* bar = loadingBar.Get()) bar->SetValue(value);
}

void LoadingScreen::Show(std::function<void()> onShown) {
    // A repeated Show restarts the minimum time: with a minimum of 2 s and a second Show at 1.5 s,
    // the overlay can hide at about 3.5 s at the earliest.
    timerLoad = 0;
    // A pending hide is called off, so it cannot take this show away. Its
    // callers are answered now: their hide is over, and nothing else would
    // ever answer them if no other Hide came.
    std::vector<std::function<void()>> superseded;
    if (hideRoutine_) {
        StopRoutine(hideRoutine_);
        hideRoutine_ = {};
        superseded = std::move(pendingOnHide_);
        pendingOnHide_.clear();
    }
    // Activated before the callbacks run, so that they find the overlay up. They run from a local
    // list because one of them may call Hide and add to pendingOnHide_.
    GetGameObject()->SetActive(true);
    for (auto& cb : superseded)
        if (cb) cb();
    if (onShown) onShown();
}

void LoadingScreen::Hide(std::function<void()> onHide) {
    if (!GetGameObject()->ActiveInHierarchy()) {
        if (onHide) onHide();
        return;
    }
    // Further hides during the wait join the same routine and are answered together, in the order
    // they came.
    if (onHide) pendingOnHide_.push_back(std::move(onHide));
    if (!hideRoutine_) hideRoutine_ = StartRoutine(HideRoutine());
}

void LoadingScreen::Update() { timerLoad += engine::Time::UnscaledDeltaTime(); }

engine::Routine LoadingScreen::HideRoutine() {
    while (timerLoad < MinimumLoadingTime()) co_await engine::NextFrame();
    // Reset before the callbacks, since one of them may call Show, which would otherwise stop this
    // very routine, or Hide, which would start none.
    hideRoutine_ = {};
    auto callbacks = std::move(pendingOnHide_);
    pendingOnHide_.clear();
    // Deactivated before the callbacks, so a Show made by one of them is not undone.
    GetGameObject()->SetActive(false);
    for (auto& cb : callbacks)
        if (cb) cb();
}

void LoadingScreen::RegisterTemplate() {
    engine::Resources::RegisterTemplate(kTemplatePath, [](engine::GameObject& root) {
        using namespace engine;
        using namespace engine::ui;
        auto* canvas = root.AddComponent<Canvas>();
        canvas->SetSortingOrder(28000);  // above every screen, below the toast and the screen stack's shield
        auto* scaler = root.AddComponent<CanvasScaler>();
        scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
        scaler->referenceResolution = {540.f, 960.f};
        scaler->matchWidthOrHeight = 0.5f;
        RectTransform::Of(root);

        Image* dim = CreateImage(&root.GetTransform(), "Background", Color(0.05f, 0.05f, 0.08f, 0.9f));
        dim->GetComponent<RectTransform>()->Stretch();  // also swallows touches meant for the screens below
        Text* title = CreateText(&root.GetTransform(), "Title", "Loading...", 40.f, {460.f, 70.f});
        title->color = Color::White();
        title->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {460.f, 70.f}, {0.f, 60.f});
        Slider* bar = CreateSlider(&root.GetTransform(), "ProgressBar", 0.f, 1.f, {420.f, 32.f});
        // The bar displays progress set by code, so the user cannot drag it.
        bar->interactable = false;
        bar->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {420.f, 32.f}, {0.f, -20.f});

        auto* overlay = root.AddComponent<LoadingScreen>();
        // SetProgress reaches the bar through this handle; without it the value would be stored
        // but not drawn.
        overlay->loadingBar = bar;
    });
}

}  // namespace Halvorin::Utils
