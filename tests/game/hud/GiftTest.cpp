// The gift screen over the gameplay screen: the draw rule, the rounds by keys
// held, the more-keys offer, rewards stored as their chests open, and the claim.
#include <set>

#include "engine/ui/UIModel.h"
#include "game/hud/GiftFixture.h"
#include "hud/shop/ShopController.h"

namespace gifttest {
namespace {

TEST_F(GiftTest, TheDrawRuleNeverGivesTwoCharactersOrOneEntryTwice) {
    const auto a = Character(1), b = Character(2);
    // Two characters against three other entries: once one character is drawn, enough other
    // rewards remain to fill a round of three. The two coin entries share an item but are separate
    // entries, so drawing both is allowed.
    const SO_ShopRewardData::GiftList base = {MakeEntry(a, 1), MakeEntry(b, 1), MakeEntry(Coin(), 100),
                                              MakeEntry(Colour("Cyan"), 1), MakeEntry(Coin(), 50)};
    // One seed could satisfy the rule by luck, so many are tried, and the seed is printed to let a
    // failing round be replayed.
    for (std::uint64_t seed = 0; seed < 300; ++seed) {
        engine::Random r(seed);
        auto pool = base;
        bool skin = false;
        std::set<const Entry*> drawn;
        int characters = 0;
        for (int i = 0; i < 3; ++i) {  // a round: one draw per key
            auto e = GiftController::DrawReward(pool, skin, r);
            ASSERT_NE(e, nullptr) << "seed " << seed;
            // The set holds addresses, so a failed insert means that an entry was drawn again
            // instead of leaving the pool.
            EXPECT_TRUE(drawn.insert(e.get()).second) << "seed " << seed;
            characters += e->_rewardItem == a || e->_rewardItem == b;
        }
        EXPECT_LE(characters, 1) << "seed " << seed;
        EXPECT_EQ(skin, characters == 1);
    }
    // Run dry: a log line and nothing, never a crash.
    SO_ShopRewardData::GiftList empty;
    // The flag says that a character has already been drawn. The pool below holds an entry, yet it
    // must count as exhausted because that entry is a character.
    bool skin = true;
    engine::Random r(1);
    EXPECT_EQ(GiftController::DrawReward(empty, skin, r), nullptr);
    SO_ShopRewardData::GiftList onlyCharacter = {MakeEntry(Character(3), 1)};
    EXPECT_EQ(GiftController::DrawReward(onlyCharacter, skin, r), nullptr);
    EXPECT_TRUE(log.Contains("the reward pool is exhausted"));
}

TEST_F(GiftTest, RoundsFollowTheKeysHeldOnEntry) {
    struct Case {
        int keys;
        int offerAfterTap;  // 0: never
    };
    for (Case c : {Case{3, 3}, Case{1, 1}, Case{0, 0}}) {
        SCOPED_TRACE(c.keys);
        GiftController* g = OpenGift(c.keys);
        ASSERT_NE(g, nullptr);
        ASSERT_EQ(g->_chests.size(), 9u);
        EXPECT_EQ(EventsNamed("PopTreasure_Show").size(), 1u);
        for (int tap = 1; tap <= 3; ++tap) {
            Chest(*g, tap - 1)->TryOpenChests();
            // With one key the offer comes up at tap 1 and stays through taps 2 and 3, which open
            // nothing. Entering with no key brings no offer at any tap.
            EXPECT_EQ(OfferShown(*g), c.offerAfterTap != 0 && tap >= c.offerAfterTap) << "tap " << tap;
            EXPECT_EQ(Chest(*g, tap - 1)->IsOpened(), tap <= c.keys);
        }
        EXPECT_EQ(Inv().GetKeyValue(), 0);
        if (c.keys == 0) {
            EXPECT_TRUE(log.Contains("No key"));
        }
        // The cases share one fixture, so the screen is closed and the events are cleared;
        // otherwise the next case would count two PopTreasure_Show events.
        SM::Manager::Close(g);
        Run(1.f);
        analytics->ClearEvents();
    }
}

TEST_F(GiftTest, TheOfferGivesThreeKeysAndTheSecondRoundClaimsByItselfInRealTime) {
    ads.rewardResult = false;
    GiftController* g = OpenGift(3);
    ASSERT_NE(g, nullptr);
    // Known amounts replace the second pool, and 7 + 8 + 9 gives the 24 coins checked below. Three
    // entries are just enough for the three new keys.
    g->_secondOpenReward = {MakeEntry(Coin(), 7), MakeEntry(Coin(), 8), MakeEntry(Coin(), 9)};
    for (int i = 0; i < 3; ++i) Chest(*g, i)->TryOpenChests();
    ASSERT_TRUE(OfferShown(*g));
    g->GetMoreKeyReward();  // the ad fails: nothing changes
    EXPECT_EQ(ads.rewards, std::vector<std::string>{"202"});
    EXPECT_EQ(Inv().GetKeyValue(), 0);
    EXPECT_TRUE(OfferShown(*g));
    ads.rewardResult = true;
    g->GetMoreKeyReward();
    // The tap is reported for the failed ad as well as for the successful one.
    EXPECT_EQ(EventsNamed("PopTreasure_Btn_Ads_Tap").size(), 2u);
    EXPECT_FALSE(OfferShown(*g));
    // Dropping the manager in memory makes the next read come from the store.
    UserInventorySaveManager::ResetForTests();  // the three keys are stored
    EXPECT_EQ(Inv().GetKeyValue(), 3);

    const float before = Coins();
    {
        auto pause = engine::TimeScaleArbiter::HoldPause("test");  // the claim waits on real time
        // Chests 0 to 2 were opened in the first round, and an open chest refuses a tap, so the
        // second round starts at index 3.
        for (int i = 3; i < 6; ++i) Chest(*g, i)->TryOpenChests();
        EXPECT_FLOAT_EQ(Coins(), before + 24.f);  // the second pool, each entry once
        // The claim must come by itself between 0.4 s and 0.6 s after the last chest, which the
        // two checks bracket.
        Run(0.4f);
        EXPECT_TRUE(EventsNamed("PopTreasure_Btn_Claim_Tap").empty());
        Run(0.2f);
        EXPECT_EQ(EventsNamed("PopTreasure_Btn_Claim_Tap").size(), 1u);
        // A claim is already under way, so calling it again must not report a second one.
        g->Claim();
        EXPECT_EQ(EventsNamed("PopTreasure_Btn_Claim_Tap").size(), 1u);
        Run(4.f);
    }
    Run(1.f);
    EXPECT_EQ(Screen<GiftController>(), nullptr);
    EXPECT_EQ(SM::Manager::TopController(), GameplayController::Instance());
}

TEST_F(GiftTest, EachRewardIsStoredWithItsKeyWhenItsChestOpens) {
    GiftController* g = OpenGift(3);
    ASSERT_NE(g, nullptr);
    const auto cyan = Colour("Cyan");
    // The pool is narrowed to a single entry before each tap, which makes the draw certain
    // whatever the generator gives.
    g->_firstOpenReward = {MakeEntry(Coin(), 100)};
    const float before = Coins();
    Chest(*g, 0)->TryOpenChests();
    g->_firstOpenReward = {MakeEntry(cyan, 1)};
    Chest(*g, 1)->TryOpenChests();
    // A kill here: what the store holds is what a fresh run reads back.
    UserInventorySaveManager::ResetForTests();
    // Coins and keys are kept by one manager and skins and colours by another, so both are dropped
    // before reading back.
    UserSkinSaveManager::ResetForTests();
    EXPECT_FLOAT_EQ(Coins(), before + 100.f);
    // Three keys less two opened chests.
    EXPECT_EQ(Inv().GetKeyValue(), 1);
    EXPECT_TRUE(UserSkinSaveManager::Instance().IsItemOwned(*cyan));
}

TEST_F(GiftTest, TheBackKeyClaimsAndATapOnAnOpenChestKeepsTheKey) {
    GiftController* g = OpenGift(3);
    ASSERT_NE(g, nullptr);
    g->_firstOpenReward = {MakeEntry(Coin(), 40), MakeEntry(Coin(), 60)};
    const float before = Coins();
    Chest(*g, 0)->TryOpenChests();
    Chest(*g, 0)->TryOpenChests();  // already open: refused before the key
    EXPECT_EQ(Inv().GetKeyValue(), 2);
    // One entry has left the pool, for the first tap; the refused tap must not draw another.
    EXPECT_EQ(g->_firstOpenReward.size(), 1u);
    // The draw may give 40 or 60, so the amount is read from the chest for the final sum.
    const int won = Chest(*g, 0)->RewardAmount();
    g->OnKeyBack();
    EXPECT_EQ(EventsNamed("PopTreasure_Btn_Claim_Tap").size(), 1u);
    Chest(*g, 1)->TryOpenChests();  // claiming: refused too
    EXPECT_EQ(Inv().GetKeyValue(), 2);
    Run(3.f);
    EXPECT_EQ(Screen<GiftController>(), nullptr);
    EXPECT_EQ(SM::Manager::TopController(), GameplayController::Instance());
    UserInventorySaveManager::ResetForTests();
    // The coins were stored when the chest opened, so the claim must not add them a second time.
    EXPECT_FLOAT_EQ(Coins(), before + static_cast<float>(won));
    EXPECT_EQ(Inv().GetKeyValue(), 2);
}

TEST_F(GiftTest, ChestsAppearOneByOneThenTheKeyEffectPlays) {
    if (!OpenGameplay()) FAIL();
    SM::Manager::Add(GiftController::GIFT_SCENE_NAME);
    GiftController* g = nullptr;
    // Short frames are used in place of OpenGift, which would run a further half second and eat
    // into the timing measured below.
    for (int i = 0; i < 40 && !(g = Screen<GiftController>()); ++i) Frames(1, 0.01f);
    ASSERT_NE(g, nullptr);
    const auto appeared = [&] {
        int n = 0;
        // The test for an empty list comes first, as a chest that has not appeared yet has no
        // element 0 to read.
        for (auto& c : g->_chests) n += !c->FiredTriggers().empty() && c->FiredTriggers()[0] == "Appear";
        return n;
    };
    auto pause = engine::TimeScaleArbiter::HoldPause("test");  // the screen runs on real time
    // The checks fall after about 0.9, 1.05, 1.2 and 2.7 s. The first chest belongs between the
    // first two, the second before the third, and all nine with the key effect before the last.
    Frames(90, 0.01f);
    EXPECT_EQ(appeared(), 0);
    Frames(15, 0.01f);  // past 1 s: the first chest
    EXPECT_EQ(appeared(), 1);
    Frames(15, 0.01f);
    EXPECT_EQ(appeared(), 2);
    EXPECT_FALSE(g->_keyVfx->ActiveSelf());
    Frames(150, 0.01f);
    EXPECT_EQ(appeared(), 9);
    EXPECT_TRUE(g->_keyVfx->ActiveSelf());
}

TEST_F(GiftTest, TheTopPrizeIsShownAndNeverOwned) {
    GiftController* g = OpenGift(3);
    ASSERT_NE(g, nullptr);
    // The prize is looked up before any chest opens and kept, since the lookup takes the skin
    // save, which the rewards drawn below can change.
    auto top = SO_ShopRewardData::Instance()->GetTopPriceData(UserSkinSaveManager::Instance());
    ASSERT_NE(top, nullptr);
    const bool anyShown = g->_topPriceCoinParent->ActiveSelf() || g->_topPriceSkinParent->ActiveSelf() ||
                          g->_topPriceColorParent->ActiveSelf();
    EXPECT_TRUE(anyShown);
    for (int i = 0; i < 3; ++i) Chest(*g, i)->TryOpenChests();
    g->Claim();
    Run(4.f);
    // Reading back from the store shows that neither the chests nor the claim saved the prize as
    // owned.
    UserSkinSaveManager::ResetForTests();
    EXPECT_FALSE(UserSkinSaveManager::Instance().IsItemOwned(*top->_rewardItem));
}

TEST_F(GiftTest, ACharacterRewardShowsOneDisplayModelInTheHolder) {
    // A holder that shows a character twice (a chest and then the top prize on the same
    // display) keeps one model, handed to its UI model; a coin reward shows no character.
    InstallShop();  // the characters' display models
    GiftController* g = OpenGift(3);
    ASSERT_NE(g, nullptr);
    ChestItemController* chest = Chest(*g, 0);
    ASSERT_NE(chest, nullptr);
    engine::GameObject* holder = chest->_skinHolder.Get();
    ASSERT_NE(holder, nullptr);
    auto* view = holder->GetComponent<engine::ui::UIModel>();
    ASSERT_NE(view, nullptr);
    // Two different characters go through the same holder, so the second has to replace the model
    // left by the first.
    for (int i : {2, 3}) {
        ChestItemController::ShowReward(*Character(i), 1, chest->_coinRewardParent.Get(), chest->_coinText.Get(),
                                        chest->_skinRewardParent.Get(), holder, chest->_colorRewardParent.Get(),
                                        chest->_colorImage.Get());
        Frames(1, kDt);  // the replaced model goes at the frame's end
        EXPECT_TRUE(chest->_skinRewardParent->ActiveSelf());
        EXPECT_EQ(holder->GetTransform().ChildCount(), 1) << "Character_" << i;
        ASSERT_NE(view->GetModel(), nullptr);
        // One child alone could still be the old model or one the view does not know, so the
        // view's model is compared with that very child.
        EXPECT_EQ(view->GetModel(), &holder->GetTransform().GetChild(0)->Owner());
    }
    // A character without a display model would leave this line in the log.
    EXPECT_FALSE(log.Contains("is not registered"));
}

}  // namespace
}  // namespace gifttest
