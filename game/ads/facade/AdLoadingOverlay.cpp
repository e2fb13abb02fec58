/*
 * Builds the loading overlay, the banner backdrop and the facade object, and loads the facade's
 * settings. RegisterAdsFacadeTemplates ties one builder function to each resource path. The
 * facade's builder goes on to ApplyDesignerValues, which sets built-in values first and then lays
 * the file's values over them by way of a scratch copy. The overlay's spinner uses a texture
 * computed here once and found again by name, and its component turns it every frame.
 */
#include "ads/facade/AdLoadingOverlay.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "ads/facade/OrvanAdsManager.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "data/assets/AssetReader.h"
#include "data/assets/DataAsset.h"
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
    // The texture is looked up by name first, so the pixel loop runs only when no texture of that
    // name exists.
    if (auto id = render::Textures::Find(kName)) return id;
    constexpr int n = 96;
    std::vector<std::uint8_t> rgba(n * n * 4, 0);
    // With n = 96 the centre is 47.5, the outer radius 47 and the inner radius 33.56, a band 13.44
    // pixels wide. The pixel taken off the outer radius leaves room for the softened rim inside
    // the texture.
    const float c = (n - 1) * 0.5f, outer = n * 0.5f - 1.f, inner = outer - n * 0.14f;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float dx = x - c, dy = c - y, r = std::sqrt(dx * dx + dy * dy);
            // The smaller distance to either rim, plus half a pixel, becomes the coverage: 0.5
            // exactly on a rim, 1 from half a pixel inside the band, 0 from half a pixel outside
            // it.
            const float edge = std::clamp(std::min(outer - r, r - inner) + 0.5f, 0.f, 1.f);  // anti-aliased
            float angle = std::atan2(dx, dy) * math::kRad2Deg;                                // 0 at 12, clockwise
            // atan2 gives negative angles for the left half; 9 o'clock comes out as -90 and
            // becomes 270, so the fade below can run over one range from 0 to 360.
            if (angle < 0) angle += 360.f;
            // Opacity climbs from 0.15 at 0 degrees to 1 at 300; at 150 degrees it is 0.575. The
            // last 60 degrees stay empty and form the gap.
            const float tail = angle <= 300.f ? 0.15f + 0.85f * (angle / 300.f) : 0.f;
            std::uint8_t* p = &rgba[(y * n + x) * 4];
            // The colour is plain white and the shape lives in the alpha alone, which leaves the
            // tint to the Image that shows it.
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<std::uint8_t>(255.f * edge * tail);
        }
    return render::Textures::Create(kName, n, n, std::move(rgba));
}

// Fills the root with the canvas, the touch blocker and a card. The spinner and both texts are
// children of the card, so their positions are relative to it and they move along with it.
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
    // The 96 by 96 size repeats n from SpinnerTexture; change the two together.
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
    // One canvas unit is one banner point: the facade sets the scale to the ad SDK's density.
    auto* canvas = root.AddComponent<Canvas>();
    canvas->SetSortingOrder(kBackdropSortOrder);
    root.AddComponent<CanvasScaler>()->uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
    RectTransform::Of(root);
    Image* image = CreateImage(&root.GetTransform(), "BannerBackGround", Color::White(), {320.f, 65.f});
    image->raycastTarget = true;  // taps on the banner's strip do not reach the game
}

