#include "ads/facade/AdLoadingOverlay.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "ads/facade/OrvanAdsManager.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"

namespace OrvanGames::OrvanAdsManager::API {
namespace {

using namespace engine;
using namespace engine::ui;

// Above the screens and the stock loading overlay, below the toast (29000)
// and the ad placeholders (30000).
constexpr int kOverlaySortOrder = 28500;
// Above the screens, below every overlay: the banner sits on it.
constexpr int kBackdropSortOrder = 27500;

/// A ring with a 300-degree arc that fades towards its tail: the spinner's look.
render::TextureId SpinnerTexture() {
    static constexpr const char* kName = "ads/spinner_ring";
    if (auto id = render::Textures::Find(kName)) return id;
    constexpr int n = 96;
    std::vector<std::uint8_t> rgba(n * n * 4, 0);
    const float c = (n - 1) * 0.5f, outer = n * 0.5f - 1.f, inner = outer - n * 0.14f;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float dx = x - c, dy = c - y, r = std::sqrt(dx * dx + dy * dy);
            const float edge = std::clamp(std::min(outer - r, r - inner) + 0.5f, 0.f, 1.f);  // anti-aliased
            float angle = std::atan2(dx, dy) * math::kRad2Deg;                                // 0 at 12, clockwise
            if (angle < 0) angle += 360.f;
            const float tail = angle <= 300.f ? 0.15f + 0.85f * (angle / 300.f) : 0.f;
            std::uint8_t* p = &rgba[(y * n + x) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<std::uint8_t>(255.f * edge * tail);
        }
    return render::Textures::Create(kName, n, n, std::move(rgba));
}

void BuildOverlay(GameObject& root) {
    auto* canvas = root.AddComponent<Canvas>();
    canvas->SetSortingOrder(kOverlaySortOrder);
    auto* scaler = root.AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {540.f, 960.f};
    scaler->matchWidthOrHeight = 0.5f;
    root.AddComponent<CanvasGroup>();
    RectTransform::Of(root);

    // The dim takes every touch: nothing below reacts while an ad is coming.
    Image* dim = CreateImage(&root.GetTransform(), "Blocker", Color(0.02f, 0.03f, 0.08f, 0.72f));
    dim->GetComponent<RectTransform>()->Stretch();
    dim->raycastTarget = true;

    Image* card = CreateImage(&root.GetTransform(), "Card", Color(0.13f, 0.16f, 0.27f, 0.96f), {300.f, 230.f});
    card->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {300.f, 230.f}, {0.f, 0.f});
    Image* accent = CreateImage(&card->GetGameObject().GetTransform(), "Accent", Color(1.f, 0.78f, 0.18f, 1.f), {300.f, 8.f});
    accent->GetComponent<RectTransform>()->Place({0.5f, 1.f}, {300.f, 8.f}, {0.f, 0.f});

    Image* ring = CreateImage(&card->GetGameObject().GetTransform(), "Spinner", Color(1.f, 0.78f, 0.18f, 1.f), {86.f, 86.f});
    ring->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {86.f, 86.f}, {0.f, 28.f});
    ring->SetSprite(Sprite{SpinnerTexture(), {0, 0, 1, 1}, {96.f, 96.f}});
    ring->raycastTarget = false;
    ring->GetGameObject().AddComponent<AdLoadingSpinner>();

    Text* label = CreateText(&card->GetGameObject().GetTransform(), "Label", "Loading ad...", 30.f, {280.f, 50.f});
    label->color = Color::White();
    label->bold = true;
    label->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {280.f, 50.f}, {0.f, -52.f});
    Text* hint = CreateText(&card->GetGameObject().GetTransform(), "Hint", "Just a moment", 22.f, {280.f, 36.f});
    hint->color = Color(0.75f, 0.8f, 0.95f, 1.f);
    hint->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {280.f, 36.f}, {0.f, -88.f});
}

void BuildBackdropCanvas(GameObject& root) {
    // One canvas unit is one pixel: the backdrop is laid out in the banner's screen pixels.
    auto* canvas = root.AddComponent<Canvas>();
    canvas->SetSortingOrder(kBackdropSortOrder);
    RectTransform::Of(root);
    Image* image = CreateImage(&root.GetTransform(), "BannerBackGround", Color::White(), {320.f, 65.f});
    image->raycastTarget = true;  // taps on the banner's strip do not reach the game
}

void BuildFacade(GameObject& root) {
    auto* facade = root.AddComponent<OrvanAdsManager>();
    auto& g = facade->generalSetting;
    // An SDK that never answers holds start-up for seconds, not hours.
    g.AdInitializeTimeout = 10;
    g.LoadingUIPrefab = OrvanAdsManager::loadingOverlayPath;
    g.loadingUIFadeDuration = 0.15f;
    // The launch splash is the app-open ad; the resume ad uses the other app-open placement.
    facade->splashOpenSetting.AppOpenAdPlacementID = "401";
    facade->bannerSetting.BackGroundColor = Color(0.09f, 0.11f, 0.2f, 1.f);
}

}  // namespace

void AdLoadingSpinner::Update() {
    auto& rect = RectTransform::Of(GetGameObject());
    float deg = rect.localRotationDeg() - degreesPerSecond * Time::UnscaledDeltaTime();
    deg = std::fmod(deg, 360.f);
    rect.SetLocalRotationDeg(deg);
}

void RegisterAdsFacadeTemplates() {
    if (!Resources::HasTemplate(OrvanAdsManager::loadingOverlayPath))
        Resources::RegisterTemplate(OrvanAdsManager::loadingOverlayPath, BuildOverlay);
    if (!Resources::HasTemplate(OrvanAdsManager::bannerBackGroundPath))
        Resources::RegisterTemplate(OrvanAdsManager::bannerBackGroundPath, BuildBackdropCanvas);
    if (!Resources::HasTemplate(OrvanAdsManager::resourcePath))
        Resources::RegisterTemplate(OrvanAdsManager::resourcePath, BuildFacade);
}

void OrvanAdsManager::RegisterTemplates() { RegisterAdsFacadeTemplates(); }

}  // namespace OrvanGames::OrvanAdsManager::API
