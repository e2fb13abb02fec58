#include "e2e/ScriptedPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <map>
#include <mutex>
#include <memory>
#include <random>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "ads/gate/AdsUlti.h"
#include "app/screens/SceneManagerWrapper.h"
#include "app/screenstack/Controller.h"
#include "app/screenstack/Manager.h"
#include "data/save/UserInventorySaveManager.h"
#include "data/save/UserProgressManager.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/storage/Storage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UISystem.h"
#include "hud/shop/ShopItems.h"
#include "level/controller/LevelController.h"
#include "level/gameplay/GameplayController.h"
#include "stickmen/body/StickmanController.h"
#include "stickmen/brain/AbstractStickmanLogicController.h"
#include "stickmen/brain/IBrainParts.h"

namespace brickhatch::e2e {
namespace {

using engine::Vec2;
using engine::Vec3;
using engine::input::Input;
using Halvorin::ScenesManager::Manager;
using json = nlohmann::ordered_json;
using OrvanGames::GameplayController;
using OrvanGames::LevelController;
using OrvanGames::UserSaveData::UserInventorySaveManager;
using OrvanGames::UserSaveData::UserProgressManager;

bool ParseInt(const std::string& v, int lo, int hi, int& out, std::string& err) {
    char* end = nullptr;
    const long n = std::strtol(v.c_str(), &end, 10);
    if (v.empty() || !end || *end || n < lo || n > hi) {
        err = "needs a whole number from " + std::to_string(lo) + " to " + std::to_string(hi);
        return false;
    }
    out = static_cast<int>(n);
    return true;
}

// ----------------------------------------------------------------- the record

struct Attempt {
    int level = 0;
    int attempt = 0;
    bool started = false;
    std::string result;  // "win", "lose" or "" (left for the shop, or the run ended)
};

struct RunState {
    std::ofstream journal;
    std::string journalPath;
    std::vector<std::string> failures;
    std::vector<Attempt> attempts;
    int wins = 0, losses = 0, purchases = 0, claims = 0;
    std::vector<std::function<void(const std::string&)>> hooks;
    std::set<std::string> shotsTaken;
    engine::Log::Token logToken = 0;
    // Ad continuations: asked for, and how often each ran.
    std::map<int, int> adRuns;
    std::map<int, std::string> adWhat;
    int nextAd = 0;
};

ScriptOptions gOptions;
RunState& Run() {
    static RunState r;
    return r;
}

void Write(json line) {
    RunState& r = Run();
    if (r.journal.is_open()) {
        r.journal << line.dump() << '\n';
        r.journal.flush();
    }
}

void Fail(const std::string& what) {
    RunState& r = Run();
    r.failures.push_back(what);
    std::fprintf(stderr, "scripted player: FAILURE: %s\n", what.c_str());
    Write({{"kind", "failure"}, {"what", what}});
}

// ------------------------------------------------ the ads, counted on the way

// Sits in front of the game's ads facade and counts each continuation: every
// interstitial and rewarded ad must call back exactly once.
class CountingAdsFacade final : public OrvanGames::OrvanAdsManager::IAdsFacade {
public:
    explicit CountingAdsFacade(IAdsFacade* inner) : inner_(inner) {}
    void ShowInterstitial(const std::string& placementID, std::function<void()> onAdClosed,
                          float minWaitingTime) override {
        const int id = Begin("interstitial " + placementID);
        inner_->ShowInterstitial(
            placementID,
            [id, done = std::move(onAdClosed)] {
                Ran(id);
                if (done) done();
            },
            minWaitingTime);
    }
    void ShowReward(const std::string& placementID, std::function<void(bool)> onCompleted,
                    float minWaitingTime) override {
        const int id = Begin("rewarded " + placementID);
        inner_->ShowReward(
            placementID,
            [id, done = std::move(onCompleted)](bool ok) {
                Ran(id);
                if (done) done(ok);
            },
            minWaitingTime);
    }
    void ShowBanner(const std::string& placementID) override { inner_->ShowBanner(placementID); }

