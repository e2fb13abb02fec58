/*
 * Draws the desktop ad SDK's state with placeholder UI and sends taps back to it. Attach builds
 * the whole widget tree once and hides it; from then on Update polls the SDK's presentation and
 * shows, hides, places and fills the widgets to match. The button handlers change no widget
 * themselves: they call the SDK, and the result shows up through a later presentation. Widgets
 * that Update rewrites are kept as handles and checked before use.
 */
#include "engine/platform/AdPlaceholderView.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/DesktopAdMediation.h"
#include "engine/platform/Platform.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UISystem.h"

namespace engine::platform {
namespace {

// Above every screen of the game, shields and fades included.
constexpr int kSortOrder = 30000;
// Size of the fixed strip pool. Update walks the strips rather than the banner list, so with four
// banners presented the first three are drawn.
constexpr int kBannerStrips = 3;
// Remembers the attached view between calls to Attach. Once the handle yields null, the next
// Attach builds a new view.
Handle<AdPlaceholderView> g_view;

// Colours the creative panel of a full-screen ad, so interstitials take the default blue. Banner
// strips get their own yellow in MakeStrip.
Color KindColor(AdKind kind) {
    switch (kind) {
        case AdKind::Rewarded: return {0.93f, 0.62f, 0.13f, 1.f};
        case AdKind::AppOpen: return {0.55f, 0.36f, 0.86f, 1.f};
        default: return {0.20f, 0.52f, 0.92f, 1.f};
    }
}

const char* KindTitle(AdKind kind) {
    switch (kind) {
        case AdKind::Rewarded: return "Rewarded ad";
        case AdKind::AppOpen: return "App-open ad";
        case AdKind::Interstitial: return "Interstitial ad";
        case AdKind::Banner: return "Banner ad";
    }
    return "Ad";
}

}  // namespace

// The dynamic_cast yields null when another mediation implementation is installed, so callers
// check the result. It is looked up at each use instead of being stored, which leaves no SDK
// pointer here to go stale.
DesktopAdMediation* AdPlaceholderView::Sdk() { return dynamic_cast<DesktopAdMediation*>(&Platform::AdMediation()); }

// Both early returns come before anything is changed: a second call hands back the existing view,
// and a different SDK gives null with no canvas built. Auto-close is switched off here because
// from now on the close button drawn by this view ends a full-screen ad.
AdPlaceholderView* AdPlaceholderView::Attach() {
    if (AdPlaceholderView* v = g_view.Get()) return v;
    DesktopAdMediation* sdk = Sdk();
    if (!sdk) return nullptr;
    sdk->SetAutoClose(false);
    ui::UISystem::Install();
    Engine::ConstructionScope scope;
    ui::Canvas* canvas = ui::CreateCanvas("AdPlaceholders", kSortOrder);
    DontDestroyOnLoad(&canvas->GetGameObject());
    auto* view = canvas->GetGameObject().AddComponent<AdPlaceholderView>();
    view->Build();
    // Stored after Build, so a view found through the handle already has its widgets.
    g_view = Handle<AdPlaceholderView>(view);
    return view;
}

// Creates the full-screen ad, banner strips, consent form and debugger under the canvas root, and
// deactivates each of the four kinds when it is done. Call it once per view: a second run would
// add another set of widgets and append more strips.
void AdPlaceholderView::Build() {
    using namespace engine::ui;
    Transform* root = &GetGameObject().GetTransform();
    root_ = Handle<RectTransform>(GetGameObject().GetComponent<RectTransform>());

    // Full-screen ad: the whole backdrop is the ad (a tap is a click).
    Button* body = CreateButton(root, "FullScreenAd", "", {100, 100});
    body->GetRectTransform()->Stretch();
    fullScreen_ = Handle<GameObject>(&body->GetGameObject());
    if (auto* bg = body->GetGameObject().GetComponent<Image>()) bg->color = Color{0.06f, 0.07f, 0.10f, 0.97f};
    body->onClick.Add([] {
        // The SDK is fetched when the tap arrives, so the handler captures nothing and a tap does
        // nothing if the desktop SDK is no longer installed.
        if (auto* sdk = Sdk()) sdk->PressAd();
    });
    Transform* fs = &body->GetTransform();

    Image* panel = CreateImage(fs, "Creative", Color::White(), {400, 400});
    panel->GetRectTransform()->Place({0.5f, 0.5f}, {400, 400}, {0, -30});
    // Keeps the decorative panel from catching taps, so that they reach the full-screen button
    // behind it and count as clicks on the ad.
    panel->raycastTarget = false;
    adPanel_ = Handle<Image>(panel);
    Text* big = CreateText(&panel->GetTransform(), "Label", "AD", 140.f, {400, 200});
    big->bold = true;
    big->GetRectTransform()->Place({0.5f, 0.5f}, {400, 200}, {0, 50});
    Text* tap = CreateText(&panel->GetTransform(), "Hint", "Tap to visit the advertiser", 24.f, {380, 40});
    tap->GetRectTransform()->Place({0.5f, 0.5f}, {380, 40}, {0, -100});
    tap->color = Color{1, 1, 1, 0.85f};

    Text* title = CreateText(fs, "Title", "", 40.f, {500, 60});
    title->bold = true;
    title->GetRectTransform()->Place({0.5f, 1.f}, {500, 60}, {0, -130});
    title_ = Handle<Text>(title);
    Text* details = CreateText(fs, "Details", "", 22.f, {500, 70});
    details->GetRectTransform()->Place({0.5f, 1.f}, {500, 70}, {0, -190});
    details->color = Color{0.78f, 0.82f, 0.9f, 1.f};
    details_ = Handle<Text>(details);
    Text* countdown = CreateText(fs, "Countdown", "", 30.f, {500, 50});
    countdown->GetRectTransform()->Place({0.5f, 0.f}, {500, 50}, {0, 150});
    countdown_ = Handle<Text>(countdown);

    // A separate button on top of the backdrop, so closing goes to PressClose and not to PressAd.
    // Its image and label are kept because Update greys them and writes the seconds into them.
    Button* close = CreateButton(fs, "Close", "X", {72, 72});
    close->GetRectTransform()->Place({1.f, 1.f}, {72, 72}, {-24, -24});
    closeImage_ = Handle<Image>(close->GetGameObject().GetComponent<Image>());
    closeLabel_ = Handle<Text>(close->GetGameObject().GetComponentInChildren<Text>());
    close->onClick.Add([] {
        // Passed on whatever the count-down says: the view shows whether the ad can be closed but
        // does not hold the tap back.
        if (auto* sdk = Sdk()) sdk->PressClose();
    });
    body->GetGameObject().SetActive(false);

    // Order matters: strip i must sit at strips_[i], since Update pairs it with banner i and its
    // click handler looks itself up by that index.
    for (int i = 0; i < kBannerStrips; ++i) strips_.push_back(MakeStrip(i));

    // Consent form for a user who answered before: a dim backdrop that takes every tap, and the form.
    Image* dim = CreateImage(root, "ConsentForm", Color{0.f, 0.f, 0.f, 0.6f});
    dim->GetRectTransform()->Stretch();
    consent_ = Handle<GameObject>(&dim->GetGameObject());
    Image* form = CreateImage(&dim->GetTransform(), "Form", Color{0.98f, 0.98f, 0.99f, 1.f}, {480, 440});
    form->GetRectTransform()->Place({0.5f, 0.5f}, {480, 440});
    Text* formTitle = CreateText(&form->GetTransform(), "Title", "Your privacy choices", 32.f, {440, 50});
    formTitle->bold = true;
    formTitle->color = Color{0.1f, 0.12f, 0.18f, 1.f};
    formTitle->GetRectTransform()->Place({0.5f, 1.f}, {440, 50}, {0, -28});
    Text* formBody = CreateText(&form->GetTransform(), "Body",
                            "We and our ad partners use data from this device to show ads that suit you and to "
                            "measure them. You can change your choice here at any time.",
                            22.f, {420, 190});
    formBody->color = Color{0.22f, 0.24f, 0.3f, 1.f};
    formBody->horizontalOverflow = HorizontalWrapMode::Wrap;
    formBody->GetRectTransform()->Place({0.5f, 1.f}, {420, 190}, {0, -95});
    Button* accept = CreateButton(&form->GetTransform(), "Accept", "Accept", {200, 76});
    accept->GetRectTransform()->Place({0.5f, 0.f}, {200, 76}, {-110, 36});
    if (auto* img = accept->GetGameObject().GetComponent<Image>()) img->color = Color{0.25f, 0.7f, 0.35f, 1.f};
    // Accept and Decline report through the same call with true or false. Neither hides the form;
    // it goes away when the presentation stops reporting it as shown.
    accept->onClick.Add([] {
        if (auto* sdk = Sdk()) sdk->PressConsentChoice(true);
    });
    Button* decline = CreateButton(&form->GetTransform(), "Decline", "Decline", {200, 76});
    decline->GetRectTransform()->Place({0.5f, 0.f}, {200, 76}, {110, 36});
    decline->onClick.Add([] {
        if (auto* sdk = Sdk()) sdk->PressConsentChoice(false);
    });
    dim->GetGameObject().SetActive(false);

    // Mediation debugger.
    Image* dbg = CreateImage(root, "MediationDebugger", Color{0.97f, 0.97f, 0.98f, 1.f});
    dbg->GetRectTransform()->Stretch({20, 60}, {-20, -60});
    debugger_ = Handle<GameObject>(&dbg->GetGameObject());
    Text* head = CreateText(&dbg->GetTransform(), "Title", "Mediation Debugger", 32.f, {460, 50});
    head->bold = true;
    head->color = Color{0.1f, 0.12f, 0.18f, 1.f};
    head->GetRectTransform()->Place({0.5f, 1.f}, {460, 50}, {0, -20});
    // Starts empty and is rewritten by Update while the debugger is open. Left alignment and
    // wrapping suit a list whose lines may be longer than the panel.
    Text* lines = CreateText(&dbg->GetTransform(), "Lines", "", 19.f, {100, 100});
    lines->alignment = render::TextAlign::Left;
    lines->color = Color{0.15f, 0.17f, 0.22f, 1.f};
    lines->horizontalOverflow = HorizontalWrapMode::Wrap;
    lines->GetRectTransform()->Stretch({20, 110}, {-20, -80});
    debuggerText_ = Handle<Text>(lines);
    Button* done = CreateButton(&dbg->GetTransform(), "Close", "Close", {220, 70});
    done->GetRectTransform()->Place({0.5f, 0.f}, {220, 70}, {0, 25});
    // Asks the SDK to close the debugger instead of deactivating the panel, because Update would
    // turn the panel on again while the SDK still reports it as shown.
    done->onClick.Add([] {
        if (auto* sdk = Sdk()) sdk->HideMediationDebugger();
    });
    dbg->GetGameObject().SetActive(false);
}

// Builds one hidden strip with no ad unit yet. The size given here is provisional, as Update
// places the strip from the banner's layout whenever it is shown.
AdPlaceholderView::BannerStrip AdPlaceholderView::MakeStrip(int index) {
    using namespace engine::ui;
    Button* strip = CreateButton(&GetGameObject().GetTransform(), "Banner" + std::to_string(index), "", {320, 50});
    Image* bg = strip->GetGameObject().GetComponent<Image>();
    if (bg) bg->color = Color{0.99f, 0.85f, 0.25f, 1.f};
    // Small enough that a long ad-unit name and the network fit a phone-wide strip.
    Text* label = CreateText(&strip->GetTransform(), "Label", "", 18.f, {100, 40});
    label->color = Color{0.12f, 0.12f, 0.16f, 1.f};
    label->GetRectTransform()->Stretch({10, 4}, {-10, -4});
    auto unit = std::make_shared<std::string>();
    BannerStrip s{Handle<Image>(bg), Handle<Text>(label), {}};
    const std::size_t slot = static_cast<std::size_t>(index);
    // Captures the slot and not an ad unit id, because a strip may stand for different ad units
    // over time; the id is read at the tap. The bounds check covers a slot that is not in the
    // vector.
    strip->onClick.Add([this, slot] {
        if (slot < strips_.size())
            if (auto* sdk = Sdk()) sdk->PressBanner(strips_[slot].adUnitId);
    });
    strip->GetGameObject().SetActive(false);
    return s;
}

// Redraws from one local copy of the presentation, so all widgets in a pass reflect the same
// state. Without the desktop SDK it returns at once and leaves the widgets as they were.
void AdPlaceholderView::Update() {
    DesktopAdMediation* sdk = Sdk();
    if (!sdk) return;
    const AdPresentation p = sdk->Presentation();
    ui::RectTransform* root = root_.Get();
    // The SDK lays banners out in its own screen pixels; the canvas may differ (a resized window).
    const float sx = root && p.screenWidth > 0 ? root->LocalRect().width / p.screenWidth : 1.f;
    // Both factors are canvas units per SDK pixel: a canvas 540 wide over an SDK screen 1080 wide
    // gives 0.5, so a 640-pixel banner is drawn 320 wide. If the root is gone or the SDK reports a
    // size of 0, the factor is 1, which also avoids dividing by zero.
    const float sy = root && p.screenHeight > 0 ? root->LocalRect().height / p.screenHeight : 1.f;

    if (GameObject* fs = fullScreen_.Get()) {
        fs->SetActive(p.fullScreen.has_value());
        if (p.fullScreen) {
            const auto& f = *p.fullScreen;
            if (auto* panel = adPanel_.Get()) panel->color = KindColor(f.kind);
            if (auto* t = title_.Get()) t->SetText(KindTitle(f.kind));
            if (auto* d = details_.Get())
                d->SetText("Ad unit " + f.adUnitId + "  |  " + f.network +
                           (f.placement.empty() ? "" : "\nPlacement " + f.placement));
            // Rounded up so that the count does not show 0 while the ad is still locked: 4.2
            // seconds left reads 5 and 0.3 reads 1. At 0 or less the ad is closable and the texts
            // switch.
            const int secs = static_cast<int>(std::ceil(f.remaining));
            const bool closable = f.remaining <= 0;
            if (auto* c = countdown_.Get()) {
                if (closable) c->SetText(f.kind == AdKind::Rewarded ? "Reward earned - close the ad" : "You can close the ad");
                else c->SetText((f.kind == AdKind::Rewarded ? "Reward in " : "Close in ") + std::to_string(secs) + " s");
            }
            if (auto* ci = closeImage_.Get()) ci->color = closable ? Color::White() : Color{0.45f, 0.47f, 0.52f, 1.f};
            if (auto* cl = closeLabel_.Get()) {
                cl->SetText(closable ? "X" : std::to_string(secs));
                cl->color = Color{0.1f, 0.1f, 0.12f, 1.f};
            }
        }
    }

    for (std::size_t i = 0; i < strips_.size(); ++i) {
        BannerStrip& s = strips_[i];
        ui::Image* panel = s.panel.Get();
        if (!panel) continue;
        // Strips without a matching banner are switched off before the loop moves on; otherwise a
        // destroyed banner would stay on screen.
        const bool on = i < p.banners.size();
        panel->GetGameObject().SetActive(on);
        if (!on) continue;
        const auto& b = p.banners[i];
        // Must follow the banner list on each pass, since the click handler reports this id to the
        // SDK.
        s.adUnitId = b.adUnitId;
        // The layout counts y downwards from the top of the screen, while the offset from the
        // top-left anchor counts upwards, hence the minus sign: y = 100 with a factor of 0.5
        // becomes -50.
        panel->GetRectTransform()->Place({0.f, 1.f}, {b.layout.width * sx, b.layout.height * sy},
                                      {b.layout.x * sx, -b.layout.y * sy});
        // With the pivot in the top-left corner, the offset refers to the strip's own top-left
        // corner, as the layout does.
        panel->GetRectTransform()->SetPivot({0.f, 1.f});
        if (auto* l = s.label.Get()) l->SetText("<b>Banner ad</b>  " + b.adUnitId + "  |  " + b.network);
    }

    if (GameObject* form = consent_.Get()) form->SetActive(p.consentFormShown);

    if (GameObject* dbg = debugger_.Get()) {
        dbg->SetActive(p.debuggerShown);
        // The text is put together only while the debugger is open, so a closed one costs no
        // string building.
        if (p.debuggerShown) {
            std::string text = "<b>Ad units</b>\n";
            if (p.units.empty()) text += "(none yet)\n";
            for (const auto& u : p.units) text += std::string(ToString(u.kind)) + "  " + u.adUnitId + ": " + u.state + "\n";
            text += "\n<b>Last events</b>\n";
            if (p.lastEvents.empty()) text += "(none yet)\n";
            // Walked backwards, so the last entry of the list stands at the top.
            for (auto it = p.lastEvents.rbegin(); it != p.lastEvents.rend(); ++it) text += *it + "\n";
            if (auto* t = debuggerText_.Get()) t->SetText(text);
        }
    }
}

}  // namespace engine::platform
