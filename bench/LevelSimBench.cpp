// A whole level as the headless game plays it: the game's own composition (the
// engine's systems with the null render back end, every subsystem installer,
// the services' stand-ins on the loop's clock), "Gameplay" opened on the
// largest shipped level through the screen stack, the HUD's start, and the
// count-down, collect and fight phases with the real physics, navigation,
// bots, weapons and camera until the level is decided. The player's thumb is
// scripted: it steers toward the nearest brick.
//
// BM_LevelSetup: CPU time from the "Gameplay" load to the count-down start
// (the HUD's start is called as soon as the level is set up, so its designed
// half-second wait is left out). Budget 30 ms.
// BM_LevelSim: CPU time per simulated 60-fps frame over the whole level.
// Budget 55 us. Its counters also give the process's resident memory at the
// end of the level and its peak (budget 150 MB).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cmath>
#include <ctime>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "Installers.h"
#include "app/anim/SimpleAnimTrack.h"
#include "app/screens/AppShellScreens.h"
#include "app/screens/SceneManagerWrapper.h"
#include "app/screenstack/Controller.h"
#include "app/screenstack/Manager.h"
#include "app/screenstack/ManagerObject.h"
#include "data/save/UserProgressManager.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Platform.h"
#include "engine/platform/ServiceClock.h"
#include "engine/render/RenderSystem.h"
#include "engine/storage/Storage.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UISystem.h"
#include "hud/hud/UIManager.h"
#include "level/controller/LevelController.h"
#include "level/gameplay/GameplayController.h"
#include "objects/bricks/BrickHolder.h"
#include "stickmen/brain/AbstractStickmanLogicController.h"

namespace {

namespace SM = Halvorin::ScenesManager;
using OrvanGames::GameplayController;
using OrvanGames::LevelController;

/// The largest shipped level: the most ground (1020 m2 over nine stages), the most brick spots (36), four bots.
constexpr int kLargestLevel = 15;
constexpr float kFrame = 1.f / 60.f;
constexpr const char* kIdleScene = "BenchIdle";

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

long StatusKb(const char* key) {
    std::ifstream f("/proc/self/status");
    std::string line;
    const std::string k = key;
    while (std::getline(f, line))
        if (line.rfind(k, 0) == 0) return std::stol(line.substr(k.size()));
    return -1;
}

/// A screen with nothing on it, loaded between levels so each level starts from the same stack.
class IdleScreen final : public SM::Controller {
public:
    std::string SceneName() const override { return kIdleScene; }
};

/// The game as GameMain composes it for a headless fast run, without the launch screen.
class HeadlessGame {
public:
    HeadlessGame() {
        engine::RunState::ResetAll();
        cleanup_.dir = (std::filesystem::temp_directory_path() / ("brickhatch-bench-" + std::to_string(::getpid()))).string();
        std::filesystem::remove_all(cleanup_.dir);
        std::filesystem::create_directories(cleanup_.dir);
        engine::storage::SetDataFolder(cleanup_.dir);
        engine::platform::Platform::SetForcedOffline(false);
        engine::platform::ServiceClock::UseLoopTime(true);
        eng_.AddSystem(&serviceClock_);
        eng_.AddSystem(&input_);
        auto& ui = engine::ui::UISystem::Install();
        ui.SetDrawSink(&render_);
        ui.Events().SetPointerSource([] {
            return engine::ui::PointerSample{engine::input::Input::PointerHeld(), engine::input::Input::PointerPosition()};
        });
        eng_.AddSystem(&render_);
        eng_.AddSystem(&audio_);
        engine::tween::TweenSystem::Install();
        engine::anim::AnimationSystem::Install();
        engine::physics::PhysicsWorld::Install();
        SM::ManagerObject::RegisterDefaultTemplates();
        Halvorin::SimpleAnimation::SimpleAnimTrack::Register();
        Halvorin::RegisterAppShellScreens();
        auto installers = brickhatch::GameInstallers();
        installers.pop_back();  // the launch screen: the benchmark opens its own
        for (const auto& install : installers) install();
        engine::SceneManager::RegisterScene(kIdleScene, [](engine::Scene&) {
            engine::GameObject::Create(kIdleScene)->AddComponent<IdleScreen>();
        });
        engine::Application::SetTargetFrameRate(60);
        SM::Manager::Load(kIdleScene);
        Settle();
    }
    ~HeadlessGame() {
        engine::input::Input::Reset();
        SM::Manager::ResetForTests();
        eng_.RemoveSystem(&serviceClock_);
        eng_.RemoveSystem(&audio_);
        eng_.RemoveSystem(&render_);
        eng_.RemoveSystem(&input_);
        engine::platform::ServiceClock::UseLoopTime(false);
    }
    /// The services' workers finish and the save folder goes once the engine is gone.
    struct Cleanup {
        std::string dir;
        ~Cleanup() {
            engine::platform::Platform::ResetAll();
            engine::storage::Storage::Close();
            std::error_code ec;
            std::filesystem::remove_all(dir, ec);
        }
    };
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    void Frame() { eng_.Step(kFrame); }

