/*
 * Plays the game by itself through injected pointer input and judges what it sees.
 * InstallScriptedPlayer opens a journal, wraps the ads facade and adds a component whose Update
 * looks at the top screen and picks a tap or a thumb direction. Level set-ups drive the
 * bookkeeping: each one checks the save against the previous attempt, draws the attempt's choices
 * and may end the run. Findings gather in the shared RunState through Fail. FinishRun comes after
 * the game has ended, reads the log lines, the analytics file and the save, and turns any failure
 * into exit code 1.
 */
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
#include "data/save/UserProgress.h"
#include "data/save/UserProgressManager.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMesh.h"
#include "engine/render/RenderSystem.h"
#include "engine/storage/Storage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UISystem.h"
#include "hud/gifts/GiftController.h"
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

// Accepts the text only when strtol consumes all of it. The empty string needs its own test:
// strtol gives 0 with nothing left over, which would pass wherever lo is 0, as for the seed.
// Numbers too big for a long are clamped to its limits and so fall outside the ranges used here.
// `out` is left alone on failure.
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
    // Both numbers are copied from the save's LevelIndex and PlayCount when the level is set up,
    // so a later set-up can work out what the save ought to hold by then.
    int level = 0;
    int attempt = 0;
    // Set on the first frame the gameplay is seen started. CheckAnalytics expects no start event
    // from an attempt that has neither this nor a result.
    bool started = false;
    std::string result;  // "win", "lose" or "" (left for the shop, or the run ended)
};

// Shared by the component, the ads facade and the checks after the run, so it outlives the
// ScriptedPlayer object that fills most of it.
struct RunState {
    std::ofstream journal;
    std::string journalPath;
    std::vector<std::string> failures;
    std::vector<Attempt> attempts;
    int wins = 0, losses = 0, purchases = 0, claims = 0;
    bool reachedUntil = false;
    std::vector<std::function<void(const std::string&)>> hooks;
    // Names of moments already pictured. Unlike the player's own moments_, the key has no level or
    // attempt, so a name gets one screenshot in the whole run.
    std::set<std::string> shotsTaken;
    // 0 means not subscribed; WatchLog and FinishRun both test it.
    engine::Log::Token logToken = 0;
    // Ad continuations: asked for, and how often each ran.
    std::map<int, int> adRuns;
    // The kind and placement of each ad by the same id as adRuns, kept for the messages. Ids start
    // at 1 because Begin increments before use.
    std::map<int, std::string> adWhat;
    int nextAd = 0;
};

ScriptOptions gOptions;
// A function-local static, so the state is built on the first use, whichever entry point comes
// first.
RunState& Run() {
    static RunState r;
    return r;
}

// One JSON object per line, flushed at once, so the lines up to a crash or a kill are already out
// of the stream's buffer. With no open journal the line is dropped and the run goes on.
void Write(json line) {
    RunState& r = Run();
    if (r.journal.is_open()) {
        r.journal << line.dump() << '\n';
        r.journal.flush();
    }
}

