// Toggles, sliders, drop-downs, text fields and named button bindings.
#include "UITestFixture.h"

#include <cmath>

using namespace engine;
using namespace engine::ui;

namespace {

// These tests drive toggles, sliders, drop-downs, text fields and buttons both through their
// setters and through simulated input, then compare the value, the visible parts and the calls
// that listeners received. SetUp gives each test a new canvas, and Root is the parent its controls
// are created under. Input goes in as window points, by Tap or the event system behind ui_, so a
// control has to be laid out and hit before it reacts. The last two tests cover Operations, a
// table of named callbacks that buttons are bound to or that is invoked by name.
class ControlsTest : public uitest::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        canvas = CreateCanvas("C", 0);
    }
    Transform* Root() { return &canvas->GetTransform(); }
    Canvas* canvas = nullptr;
};

TEST_F(ControlsTest, ToggleSetWithoutNotifyRunsNoListener) {
    Toggle* t = CreateToggle(Root(), "T", "Sound");
    std::vector<bool> seen;
    t->onValueChanged.Add([&](bool v) { seen.push_back(v); });

    t->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(t->IsOn());
    EXPECT_TRUE(seen.empty());
    EXPECT_TRUE(t->graphic->ActiveSelf());  // the check mark follows the value either way

    t->SetIsOn(true);  // unchanged: nothing to tell
    EXPECT_TRUE(seen.empty());
    t->SetIsOn(false);
    // The unchanged SetIsOn(true) above left no entry, so the single false proves that listeners
    // run on a change of value, not on each call.
    EXPECT_EQ(seen, std::vector<bool>{false});
    EXPECT_FALSE(t->graphic->ActiveSelf());

    Tap(CenterOf(t->GetRectTransform()));
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
    // A toggle that is not interactable ignores the tap: no third entry is recorded and the value
    // stays true.
    t->interactable = false;
    Tap(CenterOf(t->GetRectTransform()));
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_TRUE(t->IsOn());
}

TEST_F(ControlsTest, SliderWithWholeNumbersSnapsAndClamps) {
    Slider* s = CreateSlider(Root(), "S", 1, 5);
    s->SetWholeNumbers(true);
    struct Case {
        float in, out;
    } cases[] = {{2.4f, 2}, {2.6f, 3}, {4.5f, 5}, {7, 5}, {-1, 1}, {std::nanf(""), 1}, {INFINITY, 1}};
    for (const auto& c : cases) {
        s->SetValueWithoutNotify(c.in);
        EXPECT_FLOAT_EQ(s->Value(), c.out) << "input " << c.in;
    }
    std::vector<float> seen;
    s->onValueChanged.Add([&](float v) { seen.push_back(v); });
    // The last table case left the value at 1, so snapping 3.2 to 3 is a real change and gives the
    // one expected call.
    s->SetValue(3.2f);
    s->SetValue(2.8f);  // snaps to the same 3: no second call
    EXPECT_EQ(seen, std::vector<float>{3});
    s->SetWholeNumbers(false);
    s->SetValue(2.25f);
    EXPECT_FLOAT_EQ(s->Value(), 2.25f);
}