    /// Frames until no screen change is pending (bounded).
    void Settle() {
        for (int i = 0; i < 600 && (SM::Manager::IsChangingMainScene() || SM::SceneManagerWrapper::PendingChanges() > 0); ++i)
            Frame();
        Frame();
    }

    /// Opens "Gameplay" on `level` and starts it as the HUD does; false when it did not set up.
    bool OpenAndStart(int level) {
        OrvanGames::UserSaveData::UserProgressManager::Instance().Data().LevelIndex = level;
        SM::Manager::Load(GameplayController::GAMEPLAY_SCENE_NAME, level);
        for (int i = 0; i < 600; ++i) {
            Frame();
            GameplayController* g = GameplayController::Instance();
            LevelController* lc = g ? g->GetLevelController() : nullptr;
            if (!lc || lc->GetAllStickmanBrainsInLevel().empty()) continue;
            if (auto* hud = FindHud()) hud->StartGame();
            else g->StartGame();
            return g->IsGameStarted();
        }
        return false;
    }

    /// Leaves the level for the idle screen and lets the old one go.
    void Leave() {
        engine::input::Input::InjectPointer(false, thumbRest_);
        thumbDown_ = false;
        Settle();
        SM::Manager::Load(kIdleScene);
        Settle();
        Frame();
    }

    /// The player's thumb: held down low on the screen, pushed toward the nearest brick.
    void SteerPlayer(LevelController& level) {
        if (!thumbDown_) {
            engine::input::Input::InjectPointer(true, thumbRest_);
            thumbDown_ = true;
            return;
        }
        if (holdersOf_.Get() != &level) {
            holdersOf_.Reset(&level);
            holders_.clear();
            for (auto* h : level.GetGameObject().GetComponentsInChildren<OrvanGames::BrickHolder>()) holders_.emplace_back(h);
        }
        const OrvanGames::AbstractStickmanLogicController* player = nullptr;
        for (auto* b : level.GetAllStickmanBrainsInLevel())
            if (b->IsPlayer()) player = b;
        if (!player) return;
        const engine::Vec3 from = player->GetTransform().Position();
        float best = std::numeric_limits<float>::max();
        engine::Vec3 target = from;
        for (const auto& h : holders_) {
            const OrvanGames::BrickHolder* holder = h.Get();
            if (!holder || !holder->IsBrickAvailable()) continue;
            const engine::Vec3 d = holder->GetBrickPosition() - from;
            const float dist = d.x * d.x + d.z * d.z;
            if (dist < best) best = dist, target = holder->GetBrickPosition();
        }
        engine::Vec3 d = target - from;
        const float len = std::sqrt(d.x * d.x + d.z * d.z);
        if (len < 1e-3f) return;
        // Screen y grows downward; the camera looks along +z.
        engine::input::Input::InjectPointerMove({thumbRest_.x + 100.f * d.x / len, thumbRest_.y - 100.f * d.z / len});
    }

private:
    static OrvanGames::UIManager* FindHud() {
        for (auto ref : engine::SceneManager::GetLoadedScenes())
            for (auto* root : ref.Get()->GetRootGameObjects())
                for (auto* hud : root->GetComponentsInChildren<OrvanGames::UIManager>()) return hud;
        return nullptr;
    }