    /// Every continuation asked for so far has run (called when a level is set up).
    static void CheckAllRan(const std::string& when) {
        for (auto& [id, n] : Run().adRuns)
            if (n == 0) {
                Fail("the continuation of ad #" + std::to_string(id) + " (" + Run().adWhat[id] + ") had not run " + when);
                n = -1;  // reported once
            }
    }

private:
    static int Begin(const std::string& what) {
        RunState& r = Run();
        const int id = ++r.nextAd;
        r.adRuns[id] = 0;
        r.adWhat[id] = what;
        return id;
    }
    static void Ran(int id) {
        int& n = Run().adRuns[id];
        if (n > 0) Fail("the continuation of ad #" + std::to_string(id) + " (" + Run().adWhat[id] + ") ran again");
        n = n < 0 ? 1 : n + 1;
    }
    IAdsFacade* inner_;
};

std::unique_ptr<CountingAdsFacade> gAds;
std::mutex gErrorsMutex;
std::vector<std::string> gErrorLines;
std::string gDataFolder;

// ------------------------------------------------------------- finding things

std::vector<engine::GameObject*> AllRoots() {
    std::vector<engine::GameObject*> out;
    for (auto ref : engine::SceneManager::GetLoadedScenes())
        if (auto* s = ref.Get())
            for (auto* root : s->GetRootGameObjects()) out.push_back(root);
    return out;
}

/// The active, interactable button on an object of that name, if any.
engine::ui::Button* FindButton(const std::string& name) {
    for (auto* root : AllRoots())
        for (auto* b : root->GetComponentsInChildren<engine::ui::Button>())
            if (b->GetGameObject().Name() == name && b->GetGameObject().ActiveInHierarchy() && b->IsInteractable())
                return b;
    return nullptr;
}

/// The centre of a widget in screen points (top-left origin, y down), as the pointer gives them.
Vec2 ScreenPointOf(engine::GameObject& widget) {
    engine::ui::UISystem::Install().UpdateLayout();  // a screen shown this frame has not been laid out yet
    return engine::ui::CanvasPixelToWindow(engine::ui::RectTransform::Of(widget).PixelBounds().Center());
}

/// The widget is what a finger at its centre would touch: shown (not still
/// growing in under a shield) and not covered by anything.
bool Reachable(engine::GameObject& widget) {
    const Vec2 at = ScreenPointOf(widget);
    engine::ui::Graphic* hit = engine::ui::UISystem::Install().RaycastPixel(engine::ui::WindowToCanvasPixel(at));
    for (engine::Transform* t = hit ? &hit->GetGameObject().GetTransform() : nullptr; t; t = t->Parent())
        if (t->GetGameObject() == &widget) return true;
    return false;
}

std::string TopScreen() {
    auto* top = Manager::TopController();
    return top ? top->SceneName() : std::string();
}

// ------------------------------------------------------------ the player

class ScriptedPlayer final : public engine::Component {
public:
    void Start() override {
        rng_.seed(static_cast<std::uint32_t>(gOptions.seed) * 2654435761u + 12345u);
        lastProgress_ = engine::Time::RealtimeSinceStartup();
        setupToken_ = GameplayController::OnSceneSetuped().Add(this, [this] { OnLevelSetUp(); });
    }
    void OnDestroy() override {
        GameplayController::OnSceneSetuped().Remove(setupToken_);
    }

