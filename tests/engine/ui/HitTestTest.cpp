// Which widget takes a press: the topmost raycast target across canvases.
#include "UITestFixture.h"

using namespace engine;
using namespace engine::ui;

namespace {

// Presses are sent to known window points and the click counters show which button, if any,
// received them. The parameterised suite lays a shield over a button on another canvas and varies
// what makes the shield take the press. The other tests cover sibling order, presses on child
// labels, canvas groups, polled pointer input and a listener that destroys its own button. A click
// is a press followed by a release over the same button, so most tests use Tap for both, and the
// rest send the two halves separately.
class HitTest : public uitest::UITest {};

// One row of the shield table: the first four settings after the name describe the shield, and
// expectClick tells whether the button beneath should still get the tap.
struct ShieldCase {
    const char* name;
    bool shieldActive;
    bool shieldRaycast;
    int shieldCanvasOrder;
    bool shieldGroupBlocks;
    bool expectClick;
};

class ShieldHitTest : public uitest::UITest, public ::testing::WithParamInterface<ShieldCase> {};

TEST_P(ShieldHitTest, ButtonBeneathClicksOnlyWhenNothingAboveTakesThePress) {
    const ShieldCase& c = GetParam();
    Canvas* lower = CreateCanvas("Lower", 0);
    Button* button = CreateButton(&lower->GetTransform(), "Button", "Go", {300, 100});
    int clicks = 0;
    button->onClick.Add([&] { ++clicks; });

    // Created after the button's canvas but ordered by sort order only.
    Canvas* upper = CreateCanvas("Upper", c.shieldCanvasOrder);
    Image* shield = CreateImage(&upper->GetTransform(), "Shield", Color{0, 0, 0, 0.8f});
    // Stretched over its whole canvas, the shield covers the button wherever the button is placed.
    shield->GetRectTransform()->Stretch();
    shield->raycastTarget = c.shieldRaycast;
    shield->GetGameObject().SetActive(c.shieldActive);
    // The group sits on the shield's canvas, so it governs the shield and not the button on the
    // other canvas.
    upper->GetGameObject().AddComponent<CanvasGroup>()->blocksRaycasts = c.shieldGroupBlocks;

    Tap(CenterOf(button->GetRectTransform()));
    EXPECT_EQ(clicks, c.expectClick ? 1 : 0);
}

// The first row is the only one that blocks the tap. Each other row changes exactly one setting
// from it, so a failure points at that setting. The names become part of the test names and must
// be unique, with letters, digits or underscores only.
INSTANTIATE_TEST_SUITE_P(Table, ShieldHitTest,
                         ::testing::Values(ShieldCase{"ShieldAbove", true, true, 10, true, false},
                                           ShieldCase{"NoShield", false, true, 10, true, true},
                                           ShieldCase{"NonRaycastShield", true, false, 10, true, true},
                                           ShieldCase{"ShieldCanvasBelow", true, true, -10, true, true},
                                           ShieldCase{"GroupLetsTouchesThrough", true, true, 10, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HitTest, ClickNeedsPressAndReleaseOverTheSameButton) {
    Canvas* canvas = CreateCanvas("C", 0);
    Button* a = CreateButton(&canvas->GetTransform(), "A", "A", {200, 100});
    // With centres 600 apart and widths of 200, the two buttons do not overlap, so each point
    // belongs to one of them.
    a->GetRectTransform()->SetAnchoredPosition({-300, 0});
    Button* b = CreateButton(&canvas->GetTransform(), "B", "B", {200, 100});
    b->GetRectTransform()->SetAnchoredPosition({300, 0});
    int ca = 0, cb = 0;
    a->onClick.Add([&] { ++ca; });
    b->onClick.Add([&] { ++cb; });

    Vec2 pa = CenterOf(a->GetRectTransform()), pb = CenterOf(b->GetRectTransform());
    ui_->Events().PointerDown(pa);
    // Neither button gets a click: A saw no release and B saw no press.
    ui_->Events().PointerUp(pb);  // slid off A onto B
    EXPECT_EQ(ca, 0);
    EXPECT_EQ(cb, 0);

    ui_->Events().PointerDown(pa);
    // The pointer moves about 4.2 pixels in all, which still counts as a click and not as a drag.
    ui_->Events().PointerMove(pa + Vec2(3, 3));  // under the drag threshold
    ui_->Events().PointerUp(pa + Vec2(3, 3));
    EXPECT_EQ(ca, 1);
    EXPECT_EQ(cb, 0);
}

TEST_F(HitTest, LaterSiblingIsOnTopAndANonInteractableButtonStillSwallowsThePress) {
    Canvas* canvas = CreateCanvas("C", 0);
    Button* under = CreateButton(&canvas->GetTransform(), "Under", "", {400, 400});
    Button* over = CreateButton(&canvas->GetTransform(), "Over", "", {200, 200});
    int cu = 0, co = 0;
    under->onClick.Add([&] { ++cu; });
    over->onClick.Add([&] { ++co; });

    Vec2 centre = CenterOf(over->GetRectTransform());
    Tap(centre);
    EXPECT_EQ(co, 1);
    EXPECT_EQ(cu, 0);

    // Being disabled stops the click but not the hit. If the raycast skipped the disabled button,
    // the larger one beneath would be clicked and cu would become 1.
    over->interactable = false;
    Tap(centre);
    EXPECT_EQ(co, 1);
    EXPECT_EQ(cu, 0);

    // Sibling order decides what is on top, so the larger button now covers this point and takes
    // the tap.
    over->GetTransform().SetAsFirstSibling();  // now drawn beneath
    Tap(centre);
    EXPECT_EQ(cu, 1);
}

TEST_F(HitTest, PressOnALabelReachesTheButtonAboveIt) {
    Canvas* canvas = CreateCanvas("C", 0);
    Button* b = CreateButton(&canvas->GetTransform(), "B", "Label", {300, 100});
    Text* label = b->GetGameObject().GetComponentInChildren<Text>();
    // Makes the label itself the hit target, so the click can only reach the button by passing
    // from the label to its parent.
    label->raycastTarget = true;
    int clicks = 0;
    b->onClick.Add([&] { ++clicks; });
    Tap(CenterOf(b->GetRectTransform()));
    EXPECT_EQ(ui_->Events().Raycast(CenterOf(b->GetRectTransform())), label);
    EXPECT_EQ(clicks, 1);
}

TEST_F(HitTest, CanvasGroupSwitchesOffInteractionForItsSubtree) {
    Canvas* canvas = CreateCanvas("C", 0);
    RectTransform* panel = CreateNode("Panel", &canvas->GetTransform());
    auto* group = panel->GetGameObject().AddComponent<CanvasGroup>();
    Button* b = CreateButton(&panel->GetTransform(), "B", "", {200, 100});
    int clicks = 0;
    b->onClick.Add([&] { ++clicks; });
    // Only the group is switched; the button's own interactable flag is not touched, and turning
    // the group on again is enough to restore clicks.
    group->interactable = false;
    Tap(CenterOf(b->GetRectTransform()));
    EXPECT_EQ(clicks, 0);
    group->interactable = true;
    Tap(CenterOf(b->GetRectTransform()));
    EXPECT_EQ(clicks, 1);
}

TEST_F(HitTest, PointerSourceIsPolledEachFrame) {
    Canvas* canvas = CreateCanvas("C", 0);
    Button* b = CreateButton(&canvas->GetTransform(), "B", "", {200, 100});
    int clicks = 0;
    b->onClick.Add([&] { ++clicks; });
    Vec2 centre = CenterOf(b->GetRectTransform());
    PointerSample sample{false, centre};
    // The lambda reads the local sample by reference, so each change below is seen at the next
    // Frame.
    ui_->Events().SetPointerSource([&] { return sample; });
    Frame();
    // The source reports only a held state, so presses and releases come from its changes between
    // frames: false to true presses, true to false releases and clicks, and a further frame
    // without change adds nothing.
    sample.held = true;
    Frame();
    EXPECT_EQ(clicks, 0);
    sample.held = false;
    Frame();
    EXPECT_EQ(clicks, 1);
    Frame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(HitTest, ListenerThatDestroysItsButtonDoesNotBreakDispatch) {
    Canvas* canvas = CreateCanvas("C", 0);
    Button* b = CreateButton(&canvas->GetTransform(), "B", "", {200, 100});
    // Taken now because the listener needs the object itself. The centre is also computed before
    // the tap, since the button cannot be asked for it afterwards.
    GameObject* go = &b->GetGameObject();
    int clicks = 0;
    b->onClick.Add([&] {
        ++clicks;
        Destroy(go);
    });
    Vec2 centre = CenterOf(b->GetRectTransform());
    Tap(centre);
    // Completes the destruction, so the second tap finds nothing at that point and the count stays
    // at 1.
    Frame();
    Tap(centre);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(ui_->Events().Raycast(centre), nullptr);
}

}  // namespace
