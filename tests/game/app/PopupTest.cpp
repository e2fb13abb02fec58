// The generic popup, the policy consent screen and the two template screens.
#include "app/screens/PolicyAgreementController.h"
#include "app/screens/PopupController.h"
#include "app/screens/TemplateController.h"
#include "engine/ui/Text.h"
#include "game/app/AppShellFixture.h"
#include "services/Services.h"
#include "services/analytics/FirebaseManager.h"

namespace {

using namespace appshell;
using SM::PopupController;
using SM::PopupData;
using SM::PopupType;

// Opens the generic popup, the policy screen and the two templates on top of a main screen and
// checks what they show and which callbacks run. `Open` hands over a payload and steps frames
// until the popup is up; the tests then press buttons, either by a tap or by calling the handler,
// and step more frames until the hide has ended. An answer is fixed by the first press, but its
// callback runs only after the popup has gone, so most tests count callbacks both before and after
// those frames. Labels are read from hidden buttons as well, since the popup sets them whatever
// its type.
std::string Label(const engine::Handle<engine::ui::Button>& b) {
    return b->GetGameObject().GetComponentInChildren<engine::ui::Text>(true)->GetText();
}
// Looks at the button's own switch only, not at whether its parents are active.
bool Shown(const engine::Handle<engine::ui::Button>& b) { return b->GetGameObject().ActiveSelf(); }

class PopupTest : public AppShellTest {
protected:
    // The popups are added on top of this screen, and it has to be the top one again when they
    // close.
    void SetUp() override {
        AppShellTest::SetUp();
        OpenFirst("Main");
    }
    // Eight frames are 0.4 s, twice what the show needs, so the result can take input at once. It
    // is null if the popup did not open. With several popups open, ask the manager for the top one
    // instead of relying on the result.
    PopupController* Open(std::any payload) {
        SM::Manager::Add(PopupController::kSceneName, std::move(payload));
        Frames(8, kDt);  // loaded and shown (0.2 s of real time)
        return FindScreen<PopupController>();
    }
};

// One popup setup and what it must show. An empty text means that the setter is not called; the
// three labels are expected even for buttons that stay hidden.
struct ButtonCase {
    const char* name;
    PopupType type;
    std::string okText, cancelText;
    bool ok, yes, no;
    std::string okLabel, yesLabel, noLabel;
    friend void PrintTo(const ButtonCase& c, std::ostream* os) { *os << c.name; }
};

class PopupButtonsTest : public PopupTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(PopupButtonsTest, ShowsTheButtonsOfItsTypeWithTheirLabels) {
    const auto& c = GetParam();
    PopupData data(c.type, "Title here", "Body here");
    // Skipped for an empty text, so the default label is tested rather than a label set to
    // nothing.
    if (!c.okText.empty()) data.SetOkText(c.okText);
    if (!c.cancelText.empty()) data.SetCancelText(c.cancelText);
    PopupController* p = Open(data);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->m_Title->GetText(), "Title here");
    EXPECT_EQ(p->m_Text->GetText(), "Body here");
    EXPECT_EQ(Shown(p->m_OkButton), c.ok);
    EXPECT_EQ(Shown(p->m_YesButton), c.yes);
    EXPECT_EQ(Shown(p->m_NoButton), c.no);
    EXPECT_EQ(Label(p->m_OkButton), c.okLabel);
    EXPECT_EQ(Label(p->m_YesButton), c.yesLabel);
    EXPECT_EQ(Label(p->m_NoButton), c.noLabel);
}