    void Update() override {
        const double now = engine::Time::RealtimeSinceStartup();
        if (done_) return;
        if (now - lastProgress_ > gOptions.levelBound) {
            Fail("no progress for " + std::to_string(static_cast<int>(gOptions.levelBound)) + " s on screen '" +
                 TopScreen() + "' at level " + std::to_string(current_.level) + " (hang)");
            Finish();
            return;
        }
        if (StepTap()) return;  // a tap in flight owns the pointer

        const std::string screen = TopScreen();
        if (screen == "Main") Moment("startup");
        else if (screen == "Win") OnEndScreen(true);
        else if (screen == "Lose") OnEndScreen(false);
        else if (screen == "Shop") OnShop();
        else if (screen == "Gift") OnGift();
        else if (screen == GameplayController::GAMEPLAY_SCENE_NAME) OnGameplay();
        else ReleaseThumb();
        if (screen != lastScreen_) {
            screenSince_ = now;
            lastScreen_ = screen;
        }
    }

private:
    // --- level bookkeeping ---------------------------------------------------

    void OnLevelSetUp() {
        auto& progress = UserProgressManager::Instance().Data();
        // What the save must say after the last attempt.
        if (haveCurrent_) {
            int wantLevel = current_.level, wantAttempt = current_.attempt;
            if (current_.result == "win") wantLevel += 1, wantAttempt = 1;
            else if (current_.result == "lose") wantAttempt += 1;
            if (!debugJump_ && (progress.LevelIndex != wantLevel || progress.PlayCount != wantAttempt))
                Fail("after level " + std::to_string(current_.level) + " attempt " + std::to_string(current_.attempt) +
                     " (" + (current_.result.empty() ? "left" : current_.result) + ") the save holds level " +
                     std::to_string(progress.LevelIndex) + " attempt " + std::to_string(progress.PlayCount) +
                     ", not level " + std::to_string(wantLevel) + " attempt " + std::to_string(wantAttempt));
            Run().attempts.push_back(current_);
        }
        CountingAdsFacade::CheckAllRan("when level " + std::to_string(progress.LevelIndex) + " was set up");
        debugJump_ = false;
        current_ = Attempt{progress.LevelIndex, progress.PlayCount, false, {}};
        haveCurrent_ = true;
        endSeen_ = false;
        phase_ = Phase::None;
        lastProgress_ = engine::Time::RealtimeSinceStartup();
        // This attempt's choices.
        std::uniform_int_distribution<int> stack(3, 40);
        std::uniform_real_distribution<float> unit(0.f, 1.f);
        targetStack_ = stack(rng_);
        avoidRadius_ = 2.f + unit(rng_) * 5.f;
        lazy_ = unit(rng_) < 0.15f;  // now and then a player who barely plays
        fightAggressive_ = unit(rng_) < 0.7f;
        waitOutCountdown_ = unit(rng_) < 0.3f;
        endTapDelay_ = 0.3f + unit(rng_) * 1.2f;
        if (Run().wins + Run().losses >= gOptions.levels) Finish();
    }

    void Finish() {
        if (done_) return;
        done_ = true;
        ReleaseThumb();
        if (haveCurrent_ && !current_.result.empty()) Run().attempts.push_back(current_), haveCurrent_ = false;
        engine::Application::Quit();
    }

    // --- moments and screenshots ------------------------------------------------

    void Moment(const std::string& name, json extra = json::object()) {
        if (!moments_.insert(name + "#" + std::to_string(current_.level) + "#" + std::to_string(current_.attempt)).second)
            return;
        json line{{"kind", "moment"}, {"name", name}, {"level", current_.level}, {"attempt", current_.attempt},
                  {"game_time", engine::Time::GameTime()}};
        for (auto& [k, v] : extra.items()) line[k] = v;
        Write(line);
        if (!gOptions.shotsDir.empty() && Run().shotsTaken.insert(name).second)
            if (auto* render = engine::render::RenderSystem::Current())
                render->RequestScreenshot(gOptions.shotsDir + "/" + name + ".png");
        for (auto& hook : Run().hooks) hook(name);
    }

    // --- the pointer: a held thumb or a tap -----------------------------------------

