/*
 * Starts asynchronous scene changes and tracks each until it is complete. A change is complete
 * once its scene has loaded and, for the gameplay scene, once GameplaySceneSetuped has been raised
 * too. Both signals set flags in a shared ChangeState, which a coroutine on a persistent watcher
 * object polls until they are set or a timeout passes. PendingChanges counts the changes still
 * being waited for.
 */
#include "app/screens/SceneManagerWrapper.h"

#include <memory>

#include "app/screenstack/Manager.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"

namespace Halvorin::ScenesManager {

namespace {

engine::Event<> gSetuped;
std::size_t gPending = 0;

// setUp starts true so that ordinary scenes wait for the load alone; a gameplay change sets it to
// false. A token of 0 means no handler is registered.
struct ChangeState {
    bool loaded = false;
    bool setUp = true;
    engine::EventToken setUpToken = 0;
};

// Can be called twice: the event handler and the end of the wait both use it, and the cleared
// token makes the second call do nothing.
void Unsubscribe(ChangeState& s) {
    if (s.setUpToken) gSetuped.Remove(s.setUpToken);
    s.setUpToken = 0;
}

// Carries the waits of pending changes across screen changes.
class SceneChangeWatcher final : public engine::Component {
public:
    static SceneChangeWatcher& Get() {
        if (auto* w = instance_.Get(); w && !w->IsDestroyPending()) return *w;
        engine::GameObject* go = engine::GameObject::Create("SceneChangeWatcher");
        engine::DontDestroyOnLoad(go);
        auto* w = go->AddComponent<SceneChangeWatcher>();
        instance_ = w;
        return *w;
    }
    void OnDestroy() override {
        if (instance_.Get() == this) instance_.Reset();
    }

    engine::Routine Co_Wait(std::shared_ptr<ChangeState> s, std::string sceneName) {
        // A destructor does the clean-up so that it runs on completion, on timeout and when the
        // coroutine is destroyed part-way.
        struct Done {
            std::shared_ptr<ChangeState> s;
            ~Done() {
                // Also when the routine is dropped with the watcher: no handler is left behind.
                Unsubscribe(*s);
                // ResetForTests can zero the count while a wait is still alive; the check stops
                // the unsigned value from wrapping round.
                if (gPending) --gPending;
            }
        } done{s};
        float waited = 0.f;
        while (!(s->loaded && s->setUp)) {
            // Giving up ends only the waiting and the bookkeeping; the load itself is not
            // cancelled.
            if (waited >= SceneManagerWrapper::kSetUpTimeoutSeconds) {
                engine::Log::Error("Scene change to '" + sceneName + "' gave up after " +
                                   std::to_string(static_cast<int>(SceneManagerWrapper::kSetUpTimeoutSeconds)) +
                                   " s: " + (s->loaded ? "the screen never reported set-up" : "the scene never loaded"));
                co_return;
            }
            co_await engine::WaitForSecondsRealtime(SceneManagerWrapper::kPollSeconds);
            // Adds the nominal poll interval, not measured time, so slow frames can stretch the
            // real timeout.
            waited += SceneManagerWrapper::kPollSeconds;
        }
    }

private:
    static inline engine::Handle<SceneChangeWatcher> instance_;
};

}  // namespace

engine::Event<>& SceneManagerWrapper::GameplaySceneSetuped() { return gSetuped; }

std::size_t SceneManagerWrapper::PendingChanges() { return gPending; }

void SceneManagerWrapper::ResetForTests() {
    gSetuped.Clear();
    gPending = 0;
}

void SceneManagerWrapper::LoadSceneWithLoadingUI(const std::string& sceneName, std::any data) {
    auto state = std::make_shared<ChangeState>();
    if (sceneName == GAMEPLAY_SCENE_NAME) {
        // Subscribed before the load starts, so a set-up report raised during loading is not
        // missed. The two signals may come in either order.
        state->setUp = false;
        // The callbacks hold weak references, leaving the waiting coroutine as the state's owner;
        // a signal that arrives after the wait has ended finds nothing and is ignored.
        std::weak_ptr<ChangeState> weak = state;
        state->setUpToken = gSetuped.Add([weak] {
            auto s = weak.lock();
            if (!s) return;
            s->setUp = true;
            Unsubscribe(*s);
        });
    }
    engine::Log::Info("Start Load scene async " + sceneName);
    // Balanced by the destructor of Done in Co_Wait.
    ++gPending;
    SceneChangeWatcher& watcher = SceneChangeWatcher::Get();
    std::weak_ptr<ChangeState> weak = state;
    Manager::LoadAsync(sceneName, std::move(data), [weak] {
        if (auto s = weak.lock()) s->loaded = true;
    });
    watcher.StartCoroutine(watcher.Co_Wait(state, sceneName));
}

}  // namespace Halvorin::ScenesManager