TEST_F(ControlsTest, SliderFollowsThePointerAndMovesItsFill) {
    Slider* s = CreateSlider(Root(), "S", 0, 10, {400, 40});
    s->SetWholeNumbers(true);
    std::vector<float> seen;
    s->onValueChanged.Add([&](float v) { seen.push_back(v); });
    // The bounds read next exist only after a layout pass, and the pointer positions are computed
    // from them.
    ui_->UpdateLayout();
    Rect r = s->GetRectTransform()->PixelBounds();
    // Turns a share of the slider's width into a window point at mid height. With the range 0 to
    // 10, a share of 0.31 means 3.1 and snaps to 3, while 0.74 means 7.4 and snaps to 7.
    auto at = [&](float share) { return CanvasPixelToWindow({r.x + r.width * share, r.Center().y}); };

    ui_->Events().PointerDown(at(0.31f));
    EXPECT_FLOAT_EQ(s->Value(), 3);
    ui_->Events().PointerMove(at(0.74f));
    EXPECT_FLOAT_EQ(s->Value(), 7);
    ui_->Events().PointerMove(at(1.5f));  // past the end: clamped
    ui_->Events().PointerUp(at(1.5f));
    EXPECT_FLOAT_EQ(s->Value(), 10);
    // One entry for each distinct value: the release at the same spot as the last move adds
    // nothing.
    EXPECT_EQ(seen, (std::vector<float>{3, 7, 10}));
    // The fill's right anchor is the value's share of the range, so 10 of 10 gives 1 and 5 of 10
    // gives 0.5. The handle's anchor moves by the same share.
    EXPECT_FLOAT_EQ(s->fillRect->AnchorMax().x, 1.f);
    s->SetValue(5);
    EXPECT_FLOAT_EQ(s->fillRect->AnchorMax().x, 0.5f);
    EXPECT_FLOAT_EQ(s->handleRect->AnchorMin().x, 0.5f);
}

TEST_F(ControlsTest, DropDownOpensChoosesAndCloses) {
    Dropdown* d = CreateDropdown(Root(), "D", {"Easy", "Normal", "Hard"}, {300, 60});
    std::vector<int> seen;
    d->onValueChanged.Add([&](int v) { seen.push_back(v); });
    EXPECT_EQ(d->captionText->GetText(), "Easy");

    Tap(CenterOf(d->GetRectTransform()));
    ASSERT_TRUE(d->IsExpanded());
    // Items are named by zero-based index, so "Item 2" is the third option, "Hard". The lookup
    // works only while the list is open.
    GameObject* item = GameObject::Find("Item 2");
    ASSERT_NE(item, nullptr);
    Tap(CenterOf(item->GetComponent<RectTransform>()));
    EXPECT_FALSE(d->IsExpanded());
    EXPECT_EQ(d->Value(), 2);
    EXPECT_EQ(d->captionText->GetText(), "Hard");
    EXPECT_EQ(seen, std::vector<int>{2});

    // A tap outside the open list closes it and changes nothing.
    Tap(CenterOf(d->GetRectTransform()));
    ASSERT_TRUE(d->IsExpanded());
    Tap({5, 5});
    EXPECT_FALSE(d->IsExpanded());
    EXPECT_EQ(seen.size(), 1u);

    d->SetValue(9);  // clamped to the last option, unchanged
    EXPECT_EQ(d->Value(), 2);
    EXPECT_EQ(seen.size(), 1u);
    // The old index 2 does not exist in a list of one option, so the selection falls back to 0 and
    // the caption changes with it.
    d->SetOptions({"Only"});
    EXPECT_EQ(d->Value(), 0);
    EXPECT_EQ(d->captionText->GetText(), "Only");
}

TEST_F(ControlsTest, TextFieldTakesTypedTextWhileFocused) {
    InputField* f = CreateInputField(Root(), "Name", "Your name");
    f->characterLimit = 8;
    std::vector<std::string> ended;
    f->onEndEdit.Add([&](const std::string& s) { ended.push_back(s); });
    int changes = 0;
    f->onValueChanged.Add([&](const std::string&) { ++changes; });

    ui_->Events().TextInput("ignored");  // not focused yet
    EXPECT_EQ(f->GetText(), "");
    EXPECT_FALSE(ui_->Events().WantsTextInput());

    Tap(CenterOf(f->GetRectTransform()));
    ASSERT_TRUE(f->IsFocused());
    EXPECT_TRUE(ui_->Events().WantsTextInput());
    ui_->Events().TextInput("Bob\n\t");  // a single line: breaks and tabs are dropped
    ui_->Events().TextInput("é!");
    EXPECT_EQ(f->GetText(), "Bobé!");
    ui_->Events().Key(UIKey::Backspace);
    ui_->Events().Key(UIKey::Backspace);  // removes the whole two-byte letter
    EXPECT_EQ(f->GetText(), "Bob");
    // Three letters are already there, so only five of the nine digits fit. The part that fits is
    // kept; the input is not refused as a whole.
    ui_->Events().TextInput("123456789");
    EXPECT_EQ(f->GetText(), "Bob12345");  // cut at eight characters
    EXPECT_FALSE(f->placeholder->ActiveSelf());

    Tap({5, 5});  // a press elsewhere ends the edit
    EXPECT_FALSE(f->IsFocused());
    // The end-of-edit listener runs once, with the final text, and not for each piece typed.
    EXPECT_EQ(ended, std::vector<std::string>{"Bob12345"});
    EXPECT_EQ(f->textComponent->GetText(), "Bob12345");

    f->SetText("");
    EXPECT_TRUE(f->placeholder->ActiveSelf());
    // The six changes are "Bob", "é!", two backspaces, the cut digits and the SetText call. The
    // text sent before the field had focus does not count.
    EXPECT_EQ(changes, 6);
}