    void HoldThumb(Vec3 dir) {
        dir.y = 0;
        const float len = glm::length(dir);
        const Vec2 origin(270, 780);
        if (!thumbDown_) {
            Input::InjectPointer(true, origin);
            thumbDown_ = true;
            return;
        }
        if (len < 1e-3f) {
            Input::InjectPointerMove(origin);
            return;
        }
        dir /= len;
        Input::InjectPointerMove(origin + Vec2(dir.x, -dir.z) * 110.f);
    }
    void ReleaseThumb() {
        if (thumbDown_) Input::InjectPointer(false, {270, 780});
        thumbDown_ = false;
    }
    /// Taps the named button: down this frame, up the next. False when it is not there.
    bool Tap(const std::string& name) {
        engine::ui::Button* b = FindButton(name);
        if (!b || !Reachable(b->GetGameObject())) return false;
        ReleaseThumb();
        tapAt_ = ScreenPointOf(b->GetGameObject());
        tapStage_ = 1;
        return true;
    }
    bool StepTap() {
        if (tapStage_ == 0) return false;
        if (tapStage_ == 1) Input::InjectPointer(true, tapAt_);
        else if (tapStage_ == 2) Input::InjectPointer(false, tapAt_);
        tapStage_ = tapStage_ >= 3 ? 0 : tapStage_ + 1;  // one quiet frame after, for the screen to react
        return true;
    }

    // --- the screens --------------------------------------------------------------

    void OnEndScreen(bool win) {
        ReleaseThumb();
        if (!endSeen_) {
            endSeen_ = true;
            endTapped_ = false;
            current_.result = win ? "win" : "lose";
            (win ? Run().wins : Run().losses) += 1;
            lastProgress_ = engine::Time::RealtimeSinceStartup();
            Write({{"kind", "level"},
                   {"level", current_.level},
                   {"attempt", current_.attempt},
                   {"result", current_.result},
                   {"loop_seconds", engine::Time::RealtimeSinceStartup() - levelSetUpAt_}});
            Moment(win ? "win" : "lose");
        }
        if (endTapped_) return;
        if (engine::Time::RealtimeSinceStartup() - screenSince_ < endTapDelay_) return;
        if (!win && waitOutCountdown_) return;  // the screen leaves by itself
        if (Tap(win ? "NextButton" : "TryAgainButton")) endTapped_ = true;
    }

    void OnShop() {
        ReleaseThumb();
        Moment("shop");
        // The first tab opens after a delay and its tiles pop in; a player looks before buying.
        if (engine::Time::RealtimeSinceStartup() - screenSince_ < 2.0) return;
        if (!shopBought_) {
            shopBought_ = true;
            // The first item not owned yet that the coins cover; tapping it buys it.
            for (auto* root : AllRoots())
                for (auto* item : root->GetComponentsInChildren<OrvanGames::AbstractShopItem>()) {
                    if (item->IsOwned() || !item->GetGameObject().ActiveInHierarchy()) continue;
                    if (!item->GetGameObject().GetComponent<engine::ui::Button>()) continue;
                    if (!Reachable(item->GetGameObject())) continue;
                    shopItem_ = item;
                    shopItemName_ = item->GetGameObject().Name();
                    tapAt_ = ScreenPointOf(item->GetGameObject());
                    tapStage_ = 1;
                    return;
                }
            Write({{"kind", "purchase"}, {"item", nullptr}, {"note", "nothing left to buy"}});
            return;
        }
        if (!shopChecked_) {
            shopChecked_ = true;
            const bool owned = shopItem_ && shopItem_->IsOwned();
            if (owned) ++Run().purchases;
            Write({{"kind", "purchase"}, {"item", shopItemName_}, {"owned", owned}});
            return;
        }
        if (!shopClosed_ && Tap("CloseButton")) shopClosed_ = true;
    }

