#include "e2e/JourneyShots.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <sstream>

#include "ads/facade/OrvanAdsManager.h"
#include "app/screenstack/Controller.h"
#include "app/screenstack/Manager.h"
#include "data/save/UserInventorySaveManager.h"
#include "e2e/ScriptedPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UISystem.h"
#include "level/controller/LevelController.h"
#include "level/gameplay/GameplayController.h"
#include "objects/container/ContainerController.h"
#include "objects/container/GunRandomVfxController.h"
#include "stickmen/brain/AbstractStickmanLogicController.h"
#include "stickmen/brain/IBrainParts.h"

namespace brickhatch::e2e {
namespace {

using Halvorin::ScenesManager::Manager;
using OrvanGames::GameplayController;
using OrvanGames::LevelController;
using Vec2 = engine::Vec2;

enum class Fighter { Any, Gun, Hero };

/// One picture of the journey: taken `delay` real seconds after the scripted player's
/// `moment`, provided the same screen is still up (else at the moment's next coming).
struct Shot {
    const char* name;
    const char* moment;
    double delay;
    Fighter fighter = Fighter::Any;
};

// In the order of the journey; the file is journey-<position>-<name>.png. The delays let
// each view settle: the bar partly filled, a count shown, stacks grown, the show
// animations of the end screens and the shop's first tab done, a chest opened.
const Shot kShots[] = {
    {"startup", "startup", 1.0},
    {"countdown", "countdown", 1.5},  // after the first tick
    {"collect", "collect", 12.0},
    {"roll", "roll", 0.45},  // "roll": the egg's roll is up, see Photographer::WatchRoll
    {"gun-fight", "fight", 2.5, Fighter::Gun},
    {"hero-fight", "fight", 0.6, Fighter::Hero},  // before the fight's interstitial
    // Before the scripted player's tap on NEXT (0.3 s at the earliest).
    {"win", "win", 0.28},
    {"lose", "lose", 0.28},
    {"shop", "shop", 1.8},  // the tiles are in; the scripted player buys at 2 s
    {"gift", "gift-opened", 1.3},  // "gift-opened": two chests opened, see Photographer::WatchGift
};

struct JourneyOptions {
    std::string dir;
    std::set<std::string> take;  // empty: every shot
    int shopAt = 0;
};
JourneyOptions gJourney;
std::set<std::string> gTaken;

bool Wanted(const Shot& s) { return !gJourney.dir.empty() && (gJourney.take.empty() || gJourney.take.count(s.name)); }

std::string FileOf(const Shot& s) {
    const int position = static_cast<int>(&s - kShots) + 1;
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", position);
    return gJourney.dir + "/journey-" + buf + "-" + s.name + ".png";
}

/// An ad or its loading overlay covers the game.
bool AdOnScreen() {
    using OrvanGames::OrvanAdsManager::API::OrvanAdsManager;
    if (!OrvanAdsManager::HasInstance()) return false;
    OrvanAdsManager* ads = OrvanAdsManager::Instance();
    if (ads->IsShowingInterstitial() || ads->IsShowingRewarded() || ads->IsShowingOpenAd()) return true;
    engine::GameObject* loading = ads->loadingObject.Get();
    if (loading && loading->ActiveInHierarchy()) return true;
    // The stand-in network's full-screen placeholder, whichever layer showed it.
    for (engine::ui::Canvas* c : engine::ui::Canvas::ActiveCanvases()) {
        if (c->GetGameObject().Name() != "AdPlaceholders") continue;
        for (auto* b : c->GetGameObject().GetComponentsInChildren<engine::ui::Button>())
            if (b->GetGameObject().Name() == "FullScreenAd" && b->GetGameObject().ActiveInHierarchy()) return true;
    }
    return false;
}

std::string TopScreen() {
    auto* top = Manager::TopController();
    return top ? top->SceneName() : std::string();
}

OrvanGames::AbstractStickmanLogicController* PlayerBrain() {
    GameplayController* g = GameplayController::Instance();
    LevelController* level = g ? g->GetLevelController() : nullptr;
    return level ? level->GetPlayerBrain() : nullptr;
}

std::optional<Fighter> PlayerFighter() {
    auto* brain = PlayerBrain();
    OrvanGames::IBrainWeapon* w = brain ? brain->FightWeapon() : nullptr;
    if (!w || !w->WeaponComponent()) return std::nullopt;
    const std::string name = w->WeaponComponent()->GetGameObject().Name();
    const bool hero = name.find("Superhero") != std::string::npos || name.find("Dinosaur") != std::string::npos;
    return hero ? Fighter::Hero : Fighter::Gun;
}

/// The player's egg roll is on screen: its spawner has laid out the weapon frames.
bool PlayerRollShowing() {
    auto* brain = PlayerBrain();
    OrvanGames::IBrainEgg* egg = brain ? brain->Container() : nullptr;
    engine::Component* c = egg ? egg->EggComponent() : nullptr;
    auto* container = c ? c->GetGameObject().GetComponent<OrvanGames::ContainerController>() : nullptr;
    OrvanGames::GunRandomVfxController* spawner = container ? container->_gunSpawner.Get() : nullptr;
    return spawner && spawner->GetGameObject().ActiveInHierarchy() && !spawner->Frames().empty();
}

engine::ui::Button* FindShopButton() {
    GameplayController* g = GameplayController::Instance();
    if (!g) return nullptr;
    for (auto* b : g->GetGameObject().GetComponentsInChildren<engine::ui::Button>())
        if (b->GetGameObject().Name() == "ShopBtn" && b->GetGameObject().ActiveInHierarchy()) return b;
    return nullptr;
}

class Photographer final : public engine::Component {
public:
    void Start() override {
        OnMoment([h = engine::Handle<Photographer>(this)](const std::string& moment) {
            if (Photographer* p = h.Get()) p->OnMomentCame(moment);
        });
    }