// The ok text labels both OK and Yes, and the cancel text labels No. "Sure" with type OK therefore
// shows up on the hidden Yes button too, while No keeps its default.
INSTANTIATE_TEST_SUITE_P(
    Cases, PopupButtonsTest,
    ::testing::Values(ButtonCase{"ok_default_labels", PopupType::OK, "", "", true, false, false, "OK", "Yes", "No"},
                      ButtonCase{"yes_no_default_labels", PopupType::YES_NO, "", "", false, true, true, "OK", "Yes", "No"},
                      ButtonCase{"ok_text_labels_ok_and_yes", PopupType::OK, "Sure", "", true, false, false, "Sure",
                                 "Sure", "No"},
                      ButtonCase{"yes_no_with_both_texts", PopupType::YES_NO, "Buy", "Later", false, true, true, "Buy",
                                 "Buy", "Later"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PopupTest, NoRunsOnCancelOnceAfterTheHideEnds) {
    int ok = 0, cancel = 0;
    // This form takes no title, so the popup falls back to "Notice".
    PopupController* p = Open(PopupData(PopupType::YES_NO, "Quit?", [&] { ++ok; }, [&] { ++cancel; }));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->m_Title->GetText(), "Notice");
    // The raw pointer is no good once the popup is destroyed. The handle turns false then, so it
    // alone is looked at after the hide.
    engine::Handle<PopupController> h(p);
    Tap(*p->m_NoButton.Get());
    EXPECT_EQ(cancel, 0);  // still hiding
    // Makes sure the popup is still there, since the next line reaches through the raw pointer.
    ASSERT_TRUE(h);
    Tap(*p->m_YesButton.Get());  // a second answer while it hides changes nothing
    Frames(8, kDt);
    EXPECT_FALSE(h);
    EXPECT_EQ(cancel, 1);
    EXPECT_EQ(ok, 0);
    EXPECT_EQ(SM::Manager::TopController(), Find("Main"));
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

TEST_F(PopupTest, OkRunsOnOkOnceAfterTheHideEnds) {
    int ok = 0, cancel = 0;
    // Carries a cancel callback too, although an OK popup shows no No button: it must stay unused.
    auto data = std::make_shared<PopupData>(PopupType::OK, "Saved", "Your game was saved.", [&] { ++ok; },
                                            [&] { ++cancel; });
    PopupController* p = Open(data);  // a shared payload works as well
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->m_Text->GetText(), "Your game was saved.");
    Tap(*p->m_OkButton.Get());
    EXPECT_EQ(ok, 0);
    // A second answer straight to the handler, while the popup is still hiding. The callback must
    // still run only once.
    p->OnOkButton();
    Frames(8, kDt);
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(cancel, 0);
}

// Two answers reaching the popup in one frame (two buttons' listeners, or a
// listener and the code behind a key): the first one stands, its callback
// alone runs, once, and the second asks for no second close.
struct TwoAnswersCase {
    const char* name;
    // True is the Yes answer, false the No answer, in the order in which they are given.
    bool firstOk, secondOk;
    int ok, cancel;
    friend void PrintTo(const TwoAnswersCase& c, std::ostream* os) { *os << c.name; }
};

class PopupTwoAnswersTest : public PopupTest, public ::testing::WithParamInterface<TwoAnswersCase> {};

TEST_P(PopupTwoAnswersTest, TheFirstAnswerStands) {
    const auto& c = GetParam();
    int ok = 0, cancel = 0;
    PopupController* p = Open(PopupData(PopupType::YES_NO, "Quit?", [&] { ++ok; }, [&] { ++cancel; }));
    ASSERT_NE(p, nullptr);
    // Calls the handlers directly, so both answers arrive with no frame between them.
    auto answer = [p](bool yes) {
        if (yes) p->OnOkButton();
        else p->OnCancelButton();
    };
    answer(c.firstOk);
    answer(c.secondOk);
    Frames(8, kDt);
    EXPECT_EQ(ok, c.ok);
    EXPECT_EQ(cancel, c.cancel);
    // A second close request for the same screen would leave this text in the log.
    EXPECT_FALSE(log.Contains("is already closed"));
    EXPECT_EQ(SM::Manager::TopController(), Find("Main"));
}

// Only the first answer counts: No then Yes gives 0 ok and 1 cancel, and Yes twice gives 1 ok, not
// 2.
INSTANTIATE_TEST_SUITE_P(Answers, PopupTwoAnswersTest,
                         ::testing::Values(TwoAnswersCase{"NoThenYes", false, true, 0, 1},
                                           TwoAnswersCase{"YesThenNo", true, false, 1, 0},
                                           TwoAnswersCase{"YesTwice", true, true, 1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PopupTest, WithoutAPayloadItShowsTheDesignAndRunsNothing) {
    PopupController* p = Open(std::any{});
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->m_PopupData, nullptr);
    EXPECT_EQ(p->m_Title->GetText(), "Notice");
    EXPECT_TRUE(Shown(p->m_OkButton));
    EXPECT_FALSE(Shown(p->m_YesButton));
    // A payload of the wrong type is treated like none at all. The result is not used: the first
    // popup is still open below, and a search by type could find either of them.
    Open(std::string("not a popup payload"));
    PopupController* top = dynamic_cast<PopupController*>(SM::Manager::TopController());
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->m_PopupData, nullptr);
    // Without data there is no callback to run, but the button must still close the popup.
    Tap(*top->m_OkButton.Get());
    Frames(8, kDt);
    EXPECT_EQ(SM::Manager::TopController(), p);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

TEST_F(PopupTest, ALongMessageWrapsAndThePanelGrowsToKeepItAboveTheButtons) {
    // Checks the layout of one open popup and returns the height of its panel, or 0 with a
    // recorded failure if there is no popup. It returns a value, so the ASSERT macros, which leave
    // with an empty return, cannot be used inside.
    auto check = [&](PopupController* p, const char* what) {
        if (!p) {
            ADD_FAILURE() << what << ": no popup";
            return 0.f;
        }
        engine::ui::Text* msg = p->m_Text.Get();
        auto* msgRect = msg->GetComponent<engine::ui::RectTransform>();
        auto* panel = msg->GetTransform().Parent()->Owner().GetComponent<engine::ui::RectTransform>();
        // The sizes below are read right away, so the layout has to be brought up to date first.
        ui->UpdateLayout();
        // Wraps the text at the width of its own box. The number of lines times the line height
        // must then fit the height of that box: ten lines at size 24 and a spacing of 1 would need
        // 240.
        const auto lines = msg->Lines(msg->color, msgRect->Size().x);
        EXPECT_LE(static_cast<float>(lines.size()) * msg->fontSize * msg->lineSpacing, msgRect->Size().y + 0.01f)
            << what;
        const engine::ui::Rect m = msgRect->PixelBounds(), box = panel->PixelBounds(),
                               ok = p->m_OkButton->GetRectTransform()->PixelBounds();
        // Heights count upwards, so the lower edge of the message has to lie at or above the upper
        // edge of the button.
        EXPECT_GE(m.YMin(), ok.YMax()) << what;
        EXPECT_GE(m.x, box.x) << what;
        EXPECT_LE(m.XMax(), box.XMax()) << what;
        EXPECT_GE(box.y, 0.f) << what;
        EXPECT_LE(box.YMax(), static_cast<float>(engine::Screen::Height())) << what;
        return panel->Size().y;
    };
    float shortHeight = 0, longHeight = 0;
    {
        PopupController* p = Open(PopupData(PopupType::OK, "Saved."));
        shortHeight = check(p, "short");
        // Closed before the next popup opens, so that the later search by type can find only the
        // new one.
        Tap(*p->m_OkButton.Get());
        Frames(8, kDt);
    }
    // The sentence has 57 characters with its last space, so 6 copies make 342 characters and 24
    // make 1368.
    auto repeated = [](int n) {
        std::string text;
        for (int i = 0; i < n; ++i) text += "Every word of this message has to stay inside the popup. ";
        return text;
    };
    PopupController* tall = Open(PopupData(PopupType::OK, repeated(6)));
    longHeight = check(tall, "long");
    EXPECT_FLOAT_EQ(shortHeight, 400.f);  // as designed
    EXPECT_GT(longHeight, shortHeight);
    if (tall) {
        // As long as the panel can still grow, the type keeps its designed size.
        EXPECT_FLOAT_EQ(tall->m_Text->fontSize, 24.f);
        Tap(*tall->m_OkButton.Get());
        Frames(8, kDt);
    }
    // Too long for the screen: the panel stops growing and the type gets smaller instead.
    PopupController* huge = Open(PopupData(PopupType::OK, repeated(24)));
    EXPECT_LT(check(huge, "huge"), 960.f);
    if (huge) {
        EXPECT_LT(huge->m_Text->fontSize, 24.f);
    }
}

TEST_F(PopupTest, TheBackKeyLeavesPopupAndPolicyOpen) {
    PopupController* p = Open(PopupData(PopupType::OK, "Hi"));
    ASSERT_NE(p, nullptr);
    PressBack();
    Frames(8, kDt);
    EXPECT_EQ(SM::Manager::TopController(), p);

    // The policy screen is opened on top of the popup, which is still there because the key did
    // not close it.
    SM::Manager::Add(SM::PolicyAgreementController::kSceneName);
    Frames(8, kDt);
    auto* policy = FindScreen<SM::PolicyAgreementController>();
    ASSERT_NE(policy, nullptr);
    PressBack();
    Frames(8, kDt);
    EXPECT_EQ(SM::Manager::TopController(), policy);
}

class PolicyTest : public PopupTest {};

TEST_F(PolicyTest, AcceptStoresSendsTheEventAndCloses) {
    EXPECT_FALSE(SM::PolicyAgreementController::HasAcceptedPolicy());
    bool hidden = false;
    // The last argument is called once the screen has been hidden; the payload and the other
    // callback are left empty.
    SM::Manager::Add(SM::PolicyAgreementController::kSceneName, {}, {}, [&] { hidden = true; });
    Frames(8, kDt);
    auto* policy = FindScreen<SM::PolicyAgreementController>();
    ASSERT_NE(policy, nullptr);
    auto accept = policy->GetGameObject().GetComponentsInChildren<engine::ui::Button>(true);
    engine::ui::Button* acceptButton = nullptr;
    // The screen is searched for its button by object name, inactive ones included, and a missing
    // button ends the test before the tap.
    for (auto* b : accept)
        if (b->GetGameObject().Name() == "AcceptButton") acceptButton = b;
    ASSERT_NE(acceptButton, nullptr);
    Tap(*acceptButton);
    // Stored by the tap itself, before the hide has run, so the answer does not depend on the
    // screen finishing its close.
    EXPECT_TRUE(SM::PolicyAgreementController::HasAcceptedPolicy());
    EXPECT_EQ(engine::storage::Settings::GetInt("HasAcceptedPolicy"), 1);
    EXPECT_EQ(events, std::vector<std::string>{"Policy_Btn_Accept_Tap"});
    EXPECT_GE(clicks, 1);  // the buttons carry the click feedback
    Frames(8, kDt);
    EXPECT_TRUE(hidden);
    EXPECT_EQ(FindScreen<SM::PolicyAgreementController>(), nullptr);

    // Stored: a new run still knows.
    engine::storage::Storage::Close();
    ASSERT_TRUE(engine::storage::Storage::Open(dataDir));
    EXPECT_TRUE(SM::PolicyAgreementController::HasAcceptedPolicy());
}

TEST_F(PolicyTest, TheAcceptEventGoesThroughTheAnalyticsFrontWithoutParameters) {
    using Halvorin::FirebaseManagerNS::FirebaseManager;
    // The manager's state is static, so it is cleared before this test and again at its end;
    // neither an earlier nor a later test may see the other's manager.
    FirebaseManager::ResetForTests();
    Halvorin::FirebaseManagerNS::ConnectAppShell();
    auto analytics = std::make_shared<fakes::FakeAnalytics>();
    // The fake gets its answer and is installed before the manager is created, so the manager
    // finds a ready service within the two frames.
    analytics->autoAnswer = engine::platform::DependencyStatus::Available;
    Platform::InstallAnalytics(analytics);
    engine::GameObject::Create("FirebaseManager")->AddComponent<FirebaseManager>();
    Frames(2, kDt);
    ASSERT_TRUE(FirebaseManager::FirebaseReady());

    SM::Manager::Add(SM::PolicyAgreementController::kSceneName);
    Frames(8, kDt);
    auto* policy = FindScreen<SM::PolicyAgreementController>();
    ASSERT_NE(policy, nullptr);
    // Called directly instead of tapping the button, so only storing and sending take place.
    policy->OnAccept();
    auto sent = analytics->Events();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].name, "Policy_Btn_Accept_Tap");
    EXPECT_TRUE(sent[0].parameters.empty());
    EXPECT_NE(FindScreen<SM::PolicyAgreementController>(), nullptr);  // OnAccept alone does not close
    FirebaseManager::ResetForTests();
}