// Lays the file's values over what m already holds. A section missing from the file is skipped, so
// m must come in with usable values. A bad field ends the read by an AssetError with the earlier
// fields already written, which is why the caller passes a scratch object.
void ReadSettings(const OrvanGames::AssetReader& file, OrvanAdsManager& m) {
    if (file.Has("generalSetting")) {
        const auto r = file.Child("generalSetting");
        auto& g = m.generalSetting;
        r.Optional("FirebaseTimeout", g.FirebaseTimeout);
        r.Optional("AdInitializeTimeout", g.AdInitializeTimeout);
        r.Optional("ConsentFlowInitializeTimeout", g.ConsentFlowInitializeTimeout);
        r.Optional("PauseTimeWhenShowAd", g.PauseTimeWhenShowAd);
        r.Optional("LoadingUIPrefab", g.LoadingUIPrefab);
        r.Optional("loadingUIFadeDuration", g.loadingUIFadeDuration);
        r.Optional("UseDefaultTracking", g.UseDefaultTracking);
        r.Optional("AutoPreloadAd", g.AutoPreloadAd);
        if (r.Has("PreloadAds")) {
            // A list in the file replaces the current one instead of adding to it, so an empty
            // list turns into no preloads; without the key the current list stays.
            g.PreloadAds.clear();
            for (const std::string& name : r.Strings("PreloadAds")) {
                auto format = ParseAdFormat(name);
                // Fail has to leave by throwing, since the next line dereferences the format.
                // ParseAdFormat also takes numbers as text, so "4" means Interstitial.
                if (!format) r.Fail("PreloadAds", "\"" + name + "\" is not an ad format");
                g.PreloadAds.push_back(*format);
            }
        }
        // The check comes after the reads and so covers the merged values, whether they came from
        // the file or were there before. Zero is accepted.
        if (g.AdInitializeTimeout < 0 || g.FirebaseTimeout < 0 || g.ConsentFlowInitializeTimeout < 0)
            r.Fail("AdInitializeTimeout", "time-outs cannot be negative");
    }
    if (file.Has("splashOpenSetting")) {
        const auto r = file.Child("splashOpenSetting");
        auto& s = m.splashOpenSetting;
        r.Optional("AutomaticallyShowSplashOpen", s.AutomaticallyShowSplashOpen);
        r.Optional("AppOpenAdPlacementID", s.AppOpenAdPlacementID);
        r.Optional("SplashInterAdPlacementID", s.SplashInterAdPlacementID);
        r.Optional("SplashOpenTimeout", s.SplashOpenTimeout);
    }
    if (file.Has("bannerSetting")) {
        const auto r = file.Child("bannerSetting");
        auto& b = m.bannerSetting;
        r.Optional("ReloadIfLoadedFail", b.ReloadIfLoadedFail);
        r.Optional("MaxWaitToReloadTime", b.MaxWaitToReloadTime);
        r.Optional("ShowBannerBackGround", b.ShowBannerBackGround);
        r.Optional("IsBackGroundCoverSafeArea", b.IsBackGroundCoverSafeArea);
        // The current border is passed as the fallback; the two numbers are x, then y.
        const auto border = r.Floats("BannerBorderSize", 2, std::vector<float>{b.BannerBorderSize.x, b.BannerBorderSize.y});
        b.BannerBorderSize = {border[0], border[1]};
        const auto c = b.BackGroundColor;
        // Four numbers in the order red, green, blue, alpha, with the current colour as the
        // fallback.
        const auto colour = r.Floats("BackGroundColor", 4, std::vector<float>{c.r, c.g, c.b, c.a});
        b.BackGroundColor = Color(colour[0], colour[1], colour[2], colour[3]);
    }
    if (file.Has("openAdSetting")) {
        const auto r = file.Child("openAdSetting");
        auto& o = m.openAdSetting;
        r.Optional("ReloadIfLoadedFail", o.ReloadIfLoadedFail);
        r.Optional("ReloadAfterShow", o.ReloadAfterShow);
        r.Optional("MaxWaitToReloadTime", o.MaxWaitToReloadTime);
        r.Optional("TimeIntervalBetweenAds", o.TimeIntervalBetweenAds);
        r.Optional("ShowAdResume", o.ShowAdResume);
        r.Optional("PlacementIdSplashResume", o.PlacementIdSplashResume);
        r.Optional("IgnoreShowAdResumeCount", o.IgnoreShowAdResumeCount);
    }
    if (file.Has("interstitialSetting")) {
        const auto r = file.Child("interstitialSetting");
        auto& i = m.interstitialSetting;
        r.Optional("ReloadIfLoadedFail", i.ReloadIfLoadedFail);
        r.Optional("ReloadAfterShow", i.ReloadAfterShow);
        r.Optional("MaxWaitToReloadTime", i.MaxWaitToReloadTime);
        r.Optional("WaitForLoadingAdIfNotReady", i.WaitForLoadingAdIfNotReady);
    }
    if (file.Has("rewardedSetting")) {
        const auto r = file.Child("rewardedSetting");
        auto& w = m.rewardedSetting;
        r.Optional("ReloadIfLoadedFail", w.ReloadIfLoadedFail);
        r.Optional("MaxWaitToReloadTime", w.MaxWaitToReloadTime);
        r.Optional("rewardedCacheAds", w.rewardedCacheAds);
    }
    file.Optional("logAdInfoDebug", m.logAdInfoDebug);
}