    void Update() override {
        const double now = engine::Time::RealtimeSinceStartup();
        StepShopTap();
        WatchRoll(now);
        WatchGift(now);
        // One picture a frame: the renderer holds one request.
        for (Pending& p : pending_) {
            if (p.done || now < p.due) continue;
            if (TopScreen() != p.screen) {  // the view is gone; the moment's next coming retries
                p.done = true;
                continue;
            }
            // The view on the first frame the ad has left: the scripted player may tap on at once
            // (the lose screen's TRY AGAIN counts its delay from the screen, under the ad).
            if (AdOnScreen()) continue;
            p.done = true;
            if (auto* render = engine::render::RenderSystem::Current()) {
                render->RequestScreenshot(FileOf(*p.shot));
                gTaken.insert(p.shot->name);
                break;
            }
        }
        std::erase_if(pending_, [](const Pending& p) { return p.done; });
    }

private:
    struct Pending {
        const Shot* shot;
        double due;
        std::string screen;
        bool done = false;
    };

    bool Waiting(const Shot& s) const {
        if (gTaken.count(s.name)) return false;
        for (const Pending& p : pending_)
            if (p.shot == &s) return false;
        return true;
    }

    void Schedule(const Shot& s, double now) { pending_.push_back({&s, now + s.delay, TopScreen()}); }

    void OnMomentCame(const std::string& moment) {
        const double now = engine::Time::RealtimeSinceStartup();
        if (moment == "unbox") rollWatch_ = true;
        if (moment == "fight") rollWatch_ = false;
        if (moment == "gift") giftWatch_ = true;
        for (const Shot& s : kShots) {
            if (moment != s.moment || !Wanted(s) || !Waiting(s)) continue;
            if (s.fighter != Fighter::Any && PlayerFighter() != s.fighter) continue;
            Schedule(s, now);
        }
    }

    void ScheduleFor(const std::string& moment, double now) {
        for (const Shot& s : kShots)
            if (moment == s.moment && Wanted(s) && Waiting(s)) Schedule(s, now);
    }

