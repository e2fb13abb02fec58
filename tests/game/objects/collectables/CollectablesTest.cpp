// The pick-ups over their real templates, a real stickman body and stack,
// physics triggers, routines and tweens: the gate table and its signs, keys,
// the timed magnet and speed effects (also overlapping), who may take a
// pick-up, the rewarded-ad lock and the label's seen flag.
#include <filesystem>

#include "data/assets/SO_GameGlobalParameters.h"
#include "data/save/UserInventorySaveManager.h"
#include "engine/render/Font.h"
#include "engine/storage/Storage.h"
#include "game/stickmen/StickmenFixture.h"
#include "objects/collectables/CollectableTemplates.h"
#include "objects/collectables/ICollectableServices.h"
#include "objects/collectables/KeyItem.h"
#include "objects/collectables/PowerGate.h"
#include "objects/collectables/PowerMagnet.h"
#include "objects/collectables/PowerSpeed.h"

namespace stickmentest {
namespace {

using GateType = PowerGate::GateType;

// Counts the uses that the pick-ups report, so a test can tell both that one was reported and of
// which kind.
class FakeSession final : public ICollectableSession {
public:
    int up = 0, down = 0, magnets = 0, speeds = 0;
    void AddGateUpUsed() override { ++up; }
    void AddGateDownUsed() override { ++down; }
    void AddMagnetUsed() override { ++magnets; }
    void AddSpeedUsed() override { ++speeds; }
};

// Stands in for the ad service. It keeps the callback and does not run it, so the test decides
// when the ad ends and with which answer.
class FakeAds final : public ICollectableAds {
public:
    bool ready = true;
    int shows = 0;
    std::string placement;
    float minWait = 0;
    std::function<void(bool)> pending;
    bool CanShowRewardedAd() override { return ready; }
    void ShowRewarded(const std::string& id, std::function<void(bool)> done, float wait) override {
        ++shows;
        placement = id;
        minWait = wait;
        pending = std::move(done);
    }
};

// Sets up the ground, the sounds and the two services that the pick-ups reach through their global
// accessors. The services are members, so each test starts with fresh counts.
class CollectablesTest : public StickmenTest {
protected:
    void SetUp() override {
        StickmenTest::SetUp();
        for (const char* n : {"power_up", "key"})
            std::filesystem::copy_file(std::filesystem::path(originalContent) / "sounds" / (std::string(n) + ".wav"),
                                       content / "sounds" / (std::string(n) + ".wav"));
        MakeGround();
        ICollectableSession::SetCurrent(&session);
        ICollectableAds::SetCurrent(&ads);
    }

    template <typename T>
    /// The item after its Start; null when Start took it off the map.
    T* Spawn(const char* path, const Vec3& at, std::function<void(T&)> designer = {}) {
        auto* go = engine::Resources::Instantiate(path);
        go->GetTransform().SetPosition(at);
        // A handle and not a bare pointer, because the item may destroy itself in the frame below.
        // Get then gives null where a pointer would dangle.
        engine::Handle<T> item(go->GetComponent<T>());
        // The test's settings go in before the first frame, so they are in place when Start reads
        // them to choose the sign, the badge or the label.
        if (designer) designer(*item);
        Frames(1, 0.05f);  // Start
        return item.Get();
    }
    PowerGate* Gate(GateType type, int amount, const Vec3& at = {0, 0, 8}) {
        return Spawn<PowerGate>(kPowerGateTemplate, at, [&](PowerGate& g) {
            g._gateType = type;
            g._amount = amount;
        });
    }
    // The player starts at z = -4, clear of the items at z = 8, so a pick-up happens when the test
    // asks for it. The wait grows with the number of bricks, and the count is checked so that a
    // stack not yet full shows up here and not in a later result.
    StickmanController* PlayerWith(int bricks, const Vec3& at = {0, 0, -4}) {
        auto* body = MakeBareStickman("Player_Brain", at, true);
        body->Inventory()->AddBrickManually(bricks);
        Frames(bricks + 2, 0.05f);
        EXPECT_EQ(body->GetNumberOfBrickLeft(), bricks);
        return body;
    }
    // The radius of the stack's collider is what the magnet widens, so it serves as the measure of
    // the effect.
    float Radius(StickmanController* body) { return body->Inventory()->_collider->Radius(); }