    Cleanup cleanup_;
    engine::Engine eng_;
    engine::platform::ServiceClockSystem serviceClock_;
    engine::input::InputSystem input_;
    engine::render::RenderSystem render_{nullptr};
    engine::audio::AudioSystem audio_{nullptr};
    engine::Vec2 thumbRest_{270.f, 760.f};
    bool thumbDown_ = false;
    engine::Handle<LevelController> holdersOf_;
    std::vector<engine::Handle<OrvanGames::BrickHolder>> holders_;
};

void BM_LevelSetup(benchmark::State& state) {
    engine::Log::SetConsoleLevel(engine::LogType::Error);
    HeadlessGame game;
    int seed = 1;
    for (auto _ : state) {
        engine::Random::Global().Seed(seed++);
        if (!game.OpenAndStart(kLargestLevel)) {
            state.SkipWithError("the level did not set up");
            break;
        }
        state.PauseTiming();
        game.Leave();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LevelSetup)->Unit(benchmark::kMillisecond);

void BM_LevelSim(benchmark::State& state) {
    engine::Log::SetConsoleLevel(engine::LogType::Error);
    HeadlessGame game;
    int seed = 1;
    std::int64_t frames = 0;
    // Per phase (count-down, collect, fight): frames and this thread's CPU seconds.
    std::int64_t phaseFrames[3] = {0, 0, 0};
    double phaseCpu[3] = {0, 0, 0};
    double residentMb = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::Random::Global().Seed(seed++);
        if (!game.OpenAndStart(kLargestLevel)) {
            state.SkipWithError("the level did not set up");
            break;
        }
        state.ResumeTiming();
        // Count-down, collect and fight, until the level calls its Win or Lose (bounded).
        GameplayController* g = GameplayController::Instance();
        for (int i = 0; i < 60 * 600 && g && !g->IsGameEnded(); ++i) {
            LevelController* level = g->GetLevelController();
            const int phase = !level || level->CurrentState() == level->_prepareState.Get() ? 0
                              : level->CurrentState() == level->_collectState.Get()      ? 1
                                                                                         : 2;
            const double before = ThreadCpuSeconds();
            if (level) game.SteerPlayer(*level);
            game.Frame();
            phaseCpu[phase] += ThreadCpuSeconds() - before;
            ++phaseFrames[phase];
            ++frames;
            g = GameplayController::Instance();
        }
        state.PauseTiming();
        if (!g || !g->IsGameEnded()) {
            state.SkipWithError("the level was not decided in ten minutes");
            break;
        }
        residentMb = static_cast<double>(StatusKb("VmRSS:")) / 1024.0;
        game.Leave();
        state.ResumeTiming();
    }
    state.counters["per_frame"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["frames_per_level"] =
        static_cast<double>(frames) / static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    const char* names[3] = {"countdown_us", "collect_us", "fight_us"};
    for (int p = 0; p < 3; ++p)
        state.counters[names[p]] = phaseFrames[p] ? 1e6 * phaseCpu[p] / static_cast<double>(phaseFrames[p]) : 0.0;
    state.counters["resident_MB"] = residentMb;
    state.counters["peak_resident_MB"] = static_cast<double>(StatusKb("VmHWM:")) / 1024.0;
}
// Four seeds a run, so one seed's long or short fight does not decide the figure.
BENCHMARK(BM_LevelSim)->Iterations(4)->Unit(benchmark::kMillisecond);

}  // namespace