    void OnGift() {
        ReleaseThumb();
        Moment("gift");
        if (engine::Time::RealtimeSinceStartup() - screenSince_ < 1.0) return;
        const int keys = UserInventorySaveManager::Instance().GetKeyValue();
        if (!giftKeysCounted_) giftKeysCounted_ = true, giftKeysBefore_ = keys;
        if (keys > 0 && giftChest_ < 9) {
            // The next chest once it has grown in; a tap that did not land is tried again.
            if (Tap("Chest" + std::to_string(giftChest_ + 1))) ++giftChest_;
            return;
        }
        if (!giftClaimed_ && Tap("ClaimButton")) {
            giftClaimed_ = true;
            ++Run().claims;
            Write({{"kind", "claim"}, {"keys_before", giftKeysBefore_}, {"keys_after", keys}});
        }
    }

    void OnGameplay() {
        GameplayController* g = GameplayController::Instance();
        LevelController* level = g ? g->GetLevelController() : nullptr;
        if (!g || !level) return ReleaseThumb();
        if (g->IsGameEnded()) return ReleaseThumb();
        // The shop from the HUD, before the level starts (it leaves the level).
        if (current_.level == gOptions.shopAt && !shopVisited_ && !g->IsGameStarted()) {
            if (Tap("ShopBtn")) shopVisited_ = true;
            return;
        }
        // The debug panel (a debug-mode run) opens with each level; it is wanted only for the gift.
        const bool wantGift = current_.level == gOptions.giftAt && !giftVisited_ && g->IsGameStarted();
        if (!wantGift && FindButton("Close") && Tap("Close")) return;
        if (wantGift) {
            if (!FindButton("AddKey")) {
                if (!Tap("DebugToggle")) Fail("level " + std::to_string(current_.level) + ": no debug panel for the gift (--debug-panel on)"), giftVisited_ = true;
                return;
            }
            if (keysAdded_ < 3) {
                if (Tap("AddKey")) ++keysAdded_;
                return;
            }
            if (Tap("OpenGift")) giftVisited_ = true;
            return;
        }
        if (!g->IsGameStarted()) return ReleaseThumb();
        if (!current_.started) {
            current_.started = true;
            levelSetUpAt_ = engine::Time::RealtimeSinceStartup();
            // On the gift's level the debug panel and the gift screen have just paused the game
            // themselves, and their release may still be under way.
            const bool giftLevel = current_.level == gOptions.giftAt;
            if (!giftLevel && (engine::Time::TimeScale() != 1.f || engine::TimeScaleArbiter::PauseCount() != 0))
                Fail("level " + std::to_string(current_.level) + " started with time scale " +
                     std::to_string(engine::Time::TimeScale()) + " and " +
                     std::to_string(engine::TimeScaleArbiter::PauseCount()) + " pauses held");
        }
        auto* state = level->CurrentState();
        auto* brain = level->GetPlayerBrain();
        if (!brain) return ReleaseThumb();
        if (state && state == level->_prepareState.Get()) {
            Moment("countdown");
            return ReleaseThumb();
        }
        if (state && state == level->_collectState.Get()) return Collect(*level, *brain);
        if (state && state == level->_fightState.Get()) return Fight(*g, *level, *brain);
        ReleaseThumb();
    }

    void Collect(LevelController& level, OrvanGames::AbstractStickmanLogicController& brain) {
        Moment("collect");
        OrvanGames::StickmanController* body = brain.Character();
        if (!body || lazy_) return ReleaseThumb();
        const Vec3 at = body->GetTransform().Position();
        const int stack = body->GetNumberOfBrickLeft();
        Vec3 want(0.f);
        OrvanGames::IBrainEgg* egg = brain.Container();
        const bool toEgg = egg && egg->EggComponent() && (stack >= targetStack_ || level.timeCounter <= 6);
        if (toEgg) {
            want = egg->EggComponent()->GetTransform().Position() - at;
        } else {
            float best = std::numeric_limits<float>::max();
            for (const Vec3& p : level.GetAvailableBrickList(&brain)) {
                const Vec3 d = p - at;
                const float dist = d.x * d.x + d.z * d.z;
                if (dist < best) best = dist, want = d;
            }
            if (best == std::numeric_limits<float>::max() && egg && egg->EggComponent())
                want = egg->EggComponent()->GetTransform().Position() - at;
        }
        want.y = 0;
        if (glm::length(want) > 1e-3f) want = glm::normalize(want);
        // Away from a rival whose bigger stack would knock this one down.
        for (auto* other : level.GetOtherAvailableStickman(&brain)) {
            auto* rival = other ? other->Character() : nullptr;
            if (!rival || rival->GetNumberOfBrickLeft() <= stack) continue;
            Vec3 away = at - rival->GetTransform().Position();
            away.y = 0;
            const float d = glm::length(away);
            if (d < avoidRadius_ && d > 1e-3f) want += away / d * (avoidRadius_ - d) / avoidRadius_ * 2.f;
        }
        HoldThumb(want);
    }

