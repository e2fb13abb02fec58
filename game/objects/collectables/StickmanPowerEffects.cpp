/*
 * Keeps, on the stickman's own object, a list of running factors for each kind and passes the one
 * that counts to StickmanController. Pick-ups reach it through Of, start with Begin and later give
 * the returned id back to End with the same kind.
 */
#include "objects/collectables/StickmanPowerEffects.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "stickmen/body/StickmanController.h"

namespace OrvanGames {

StickmanPowerEffects& StickmanPowerEffects::Of(StickmanController& stickman) {
    engine::GameObject& go = stickman.GetGameObject();
    if (auto* fx = go.GetComponent<StickmanPowerEffects>()) return *fx;
    return *go.AddComponent<StickmanPowerEffects>();
}

int StickmanPowerEffects::Begin(Kind kind, float factor) {
    const int id = _nextId++;
    Runs(kind).emplace_back(id, factor);
    Apply(kind, factor);
    return id;
}

void StickmanPowerEffects::End(Kind kind, int runId) {
    RunList& runs = Runs(kind);
    auto it = std::find_if(runs.begin(), runs.end(), [runId](const auto& r) { return r.first == runId; });
    if (it == runs.end()) return;
    // Must be worked out before the erase, which invalidates the iterator. Only the newest factor
    // is in force: with 2 then 3 running, ending the 2 changes nothing, while ending the 3 applies
    // the 2 again.
    const bool wasLatest = std::next(it) == runs.end();
    runs.erase(it);
    if (runs.empty()) Apply(kind, 0.f);  // 0 gives the base value back
    else if (wasLatest) Apply(kind, runs.back().second);
}

void StickmanPowerEffects::Apply(Kind kind, float factor) {
    auto* body = GetGameObject().GetComponent<StickmanController>();
    if (!body) return;
    if (kind == Kind::Magnet) body->SetCollectBrickSizeIncrease(factor);
    else body->SetSpeedIncrease(factor);
}

}  // namespace OrvanGames