TEST_F(ControlsTest, IntegerFieldKeepsDigitsOnlyAndEnterEndsTheEdit) {
    InputField* f = CreateInputField(Root(), "Level", "");
    f->contentType = InputField::ContentType::IntegerNumber;
    Tap(CenterOf(f->GetRectTransform()));
    // Characters are filtered one by one: the letter and the point are dropped, and the leading
    // minus and the digits stay.
    ui_->Events().TextInput("-1a2.3");
    EXPECT_EQ(f->GetText(), "-123");
    ui_->Events().Key(UIKey::Enter);
    EXPECT_FALSE(f->IsFocused());
    EXPECT_EQ(ui_->Events().Selected(), nullptr);
    // Text set from code passes the same filter as typed text.
    f->SetText("4x");
    EXPECT_EQ(f->GetText(), "4");
}

TEST_F(ControlsTest, ButtonsBindToNamedOperations) {
    Button* ok = CreateButton(Root(), "Ok", "OK");
    Button* bad = CreateButton(Root(), "Bad", "?");
    // Moved away from the first button, so that a tap on either centre reaches the button meant.
    bad->GetRectTransform()->SetAnchoredPosition({0, 300});
    Operations ops("Popup");
    int okCalls = 0;
    ops.Add("OnOkButton", [&] { ++okCalls; });

    std::vector<std::string> errors;
    auto token = Log::Subscribe([&](const std::string& m, const std::string&, LogType t) {
        if (t == LogType::Error) errors.push_back(m);
    });
    EXPECT_TRUE(ops.Bind(ok, "OnOkButton"));
    EXPECT_FALSE(ops.Bind(bad, "OnOkButon"));
    EXPECT_FALSE(ops.Bind(nullptr, "OnOkButton"));
    // The subscriber writes to the local errors vector by reference, so it must be gone before the
    // test returns. The ASSERT below can return early, which is why this comes first.
    Log::Unsubscribe(token);
    // The misspelt name and the null button each count as one failure and log one error; the good
    // binding adds neither.
    EXPECT_EQ(ops.Failures(), 2);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("OnOkButon"), std::string::npos);

    Tap(CenterOf(ok->GetRectTransform()));
    Tap(CenterOf(bad->GetRectTransform()));
    EXPECT_EQ(okCalls, 1);
    // A failed binding leaves no listener behind, so tapping that button runs nothing.
    EXPECT_EQ(bad->onClick.Count(), 0u);
}

struct Target : Component {
    int calls = 0;
    void Run() { ++calls; }
};

TEST_F(ControlsTest, OperationOfAGoneTargetDoesNothing) {
    GameObject* go = GameObject::Create("Controller");
    auto* target = go->AddComponent<Target>();
    Operations ops;
    ops.Add("Run", target, &Target::Run);
    EXPECT_TRUE(ops.Invoke("Run"));
    EXPECT_EQ(target->calls, 1);
    Destroy(go);
    // Destroy takes effect at the end of a frame. After this call the target pointer must not be
    // read again, so the calls counter is checked before it.
    Frame();
    // The result tells whether the name is registered, not whether anything ran.
    EXPECT_TRUE(ops.Invoke("Run"));  // still known, but the controller is gone
    EXPECT_FALSE(ops.Invoke("Missing"));
}

}  // namespace