    void Fight(GameplayController& g, LevelController& level, OrvanGames::AbstractStickmanLogicController& brain) {
        OrvanGames::IBrainWeapon* mine = brain.FightWeapon();
        if (!g.IsFightMapStarted() || !mine || !mine->WeaponComponent()) {
            Moment("unbox");
            return ReleaseThumb();
        }
        Moment("fight", {{"fighter", mine->WeaponComponent()->GetGameObject().Name()}, {"hp", mine->HP()}});
        if (!fightAggressive_) return ReleaseThumb();
        const Vec3 at = mine->WeaponComponent()->GetTransform().Position();
        Vec3 want(0.f);
        float best = std::numeric_limits<float>::max();
        for (auto* other : level.GetOtherAvailableStickman(&brain)) {
            auto* w = other ? other->FightWeapon() : nullptr;
            if (!w || !w->WeaponComponent()) continue;
            const Vec3 d = w->WeaponComponent()->GetTransform().Position() - at;
            const float dist = d.x * d.x + d.z * d.z;
            if (dist < best) best = dist, want = d;
        }
        HoldThumb(want);
    }

    enum class Phase { None };
    std::mt19937 rng_;
    engine::EventToken setupToken_ = 0;
    bool done_ = false;
    double lastProgress_ = 0, screenSince_ = 0, levelSetUpAt_ = 0;
    std::string lastScreen_;
    Attempt current_;
    bool haveCurrent_ = false, endSeen_ = false, endTapped_ = false, debugJump_ = false;
    Phase phase_ = Phase::None;
    std::set<std::string> moments_;
    // This attempt's choices.
    int targetStack_ = 10;
    float avoidRadius_ = 4.f, endTapDelay_ = 0.5f;
    bool lazy_ = false, fightAggressive_ = true, waitOutCountdown_ = false;
    // The pointer.
    bool thumbDown_ = false;
    int tapStage_ = 0;
    Vec2 tapAt_{0, 0};
    // The shop and the gift screen, once each.
    bool shopVisited_ = false, shopBought_ = false, shopChecked_ = false, shopClosed_ = false;
    engine::Handle<OrvanGames::AbstractShopItem> shopItem_;
    std::string shopItemName_;
    bool giftVisited_ = false, giftKeysCounted_ = false, giftClaimed_ = false;
    int keysAdded_ = 0, giftChest_ = 0, giftKeysBefore_ = 0;
};

// ------------------------------------------------------ the checks after the run

bool StartsWith(const std::string& s, const std::string& p) { return s.rfind(p, 0) == 0; }

void CheckAnalytics() {
    const std::string path = gDataFolder + "/analytics.jsonl";
    std::ifstream in(path);
    if (!in) return Fail("no analytics file at " + path);
    std::vector<json> events;
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        json j = json::parse(line, nullptr, false);
        if (j.is_discarded() || !j.is_object()) {
            Fail(path + ":" + std::to_string(lineNo) + " is not a JSON object");
            continue;
        }
        const std::string name = j.value("name", std::string());
        if (StartsWith(name, "Gameplay_start_stage_") || StartsWith(name, "Gameplay_end_collect_stage_") ||
            StartsWith(name, "Gameplay_win_stage_") || StartsWith(name, "Gameplay_lose_stage_"))
            events.push_back(j);
    }
    // What each attempt must have sent, in order.
    struct Want {
        std::string name;
        std::vector<std::string> params;
        double firstWinRate = -1;
    };
    std::vector<Want> want;
    const std::vector<std::string> endParams{"play_time_fight_sec", "gun_level",   "magnet_used",
                                             "speed_up_used",       "gate_up_used", "gate_reduce_used"};
    for (const Attempt& a : Run().attempts) {
        const std::string n = std::to_string(a.level);
        if (!a.started && a.result.empty()) continue;
        want.push_back({"Gameplay_start_stage_" + n, {"session_number", "skin_id", "color_id"}});
        if (a.result.empty()) continue;
        want.push_back({"Gameplay_end_collect_stage_" + n, {"stage_id", "session_number"}});
        Want end{(a.result == "win" ? "Gameplay_win_stage_" : "Gameplay_lose_stage_") + n, endParams};
        if (a.result == "win") end.params.push_back("first_win_rate"), end.firstWinRate = 1.0 / a.attempt;
        want.push_back(end);
    }
    std::size_t i = 0;
    for (const Want& w : want) {
        if (i >= events.size()) {
            Fail("analytics: " + w.name + " is missing (the file ends first)");
            return;
        }
        const json& e = events[i++];
        const std::string got = e.value("name", std::string());
        if (got != w.name) {
            Fail("analytics: event " + std::to_string(i) + " of the level events is " + got + ", not " + w.name);
            return;
        }
        const json params = e.contains("parameters") ? e["parameters"] : json::object();
        for (const auto& p : w.params)
            if (!params.contains(p)) Fail("analytics: " + w.name + " lacks its parameter " + p);
        if (w.firstWinRate >= 0 && params.contains("first_win_rate") && params["first_win_rate"].is_number() &&
            std::abs(params["first_win_rate"].get<double>() - w.firstWinRate) > 1e-4)
            Fail("analytics: " + w.name + " has first_win_rate " + params["first_win_rate"].dump() + ", not " +
                 std::to_string(w.firstWinRate));
    }
    // A started attempt the journal did not close may leave its start event; nothing else may follow.
    for (; i < events.size(); ++i) {
        const std::string got = events[i].value("name", std::string());
        if (!StartsWith(got, "Gameplay_start_stage_")) Fail("analytics: unexpected level event " + got + " at the end");
    }
}

}  // namespace