// Records and carries on: a failure does not stop the run by itself. Callers that must stop call
// Finish as well, and FinishRun turns a non-empty list into the exit code.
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
    // The inner facade is borrowed, not owned; it has to stay alive as long as ads can be shown
    // through this one.
    explicit CountingAdsFacade(IAdsFacade* inner) : inner_(inner) {}
    void ShowInterstitial(const std::string& placementID, std::function<void()> onAdClosed,
                          float minWaitingTime) override {
        // The ad is registered before the inner call, so a facade that calls back at once still
        // finds its entry.
        const int id = Begin("interstitial " + placementID);
        inner_->ShowInterstitial(
            placementID,
            [id, done = std::move(onAdClosed)] {
                // Counted before the game's own callback runs: if that callback sets up the next
                // level, CheckAllRan already sees this ad as done.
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
        // Goes by the count alone: 0 is still waiting, a positive number is how often it ran, and
        // -1 is late and already reported.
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
    // An ad that was reported late has -1 here, and its first callback makes it 1 without a second
    // complaint. Traced for one ad: 0 when asked for, -1 after a level set-up finds it waiting, 1
    // when it calls back, and one more call fails as "ran again" and makes it 2.
    static void Ran(int id) {
        int& n = Run().adRuns[id];
        if (n > 0) Fail("the continuation of ad #" + std::to_string(id) + " (" + Run().adWhat[id] + ") ran again");
        n = n < 0 ? 1 : n + 1;
    }
    IAdsFacade* inner_;
};

// Held here because the game's facade slot is given a bare pointer; FinishRun empties that slot
// while this object still exists.
std::unique_ptr<CountingAdsFacade> gAds;
std::mutex gErrorsMutex;
// Filled by the log handler under gErrorsMutex and read by FinishRun under the same lock.
std::vector<std::string> gErrorLines;
std::string gDataFolder;
// Length of the analytics file when the player was installed; CheckAnalytics begins reading at
// this offset.
std::streamoff gAnalyticsStart = 0;

/// The ads whose continuation has not run yet, for a hang's report.
std::string PendingAds() {
    // Ads marked -1 are left out, since CheckAllRan has already reported them as failures.
    std::string out;
    for (const auto& [id, n] : Run().adRuns)
        if (n == 0) out += ", waiting on ad #" + std::to_string(id) + " (" + Run().adWhat[id] + ")";
    return out;
}

// ------------------------------------------------------------- finding things

std::vector<engine::GameObject*> AllRoots() {
    std::vector<engine::GameObject*> out;
    for (auto ref : engine::SceneManager::GetLoadedScenes())
        if (auto* s = ref.Get())
            for (auto* root : s->GetRootGameObjects()) out.push_back(root);
    return out;
}

/// The active, interactable button on an object of that name, if any. A
/// found button is kept; a missing one is looked for again at most four
/// times a second (a walk over every object is dear next to a frame).
struct FoundButton {
    engine::Handle<engine::ui::Button> button;
    // Realtime of the last full search; negative means none yet, so the first request searches at
    // once.
    double searchedAt = -1;
};
std::map<std::string, FoundButton>& ButtonCache() {
    static std::map<std::string, FoundButton> cache;
    return cache;
}

// Starts at the parent, so an object bearing the name itself does not count as its own ancestor.
bool HasAncestorNamed(const engine::GameObject& go, const std::string& name) {
    for (engine::Transform* t = go.GetTransform().Parent(); t; t = t->Parent())
        if (t->GetGameObject() && t->GetGameObject()->Name() == name) return true;
    return false;
}

/// `name`, or "name@ancestor" for the one below an object called ancestor
/// (the debug panel and the ad placeholder both have a "Close").
engine::ui::Button* FindButton(const std::string& key) {
    using Found = FoundButton;
    auto& cache = ButtonCache();
    const auto at = key.find('@');
    // "Close@DebugCanvas" gives the name "Close" and the ancestor "DebugCanvas". For "AddKey"
    // there is no '@': substr(0, npos) is the whole key and `under` stays empty, which switches
    // the ancestor test off.
    const std::string name = key.substr(0, at);
    const std::string under = at == std::string::npos ? std::string() : key.substr(at + 1);
    static const engine::Engine* cacheEngine = nullptr;
    // A different Engine instance empties the cache, since both the handles and the search times
    // belong to the one they were taken from.
    if (cacheEngine != &engine::Engine::Get()) cache.clear(), cacheEngine = &engine::Engine::Get();
    auto usable = [&](engine::ui::Button* b) {
        return b && b->GetGameObject().Name() == name && b->GetGameObject().ActiveInHierarchy() &&
               b->IsInteractable() && (under.empty() || HasAncestorNamed(b->GetGameObject(), under));
    };
    Found& f = cache[key];
    // A kept button is tested again on each call, because it may have been hidden, disabled or
    // destroyed since it was found.
    if (usable(f.button.Get())) return f.button.Get();
    const double now = engine::Time::RealtimeSinceStartup();
    // Within a quarter of a second of a failed search the answer is null without looking, so a
    // button that has just appeared may be reported missing for that long. Callers ask again in
    // later frames; a null here is not proof that the button will not come.
    if (f.searchedAt >= 0 && now - f.searchedAt < 0.25) return nullptr;
    f.searchedAt = now;
    f.button.Reset();
    for (auto* root : AllRoots())
        for (auto* b : root->GetComponentsInChildren<engine::ui::Button>())
            if (usable(b)) {
                f.button = b;
                return b;
            }
    return nullptr;
}

/// The centre of a widget in screen points (top-left origin, y down), as the pointer gives them.
Vec2 ScreenPointOf(engine::GameObject& widget) {
    engine::ui::UISystem::Install().UpdateLayout();  // a screen shown this frame has not been laid out yet
    // PixelBounds is in canvas pixels while the injected pointer works in window points, hence the
    // conversion. Reachable converts the other way for its raycast.
    return engine::ui::CanvasPixelToWindow(engine::ui::RectTransform::Of(widget).PixelBounds().Center());
}

/// The widget is what a finger at its centre would touch: shown (not still
/// growing in under a shield) and not covered by anything.
bool Reachable(engine::GameObject& widget) {
    const Vec2 at = ScreenPointOf(widget);
    engine::ui::Graphic* hit = engine::ui::UISystem::Install().RaycastPixel(engine::ui::WindowToCanvasPixel(at));
    // The raycast may hit a child of the widget, such as a label or an icon, so the hit's
    // ancestors are walked until the widget turns up. No hit at all means not reachable.
    for (engine::Transform* t = hit ? &hit->GetGameObject().GetTransform() : nullptr; t; t = t->Parent())
        if (t->GetGameObject() == &widget) return true;
    return false;
}

// The ancestor is part of the key because the full-screen ad has a "Close" of its own.
constexpr const char* kPanelClose = "Close@DebugCanvas";

/// Who holds the time still: the reasons of the pauses held, or "none".
std::string PauseHolders() {
    std::string out;
    for (const auto& why : engine::TimeScaleArbiter::PauseReasons()) out += (out.empty() ? "" : ", ") + ("'" + why + "'");
    return out.empty() ? "none" : out;
}

// Empty when no controller is on the stack; Update then matches no screen and lets the thumb go.
std::string TopScreen() {
    auto* top = Manager::TopController();
    return top ? top->SceneName() : std::string();
}

// ------------------------------------------------------------ the player

class ScriptedPlayer final : public engine::Component {
public:
    void Start() override {
        // The player draws from a generator of its own, so its choices take nothing from the
        // game's random sequence. The 32-bit product wraps, which is well defined for unsigned
        // numbers: seed 0 gives 12345 and seed 1 gives 2654448106.
        rng_.seed(static_cast<std::uint32_t>(gOptions.seed) * 2654435761u + 12345u);
        lastProgress_ = engine::Time::RealtimeSinceStartup();
        setupToken_ = GameplayController::OnSceneSetuped().Add(this, [this] { OnLevelSetUp(); });
    }
    void OnDestroy() override {
        // The handler captures `this`, so it has to be gone before the component is.
        GameplayController::OnSceneSetuped().Remove(setupToken_);
    }

    void Update() override {
        const double now = engine::Time::RealtimeSinceStartup();
        // Finish asks the application to quit, and frames that still follow must not inject input
        // or report anything more.
        if (done_) return;
        // The hang test comes before anything that can return early, so a tap in flight, an ad or
        // a consent form that will not go away cannot hide a hang. The clock is reset at a level
        // set-up and at the first sight of a result screen, so the bound has to cover a whole
        // level, with shop and gift visits.
        if (now - lastProgress_ > gOptions.levelBound) {
            Fail("no progress for " + std::to_string(static_cast<int>(gOptions.levelBound)) + " s on screen '" +
                 TopScreen() + "' at level " + std::to_string(current_.level) + " (hang; time scale " +
                 std::to_string(engine::Time::TimeScale()) + ", " +
                 std::to_string(engine::TimeScaleArbiter::PauseCount()) + " pauses held by " + PauseHolders() + ", " +
                 std::to_string(Manager::StackCount()) + " screens" + PendingAds() + ")");
            Finish();
            return;
        }
        // Also true during the pause after a tap, so the flags set by a successful Tap are next
        // looked at when the game has had time to react.
        if (StepTap()) return;  // a tap in flight owns the pointer

        // In the window an ad or the consent form waits for a tap, as it does for a player.
        if (FindButton("Accept@ConsentForm")) return (void)Tap("Accept@ConsentForm");
        if (FindButton("Close@FullScreenAd")) {
            ReleaseThumb();
            Tap("Close@FullScreenAd");  // refused until the ad's count-down has run out; tried again
            return;
        }
        // The handlers below run every frame their screen is on top. They keep their place in
        // member flags and do at most one tap per call.
        const std::string screen = TopScreen();
        if (screen == "Main") Moment("startup");
        else if (screen == "Win") OnEndScreen(true);
        else if (screen == "Lose") OnEndScreen(false);
        else if (screen == "Shop") OnShop();
        else if (screen == "Gift") OnGift();
        else if (screen == GameplayController::GAMEPLAY_SCENE_NAME) OnGameplay();
        else ReleaseThumb();
        if (screen != GameplayController::GAMEPLAY_SCENE_NAME) endedAt_ = -1;  // counted on the gameplay screen only
        if (screen != lastScreen_) {
            if (lastScreen_ == "Gift") OnGiftClosed();
            screenSince_ = now;
            lastScreen_ = screen;
        }
    }

private:
    // --- level bookkeeping ---------------------------------------------------

    void OnLevelSetUp() {
        // Runs on the game's own set-up event, not from Update. The order matters: the finished
        // attempt is judged and stored before current_ is overwritten, and the end of the run is
        // decided last, with the new level already known.
        auto& progress = UserProgressManager::Instance().Data();
        // What the save must say after the last attempt.
        if (haveCurrent_) {
            // From level 4 attempt 2, a win must leave level 5 attempt 1, a loss level 4 attempt
            // 3, and leaving for the shop level 4 attempt 2 unchanged. The first set-up has no
            // earlier attempt and skips this.
            int wantLevel = current_.level, wantAttempt = current_.attempt;
            if (current_.result == "win") wantLevel += 1, wantAttempt = 1;
            else if (current_.result == "lose") wantAttempt += 1;
            if (progress.LevelIndex != wantLevel || progress.PlayCount != wantAttempt)
                Fail("after level " + std::to_string(current_.level) + " attempt " + std::to_string(current_.attempt) +
                     " (" + (current_.result.empty() ? "left" : current_.result) + ") the save holds level " +
                     std::to_string(progress.LevelIndex) + " attempt " + std::to_string(progress.PlayCount) +
                     ", not level " + std::to_string(wantLevel) + " attempt " + std::to_string(wantAttempt));
            // Attempts left without a result are stored too, because their start event is expected
            // in the analytics.
            Run().attempts.push_back(current_);
        }
        CountingAdsFacade::CheckAllRan("when level " + std::to_string(progress.LevelIndex) + " was set up");
        current_ = Attempt{progress.LevelIndex, progress.PlayCount, false, {}};
        haveCurrent_ = true;
        // Arms OnEndScreen for the new attempt; without the reset the next result would not be
        // counted.
        endSeen_ = false;
        endedAt_ = -1;
        lastProgress_ = engine::Time::RealtimeSinceStartup();
        // This attempt's choices.
        std::uniform_int_distribution<int> stack(3, 40);
        std::uniform_real_distribution<float> unit(0.f, 1.f);
        // The draws are made in a fixed order and whatever the options, so a seed gives the same
        // sequence. Adding, removing or reordering one changes the choices that follow for
        // existing seeds. Unstuck and the gift screen draw from the same generator during play.
        targetStack_ = stack(rng_);
        feeding_ = false;
        // Between 2 and 7 units.
        avoidRadius_ = 2.f + unit(rng_) * 5.f;
        lazy_ = unit(rng_) < 0.1f;         // now and then a player who barely plays
        careless_ = unit(rng_) < 0.25f;    // or one who runs straight at things, walls or not
        fightAggressive_ = unit(rng_) < 0.7f;
        waitOutCountdown_ = unit(rng_) < 0.3f;
        endTapDelay_ = 0.3f + unit(rng_) * 1.2f;
        // Looked at here once a result has come in, to catch a pause or slow motion carried over
        // from the level before. OnGameplay tests the scale again when the level starts.
        if (engine::Time::TimeScale() != 1.f && (Run().wins + Run().losses) > 0)
            Fail("level " + std::to_string(current_.level) + " was set up with time scale " +
                 std::to_string(engine::Time::TimeScale()));
        if (!launchWritten_) {
            launchWritten_ = true;
            Write({{"kind", "launch"}, {"saved_level", current_.level}, {"saved_attempt", current_.attempt}});
        }
        // An untilLevel of 0 means the option was not given, as its smallest accepted value is 1.
        // The comparison is "at least", so passing the level also counts as reaching it.
        const bool reached = gOptions.untilLevel > 0 && current_.level >= gOptions.untilLevel;
        if (reached) Run().reachedUntil = true;
        // The run ends at a set-up, not on the result screen, so the last result has been compared
        // with the save first. With --script-levels 3 and --script-until-level 5, standing at
        // level 4 after three results fails and stops.
        if (reached || Run().wins + Run().losses >= gOptions.levels) {
            if (gOptions.untilLevel > 0 && !reached)
                Fail("level " + std::to_string(gOptions.untilLevel) + " not reached in " +
                     std::to_string(gOptions.levels) + " results (at level " + std::to_string(current_.level) + ")");
            Finish();
        }
    }

    void Finish() {
        if (done_) return;
        done_ = true;
        ReleaseThumb();
        // Keeps a result that no later set-up stored, as when the run stops on a result screen.
        // When OnLevelSetUp calls this, the new attempt has no result yet and is left out.
        // Clearing haveCurrent_ stops it from being stored twice.
        if (haveCurrent_ && !current_.result.empty()) Run().attempts.push_back(current_), haveCurrent_ = false;
        engine::Application::Quit();
    }

    // --- moments and screenshots ------------------------------------------------

    void Moment(const std::string& name, json extra = json::object()) {
        // The insert is both the test and the record: a name passes once per level and attempt, so
        // callers may ask for the same moment every frame.
        if (!moments_.insert(name + "#" + std::to_string(current_.level) + "#" + std::to_string(current_.attempt)).second)
            return;
        json line{{"kind", "moment"}, {"name", name}, {"level", current_.level}, {"attempt", current_.attempt},
                  {"game_time", engine::Time::GameTime()}};
        // Extra fields go in last and replace a standard one of the same name.
        for (auto& [k, v] : extra.items()) line[k] = v;
        Write(line);
        if (!gOptions.shotsDir.empty() && Run().shotsTaken.insert(name).second)
            if (auto* render = engine::render::RenderSystem::Current())
                render->RequestScreenshot(gOptions.shotsDir + "/" + name + ".png");
        // Hooks run inside the player's frame, after the journal line is out, and again for each
        // new attempt that reaches the moment.
        for (auto& hook : Run().hooks) hook(name);
    }

    // --- the pointer: a held thumb or a tap -----------------------------------------

    void HoldThumb(Vec3 dir) {
        // Turns a world direction into a drag from a fixed press point, 110 points long whatever
        // the length of `dir`. World +z is up the screen while screen y grows downward, hence the
        // minus sign. For (3, 0, 4) the unit direction is (0.6, 0.8), the offset (66, -88) and the
        // pointer goes to (336, 692).
        dir.y = 0;
        const float len = glm::length(dir);
        const Vec2 origin(270, 780);
        // Press and drag are separate frames: the first call only puts the thumb down at the
        // origin, and the direction takes effect from the next one.
        if (!thumbDown_) {
            Input::InjectPointer(true, origin);
            thumbDown_ = true;
            return;
        }
        // No direction: the thumb stays down at the press point, and dividing by a length near
        // zero is avoided.
        if (len < 1e-3f) {
            Input::InjectPointerMove(origin);
            return;
        }
        dir /= len;
        Input::InjectPointerMove(origin + Vec2(dir.x, -dir.z) * 110.f);
    }
    void ReleaseThumb() {
        // May be called every frame, since a thumb that is not down injects nothing. The point is
        // the same as the press origin in HoldThumb.
        if (thumbDown_) Input::InjectPointer(false, {270, 780});
        thumbDown_ = false;
    }
    /// Taps the named button: down this frame, up the next. False when it is not there.
    bool Tap(const std::string& name) {
        engine::ui::Button* b = FindButton(name);
        // Refusing a covered button matters because the press goes to a screen position: it would
        // land on whatever lies on top.
        if (!b || !Reachable(b->GetGameObject())) return false;
        // Thumb and tap share one pointer, so the thumb has to be lifted before the tap can press.
        ReleaseThumb();
        tapAt_ = ScreenPointOf(b->GetGameObject());
        // This only arms the tap; StepTap injects it from the next Update on. True therefore means
        // the tap is on its way, not that the button has reacted.
        tapStage_ = 1;
        return true;
    }
    /// A tap in flight, then a moment's pause, as a finger lifts and the eye
    /// follows what the tap did: nothing else is decided meanwhile, so a
    /// toggle is never tapped twice before its screen has answered.
    bool StepTap() {
        // Stage 0 is idle, 1 presses, 2 lifts. A tap armed in one frame is pressed in the second
        // and lifted in the third, and then 0.3 s of real time pass before the player decides
        // again. Real time keeps this working while the game is paused.
        if (tapStage_ == 0) return engine::Time::RealtimeSinceStartup() < tapQuietUntil_;
        if (tapStage_ == 1) Input::InjectPointer(true, tapAt_);
        else if (tapStage_ == 2) Input::InjectPointer(false, tapAt_);
        if (++tapStage_ > 2) {
            tapStage_ = 0;
            tapQuietUntil_ = engine::Time::RealtimeSinceStartup() + 0.3;
            ButtonCache().clear();  // what is on screen has changed
        }
        return true;
    }

    // --- the screens --------------------------------------------------------------

    void OnEndScreen(bool win) {
        ReleaseThumb();
        // The screen stays up for many frames, so endSeen_ lets the result be counted and
        // journalled once per attempt.
        if (!endSeen_) {
            endSeen_ = true;
            endTapped_ = false;
            // Has to be stored before the next set-up, which reads it to know what the save should
            // hold.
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
        // One tap is enough; another could hit the same button while the screen is leaving.
        if (endTapped_) return;
        if (engine::Time::RealtimeSinceStartup() - screenSince_ < endTapDelay_) return;
        if (!win && waitOutCountdown_) return;  // the screen leaves by itself
        if (Tap(win ? "NextButton" : "TryAgainButton")) endTapped_ = true;
    }

    /// The coins an item costs, or -1 for one paid otherwise (or not for sale).
    static float CoinPrice(const OrvanGames::AbstractShopItem& item, float* wallet) {
        // Reads the price from the item's own data and, for a coin item, the current balance of
        // the currency it asks for. `wallet` may be null and is not written when the answer is -1.
        const auto& d = item.GetItemData();
        if (d._currencyRequired != OrvanGames::SO_ShopRewardData::CurrencyRequiredType::Coin || !d._currenyRequiredData)
            return -1.f;
        if (wallet) *wallet = UserInventorySaveManager::Instance().GetCurrencyValue(*d._currenyRequiredData);
        return static_cast<float>(d._requiredAmount);
    }

    void OnShop() {
        ReleaseThumb();
        const double now = engine::Time::RealtimeSinceStartup();
        if (now - screenSince_ < 2.0) return;  // the first tab opens after a delay and its tiles pop in
        // The visit goes through three steps in separate frames: pick and tap, check the outcome,
        // close. Each has its flag, and the flags are not reset, so there is one visit per run.
        if (!shopBought_) {
            // The cheapest item on show not owned yet that the coins cover; tapping it buys it.
            OrvanGames::AbstractShopItem* pick = nullptr;
            float best = std::numeric_limits<float>::max(), coins = 0;
            for (auto* root : AllRoots())
                for (auto* item : root->GetComponentsInChildren<OrvanGames::AbstractShopItem>()) {
                    float wallet = 0;
                    const float price = CoinPrice(*item, &wallet);
                    // A price equal to the best so far is passed over, so the first of two equal
                    // tiles wins. With 100 coins and prices 120, 80 and 50, the 120 is refused, 80
                    // is taken and 50 replaces it.
                    if (item->IsOwned() || price < 0 || price > wallet || price >= best) continue;
                    // Reachable lays out the interface and casts a ray, so it comes after the
                    // cheap tests.
                    if (!item->GetGameObject().GetComponent<engine::ui::Button>() || !Reachable(item->GetGameObject()))
                        continue;
                    pick = item, best = price, coins = wallet;
                }
            if (!pick) {
                if (now - screenSince_ < 3.0) return;  // tiles may still be laid out
                // Nothing to buy is not a failure. Setting both flags skips the check of the
                // outcome and leads straight to closing.
                shopBought_ = shopChecked_ = true;
                Write({{"kind", "purchase"}, {"item", nullptr}, {"note", "nothing on show the coins cover"}});
                return;
            }
            Moment("shop");  // the tiles are up
            shopBought_ = true;
            shopItem_ = pick;
            shopItemName_ = pick->GetItemData()._rewardItem ? pick->GetItemData()._rewardItem->Name()
                                                              : pick->GetGameObject().Name();
            // Price and balance are kept from before the tap, because the check afterwards
            // compares the new balance with them.
            shopPrice_ = best;
            shopCoinsBefore_ = coins;
            // The tile is tapped by position and not through Tap, which finds buttons by name. Its
            // other duties are already met: the tile was found reachable above and the thumb is
            // up.
            tapAt_ = ScreenPointOf(pick->GetGameObject());
            tapStage_ = 1;
            return;
        }
        if (!shopChecked_) {
            // Reached once the tap has been lifted and its quiet time is over, so the purchase
            // must have gone through by now. There is a single look, with no second try.
            shopChecked_ = true;
            auto* item = shopItem_.Get();
            const bool owned = item && item->IsOwned();
            float after = 0;
            if (item) CoinPrice(*item, &after);
            if (owned) ++Run().purchases;
            else Fail("the shop did not sell " + shopItemName_ + " for " + std::to_string(shopPrice_) + " of " +
                      std::to_string(shopCoinsBefore_) + " coins");
            // The coins must have gone down by exactly the price, within 0.01 for float rounding:
            // 500 before and a price of 200 must leave 300.
            if (owned && std::abs(shopCoinsBefore_ - shopPrice_ - after) > 0.01f)
                Fail("buying " + shopItemName_ + " for " + std::to_string(shopPrice_) + " took the coins from " +
                     std::to_string(shopCoinsBefore_) + " to " + std::to_string(after));
            Write({{"kind", "purchase"},
                   {"item", shopItemName_},
                   {"owned", owned},
                   {"price", shopPrice_},
                   {"coins_before", shopCoinsBefore_},
                   {"coins_after", after}});
            return;
        }
        // Tried again every frame until the button can be reached.
        if (!shopClosed_ && Tap("CloseButton")) shopClosed_ = true;
    }

    void OnGift() {
        ReleaseThumb();
        const int keys = UserInventorySaveManager::Instance().GetKeyValue();
        // Taken on the first frame, before a chest can use one up, for the claim line written when
        // the screen closes.
        if (!giftKeysCounted_) giftKeysCounted_ = true, giftKeysBefore_ = keys;
        if (giftClaimed_) return;  // the screen closes by itself
        // One chest per call. The tap's quiet time then passes before the keys are read again, so
        // each tap is decided on a fresh count. While keys remain but no closed chest can be
        // reached, the player waits.
        if (keys > 0) {
            // The next closed chest that has appeared.
            for (auto* root : AllRoots())
                for (auto* chest : root->GetComponentsInChildren<OrvanGames::ChestItemController>())
                    if (!chest->IsOpened() && Reachable(chest->GetGameObject())) {
                        Moment("gift", {{"keys", keys}});  // the chests are up
                        tapAt_ = ScreenPointOf(chest->GetGameObject());
                        tapStage_ = 1;
                        ++giftChestsTapped_;
                        return;
                    }
            return;
        }
        // Out of keys: the seed decides between three more for an ad and no thanks.
        if (!giftAdDecided_ && FindButton("AdButton")) {
            // Decided once, when the button is first seen; drawing every frame would use up the
            // generator at a rate that depends on the frame rate.
            giftAdDecided_ = true;
            giftTakeAd_ = std::uniform_int_distribution<int>(0, 1)(rng_) == 1;
        }
        if (giftTakeAd_ && !giftAdTapped_ && Tap("AdButton")) {
            // Stops a second ad. If the ad brings new keys, the chest branch above takes over
            // again until they are spent.
            giftAdTapped_ = true;
            return;
        }
        if (Tap("ClaimButton")) giftClaimed_ = true;
    }

    /// The gift screen has closed (by the claim, or by itself after the second round).
    void OnGiftClosed() {
        const int keys = UserInventorySaveManager::Instance().GetKeyValue();
        ++Run().claims;
        Write({{"kind", "claim"},
               {"keys_before", giftKeysBefore_},
               {"keys_after", keys},
               {"chests_tapped", giftChestsTapped_},
               {"more_keys_ad", giftAdTapped_}});
        // OnGift opens chests as long as there are keys, so any left here mean the screen closed
        // too early or a chest took none.
        if (keys != 0) Fail("the gift screen closed with " + std::to_string(keys) + " keys unspent");
    }

    // The order of the branches is the priority: an ended level first, then the checks at the
    // start, the shop, the gift screen, closing the debug panel, and last the play itself. Each
    // errand returns early, so steering waits until the errands are done.
    void OnGameplay() {
        GameplayController* g = GameplayController::Instance();
        LevelController* level = g ? g->GetLevelController() : nullptr;
        if (!g || !level) return ReleaseThumb();
        if (g->IsGameEnded()) {
            // The result screen follows the end by a second or two of game time: far longer is a hang.
            const double now = engine::Time::RealtimeSinceStartup();
            // Measured in real time on purpose: a pause that is never let go would stop game time,
            // and the bound would not run out.
            if (endedAt_ < 0) endedAt_ = now;
            // The hold lives in a member and so lasts past this frame; the Held test keeps it to
            // one pause.
            if (gOptions.holdAtEnd && !endHold_.Held()) endHold_ = engine::TimeScaleArbiter::HoldPause("scripted hold");
            if (now - endedAt_ > gOptions.resultBound) {
                Fail("level " + std::to_string(current_.level) + " ended but no result screen came in " +
                     std::to_string(static_cast<int>(gOptions.resultBound)) + " s (time scale " +
                     std::to_string(engine::Time::TimeScale()) + ", pauses held by " + PauseHolders() + ")");
                Finish();
                return;
            }
            // A tap on the debug toggle can land just as the level ends: its pause holds the result
            // screen back until the panel is closed, as a player would close it.
            if (FindButton("AddKey")) return (void)Tap(kPanelClose);
            return ReleaseThumb();
        }
        if (g->IsGameStarted() && !current_.started) {
            // Start bookkeeping, once per attempt. The loop_seconds of the journal count from
            // here, so the count-down before the start is not part of them.
            current_.started = true;
            levelSetUpAt_ = engine::Time::RealtimeSinceStartup();
            if (engine::Time::TimeScale() != 1.f || engine::TimeScaleArbiter::PauseCount() != 0)
                Fail("level " + std::to_string(current_.level) + " started with time scale " +
                     std::to_string(engine::Time::TimeScale()) + " and " +
                     std::to_string(engine::TimeScaleArbiter::PauseCount()) + " pauses held");
        }
        // The "AddKey" button stands for the panel, as it is looked for wherever the panel's state
        // matters.
        const bool panel = FindButton("AddKey") != nullptr;  // the debug panel is open
        // The shop from the HUD's button during the count-down (the shop leaves the level).
        const bool wantShop = gOptions.shopAt > 0 && current_.level >= gOptions.shopAt && !shopVisited_;
        // The gift screen from the debug panel, during the collect phase.
        const bool wantGift = gOptions.giftAt > 0 && current_.level >= gOptions.giftAt && !giftVisited_ &&
                              g->IsGameStarted() && !wantShop;
        if (wantShop) {
            // Coins from the debug panel first, where there is one, so the purchase never waits on the wins.
            if (panel && !coinsAdded_) {
                if (Tap("AddCoin")) coinsAdded_ = true;
                return;
            }
            if (panel) return (void)Tap(kPanelClose);
            if (Tap("ShopBtn")) shopVisited_ = true;
            return;
        }
        if (wantGift) {
            if (!panel) {
                // The failure needs both a refused tap and no such button; a toggle that is merely
                // covered is tried again. Marking the visit as done lets the run go on, with one
                // failure instead of one per frame.
                if (!Tap("DebugToggle") && !FindButton("DebugToggle"))
                    Fail("level " + std::to_string(current_.level) + ": no debug panel to open the gift screen from"),
                        giftVisited_ = true;
                return;
            }
            // Three keys, one tap each, counted by accepted taps.
            if (keysAdded_ < 3) {
                if (Tap("AddKey")) ++keysAdded_;
                return;
            }
            if (Tap("OpenGift")) giftVisited_ = true;
            return;
        }
        // The debug panel opens with each level; it is wanted only for the above.
        if (panel) return (void)Tap(kPanelClose);
        if (!g->IsGameStarted()) return ReleaseThumb();
        auto* state = level->CurrentState();
        auto* brain = level->GetPlayerBrain();
        if (!brain) return ReleaseThumb();
        // The phase is told by the address of the state object, and its age is in game time, so a
        // pause does not make a phase look older.
        if (state != lastState_) lastState_ = state, stateSince_ = engine::Time::GameTime();
        const double inState = engine::Time::GameTime() - stateSince_;
        // Without the null test a missing state would equal a phase whose handle is empty.
        if (state && state == level->_prepareState.Get()) {
            if (inState > 1.0) Moment("countdown");
            return ReleaseThumb();
        }
        if (state && state == level->_collectState.Get()) return Collect(*level, *brain);
        if (state && state == level->_fightState.Get()) return Fight(*g, *level, *brain, inState);
        ReleaseThumb();
    }

    // Steers in three steps: a goal (the egg or the nearest brick), a sidestep if the body is
    // stuck, then a push away from stronger rivals. The intermediate vectors are offsets from the
    // body, and HoldThumb makes a unit direction of the sum.
    void Collect(LevelController& level, OrvanGames::AbstractStickmanLogicController& brain) {
        OrvanGames::StickmanController* body = brain.Character();
        const int stack = body ? body->GetNumberOfBrickLeft() : 0;
        // Once the stacks have grown, or well into the phase.
        if (stack >= 6 || engine::Time::GameTime() - stateSince_ > 12.0) Moment("collect", {{"stack", stack}});
        if (!body || lazy_) return ReleaseThumb();
        const Vec3 at = body->GetTransform().Position();
        Vec3 want(0.f);
        OrvanGames::IBrainEgg* egg = brain.Container();
        // Once on the way to the egg, it stays there until the stack is fed in.
        if (stack >= targetStack_ || level.timeCounter <= 8) feeding_ = true;
        else if (stack == 0) feeding_ = false;
        // feeding_ is kept between frames so that the player does not turn round after the first
        // brick is handed over. With targetStack_ 10 it heads for the egg at 10 bricks, keeps
        // going at 9 or 1, and collects again at 0. In the last 8 of timeCounter it goes to the
        // egg whatever the stack.
        const bool toEgg = egg && egg->EggComponent() && feeding_;
        if (toEgg) {
            want = Around(at, egg->EggComponent()->GetTransform().Position());
        } else {
            float best = std::numeric_limits<float>::max();
            for (const Vec3& p : level.GetAvailableBrickList(&brain)) {
                const Vec3 d = p - at;
                // Squared distance on the ground plane is enough to compare, and height is left
                // out.
                const float dist = d.x * d.x + d.z * d.z;
                if (dist < best) best = dist, want = d;
            }
            // `best` still at its start value means there was no brick to go for; the player then
            // heads straight for the egg.
            if (best == std::numeric_limits<float>::max() && egg && egg->EggComponent())
                want = egg->EggComponent()->GetTransform().Position() - at;
            else
                want = Around(at, at + want);
        }
        want.y = 0;
        want = Unstuck(at, want);
        // Length 1 gives the goal a fixed weight against the pushes below, however far away it is.
        if (glm::length(want) > 1e-3f) want = glm::normalize(want);
        // Away from a rival whose bigger stack would knock this one down.
        for (auto* other : level.GetOtherAvailableStickman(&brain)) {
            auto* rival = other ? other->Character() : nullptr;
            if (!rival || rival->GetNumberOfBrickLeft() <= stack) continue;
            Vec3 away = at - rival->GetTransform().Position();
            away.y = 0;
            const float d = glm::length(away);
            // The push grows from 0 at avoidRadius_ to nearly 2 at contact. With a radius of 4, a
            // rival at distance 2 pushes with 1.0, as strongly as the goal pulls, and one at
            // distance 1 with 1.5. At distance zero there is no direction to divide by, so nothing
            // is added.
            if (d < avoidRadius_ && d > 1e-3f) want += away / d * (avoidRadius_ - d) / avoidRadius_ * 2.f;
        }
        HoldThumb(want);
    }

    /// The way to `to` around what stands between: toward the first corner of
    /// the navigation path, as a player who knows the map runs; straight where
    /// there is no path.
    Vec3 Around(const Vec3& from, const Vec3& to) const {
        engine::nav::NavMeshPath path;
        if (careless_) return to - from;
        if (engine::nav::NavMesh::CalculatePath(from, to, engine::nav::kNavAllAreas, path) && path.Corners().size() >= 2) {
            for (std::size_t i = 1; i < path.Corners().size(); ++i) {
                Vec3 d = path.Corners()[i] - from;
                d.y = 0;
                // Corners closer than 0.3 count as reached. Heading for one of them would make the
                // direction jump about, so the next is taken; if all are that near, the straight
                // line is used.
                if (glm::length(d) > 0.3f) return d;
            }
        }
        return to - from;
    }

    /// A thumb held against a wall for a second moves aside for a moment, as a player would.
    Vec3 Unstuck(const Vec3& at, const Vec3& want) {
        const double now = engine::Time::GameTime();
        // During a sidestep the wanted direction is ignored, or the body would be steered back to
        // the wall at once.
        if (now < sidestepUntil_) return sidestep_;
        // Standing still on purpose is not being stuck.
        if (glm::length(want) < 1e-3f) return want;
        Vec3 moved = at - stuckFrom_;
        moved.y = 0;
        // stuckFrom_ is the last spot from which real progress was made. Moving more than 0.5 away
        // sets a new spot and restarts the clock. A body that reaches its spot at 10.0 and is
        // still within 0.5 of it at 11.1 gets a random direction until 11.7, and the clock
        // restarts at 11.1.
        if (glm::length(moved) > 0.5f) {
            stuckFrom_ = at;
            stuckSince_ = now;
        } else if (now - stuckSince_ > 1.0) {
            // An angle anywhere in a full turn, so cosine and sine give a direction of length 1.
            const float a = std::uniform_real_distribution<float>(0.f, 6.2831853f)(rng_);
            sidestep_ = Vec3(std::cos(a), 0.f, std::sin(a));
            sidestepUntil_ = now + 0.6;
            stuckSince_ = now;
            return sidestep_;
        }
        return want;
    }

    void Fight(GameplayController& g, LevelController& level, OrvanGames::AbstractStickmanLogicController& brain,
               double inState) {
        // Until the fight map runs and the player has a weapon, fightSince_ is held at -1, so the
        // time below counts from the first frame of real fighting.
        OrvanGames::IBrainWeapon* mine = brain.FightWeapon();
        if (!g.IsFightMapStarted() || !mine || !mine->WeaponComponent()) {
            fightSince_ = -1;
            if (inState > 2.5) Moment("unbox");  // the roll over the opening eggs
            return ReleaseThumb();
        }
        if (fightSince_ < 0) fightSince_ = engine::Time::GameTime();
        if (engine::Time::GameTime() - fightSince_ > 0.6) {
            const std::string fighter = mine->WeaponComponent()->GetGameObject().Name();
            Moment("fight", {{"fighter", fighter}, {"hp", mine->HP()}});
            // Screenshots are taken once per name, so the fighter's name in the moment gives each
            // kind of fighter a picture of its own.
            Moment("fight-" + fighter, {{"fighter", fighter}, {"hp", mine->HP()}});
        }
        // The passive choice of this attempt: no steering for the whole fight.
        if (!fightAggressive_) return ReleaseThumb();
        const Vec3 at = mine->WeaponComponent()->GetTransform().Position();
        Vec3 want(0.f);
        float best = std::numeric_limits<float>::max();
        // Heads in a straight line for the nearest armed rival, with no path round obstacles. When
        // none is left, `want` stays zero and HoldThumb rests the thumb at its press point.
        for (auto* other : level.GetOtherAvailableStickman(&brain)) {
            auto* w = other ? other->FightWeapon() : nullptr;
            if (!w || !w->WeaponComponent()) continue;
            const Vec3 d = w->WeaponComponent()->GetTransform().Position() - at;
            const float dist = d.x * d.x + d.z * d.z;
            if (dist < best) best = dist, want = d;
        }
        HoldThumb(want);
    }

    std::mt19937 rng_;
    engine::EventToken setupToken_ = 0;
    bool done_ = false;
    double lastProgress_ = 0, screenSince_ = 0, levelSetUpAt_ = 0;
    // Loop time at which the level was first seen ended (-1: not yet).
    double endedAt_ = -1;
    engine::TimePause endHold_;  // --script-hold-at-end only
    std::string lastScreen_;
    Attempt current_;
    bool launchWritten_ = false;
    bool haveCurrent_ = false, endSeen_ = false, endTapped_ = false;
    // Keys of the form name#level#attempt, kept for the whole run.
    std::set<std::string> moments_;
    // This attempt's choices.
    const void* lastState_ = nullptr;
    double stateSince_ = 0, fightSince_ = -1;
    Vec3 stuckFrom_{0.f}, sidestep_{0.f};
    double stuckSince_ = 0, sidestepUntil_ = 0;
    // This and the defaults below hold until the first level set-up draws new values.
    int targetStack_ = 10;
    bool feeding_ = false;
    float avoidRadius_ = 4.f, endTapDelay_ = 0.5f;
    bool lazy_ = false, careless_ = false, fightAggressive_ = true, waitOutCountdown_ = false;
    // The pointer.
    bool thumbDown_ = false;
    // 0 idle, 1 about to press, 2 about to lift; StepTap moves it on.
    int tapStage_ = 0;
    double tapQuietUntil_ = 0;
    Vec2 tapAt_{0, 0};
    // The shop and the gift screen, once each.
    bool shopVisited_ = false, shopBought_ = false, shopChecked_ = false, shopClosed_ = false;
    // A handle and not a pointer, because frames pass between the tap and the check and the tile
    // may be gone by then; the check tests for null.
    engine::Handle<OrvanGames::AbstractShopItem> shopItem_;
    std::string shopItemName_;
    float shopPrice_ = 0, shopCoinsBefore_ = 0;
    bool coinsAdded_ = false;
    bool giftVisited_ = false, giftKeysCounted_ = false, giftClaimed_ = false;
    bool giftAdDecided_ = false, giftTakeAd_ = false, giftAdTapped_ = false;
    int keysAdded_ = 0, giftChestsTapped_ = 0, giftKeysBefore_ = 0;
};

// ------------------------------------------------------ the checks after the run

bool StartsWith(const std::string& s, const std::string& p) { return s.rfind(p, 0) == 0; }

// Builds the list of level events the stored attempts must have produced and walks it against the
// file in step. Other events are ignored. It needs the attempts complete, so it belongs after the
// game has ended.
void CheckAnalytics() {
    const std::string path = gDataFolder + "/analytics.jsonl";
    std::ifstream in(path);
    if (!in) return Fail("no analytics file at " + path);
    in.seekg(gAnalyticsStart);  // what earlier launches wrote is theirs
    std::vector<json> events;
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        // With exceptions off, a broken line comes back as a discarded value, so it can be
        // reported and the reading goes on.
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
        // A negative value means there is no rate to compare.
        double firstWinRate = -1;
    };
    std::vector<Want> want;
    const std::vector<std::string> endParams{"play_time_fight_sec", "gun_level",   "magnet_used",
                                             "speed_up_used",       "gate_up_used", "gate_reduce_used"};
    for (const Attempt& a : Run().attempts) {
        const std::string n = std::to_string(a.level);
        // An attempt left before it started sent nothing. One left after the start owes its start
        // event alone, and one with a result owes three: start, end of collecting, and win or
        // lose.
        if (!a.started && a.result.empty()) continue;
        want.push_back({"Gameplay_start_stage_" + n, {"session_number", "skin_id", "color_id"}});
        if (a.result.empty()) continue;
        want.push_back({"Gameplay_end_collect_stage_" + n, {"stage_id", "session_number"}});
        Want end{(a.result == "win" ? "Gameplay_win_stage_" : "Gameplay_lose_stage_") + n, endParams};
        // A win at the fourth attempt must report 1 / 4 = 0.25. PlayCount starts at 1, so there is
        // no division by zero.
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
            // Stops at the first event out of place, since the rest would be compared one step off
            // and bury the cause. Missing parameters do not shift anything and are all reported.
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

/// The save file itself, opened again after the game has closed it: the
/// progress record says what the last result made of it, and no record was
/// found unreadable and kept aside.
void CheckSave() {
    // Only attempts with a result move the save, so the last of those decides what it must hold.
    // Without any there is nothing to compare.
    const Attempt* last = nullptr;
    for (const Attempt& a : Run().attempts)
        if (!a.result.empty()) last = &a;
    if (!last) return;
    using engine::storage::SaveStore;
    using engine::storage::Storage;
    if (!Storage::Open(gDataFolder)) return Fail("save.db in " + gDataFolder + " does not open after the run");
    // The same rule as in OnLevelSetUp, now applied to the file: level 7 won gives level 8 attempt
    // 1, level 7 lost at attempt 2 gives level 7 attempt 3.
    const int wantLevel = last->result == "win" ? last->level + 1 : last->level;
    const int wantAttempt = last->result == "win" ? 1 : last->attempt + 1;
    if (auto j = SaveStore::LoadJson("UserProgress")) {
        const auto stored = OrvanGames::UserSaveData::UserProgress::FromJson(*j);
        if (stored.LevelIndex != wantLevel || stored.PlayCount != wantAttempt)
            Fail("save.db holds level " + std::to_string(stored.LevelIndex) + " attempt " +
                 std::to_string(stored.PlayCount) + " after the run, not level " + std::to_string(wantLevel) +
                 " attempt " + std::to_string(wantAttempt));
    } else {
        Fail("save.db holds no readable progress record after the run");
    }
    for (const auto& aside : SaveStore::AsideKeys()) Fail("save.db kept an unreadable record aside: " + aside);
    Storage::Close();
}

}  // namespace

ScriptOptions& Options() { return gOptions; }

// Not to be called from inside a hook: Moment is walking the same list at that time, and adding to
// it could invalidate the walk.
void OnMoment(std::function<void(const std::string&)> hook) { Run().hooks.push_back(std::move(hook)); }

std::vector<CommandLineOption> ScriptCommandLineOptions() {
    // Each option carries its range and a pointer to the ScriptOptions field it fills, captured by
    // value because the callbacks are used after this function has returned.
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
        intOption("--script-until-level", "quit once level N is set up (--script-levels bounds the results)", 1,
                  100000, &ScriptOptions::untilLevel),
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
        {"--script-result-bound", "S", "loop seconds from a level's end to its result screen (default 30)",
         [](const std::string& v, std::string& err) {
             int s = 0;
             if (!ParseInt(v, 1, 1000000, s, err)) return false;
             gOptions.resultBound = s;
             return true;
         }},
        {"--script-hold-at-end", "on", "hold a pause once a level ends (to check the result bound's report)",
         [](const std::string& v, std::string& err) {
             if (v != "on") {
                 err = "takes on";
                 return false;
             }
             gOptions.holdAtEnd = true;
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

void WatchLog() {
    RunState& r = Run();
    // A second call changes nothing; two subscriptions would record each line twice.
    if (r.logToken) return;
    r.logToken = engine::Log::Subscribe([](const std::string& message, const std::string&, engine::LogType type) {
        if (type != engine::LogType::Error && type != engine::LogType::Exception) return;
        // Log handlers may run on any thread; the lines are judged after the game ends.
        std::lock_guard<std::mutex> lock(gErrorsMutex);
        gErrorLines.push_back(message);
    });
}

// Needs the options parsed already, and must run before the game writes analytics or shows an ad,
// because it notes the file's length and swaps the ads facade.
void InstallScriptedPlayer() {
    RunState& r = Run();
    gDataFolder = engine::storage::DataFolder();
    {
        // Opened at the end, so tellg gives the size; with no file yet the offset is 0.
        std::ifstream before(gDataFolder + "/analytics.jsonl", std::ios::ate);
        gAnalyticsStart = before ? static_cast<std::streamoff>(before.tellg()) : 0;
    }
    r.journalPath = gOptions.journal.empty() ? gDataFolder + "/scripted.jsonl" : gOptions.journal;
    r.journal.open(r.journalPath, std::ios::trunc);
    // A journal that cannot be written is only a message: the run and its checks go on without it.
    if (!r.journal) std::fprintf(stderr, "scripted player: cannot write the journal %s\n", r.journalPath.c_str());
    Write({{"kind", "start"}, {"seed", gOptions.seed}, {"levels", gOptions.levels}});
    // The product wraps in 64 bits, and the added 1 makes seed 0 start the game's generator from
    // 1.
    engine::Random::Global().Seed(static_cast<std::uint64_t>(gOptions.seed) * 0x9E3779B97F4A7C15ull + 1);
    if (gOptions.startLevel > 0) {
        auto& progress = UserProgressManager::Instance();
        // A startLevel of 0 keeps the level in the save. Otherwise the attempt goes back to 1 with
        // the level, as it would after a win.
        progress.Data().LevelIndex = gOptions.startLevel;
        progress.Data().PlayCount = 1;
        progress.Save();
    }
    // The current facade is fetched before the new one is put in its place, so the wrapper
    // forwards to the game's facade and not to itself.
    gAds = std::make_unique<CountingAdsFacade>(OrvanGames::OrvanAdsManager::IAdsFacade::Current());
    OrvanGames::OrvanAdsManager::IAdsFacade::SetCurrent(gAds.get());
    auto* go = engine::GameObject::Create("ScriptedPlayer");
    // The player has to survive scene changes, as it watches all screens from one object and keeps
    // its state in members.
    engine::DontDestroyOnLoad(go);
    go->AddComponent<ScriptedPlayer>();
}

// Expects the game to be over, since CheckSave opens the store again. The log and the ads facade
// are detached first, so nothing is added to the lists while they are judged.
int FinishRun(int gameExitCode) {
    RunState& r = Run();
    if (r.logToken) engine::Log::Unsubscribe(r.logToken), r.logToken = 0;
    OrvanGames::OrvanAdsManager::IAdsFacade::SetCurrent(nullptr);
    {
        std::lock_guard<std::mutex> lock(gErrorsMutex);
        for (const auto& line : gErrorLines) {
            bool allowed = false;
            // An allowed text may stand anywhere in the line, and one match is enough.
            for (const auto& a : gOptions.allowedErrors) allowed = allowed || line.find(a) != std::string::npos;
            if (!allowed) Fail("error-level log line: " + line);
        }
    }
    // With a target level the run is complete when that level was reached, however few results it
    // took. Otherwise the number of results counts: 2 of 3 is a failure even if both were wins.
    if (gOptions.untilLevel > 0 ? !r.reachedUntil : r.wins + r.losses < gOptions.levels)
        Fail("the run ended after " + std::to_string(r.wins + r.losses) + " of " + std::to_string(gOptions.levels) +
             " level results");
    CheckAnalytics();
    CheckSave();
    if (gameExitCode != 0) Fail("the game exited with " + std::to_string(gameExitCode));
    // Comes after the checks so that its failure count includes theirs.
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