    void WatchRoll(double now) {
        if (!rollWatch_ || !PlayerRollShowing()) return;
        rollWatch_ = false;
        ScheduleFor("roll", now);
    }

    // The gift screen once two of the three keys are spent: opened chests beside closed ones.
    void WatchGift(double now) {
        if (!giftWatch_ || TopScreen() != "Gift") return;
        if (OrvanGames::UserSaveData::UserInventorySaveManager::Instance().GetKeyValue() > 1) return;
        giftWatch_ = false;
        ScheduleFor("gift-opened", now);
    }

    // The HUD's SHOP button, once, on the chosen level while its count-down runs (the
    // button shows from the level's start; the scripted player keeps the thumb up then).
    void StepShopTap() {
        using engine::input::Input;
        if (shopStage_ == 1) {
            Input::InjectPointer(false, shopAt_);
            shopStage_ = 2;
            return;
        }
        if (shopStage_ != 0 || gJourney.shopAt <= 0) return;
        GameplayController* g = GameplayController::Instance();
        LevelController* level = g ? g->GetLevelController() : nullptr;
        if (!g || !level || !g->IsGameStarted() || g->LevelIndex() != gJourney.shopAt) return;
        if (level->CurrentState() != level->_prepareState.Get()) return;
        engine::ui::Button* shop = FindShopButton();
        if (!shop) return;
        engine::ui::UISystem::Install().UpdateLayout();
        shopAt_ = engine::ui::CanvasPixelToWindow(
            engine::ui::RectTransform::Of(shop->GetGameObject()).PixelBounds().Center());
        Input::InjectPointer(true, shopAt_);
        shopStage_ = 1;
    }

    std::vector<Pending> pending_;
    bool rollWatch_ = false, giftWatch_ = false;
    int shopStage_ = 0;
    Vec2 shopAt_{0, 0};
};

bool ParseList(const std::string& v, std::string& err) {
    std::stringstream in(v);
    std::string name;
    while (std::getline(in, name, ',')) {
        bool known = false;
        for (const Shot& s : kShots) known = known || name == s.name;
        if (!known) {
            err = "unknown shot '" + name + "'";
            return false;
        }
        gJourney.take.insert(name);
    }
    return true;
}

}  // namespace

std::vector<CommandLineOption> JourneyCommandLineOptions() {
    return {
        {"--journey-shots", "DIR", "the journey's screenshots go to DIR/journey-NN-<name>.png",
         [](const std::string& v, std::string& err) {
             std::error_code ec;
             std::filesystem::create_directories(v, ec);
             if (ec) {
                 err = "cannot make " + v + ": " + ec.message();
                 return false;
             }
             gJourney.dir = v;
             return true;
         }},
        {"--journey-take", "LIST", "the shots this run takes, comma-separated", ParseList},
        {"--journey-shop-at", "N", "on level N, during its count-down: tap the HUD's SHOP button",
         [](const std::string& v, std::string& err) {
             char* end = nullptr;
             const long n = std::strtol(v.c_str(), &end, 10);
             if (!end || *end || n < 1 || n > 100000) {
                 err = "needs a level number from 1";
                 return false;
             }
             gJourney.shopAt = static_cast<int>(n);
             return true;
         }},
    };
}

void InstallJourneyShots() {
    if (gJourney.dir.empty()) return;
    auto* go = engine::GameObject::Create("JourneyPhotographer");
    engine::DontDestroyOnLoad(go);
    go->AddComponent<Photographer>();
}

int FinishJourney(int runExitCode) {
    int missing = 0;
    for (const Shot& s : kShots)
        if (Wanted(s) && !gTaken.count(s.name)) {
            std::fprintf(stderr, "journey: FAILURE: the %s shot was never taken\n", s.name);
            ++missing;
        }
    std::printf("journey: %zu shots taken, %d missing\n", gTaken.size(), missing);
    return missing ? 1 : runExitCode;
}

}  // namespace brickhatch::e2e