    FakeSession session;
    FakeAds ads;
};

// One gate and the stack that runs through it. `change` is the signed result of the rule, while
// `left` is what the stack really holds afterwards; the two differ where the stack stops at its
// last brick.
struct GateCase {
    // This becomes part of the test's name, so it may hold just letters, digits and underscores.
    const char* name;
    GateType type;
    int amount;
    int carried;
    int change;
    int left;
    const char* sign;
    const char* floating;
    bool up;
};

class GateTableTest : public CollectablesTest, public ::testing::WithParamInterface<GateCase> {};

// Checks the rule by itself first and then the same case in play, so a failure tells whether the
// sum or the gate's handling of it is wrong.
TEST_P(GateTableTest, ChangesTheStackBySignAndCountsTheGateUpOrDown) {
    const GateCase& c = GetParam();
    EXPECT_EQ(PowerGate::Change(c.type, c.amount, c.carried), c.change);
    auto* gate = Gate(c.type, c.amount);
    EXPECT_EQ(gate->_gateText->text, c.sign);
    auto* body = PlayerWith(c.carried);

    // Run through it, through the physics trigger.
    body->GetTransform().SetPosition({0, 0, 8});
    // Two frames let the trigger fire. The gate must be spent at once, before the bricks have
    // finished moving, or the same run could count twice.
    Frames(2, 0.05f);
    EXPECT_FALSE(gate->_isAvailable);
    // A second of frames lets the stack grow or shrink to its final count.
    Frames(20, 0.05f);
    EXPECT_EQ(body->GetNumberOfBrickLeft(), c.left);
    auto* text = gate->_textUpEffect->GetComponentInChildren<engine::render::TextMesh>();
    EXPECT_EQ(text->text, c.floating);
    // The floating text is green for a gain and white for a loss or no change at all.
    const engine::Color want = c.change > 0 ? engine::Color(0, 1, 0, 1) : engine::Color::White();
    EXPECT_EQ(text->color.r, want.r);
    EXPECT_EQ(text->color.g, want.g);
    EXPECT_EQ(text->color.b, want.b);
    // One of the two counters must rise by one and the other stay at 0, so a gate counted both
    // ways fails as well.
    EXPECT_EQ(session.up, c.up ? 1 : 0);
    EXPECT_EQ(session.down, c.up ? 0 : 1);
    EXPECT_EQ(Plays("power_up"), 1);
}

// Dividing 7 by 2 keeps 3 and so changes the stack by -4. Dividing by 0 takes all 7, and taking 10
// from 4 gives -10, yet one brick stays in both cases. A change of 0 counts as a gate down and
// shows "0" without a plus. The divide sign's bytes stand in a literal of their own, because a hex
// escape would swallow the digit after it.
INSTANTIATE_TEST_SUITE_P(
    Gates, GateTableTest,
    ::testing::Values(GateCase{"mutiply_2_of_7", GateType::Mutiply, 2, 7, 7, 14, "x2", "+7", true},
                      GateCase{"divide_2_of_7", GateType::Divide, 2, 7, -4, 3, "\xC3\xB7" "2", "-4", false},
                      GateCase{"divide_by_0", GateType::Divide, 0, 7, -7, 1, "\xC3\xB7" "0", "-7", false},
                      GateCase{"subtract_10_of_4_keeps_the_bottom", GateType::Subtract, 10, 4, -10, 1, "-10", "-10", false},
                      GateCase{"mutiply_1_is_a_gate_down", GateType::Mutiply, 1, 5, 0, 5, "x1", "0", false},
                      GateCase{"add_5_to_none", GateType::Add, 5, 0, 5, 5, "+5", "+5", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CollectablesTest, HugeGateAmountsClampInsteadOfOverflowing) {
    // 7 x 2000000000 is far above the largest int, 2147483647, so the sum has to be done in a
    // wider type or checked before it is narrowed.
    EXPECT_EQ(PowerGate::Change(GateType::Mutiply, 2000000000, 7), std::numeric_limits<int>::max());
    // The negative of the smallest int is 2147483648, one more than an int can hold, so this one
    // clamps as well.
    EXPECT_EQ(PowerGate::Change(GateType::Subtract, std::numeric_limits<int>::min(), 0), std::numeric_limits<int>::max());
}

TEST_F(CollectablesTest, TheShippedFontDrawsEveryGateSignAsItsOwnGlyph) {
    auto font = engine::render::Font::Load(originalContent + "/fonts/DejaVuSans.ttf",
                                           originalContent + "/fonts/DejaVuSans-Bold.ttf");
    ASSERT_TRUE(font->Loaded());
    // Lays out a single sign and returns its quad. Exactly one quad is expected, so a sign of
    // several bytes that was drawn byte by byte would fail. After such a failure an empty quad is
    // returned rather than reading past an empty list.
    auto glyph = [&](const std::string& s) {
        std::vector<engine::render::GlyphQuad> q;
        font->Layout(s, 40, true, {0, 0, 200, 100}, engine::render::TextAlign::Center, q);
        EXPECT_EQ(q.size(), 1u) << s;
        return q.empty() ? engine::render::GlyphQuad{} : q[0];
    };
    // A character that the font lacks is drawn as a question mark, so the question mark's place in
    // the glyph texture is what a missing sign would share.
    const auto unknown = glyph("?");
    for (GateType t : {GateType::Add, GateType::Subtract, GateType::Mutiply, GateType::Divide}) {
        const auto g = glyph(PowerGate::Sign(t));
        // The same texture corner means the same glyph. The width check after it also rules out a
        // sign that has its own place but draws nothing.
        EXPECT_FALSE(g.u0 == unknown.u0 && g.v0 == unknown.v0) << PowerGate::Sign(t) << " shows as '?'";
        EXPECT_GT(g.x1 - g.x0, 0.f);
    }
}

TEST_F(CollectablesTest, NegativeGatesShowRedAndNoLabelPositiveOnesGreen) {
    // The two gates stand 10 units apart and no stickman is near, so their look comes from their
    // type and amount alone.
    auto* minus = Gate(GateType::Divide, 2, {-5, 0, 8});
    auto* plus = Gate(GateType::Add, 3, {5, 0, 8});
    EXPECT_TRUE(minus->_negativeVfx->ActiveSelf());
    EXPECT_FALSE(minus->_positiveVfx->ActiveSelf());
    EXPECT_TRUE(plus->_positiveVfx->ActiveSelf());
    EXPECT_FALSE(plus->_negativeVfx->ActiveSelf());
}

TEST_F(CollectablesTest, AKeyAddsOneUpToThreeAndIsGoneWhenThreeAreHeld) {
    auto& inv = UserSaveData::UserInventorySaveManager::Instance();
    // Two keys are held before the listener is added, so the list below records just the key that
    // is picked up.
    inv.AddKey(Vec3(0.f));
    inv.AddKey(Vec3(0.f));
    auto* key = Spawn<KeyItem>(kKeyItemTemplate, {0, 0, 8});
    std::vector<Vec3> at;
    inv.OnKeyCollected.Add([&](const Vec3& p) { at.push_back(p); });
    // The body is made right on the key, so the physics trigger picks it up without any movement.
    auto* body = MakeBareStickman("Player_Brain", {0, 0, 8}, true);
    (void)body;
    Frames(3, 0.05f);
    EXPECT_EQ(inv.GetKeyValue(), 3);
    ASSERT_EQ(at.size(), 1u);
    // The key lies at height 0, and the event reports a point one unit above the ground.
    EXPECT_NEAR(at[0].y, 1.f, 1e-4f);
    EXPECT_EQ(Plays("key"), 1);
    // Read back from the store and not from memory, this shows that the pick-up saved the new
    // count.
    auto saved = engine::storage::SaveStore::LoadJson("UserInventory");
    ASSERT_TRUE(saved);
    EXPECT_EQ((*saved)["KeyValues"].get<int>(), 3);

    // With three held, a new key pick-up takes itself off the map when it starts.
    engine::Handle<KeyItem> first(key);
    engine::Handle<KeyItem> second(Spawn<KeyItem>(kKeyItemTemplate, {10, 0, 8}));
    Frames(1, 0.05f);
    EXPECT_FALSE(second);
    EXPECT_TRUE(first) << "a key already on the map stays";
}

TEST_F(CollectablesTest, ABotIsIgnoredUnlessTheTemplateLetsBotsTakeIt) {
    auto* key = Spawn<KeyItem>(kKeyItemTemplate, {0, 0, 8});
    // The bot stands 20 units away and the handler is called directly, so physics plays no part in
    // who is let through.
    auto* bot = MakeBareStickman("Bot_Brain_0_1", {20, 0, 0});
    key->OnStickmanEnter(*bot);
    EXPECT_TRUE(key->_isAvailable);
    EXPECT_EQ(UserSaveData::UserInventorySaveManager::Instance().GetKeyValue(), 0);

    // The template's default lets the player alone take a key. With the flag cleared the same bot
    // gets through, and the count that rises is still the player's inventory.
    key->_playerPickOnly = false;
    key->OnStickmanEnter(*bot);
    EXPECT_FALSE(key->_isAvailable);
    EXPECT_EQ(UserSaveData::UserInventorySaveManager::Instance().GetKeyValue(), 1) << "the key goes to the player";
    // Keys are not among the uses reported to the session, so all four counters stay at 0.
    EXPECT_EQ(session.up + session.down + session.magnets + session.speeds, 0);
}

TEST_F(CollectablesTest, MagnetWidensThePickUpRadiusForTenSecondsThenRestoresIt) {
    auto* magnet = Spawn<PowerMagnet>(kPowerMagnetTemplate, {0, 0, 8});
    auto* body = PlayerWith(0);
    // The radius is measured before the pick-up, so the test holds for whatever base size the
    // template gives.
    const float base = Radius(body);
    magnet->OnStickmanEnter(*body);
    // The radius grows over a short tween, so half a second passes before it is compared with
    // three times the base.
    Run(0.5f);
    EXPECT_NEAR(Radius(body), base * 3, 1e-3f);
    EXPECT_TRUE(magnet->_usingVfx->ActiveSelf());
    EXPECT_EQ(session.magnets, 1);
    Run(9.3f);  // 9.8 s in
    EXPECT_NEAR(Radius(body), base * 3, 1e-3f);
    Run(0.6f);  // 10.4 s in: ended and shrunk back over 0.2 s
    EXPECT_NEAR(Radius(body), base, 1e-3f);
    // The effect object is switched off a little after the radius is back, so it gets its own
    // short wait.
    Run(0.2f);
    EXPECT_FALSE(magnet->_usingVfx->ActiveSelf());
}

TEST_F(CollectablesTest, SpeedBoostRaisesTheTargetSpeedForEightSecondsThenRestoresIt) {
    auto* speed = Spawn<PowerSpeed>(kPowerSpeedTemplate, {0, 0, 8});
    auto* body = PlayerWith(0);
    const float top = body->MaxMoveSpeed();
    speed->OnStickmanEnter(*body);
    // Checked before any frame runs: the target speed doubles within the call itself.
    EXPECT_FLOAT_EQ(body->TargetMoveSpeed(), top * 2);
    EXPECT_EQ(speed->_speedTrailFx->GetTransform().Parent(), &body->GetTransform()) << "the trail rides on the stickman";
    Run(7.9f);
    EXPECT_FLOAT_EQ(body->TargetMoveSpeed(), top * 2);
    // This takes the run from 7.9 s to 8.1 s, just across its 8 s end.
    Run(0.2f);
    EXPECT_FLOAT_EQ(body->TargetMoveSpeed(), top);
    // The trail is switched off shortly after the speed drops, and it goes back under its item so
    // that it can ride on the next stickman.
    Run(0.3f);
    EXPECT_FALSE(speed->_speedTrailFx->ActiveSelf());
    EXPECT_EQ(speed->_speedTrailFx->GetTransform().Parent(), &speed->GetTransform());
    EXPECT_EQ(session.speeds, 1);
}

TEST_F(CollectablesTest, OverlappingRunsNeverCutEachOtherShort) {
    // Two magnets four seconds apart: the first to end leaves the wide radius to the second.
    auto* first = Spawn<PowerMagnet>(kPowerMagnetTemplate, {-6, 0, 8});
    auto* second = Spawn<PowerMagnet>(kPowerMagnetTemplate, {6, 0, 8});
    auto* body = PlayerWith(0);
    const float base = Radius(body);
    first->OnStickmanEnter(*body);
    Run(4.f);
    second->OnStickmanEnter(*body);
    // The first run covers 0 to 10 s and the second 4 to 14 s. At 11 s the radius must still be
    // three times the base, so the end of one run may not restore the base size while another
    // holds it.
    Run(7.f);  // 11 s: the first has ended
    EXPECT_NEAR(Radius(body), base * 3, 1e-3f);
    Run(3.5f);  // 14.5 s: the second too
    EXPECT_NEAR(Radius(body), base, 1e-3f);

    // A pick-up used again while its first run goes on keeps each run's own stickman.
    auto* speed = Spawn<PowerSpeed>(kPowerSpeedTemplate, {0, 0, 20});
    // A 1 s reset brings the item back long before its 8 s effect is over, which makes two runs of
    // one item possible.
    speed->_resetTime = 1;
    auto* bot = MakeBareStickman("Bot_Brain_0_1", {10, 0, 0});
    speed->_playerPickOnly = false;
    speed->OnStickmanEnter(*body);
    Run(2.f);  // back on the map after 1 s and the 0.3 s tween
    ASSERT_TRUE(speed->_isAvailable);
    speed->OnStickmanEnter(*bot);
    // One item now carries two runs, for two different stickmen, so it cannot keep a single
    // current stickman for both.
    EXPECT_EQ(speed->RunningEffects(), 2);
    // The player's run has ended at 8 s, while the bot's is just 6.5 s old. Ending the first must
    // neither slow the bot nor take the trail from it.
    Run(6.5f);  // 8.5 s after the player's run began
    EXPECT_FLOAT_EQ(body->TargetMoveSpeed(), body->MaxMoveSpeed());
    EXPECT_FLOAT_EQ(bot->TargetMoveSpeed(), bot->MaxMoveSpeed() * 2) << "the bot's run goes on";
    EXPECT_EQ(speed->_speedTrailFx->GetTransform().Parent(), &bot->GetTransform());
    // The bot's run is now 8.5 s old and has ended too.
    Run(2.f);
    EXPECT_FLOAT_EQ(bot->TargetMoveSpeed(), bot->MaxMoveSpeed());
}

TEST_F(CollectablesTest, ALockedPickUpAsksForARewardedAdAndIsGrantedOnEitherAnswer) {
    testsupport::LogCapture log;
    auto* magnet = Spawn<PowerMagnet>(kPowerMagnetTemplate, {0, 0, 8},
                                      [](PowerMagnet& m) { m._adRequired = AbstractCollectableItem::AdRequired::Reward; });
    EXPECT_TRUE(magnet->_adReadyIcon->ActiveSelf());
    EXPECT_FALSE(magnet->_adLoadingIcon->ActiveSelf());
    // The badge is redrawn when the change event is raised, so the fake's answer is set first and
    // the event raised after it.
    ads.ready = false;
    ICollectableAds::OnRewardedChanged().Raise();
    EXPECT_TRUE(magnet->_adLoadingIcon->ActiveSelf());
    ads.ready = true;
    ICollectableAds::OnRewardedChanged().Raise();
    EXPECT_TRUE(magnet->_adReadyIcon->ActiveSelf());

    auto* body = PlayerWith(0);
    const float base = Radius(body);
    // Touching a locked item asks for the ad and starts nothing yet. The item is already marked as
    // taken, so a second touch cannot ask again while the ad is open.
    magnet->OnStickmanEnter(*body);
    ASSERT_EQ(ads.shows, 1);
    EXPECT_EQ(ads.placement, "201");
    EXPECT_FLOAT_EQ(ads.minWait, 0.7f);
    Run(0.5f);
    EXPECT_NEAR(Radius(body), base, 1e-3f) << "nothing before the reward";
    EXPECT_FALSE(magnet->_isAvailable);
    // The test plays the ad's end. The magnet starts from this callback, and its badge goes with
    // the lock.
    ads.pending(true);
    Run(0.5f);
    EXPECT_NEAR(Radius(body), base * 3, 1e-3f);
    EXPECT_FALSE(magnet->_adReadyIcon->ActiveSelf());

    // A failed ad still grants it, with an error; no ad ready grants it at once.
    auto* gate = Spawn<PowerGate>(kPowerGateTemplate, {0, 0, 20}, [](PowerGate& g) {
        g._adRequired = AbstractCollectableItem::AdRequired::Reward;
        g._amount = 2;
    });
    gate->OnStickmanEnter(*body);
    // The failed answer is logged as an error, but the gate still counts as used: adding 2 makes
    // it a gate up.
    ads.pending(false);
    EXPECT_TRUE(log.Contains("Reward ad failed!"));
    EXPECT_EQ(session.up, 1);
    // With no ad to show, the item does not wait for one. The count of shows stays at 2 and the
    // speed boost is granted within the call.
    ads.ready = false;
    auto* speed = Spawn<PowerSpeed>(kPowerSpeedTemplate, {0, 0, 30},
                                    [](PowerSpeed& s) { s._adRequired = AbstractCollectableItem::AdRequired::Reward; });
    speed->OnStickmanEnter(*body);
    EXPECT_TRUE(log.Contains("Cant show reward ad"));
    EXPECT_EQ(ads.shows, 2);
    EXPECT_EQ(session.speeds, 1);
}

TEST_F(CollectablesTest, WithAdsOffTheLockDropsAndNoBadgeShows) {
    // The flag is written and the parameters reset before the item is made, so the item meets the
    // new value from its first frame.
    auto j = ReadAsset("_Game Setting/GameParameters");
    j["CanShowAd"] = false;
    WriteAsset("_Game Setting/GameParameters", j);
    SO_GameGlobalParameters::ResetForTests();
    auto* magnet = Spawn<PowerMagnet>(kPowerMagnetTemplate, {0, 0, 8},
                                      [](PowerMagnet& m) { m._adRequired = AbstractCollectableItem::AdRequired::Reward; });
    EXPECT_FALSE(magnet->IsAdRequired());
    EXPECT_FALSE(magnet->_adReadyIcon->ActiveSelf());
    EXPECT_FALSE(magnet->_adLoadingIcon->ActiveSelf());
    auto* body = PlayerWith(0);
    magnet->OnStickmanEnter(*body);
    // The item asks for a reward, but with ads off it is granted at a touch and the ad service is
    // not called.
    EXPECT_EQ(ads.shows, 0);
    EXPECT_EQ(session.magnets, 1);
}

TEST_F(CollectablesTest, TheLabelShowsUntilALevelWithItIsWonAndHidesAtTheFight) {
    // The item's ID is both the label's text and the key under which its seen flag is stored.
    auto* magnet = Spawn<PowerMagnet>(kPowerMagnetTemplate, {0, 0, 8}, [](PowerMagnet& m) { m._itemID = "Magnet"; });
    EXPECT_TRUE(magnet->_tutorialObject->ActiveSelf());
    EXPECT_EQ(magnet->_tutorialText->text, "Magnet");
    GameEvents::TriggerGameEvent(GameEvents::EventType::OnLevelLose);
    EXPECT_EQ(engine::storage::Settings::GetInt("Magnet", 0), 0) << "losing stores nothing";
    // The fight hides the label and the item itself, but stores nothing. The win that follows must
    // still set the flag, although the item is no longer visible.
    GameEvents::TriggerGameEvent(GameEvents::EventType::OnFightStarted);
    EXPECT_FALSE(magnet->_tutorialObject->ActiveSelf());
    EXPECT_FALSE(magnet->_skin->ActiveSelf());
    GameEvents::TriggerGameEvent(GameEvents::EventType::OnLevelWin);
    EXPECT_EQ(engine::storage::Settings::GetInt("Magnet", 0), 1);

    // A new item with the same ID finds the stored flag and starts without its label.
    auto* next = Spawn<PowerMagnet>(kPowerMagnetTemplate, {0, 0, 20}, [](PowerMagnet& m) { m._itemID = "Magnet"; });
    EXPECT_FALSE(next->_tutorialObject->ActiveSelf());
    // This ID has no stored flag, so the lock is the one reason left for its label to be hidden.
    auto* locked = Spawn<PowerMagnet>(kPowerMagnetTemplate, {0, 0, 30}, [](PowerMagnet& m) {
        m._itemID = "Fresh";
        m._adRequired = AbstractCollectableItem::AdRequired::Reward;
    });
    EXPECT_FALSE(locked->_tutorialObject->ActiveSelf()) << "a locked pick-up shows its badge, not its label";
}

}  // namespace
}  // namespace stickmentest