TEST_F(PolicyTest, TheLinkOpensThePolicyPage) {
    SM::Manager::Add(SM::PolicyAgreementController::kSceneName);
    Frames(8, kDt);
    auto* policy = FindScreen<SM::PolicyAgreementController>();
    ASSERT_NE(policy, nullptr);
    // Answers for the policy key alone and hands back the default for any other, so a lookup under
    // a different key would show in the requested pages.
    Halvorin::AppShell::Services::remoteString = [](const std::string& key, const std::string& def) {
        return key == "policy_url" ? std::string("https://example.org/privacy") : def;
    };
    EXPECT_TRUE(policy->OnOpenPolicy());
    // An address that must not be opened falls back to the built-in page.
    Halvorin::AppShell::Services::remoteString = [](const std::string&, const std::string&) {
        return std::string("file:///etc/passwd");
    };
    policy->OnOpenPolicy();
    // Both calls are recorded in order: first the configured page, then the built-in one.
    EXPECT_EQ(urls->Requested(), (std::vector<std::string>{"https://example.org/privacy",
                                                           SM::PolicyAgreementController::kDefaultPolicyUrl}));
    // Reading the policy must not count as accepting it.
    EXPECT_FALSE(SM::PolicyAgreementController::HasAcceptedPolicy());
}

TEST_F(PopupTest, TemplateScreensOpen) {
    SM::Manager::Add(SM::PopupTemplateController::kSceneName);
    Frames(8, kDt);
    auto* popupTemplate = FindScreen<SM::PopupTemplateController>();
    ASSERT_NE(popupTemplate, nullptr);
    EXPECT_EQ(popupTemplate->Canvas()->SortingOrder(), 10);
    // The back key works here, in contrast to the popup and the policy screen, which ignore it.
    PressBack();  // a template closes on the back key, as any screen
    Frames(8, kDt);
    EXPECT_EQ(FindScreen<SM::PopupTemplateController>(), nullptr);

    // Loaded rather than added, so it takes the place of the main screen instead of lying on top
    // of it.
    SM::Manager::Load(SM::TemplateController::kSceneName);
    Frames(10, kDt);
    ASSERT_NE(FindScreen<SM::TemplateController>(), nullptr);
    EXPECT_EQ(SM::Manager::MainController(), FindScreen<SM::TemplateController>());
}

}  // namespace