ScriptOptions& Options() { return gOptions; }

void OnMoment(std::function<void(const std::string&)> hook) { Run().hooks.push_back(std::move(hook)); }

std::vector<CommandLineOption> ScriptCommandLineOptions() {
    auto intOption = [](const char* name, const char* help, int lo, int hi, int ScriptOptions::*field) {
        return CommandLineOption{name, "N", help, [name, lo, hi, field](const std::string& v, std::string& err) {
                                     (void)name;
                                     return ParseInt(v, lo, hi, gOptions.*field, err);
                                 }};
    };
    return {
        intOption("--script-seed", "the scripted player's choices and the game's random numbers", 0, 1000000000,
                  &ScriptOptions::seed),
        intOption("--script-levels", "quit after N level results", 1, 100000, &ScriptOptions::levels),
        intOption("--script-start-level", "the saved level before the first gameplay screen", 1, 100000,
                  &ScriptOptions::startLevel),
        intOption("--script-shop-at", "on level N: the shop from the HUD, buy, close", 1, 100000,
                  &ScriptOptions::shopAt),
        intOption("--script-gift-at", "on level N: keys and the gift screen from the debug panel", 1, 100000,
                  &ScriptOptions::giftAt),
        {"--script-level-bound", "S", "loop seconds without progress that count as a hang (default 900)",
         [](const std::string& v, std::string& err) {
             int s = 0;
             if (!ParseInt(v, 1, 1000000, s, err)) return false;
             gOptions.levelBound = s;
             return true;
         }},
        {"--script-journal", "FILE", "the journal (default <data folder>/scripted.jsonl)",
         [](const std::string& v, std::string&) {
             gOptions.journal = v;
             return true;
         }},
        {"--script-shots", "DIR", "a screenshot per moment (in the window)",
         [](const std::string& v, std::string&) {
             gOptions.shotsDir = v;
             return true;
         }},
        {"--script-allow-error", "TEXT", "an expected error-level log line (repeatable)",
         [](const std::string& v, std::string& err) {
             if (v.empty()) {
                 err = "needs the text the line contains";
                 return false;
             }
             gOptions.allowedErrors.push_back(v);
             return true;
         }},
    };
}

