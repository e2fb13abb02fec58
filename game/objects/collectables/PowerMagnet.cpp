/*
 * Gives a stickman a larger pick-up radius for a time and keeps one shared effect hovering over
 * the latest user. Each activation adds an entry to _runs that pairs this magnet's run id with the
 * effect id StickmanPowerEffects returned. A run ends through EndRun, called either by its timer
 * routine or by OnDisable, and the visual shrinks away once the list is empty.
 */
#include "objects/collectables/PowerMagnet.h"

#include <algorithm>

#include "data/sound/SO_GameSoundData.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "objects/collectables/ICollectableServices.h"
#include "objects/collectables/StickmanPowerEffects.h"
#include "stickmen/body/StickmanController.h"

namespace OrvanGames {

void PowerMagnet::Start() {
    AbstractCollectableItem::Start();
    if (engine::GameObject* fx = _usingVfx.Get()) fx->SetActive(false);
}

void PowerMagnet::ActivateItem(StickmanController& stickman) {
    AbstractCollectableItem::ActivateItem(stickman);
    _activationStickman.Reset(&stickman);
    // The two ids come from different counters: this one finds the run in the magnet, the effect
    // id finds it on the stickman.
    const int runId = _nextRun++;
    _runs.push_back({runId, StickmanPowerEffects::Of(stickman).Begin(StickmanPowerEffects::Kind::Magnet,
                                                                     _collectSizeIncrease),
                     engine::Handle<StickmanController>(&stickman)});
    if (engine::GameObject* fx = _usingVfx.Get()) {
        // A shrink still going from an earlier run would work against the growth and switch the
        // effect off when it finished.
        engine::tween::KillTweensOf(fx->GetTransform());
        fx->SetActive(true);
        fx->GetTransform().SetLocalScale(engine::Vec3(0.f));
        engine::tween::Scale(fx->GetTransform(), 1.f, 0.3f).SetEase(engine::tween::Ease::OutBack);
    }
    StartRoutine(Co_Effect(runId));
    if (stickman.IsPlayer()) {
        if (auto sounds = SO_GameSoundData::Instance()) SO_GameSoundData::PlaySoundWithData(sounds->_powerUp, 1.f);
        if (ICollectableSession* session = ICollectableSession::Current()) session->AddMagnetUsed();
    }
}

engine::Routine PowerMagnet::Co_Effect(int runId) {
    co_await engine::WaitForSeconds(_effectTime);
    EndRun(runId);
}

void PowerMagnet::EndRun(int runId) {
    // Looked up by id because positions in the vector shift as other runs end; an id that has
    // already ended is ignored.
    auto it = std::find_if(_runs.begin(), _runs.end(), [runId](const Run& r) { return r.id == runId; });
    if (it == _runs.end()) return;
    // If the stickman is gone there is no radius to restore, but the run is still removed below.
    if (StickmanController* s = it->stickman.Get())
        StickmanPowerEffects::Of(*s).End(StickmanPowerEffects::Kind::Magnet, it->effectId);
    _runs.erase(it);
    if (!_runs.empty()) {
        // With run 1 on one stickman and run 2 on another, the visual stays with run 2 when run 1
        // ends, and returns to run 1's stickman when run 2 ends first.
        _activationStickman = _runs.back().stickman;
        return;
    }
    // The effect goes only with the last run of this magnet.
    if (engine::GameObject* fx = _usingVfx.Get()) {
        // The callback comes 0.2 s later and the object may be destroyed by then, so it holds a
        // handle and not the raw pointer.
        engine::Handle<engine::GameObject> h(fx);
        engine::tween::KillTweensOf(fx->GetTransform());
        engine::tween::Scale(fx->GetTransform(), 0.f, 0.2f).OnComplete([h] {
            if (engine::GameObject* g = h.Get()) g->SetActive(false);
        });
    }
}

void PowerMagnet::LateUpdate() {
    // Once the last run has ended the visual is no longer moved, so it shrinks on the spot where
    // it was.
    if (_runs.empty()) return;
    StickmanController* s = _activationStickman.Get();
    engine::GameObject* fx = _usingVfx.Get();
    if (s && fx) fx->GetTransform().SetPosition(s->GetTransform().Position() + engine::Vec3(0, 1, 0));
}

void PowerMagnet::OnDisable() {
    AbstractCollectableItem::OnDisable();
    // Switched off, the routines stop: give every stickman its radius back now.
    while (!_runs.empty()) EndRun(_runs.front().id);
}

void PowerMagnet::OnCloned(const engine::CloneMap& map) {
    AbstractCollectableItem::OnCloned(map);
    map.Remap(_usingVfx);
    // The copied runs belong to the source magnet; ending them from the clone would cut short
    // effects that the source still has going.
    _runs.clear();
    _activationStickman = {};
}

}  // namespace OrvanGames
