/*
 * Builds the widget tree that a screen's controller drives: a canvas holding a panel, which holds
 * the title, the message and the buttons. Build creates everything but the buttons and returns the
 * pieces as plain pointers in a ScreenLayout, which the sizing functions take to adjust the
 * result. For a popup the order matters: SetMessageBottom fixes the message's margins, then
 * FitPanelToMessage reads those margins to work out the panel's height. After a later change of
 * margins or text the caller has to run the fit again.
 */
#include "app/screens/ScreenLayout.h"

#include <algorithm>

#include "app/anim/SimpleAnimObject.h"
#include "app/anim/SimpleAnimScale.h"
#include "app/screenstack/Controller.h"
#include "app/screenstack/SceneAnimation.h"
#include "app/util/ButtonClickFeedback.h"
#include "engine/ui/UIFactory.h"

namespace Halvorin::ScenesManager::layout {

using namespace engine;
using namespace engine::ui;

namespace {
constexpr int kUiLayer = 5;
constexpr float kSideMargin = 24.f;
constexpr float kMessageTop = 100.f;  // under the title
constexpr float kMaxPanelHeight = kReferenceHeight - 96.f;
constexpr float kMessageFontSize = 24.f;
constexpr float kMinMessageFontSize = 16.f;
const Color kMessageColor{0.9f, 0.92f, 0.95f, 1.f};
}  // namespace

ScreenLayout Build(GameObject& root, Controller& controller, const std::string& title, const std::string& body,
                   Vec2 panelSize, bool animated, bool fullScreen) {
    ScreenLayout out;
    out.root = &root;
    out.canvas = CreateCanvas("Canvas", 0, {kReferenceWidth, kReferenceHeight}, &root.GetTransform());
    out.canvas->GetGameObject().SetLayer(kUiLayer);
    if (auto* scaler = out.canvas->GetComponent<CanvasScaler>()) scaler->matchWidthOrHeight = 0.5f;
    Transform* canvasT = &out.canvas->GetTransform();

    Image* panel = CreateImage(canvasT, "Panel", kPanelColor, panelSize);
    out.panel = panel->GetComponent<RectTransform>();
    if (fullScreen) out.panel->Stretch();
    else out.panel->Place({0.5f, 0.5f}, panelSize);

    // Text width between the side margins: a 460 wide popup gives 460 - 2 * 24 = 412. A full
    // screen counts from the reference width, so panelSize may be empty there.
    const float inner = (fullScreen ? kReferenceWidth : panelSize.x) - 2.f * kSideMargin;
    // Room for two tight lines, so a long title a caller passes wraps instead of leaving the panel.
    out.title = CreateText(&panel->GetTransform(), "Title", title, 34.f, {inner, 76.f});
    out.title->bold = true;
    out.title->color = Color::White();
    out.title->horizontalOverflow = HorizontalWrapMode::Wrap;
    out.title->lineSpacing = 1.05f;
    out.title->GetComponent<RectTransform>()->Place({0.5f, 1.f}, {inner, 76.f}, {0.f, -16.f});

    out.body = CreateText(&panel->GetTransform(), "Message", body, kMessageFontSize, {inner, 60.f});
    out.body->color = kMessageColor;
    out.body->horizontalOverflow = HorizontalWrapMode::Wrap;
    if (fullScreen) {
        // 480 - 100 - 104 = 276, so the message ends 376 below the top, above the middle of a 960
        // high screen.
        const float bodyHeight = kReferenceHeight * 0.5f - kMessageTop - 104.f;
        out.body->GetComponent<RectTransform>()->Place({0.5f, 1.f}, {inner, bodyHeight}, {0.f, -kMessageTop});
    } else {
        // Has to come before the fit, which returns without effect on a message that isn't
        // stretched.
        SetMessageBottom(out, kButtonRowTop);
        FitPanelToMessage(out, panelSize.y);
    }

    if (animated) {
        GameObject& p = panel->GetGameObject();
        auto* scale = p.AddComponent<SimpleAnimation::SimpleAnimScale>();
        scale->triggerAnim = SimpleAnimation::TimeTriggerAnim::NotSet;
        scale->timeDuration = 0.2f;
        scale->ignoreTimeScale = true;
        auto* group = p.AddComponent<SimpleAnimation::SimpleAnimObject>();
        auto* anim = p.AddComponent<SceneAnimation>();
        anim->animObject = group;
        // Controller::Show and Hide play this animation; while it is null they end at once.
        controller.sceneAnimation = anim;
    }
    controller.SetCanvas(out.canvas);
    return out;
}

void SetMessageBottom(const ScreenLayout& l, float fromBottom) {
    if (!l.body) return;
    l.body->GetComponent<RectTransform>()->Stretch({kSideMargin, fromBottom}, {-kSideMargin, -kMessageTop});
}

void FitPanelToMessage(const ScreenLayout& l, float designedHeight) {
    if (!l.body || !l.panel) return;
    auto* rt = l.body->GetComponent<RectTransform>();
    // Only a placed panel around a stretched message (the popup layout) can grow.
    if (!rt || l.panel->AnchorMin() != l.panel->AnchorMax() || rt->AnchorMin() != Vec2(0.f) ||
        rt->AnchorMax() != Vec2(1.f))
        return;
    Vec2 size = l.panel->SizeDelta();
    // Starts from the designed height and full type size, not from the last result, so a shorter
    // message lets the panel shrink back.
    size.y = designedHeight;
    const float width = size.x - rt->OffsetMin().x + rt->OffsetMax().x;
    // OffsetMax is negative here, so both margins come off: a 460 x 360 popup with the default
    // button row leaves 412 x 136.
    const float room = size.y - rt->OffsetMin().y + rt->OffsetMax().y;
    l.body->fontSize = kMessageFontSize;
    const float need = l.body->PreferredSize(1, width);
    if (need > room) {
        // A message needing 200 where 136 is free makes the panel 360 + 200 - 136 = 424 high; the
        // cap is 960 - 96 = 864.
        size.y = std::min(size.y + need - room, kMaxPanelHeight);
        // Taller than the screen allows: smaller type, down to a size still readable on a phone.
        const float maxRoom = size.y - rt->OffsetMin().y + rt->OffsetMax().y;
        // Steps through 24, 22, 20, 18 and 16, and stops there even if the text is still too tall.
        // An overrun of up to 0.5 is let pass.
        while (l.body->fontSize > kMinMessageFontSize && l.body->PreferredSize(1, width) > maxRoom + 0.5f)
            l.body->fontSize = std::max(kMinMessageFontSize, l.body->fontSize - 2.f);
    }
    l.panel->SetSizeDelta(size);
}

Button* AddButton(RectTransform& panel, const std::string& name, const std::string& label, Vec2 position, Vec2 size,
                  const Color& color) {
    Button* b = CreateButton(&panel.GetTransform(), name, label, size);
    b->GetComponent<RectTransform>()->Place({0.5f, 0.f}, size, position);
    if (auto* g = b->targetGraphic.Get()) g->color = color;
    if (Text* t = b->GetGameObject().GetComponentInChildren<Text>(true)) {
        t->color = Color::White();
        t->fontSize = 28.f;
    }
    b->GetGameObject().AddComponent<ButtonClickFeedback>();
    return b;
}

}  // namespace Halvorin::ScenesManager::layout
