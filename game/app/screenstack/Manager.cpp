#include "app/screenstack/Manager.h"

#include <algorithm>
#include <deque>

#include "app/screenstack/ActivateManagerCameraOnDestroy.h"
#include "app/screenstack/Controller.h"
#include "app/screenstack/ManagerObject.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Routine.h"
#include "engine/core/RunState.h"

namespace Halvorin::ScenesManager {

engine::Color Manager::ShieldColor{0, 0, 0, 0.45f};
SceneChangeStartDelegate Manager::onSceneLoadStart;
SceneChangedDelegate Manager::onSceneLoaded;
SceneChangedDelegate Manager::onSceneHidden;
SceneChangedDelegate Manager::onSceneAdded;

Manager::SceneData::SceneData(std::any data_, std::function<void()> onShown_, std::function<void()> onHidden_,
                              engine::LoadSceneMode mode)
    : data(std::move(data_)), onShown(std::move(onShown_)), onHidden(std::move(onHidden_)), loadSceneMode(mode) {}

struct Manager::State {
    engine::Engine* engine = nullptr;  // the engine this state was set up for
    engine::Handle<ManagerObject> object;
    std::string m_MainSceneName;
    engine::Handle<Controller> m_MainController;
    float sceneFadeDuration = 0.15f;
    std::list<engine::Handle<Controller>> m_ControllerList;  // front is the top screen
    std::unordered_map<std::string, std::shared_ptr<SceneData>> interSceneDatas;
    bool loadingSceneAsync = false;
    std::shared_ptr<engine::AsyncOperation> loadSceneOperation;
    engine::EventToken engineSceneLoadedToken = 0;
    // From a Load/LoadAsync request until the new main screen has faded in. A
    // second change inside that window would orphan a load or load twice.
    bool changingMainScene = false;
    // A main-screen change asked while another runs: the latest one is kept
    // and runs when the current change ends, so no caller waits for ever.
    std::function<void()> queuedChange;
    std::string queuedSceneName;
    // Added screens set up and not yet hidden, whose callers still wait.
    std::vector<std::shared_ptr<SceneData>> addedRecords;
    // Adds asked and not yet arrived, per scene name in the order asked: two
    // Adds of one name in a frame each get their own record back.
    std::unordered_map<std::string, std::deque<std::shared_ptr<SceneData>>> pendingAdds;
};

namespace {

// The oldest Add of that name still on its way (nullptr for none).
template <typename Pending>
std::shared_ptr<Manager::SceneData> TakePendingAdd(Pending& pending, const std::string& name) {
    auto it = pending.find(name);
    if (it == pending.end() || it->second.empty()) return nullptr;
    std::shared_ptr<Manager::SceneData> record = std::move(it->second.front());
    it->second.pop_front();
    if (it->second.empty()) pending.erase(it);
    return record;
}

}  // namespace

Manager::State& Manager::S() {
    static State s;
    return s;
}

void Manager::EnsureInitialized() {
    State& s = S();
    engine::Engine* current = engine::Engine::TryGet();
    if (!current) return;
    if (s.engine == current) return;
    // First use under this engine: start from a clean stack.
    s = State{};
    s.engine = current;
    engine::Application::SetTargetFrameRate(60);
    s.engineSceneLoadedToken = engine::SceneManager::SceneLoaded().Add(
        [](engine::SceneRef scene, engine::LoadSceneMode mode) { OnEngineSceneLoaded(scene, mode); });
    ShieldColor = engine::Color(0, 0, 0, 0.45f);
    s.sceneFadeDuration = 0.15f;

    const std::string path = std::string(resourcePath) + "/" + "ManagerObject";
    ManagerObject::RegisterDefaultTemplates();
    engine::GameObject* go = engine::Resources::Instantiate(path);
    ManagerObject* host = go ? go->GetComponent<ManagerObject>() : nullptr;
    if (!host) engine::Log::Error("ScenesManager: the template '" + path + "' has no ManagerObject");
    s.object = host;
}

void Manager::ResetForTests() {
    State& s = S();
    if (s.engine && s.engine == engine::Engine::TryGet() && s.engineSceneLoadedToken)
        engine::SceneManager::SceneLoaded().Remove(s.engineSceneLoadedToken);
    s = State{};
    ShieldColor = engine::Color(0, 0, 0, 0.45f);
    onSceneLoadStart.Clear();
    onSceneLoaded.Clear();
    onSceneHidden.Clear();
    onSceneAdded.Clear();
}

namespace {
// Per-run state, reset along with the rest (see engine/core/RunState.h).
const engine::RunState::Registrar kRunStateReset{"Manager", &Manager::ResetForTests};
}  // namespace

ManagerObject* Manager::Object() {
    EnsureInitialized();
    return S().object.Get();
}

ManagerObject* Manager::PeekObject() {
    State& s = S();
    return s.engine && s.engine == engine::Engine::TryGet() ? s.object.Get() : nullptr;
}

Controller* Manager::MainController() {
    EnsureInitialized();
    return S().m_MainController.Get();
}

float Manager::SceneFadeDuration() {
    EnsureInitialized();
    return S().sceneFadeDuration;
}

void Manager::SetSceneFadeDuration(float seconds) {
    EnsureInitialized();
    S().sceneFadeDuration = seconds > 0 ? seconds : 0.f;
}

std::size_t Manager::StackCount() {
    EnsureInitialized();
    auto& list = S().m_ControllerList;
    list.remove_if([](const engine::Handle<Controller>& h) { return !h; });
    return list.size();
}

bool Manager::IsChangingMainScene() {
    EnsureInitialized();
    return S().changingMainScene;
}

Controller* Manager::TopController() {
    EnsureInitialized();
    auto& list = S().m_ControllerList;
    // Screens whose scene went away without a Close drop out here.
    while (!list.empty() && !list.front()) list.pop_front();
    return list.empty() ? nullptr : list.front().Get();
}

// --- records -------------------------------------------------------------------

std::shared_ptr<Manager::SceneData> Manager::GetSceneData(const std::string& sceneName, bool createIfNotExist) {
    EnsureInitialized();
    auto& map = S().interSceneDatas;
    auto it = map.find(sceneName);
    if (it != map.end()) return it->second;
    if (!createIfNotExist) return nullptr;
    auto record = std::make_shared<SceneData>();
    AddSceneData(sceneName, record);
    return record;
}

void Manager::AddSceneData(const std::string& sceneName, std::shared_ptr<SceneData> sceneData) {
    auto& map = S().interSceneDatas;
    if (map.count(sceneName)) {
        engine::Log::Warning("A scene data for scene '" + sceneName +
                             "' already exist. This might lead to errors. Did you load 1 scene multiple times?");
    }
    map[sceneName] = std::move(sceneData);
}

int Manager::GetTopSceneSortOrder() {
    Controller* top = TopController();
    if (!top) return 0;
    // The top screen's own record: another open screen may share its name.
    return top->sceneData ? top->sceneData->canvasSortOrder : 0;
}

Controller* Manager::GetController(engine::SceneRef scene) {
    engine::Scene* sc = scene.Get();
    if (!sc) return nullptr;
    for (engine::GameObject* root : sc->GetRootGameObjects())
        if (auto* c = root->GetComponent<Controller>()) return c;
    return nullptr;
}

// --- set-up ----------------------------------------------------------------------

void Manager::OnEngineSceneLoaded(engine::SceneRef scene, engine::LoadSceneMode mode) {
    State& s = S();
    const std::string name = scene.Name();
    Controller* controller = GetController(scene);
    if (!controller && !HasScreenIn(scene) && AwaitsScreen(name, mode)) {
        GiveUpScreen(name, mode);
        return;
    }
    std::shared_ptr<SceneData> record =
        controller && controller->sceneData ? controller->sceneData : GetSceneData(name, true);
    record->scene = scene;
    if (s.m_MainSceneName.empty()) {
        s.m_MainSceneName = name;
        s.m_MainController = controller;
    }
}

bool Manager::HasScreenIn(engine::SceneRef scene) {
    engine::Scene* sc = scene.Get();
    for (const auto& h : S().m_ControllerList)
        if (Controller* c = h.Get(); c && c->GetGameObject().GetScene() == sc) return true;
    return false;
}

bool Manager::AwaitsScreen(const std::string& sceneName, engine::LoadSceneMode mode) {
    State& s = S();
    if (mode == engine::LoadSceneMode::Single) return s.changingMainScene && sceneName == s.m_MainSceneName;
    return s.pendingAdds.count(sceneName) > 0;
}

void Manager::GiveUpScreen(const std::string& sceneName, engine::LoadSceneMode mode) {
    // Nothing would ever report this screen set up: without this the shield
    // (and a main-screen change) would stay up for good.
    engine::Log::Error("Scene '" + sceneName + "' has no Controller on a root object; it is not a screen.");
    State& s = S();
    ManagerObject* host = s.object.Get();
    if (mode == engine::LoadSceneMode::Single) {
        s.m_ControllerList.clear();  // the single load took every screen away
        s.m_MainController = {};
        TakeAwayAddedScreens();
        if (host) host->FadeInScene();
        else EndMainSceneChange();
    } else {
        std::shared_ptr<SceneData> record = TakePendingAdd(s.pendingAdds, sceneName);
        auto it = s.interSceneDatas.find(sceneName);
        if (it != s.interSceneDatas.end() && (!record || it->second == record)) {
            if (!record) record = it->second;
            s.interSceneDatas.erase(it);
        }
        if (!record) return;
        AnswerCallbacks(*record);  // the caller hears the screen is gone
        ReleaseShield(*record, true);
    }
}

void Manager::OnSceneLoaded(Controller& sender) {
    EnsureInitialized();
    State& s = S();
    const std::string name = sender.SceneName();
    if (s.m_MainSceneName.empty() || s.m_MainSceneName == name) s.m_MainController = &sender;
    std::shared_ptr<SceneData> record = TakePendingAdd(s.pendingAdds, name);
    if (!record) record = GetSceneData(name, true);
    if (record->loadSceneMode == engine::LoadSceneMode::Single) {
        s.m_ControllerList.clear();
        TakeAwayAddedScreens();  // the single load took them with the old main screen
    }
    s.m_ControllerList.push_front(&sender);
    sender.sceneData = record;
    record->setUp = true;
    if (record->loadSceneMode == engine::LoadSceneMode::Additive) s.addedRecords.push_back(record);
    sender.SetupCanvas(record->canvasSortOrder);
    sender.CreateShield();
    sender.OnActive(record->data);

    if (StackCount() == 1) {
        ManagerObject* host = s.object.Get();
        if (engine::render::Camera* cam = sender.Camera()) {
            engine::GameObject* camObject = ManagerObject::CameraObject(cam);
            if (camObject && !camObject->GetComponent<ActivateManagerCameraOnDestroy>())
                camObject->AddComponent<ActivateManagerCameraOnDestroy>();
        } else {
            engine::GameObject* bg = host ? host->BgCamera() : nullptr;
            if (!bg || !bg->ActiveInHierarchy())
                engine::Log::Warning(
                    "Controller does not have camera and default camera is inactive. Add component "
                    "'ActivateManagerCameraOnDestroy' to custom camera to fix this.");
        }
        s.m_MainController = &sender;
        // An added screen with nothing under it stands as the main screen:
        // its fade-in ends its show, and the shield it held goes with the fade.
        ReleaseShield(*record, true);
        if (host) {
            host->FadeInScene();
        } else {
            EndMainSceneChange();  // no host: no fade, the change ends here
        }
        onSceneLoaded.Raise(&sender);
    } else {
        sender.Show();
        onSceneAdded.Raise(&sender);
    }
}

// --- added screens ---------------------------------------------------------------

void Manager::Add(const std::string& sceneName, std::any data, std::function<void()> onShown,
                  std::function<void()> onHidden) {
    EnsureInitialized();
    ManagerObject* host = S().object.Get();
    if (!engine::SceneManager::HasScene(sceneName)) {
        // Nothing would ever come to take the shield down again.
        engine::Log::Error("Add failed. Scene '" + sceneName + "' is not registered.");
        return;
    }
    auto record = std::make_shared<SceneData>(std::move(data), std::move(onShown), std::move(onHidden),
                                              engine::LoadSceneMode::Additive);
    HoldShield(*record);
    record->canvasSortOrder = GetTopSceneSortOrder() + (host ? host->LayerSortOrderAddedEachCanvas() : 10);
    AddSceneData(sceneName, record);
    S().pendingAdds[sceneName].push_back(record);
    engine::SceneManager::LoadScene(sceneName, engine::LoadSceneMode::Additive);
}

void Manager::OnShown(Controller& controller) {
    std::shared_ptr<SceneData> record = controller.sceneData;
    if (!record) record = GetSceneData(controller.SceneName(), true);
    if (record->shownDone) return;  // already answered (the screen was taken away)
    record->shownDone = true;
    controller.OnShown();
    if (record->onShown) record->onShown();
    ReleaseShield(*record, false);
}

void Manager::HoldShield(SceneData& record) {
    ManagerObject* host = PeekObject();
    if (!host) return;
    host->ShieldOn();
    ++record.shieldHolds;
}

void Manager::ReleaseShield(SceneData& record, bool all) {
    ManagerObject* host = PeekObject();
    while (record.shieldHolds > 0) {
        --record.shieldHolds;
        if (host) host->ShieldOff();
        if (!all) break;
    }
}

void Manager::OnControllerDestroyed(Controller& controller) {
    // Its scene went away in the middle of a show or hide (a main-screen
    // change, an unload from elsewhere): the shield must not wait for it.
    if (controller.sceneData) ReleaseShield(*controller.sceneData, true);
}

void Manager::AnswerCallbacks(SceneData& record) {
    if (!record.shownDone) {
        record.shownDone = true;
        if (auto cb = record.onShown) cb();
    }
    if (!record.hiddenDone) {
        record.hiddenDone = true;
        if (auto cb = record.onHidden) cb();
    }
}

void Manager::TakeAwayAddedScreens() {
    State& s = S();
    std::vector<std::shared_ptr<SceneData>> records = std::move(s.addedRecords);
    s.addedRecords.clear();
    for (const auto& record : records) {
        for (auto it = s.interSceneDatas.begin(); it != s.interSceneDatas.end();) {
            if (it->second == record) it = s.interSceneDatas.erase(it);
            else ++it;
        }
        AnswerCallbacks(*record);
        ReleaseShield(*record, true);
    }
}

void Manager::Close(Controller* sender) {
    EnsureInitialized();
    if (!sender) return;
    State& s = S();
    if (sender == s.m_MainController.Get()) {
        engine::Log::Info("Only added scene can be closed.");
        return;
    }
    auto it = std::find_if(s.m_ControllerList.begin(), s.m_ControllerList.end(),
                           [&](const engine::Handle<Controller>& h) { return h.Get() == sender; });
    if (it == s.m_ControllerList.end()) {
        // Hiding again would run its callbacks and the unload a second time.
        engine::Log::Error("Close failed. Scene " + sender->GetGameObject().Name() + " (" + sender->SceneName() +
                           ") is already closed, this can lead to error.");
        return;
    }
    s.m_ControllerList.erase(it);
    if (sender->IsHiding()) return;  // hidden directly before: its hide already ran or runs
    // A screen already taken away by a main-screen change goes with it: its
    // hide would not outlive the load, so it takes no hold of the shield.
    if (sender->sceneData && !sender->sceneData->hiddenDone) HoldShield(*sender->sceneData);
    sender->Hide();
}

void Manager::OnHidden(Controller& sender) {
    State& s = S();
    std::shared_ptr<SceneData> record = sender.sceneData;
    // Drop the name's record only when it is this screen's own: a second
    // screen of the same name keeps its record.
    auto it = s.interSceneDatas.find(sender.SceneName());
    if (it != s.interSceneDatas.end() && (!record || it->second == record)) s.interSceneDatas.erase(it);
    if (record) std::erase(s.addedRecords, record);
    // Closed before its show ended: the caller waiting for the show hears of it first.
    if (record && !record->shownDone) {
        record->shownDone = true;
        sender.OnShown();
        if (auto cb = record->onShown) cb();
    }
    sender.OnHidden();
    if (record && !record->hiddenDone) {
        record->hiddenDone = true;
        if (auto cb = record->onHidden) cb();
    }
    onSceneHidden.Raise(&sender);
    Unload(sender);
    if (Controller* top = TopController()) top->OnReFocus();
    if (record) ReleaseShield(*record, true);
}

void Manager::Unload(Controller& controller) {
    engine::SceneRef ref;
    if (controller.sceneData) ref = controller.sceneData->scene;
    // The scene the controller lives in is the one to unload, even when two
    // screens of one name shared a record.
    if (engine::Scene* own = controller.GetGameObject().GetScene(); own && !own->IsPersistent())
        ref = engine::SceneRef{own->Handle()};
    engine::SceneManager::UnloadScene(ref);
}

// --- main-screen changes -----------------------------------------------------------

bool Manager::BeginMainSceneChange(const std::string& sceneName, std::function<void()> request) {
    State& s = S();
    if (!engine::SceneManager::HasScene(sceneName)) {
        engine::Log::Error("Load failed. Scene '" + sceneName + "' is not registered.");
        return false;
    }
    if (!s.object) {
        engine::Log::Warning("Load of '" + sceneName + "' ignored: the screen host object is gone.");
        return false;
    }
    if (s.changingMainScene) {
        engine::Log::Error("Loading multiple scenes async at the same time is not supported.");
        if (s.queuedChange)
            engine::Log::Warning("The main-screen change to '" + s.queuedSceneName + "' is dropped for the later one to '" +
                                 sceneName + "'.");
        engine::Log::Info("The main-screen change to '" + sceneName + "' runs once the current one ends.");
        s.queuedChange = std::move(request);
        s.queuedSceneName = sceneName;
        return false;
    }
    s.changingMainScene = true;
    return true;
}

void Manager::EndMainSceneChange() {
    State& s = S();
    s.changingMainScene = false;
    if (!s.queuedChange) return;
    std::function<void()> next = std::move(s.queuedChange);
    s.queuedChange = nullptr;
    s.queuedSceneName.clear();
    next();
}

void Manager::AbortMainSceneChange() {
    State& s = S();
    s.loadingSceneAsync = false;
    s.loadSceneOperation.reset();
    if (ManagerObject* host = s.object.Get()) host->EndSceneLoading();
    EndMainSceneChange();
}

namespace {

// A main-screen change drops the records of the screens it replaces, but not
// those of added screens still on their way: they arrive as added screens.
template <typename Map>
void DropRecordsForMainChange(Map& records) {
    for (auto it = records.begin(); it != records.end();) {
        const auto& r = it->second;
        if (r->loadSceneMode == engine::LoadSceneMode::Additive && !r->setUp) ++it;
        else it = records.erase(it);
    }
}

}  // namespace

void Manager::Load(const std::string& sceneName, std::any data) {
    EnsureInitialized();
    if (!BeginMainSceneChange(sceneName, [sceneName, data] { Load(sceneName, data); })) return;
    State& s = S();
    s.loadingSceneAsync = false;
    DropRecordsForMainChange(s.interSceneDatas);
    AddSceneData(sceneName, std::make_shared<SceneData>(std::move(data), nullptr, nullptr, engine::LoadSceneMode::Single));
    s.m_MainSceneName = sceneName;
    s.object->FadeOutScene();
    onSceneLoadStart.Raise(sceneName);
}

namespace {

engine::Routine CoLoadAsync(std::string sceneName, std::shared_ptr<engine::AsyncOperation> op,
                            std::function<void()> onSceneLoaded, std::function<void(float)> onProgressUpdate,
                            int minimumLoadTimeMilisec, std::function<void(std::string, std::function<void()>)> loaded,
                            std::function<void()> failed) {
    // A load whose activation is held back stops at 0.9.
    while (op->Progress() < 0.9f) {
        if (op->IsDone() || op->Failed()) {
            engine::Log::Error("LoadAsync of '" + sceneName + "' failed; the screens stay as they are.");
            failed();
            co_return;
        }
        if (onProgressUpdate) onProgressUpdate(op->Progress());
        co_await engine::WaitForSecondsRealtime(0.02f);
    }
    if (minimumLoadTimeMilisec >= 1)
        co_await engine::WaitForSecondsRealtime(static_cast<float>(minimumLoadTimeMilisec) / 1000.f);
    loaded(std::move(sceneName), std::move(onSceneLoaded));
}

}  // namespace

void Manager::LoadAsync(const std::string& sceneName, std::any data, std::function<void()> onSceneLoaded,
                        std::function<void(float)> onProgressUpdate, int minimumLoadTimeMilisec) {
    EnsureInitialized();
    if (!BeginMainSceneChange(sceneName, [=] {
            LoadAsync(sceneName, data, onSceneLoaded, onProgressUpdate, minimumLoadTimeMilisec);
        }))
        return;
    State& s = S();
    // Touches and the back key are held off for the whole background load.
    s.object->ShieldOnForSceneLoad();
    s.loadingSceneAsync = true;
    DropRecordsForMainChange(s.interSceneDatas);
    AddSceneData(sceneName, std::make_shared<SceneData>(std::move(data), nullptr, nullptr, engine::LoadSceneMode::Single));
    onSceneLoadStart.Raise(sceneName);
    auto op = engine::SceneManager::LoadSceneAsync(sceneName, engine::LoadSceneMode::Single);
    op->allowSceneActivation = false;
    s.loadSceneOperation = op;
    s.object->StartRoutine(CoLoadAsync(
        sceneName, op, std::move(onSceneLoaded), std::move(onProgressUpdate), minimumLoadTimeMilisec,
        [op](std::string name, std::function<void()> cb) {
            if (S().loadSceneOperation != op) return;  // state was reset meanwhile
            OnSceneAsyncLoaded(name, std::move(cb));
        },
        [op] {
            if (S().loadSceneOperation == op) AbortMainSceneChange();
        }));
}

void Manager::OnSceneAsyncLoaded(const std::string& sceneName, std::function<void()> onSceneLoaded) {
    State& s = S();
    if (onSceneLoaded) onSceneLoaded();
    s.m_MainSceneName = sceneName;
    if (ManagerObject* host = s.object.Get()) host->FadeOutScene();
}

void Manager::OnFadedOut() {
    State& s = S();
    if (Controller* main = s.m_MainController.Get()) main->OnHidden();
    TakeAwayAddedScreens();  // the view is covered: the screens above go with the main one
    if (s.loadingSceneAsync) {
        if (s.loadSceneOperation) s.loadSceneOperation->allowSceneActivation = true;
        s.loadingSceneAsync = false;
    } else {
        engine::SceneManager::LoadScene(s.m_MainSceneName, engine::LoadSceneMode::Single);
    }
}

void Manager::OnFadedIn() {
    State& s = S();
    s.changingMainScene = false;
    s.loadSceneOperation.reset();
    if (Controller* main = s.m_MainController.Get()) {
        main->OnShown();
        if (auto record = main->sceneData; record && !record->shownDone) {
            record->shownDone = true;
            if (auto cb = record->onShown) cb();
        }
    }
    // A change asked meanwhile runs now, unless OnShown has just started another.
    if (!s.changingMainScene) EndMainSceneChange();
}

}  // namespace Halvorin::ScenesManager
