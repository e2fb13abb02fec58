#pragma once
// "Gift": collected keys open chests. Each tap on a closed chest spends one
// key and opens it on a reward drawn from this visit's pool; the first time
// the keys run out, three more are offered for a rewarded ad and the second
// round draws from the second pool. Every reward is stored the moment its
// chest opens, together with the key it cost, so nothing paid for is lost if
// the visit is cut short; the claim only shows the coins flying and closes.
// The screen runs on real time: it is often opened over a paused game.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/screenstack/Controller.h"
#include "data/assets/SO_ShopRewardData.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"

namespace engine {
class Random;
namespace ui {
class Image;
class Text;
class UIParticleEmitter;
}  // namespace ui
}  // namespace engine

namespace OrvanGames {

/// One chest of the row. Its button raises OnTryOpenChest; the screen decides.
class ChestItemController : public engine::Component {
public:
    static constexpr float kOpenRevealDelay = 0.5f;

    engine::Handle<engine::GameObject> _chestLid;  // the animated part ("Appear" / "Open")
    engine::Handle<engine::GameObject> _coinRewardParent;
    engine::Handle<engine::GameObject> _skinRewardParent;
    engine::Handle<engine::GameObject> _colorRewardParent;
    engine::Handle<engine::ui::Text> _coinText;
    engine::Handle<engine::ui::Image> _colorImage;
    engine::Handle<engine::GameObject> _skinHolder;  // where the character's display model is made (a UI model)

    engine::Event<ChestItemController*> OnTryOpenChest;

    bool IsOpened() const { return _isOpened; }
    std::shared_ptr<const SO_RewardableItem> RewardItem() const { return _rewardItem; }
    int RewardAmount() const { return _rewardAmount; }
    /// The triggers fired so far, in order ("Appear", "Open"); what the chest's animation plays.
    const std::vector<std::string>& FiredTriggers() const { return _triggers; }

    void SetUp();
    void ShowChestAppearAnim();
    void TryOpenChests() { OnTryOpenChest.Raise(this); }
    void OpenChest(std::shared_ptr<const SO_RewardableItem> rewardItem, int amount);

    /// Shows a reward on the given displays: currency amount, the character's display model in the
    /// equipped colour, or colour swatch.
    static void ShowReward(const SO_RewardableItem& item, int amount, engine::GameObject* coinParent,
                           engine::ui::Text* coinText, engine::GameObject* skinParent, engine::GameObject* skinHolder,
                           engine::GameObject* colorParent, engine::ui::Image* colorImage);

private:
    void Trigger(const std::string& name);

    bool _isOpened = false;
    std::shared_ptr<const SO_RewardableItem> _rewardItem;
    int _rewardAmount = 0;
    std::vector<std::string> _triggers;
};

class GiftController : public Halvorin::ScenesManager::Controller {
public:
    static constexpr const char* GIFT_SCENE_NAME = "Gift";
    static constexpr int kMoreKeys = 3;
    static constexpr float kClaimDelayRealtime = 0.5f;
    static constexpr float kMoreKeysMinWait = 0.7f;

    engine::Handle<engine::GameObject> _getMoreKeyButtonsParent;
    engine::Handle<engine::GameObject> _tapToOpen;
    engine::Handle<engine::GameObject> _topPriceCoinParent;
    engine::Handle<engine::ui::Text> _coinText;
    engine::Handle<engine::GameObject> _topPriceColorParent;
    engine::Handle<engine::ui::Image> _colorImage;
    engine::Handle<engine::GameObject> _topPriceSkinParent;
    engine::Handle<engine::GameObject> _skinHolder;
    float _initialWaitTime = 1.f;
    float _timeBetwwenChestAppear = 0.15f;
    engine::Handle<engine::GameObject> _keyVfx;
    std::string _coinCollectedVfxPrefab;
    engine::Handle<engine::GameObject> _coinTarget;

    SO_ShopRewardData::GiftList _firstOpenReward;
    SO_ShopRewardData::GiftList _secondOpenReward;
    bool _isMoreKeyUsed = false;
    std::vector<engine::Handle<ChestItemController>> _chests;
    bool _isRewardClaimed = false;
    bool _isSkinClaimed = false;

    std::string SceneName() const override { return GIFT_SCENE_NAME; }
    void OnActive(const std::any& data) override;
    /// Leaving early claims what is open: nothing spent is ever left ungranted.
    void OnKeyBack() override { Claim(); }
    void Show() override;

    void OpenChest(ChestItemController* chest);
    void GetMoreKeyReward();
    void Claim();

    /// The draw rule: picks uniformly from `pool` and removes the pick; a character
    /// when one was already drawn this visit is removed and picked again. Null (with
    /// a log line) when nothing drawable is left.
    static std::shared_ptr<const SO_ShopRewardData::GiftRewardData> DrawReward(SO_ShopRewardData::GiftList& pool,
                                                                               bool& isSkinClaimed,
                                                                               engine::Random& rng);
    /// The generator of the draws (tests seed their own).
    static engine::Random* random;

    static void Register();

private:
    void DrawOverHud();
    void SetUpChests();
    void SetUpTopPrice();
    void ShowGetMoreKeyUI();
    void ClaimStep(std::size_t index);
    void Finish();

    bool _isClosing = false;
};

}  // namespace OrvanGames
