/*
 * Raises a stickman's speed for a time and lends it the pick-up's single trail object. Runs are
 * kept in _runs by id and each is timed by its own Co_Effect. The trail is parented to the
 * stickman of the latest run, passes to another running one when a run ends, and returns under the
 * pick-up after the last. OnDisable closes the runs and brings the trail home at once.
 */
#include "objects/collectables/PowerSpeed.h"

#include <algorithm>

#include "data/sound/SO_GameSoundData.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "objects/collectables/ICollectableServices.h"
#include "objects/collectables/StickmanPowerEffects.h"
#include "stickmen/body/StickmanController.h"

namespace OrvanGames {

void PowerSpeed::Start() {
    AbstractCollectableItem::Start();
    if (engine::GameObject* fx = _speedTrailFx.Get()) fx->SetActive(false);
}

void PowerSpeed::AttachTrail(StickmanController& stickman) {
    engine::GameObject* fx = _speedTrailFx.Get();
    if (!fx) return;
    // Stops a shrink left from an ended run, which would otherwise go on making the newly attached
    // trail smaller.
    engine::tween::KillTweensOf(fx->GetTransform());
    // As a child of the stickman the trail moves with it, so no per-frame follow is needed.
    fx->GetTransform().SetParent(&stickman.GetTransform(), false);
    fx->GetTransform().SetLocalPosition(engine::Vec3(0.f));
    fx->SetActive(true);
}

void PowerSpeed::ActivateItem(StickmanController& stickman) {
    AbstractCollectableItem::ActivateItem(stickman);
    _activationStickman.Reset(&stickman);
    const int runId = _nextRun++;
    _runs.push_back({runId, StickmanPowerEffects::Of(stickman).Begin(StickmanPowerEffects::Kind::Speed, _speedIncrease),
                     engine::Handle<StickmanController>(&stickman)});
    AttachTrail(stickman);
    if (engine::GameObject* fx = _speedTrailFx.Get()) {
        // The growth starts after AttachTrail, because that call kills the tweens on this same
        // transform.
        fx->GetTransform().SetLocalScale(engine::Vec3(0.f));
        engine::tween::Scale(fx->GetTransform(), 1.f, 0.2f);
    }
    StartRoutine(Co_Effect(runId));
    if (stickman.IsPlayer()) {
        if (auto sounds = SO_GameSoundData::Instance()) SO_GameSoundData::PlaySoundWithData(sounds->_powerUp, 1.f);
        if (ICollectableSession* session = ICollectableSession::Current()) session->AddSpeedUsed();
    }
}

engine::Routine PowerSpeed::Co_Effect(int runId) {
    // Each use has its own timer: with 8 s, uses at 0 s and 3 s end at 8 s and 11 s, and the later
    // factor holds until 11 s.
    co_await engine::WaitForSeconds(_effectTime);
    EndRun(runId);
}

void PowerSpeed::EndRun(int runId) {
    auto it = std::find_if(_runs.begin(), _runs.end(), [runId](const Run& r) { return r.id == runId; });
    if (it == _runs.end()) return;
    if (StickmanController* s = it->stickman.Get())
        StickmanPowerEffects::Of(*s).End(StickmanPowerEffects::Kind::Speed, it->effectId);
    _runs.erase(it);
    if (!_runs.empty()) {
        // The trail stays with the run still going.
        _activationStickman = _runs.back().stickman;
        // Attached even when the trail is already there, which only centres it again and leaves it
        // switched on.
        if (StickmanController* s = _activationStickman.Get()) AttachTrail(*s);
        return;
    }
    engine::GameObject* fx = _speedTrailFx.Get();
    if (!fx) return;
    // The delayed call below may come after the trail or the pick-up is destroyed, so it carries
    // handles to both and gives up if either is gone.
    engine::Handle<engine::GameObject> h(fx);
    engine::Handle<PowerSpeed> self(this);
    engine::tween::KillTweensOf(fx->GetTransform());
    engine::tween::Scale(fx->GetTransform(), 0.f, 0.2f).SetOwner(this);
    // 0.2 s later the trail goes home under the pick-up, unless a new run took it meanwhile.
    engine::tween::CallAfter(this, 0.2f, [h, self] {
        PowerSpeed* p = self.Get();
        engine::GameObject* g = h.Get();
        if (!p || !g || !p->_runs.empty()) return;
        g->SetActive(false);
        g->GetTransform().SetParent(&p->GetTransform(), false);
    });
}

void PowerSpeed::OnDisable() {
    AbstractCollectableItem::OnDisable();
    // The runs are closed here and not through EndRun, which would hand the trail to each
    // remaining stickman in turn and then start a shrink and a delayed return.
    while (!_runs.empty()) {
        const int id = _runs.front().id;
        auto it = _runs.begin();
        if (StickmanController* s = it->stickman.Get())
            StickmanPowerEffects::Of(*s).End(StickmanPowerEffects::Kind::Speed, it->effectId);
        _runs.erase(it);
        (void)id;
    }
    if (engine::GameObject* fx = _speedTrailFx.Get()) {
        fx->SetActive(false);
        // A trail left under the stickman would go on travelling with it while the pick-up is
        // switched off.
        fx->GetTransform().SetParent(&GetTransform(), false);
    }
}

void PowerSpeed::OnCloned(const engine::CloneMap& map) {
    AbstractCollectableItem::OnCloned(map);
    map.Remap(_speedTrailFx);
    // These runs and their effect ids are the source's; the clone has boosted nobody yet.
    _runs.clear();
    _activationStickman = {};
}

}  // namespace OrvanGames