void BuildFacade(GameObject& root) {
    auto* facade = root.AddComponent<OrvanAdsManager>();
    ApplyDesignerValues(*facade);
}

}  // namespace

// Works in two layers: the built-in values go straight into the facade, then the file's values
// replace them only if the whole file reads without an AssetError. A file holding just a
// bannerSetting section therefore leaves AdInitializeTimeout at 10.
void ApplyDesignerValues(OrvanAdsManager& facade, const std::string& path) {
    // The values the game ships with when the file is missing or unreadable:
    // above all a network time-out of seconds, not hours.
    facade.generalSetting.AdInitializeTimeout = 10;
    facade.generalSetting.LoadingUIPrefab = OrvanAdsManager::loadingOverlayPath;
    facade.generalSetting.loadingUIFadeDuration = 0.15f;
    facade.splashOpenSetting.AppOpenAdPlacementID = "401";
    facade.bannerSetting.BackGroundColor = Color(0.09f, 0.11f, 0.2f, 1.f);

    // Resources is asked for the path without the extension; this longer name serves the messages
    // only.
    const std::string file = path + ".json";
    auto json = Resources::Exists(path) ? Resources::LoadJson(path) : nullptr;
    if (!json) {
        Log::Error("Ads: no designer values in " + file + "; the built-in ones apply");
        return;
    }
    // Read into a copy, so a bad field leaves none of the file's values half-applied.
    OrvanAdsManager scratch;
    // The scratch has to start from the facade's current settings. Otherwise a section the file
    // leaves out would be copied back with the class defaults and wipe out the built-in values set
    // above.
    scratch.generalSetting = facade.generalSetting;
    scratch.remoteConfigSetting = facade.remoteConfigSetting;
    scratch.splashOpenSetting = facade.splashOpenSetting;
    scratch.bannerSetting = facade.bannerSetting;
    scratch.openAdSetting = facade.openAdSetting;
    scratch.interstitialSetting = facade.interstitialSetting;
    scratch.rewardedSetting = facade.rewardedSetting;
    scratch.logAdInfoDebug = facade.logAdInfoDebug;
    try {
        // Thrown here so that a file whose top level is a list or a number takes the same way out
        // as a bad field.
        if (!json->is_object()) throw OrvanGames::AssetError(file + ": not an object");
        ReadSettings(OrvanGames::AssetReader(file, *json), scratch);
    } catch (const OrvanGames::AssetError& e) {
        Log::Error(std::string("Ads: ") + e.what() + "; the built-in designer values apply");
        return;
    }
    // Everything ReadSettings can change is copied back here. A new section needs a line in this
    // block as well as in the copy into the scratch.
    facade.generalSetting = scratch.generalSetting;
    facade.splashOpenSetting = scratch.splashOpenSetting;
    facade.bannerSetting = scratch.bannerSetting;
    facade.openAdSetting = scratch.openAdSetting;
    facade.interstitialSetting = scratch.interstitialSetting;
    facade.rewardedSetting = scratch.rewardedSetting;
    facade.logAdInfoDebug = scratch.logAdInfoDebug;
}

void AdLoadingSpinner::Update() {
    auto& rect = RectTransform::Of(GetGameObject());
    // Unscaled time keeps the ring turning while the game's own time is paused.
    float deg = rect.localRotationDeg() - degreesPerSecond * Time::UnscaledDeltaTime();
    // Keeps the angle within one turn so it cannot grow without limit and lose float precision.
    // The sign is kept: -370 becomes -10.
    deg = std::fmod(deg, 360.f);
    rect.SetLocalRotationDeg(deg);
}

// Each path is tested first, so a repeated call registers nothing twice and a template already
// registered under that path stays in place.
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