void InstallScriptedPlayer() {
    RunState& r = Run();
    gDataFolder = engine::storage::DataFolder();
    r.journalPath = gOptions.journal.empty() ? gDataFolder + "/scripted.jsonl" : gOptions.journal;
    r.journal.open(r.journalPath, std::ios::trunc);
    if (!r.journal) std::fprintf(stderr, "scripted player: cannot write the journal %s\n", r.journalPath.c_str());
    Write({{"kind", "start"}, {"seed", gOptions.seed}, {"levels", gOptions.levels}});
    engine::Random::Global().Seed(static_cast<std::uint64_t>(gOptions.seed) * 0x9E3779B97F4A7C15ull + 1);
    r.logToken = engine::Log::Subscribe([](const std::string& message, const std::string&, engine::LogType type) {
        if (type != engine::LogType::Error && type != engine::LogType::Exception) return;
        for (const auto& allowed : gOptions.allowedErrors)
            if (message.find(allowed) != std::string::npos) return;
        // Log handlers may run on any thread; the lines are reported after the game ends.
        std::lock_guard<std::mutex> lock(gErrorsMutex);
        gErrorLines.push_back(message);
    });
    if (gOptions.startLevel > 0) {
        auto& progress = UserProgressManager::Instance();
        progress.Data().LevelIndex = gOptions.startLevel;
        progress.Data().PlayCount = 1;
        progress.Save();
    }
    gAds = std::make_unique<CountingAdsFacade>(OrvanGames::OrvanAdsManager::IAdsFacade::Current());
    OrvanGames::OrvanAdsManager::IAdsFacade::SetCurrent(gAds.get());
    auto* go = engine::GameObject::Create("ScriptedPlayer");
    engine::DontDestroyOnLoad(go);
    go->AddComponent<ScriptedPlayer>();
}

int FinishRun(int gameExitCode) {
    RunState& r = Run();
    if (r.logToken) engine::Log::Unsubscribe(r.logToken), r.logToken = 0;
    OrvanGames::OrvanAdsManager::IAdsFacade::SetCurrent(nullptr);
    {
        std::lock_guard<std::mutex> lock(gErrorsMutex);
        for (const auto& line : gErrorLines) Fail("error-level log line: " + line);
    }
    if (r.wins + r.losses < gOptions.levels)
        Fail("the run ended after " + std::to_string(r.wins + r.losses) + " of " + std::to_string(gOptions.levels) +
             " level results");
    CheckAnalytics();
    if (gameExitCode != 0) Fail("the game exited with " + std::to_string(gameExitCode));
    Write({{"kind", "summary"},
           {"wins", r.wins},
           {"losses", r.losses},
           {"purchases", r.purchases},
           {"claims", r.claims},
           {"failures", r.failures.size()}});
    std::printf("scripted player: seed %d: %d won, %d lost, %d bought, %d claimed, %zu failures\n", gOptions.seed,
                r.wins, r.losses, r.purchases, r.claims, r.failures.size());
    return r.failures.empty() ? 0 : 1;
}

}  // namespace brickhatch::e2e
