/*
 * Turns a gate's type and amount into a brick change and applies it to the stickman running
 * through. Start writes the sign and number and shows the effect that fits the gate's kind.
 * ActivateItem works out the change, hands it to the inventory, floats the number above the
 * stickman and hides both effects, and ResetItem brings the fitting one back. Co_TextUp keeps the
 * number over the stickman for a second, and _textUpRoutine holds that routine so that a new use
 * can stop it.
 */
#include "objects/collectables/PowerGate.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "data/sound/SO_GameSoundData.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "objects/collectables/ICollectableServices.h"
#include "stickmen/body/StickmanController.h"
#include "stickmen/inventory/StickmanInventory.h"

namespace OrvanGames {
namespace {
void SetActive(const engine::Handle<engine::GameObject>& h, bool on) {
    if (engine::GameObject* go = h.Get()) go->SetActive(on);
}
bool IsNegative(PowerGate::GateType t) { return t == PowerGate::GateType::Subtract || t == PowerGate::GateType::Divide; }
}  // namespace

std::string PowerGate::Sign(GateType type) {
    switch (type) {
        case GateType::Add: return "+";
        case GateType::Subtract: return "-";
        case GateType::Mutiply: return "x";
        case GateType::Divide: return "\xC3\xB7";  // U+00F7 DIVISION SIGN
    }
    // A value outside the enum reads as an add here, while Change gives 0 for it.
    return "+";
}

int PowerGate::Change(GateType type, int amount, int carried) {
    // Worked out wide and clamped, so a designer's huge amount cannot overflow.
    const std::int64_t n = carried, a = amount;
    std::int64_t change = 0;
    // With 10 carried, x3 gives 30 - 10 = 20, a division by 3 gives 3 - 10 = -7, and a division by
    // 0 gives 0 - 10 = -10, the whole carried count. A subtract is not held to what is carried: 8
    // off 5 stays -8.
    switch (type) {
        case GateType::Add: change = a; break;
        case GateType::Subtract: change = -a; break;
        case GateType::Mutiply: change = n * a - n; break;
        case GateType::Divide: change = (a == 0 ? 0 : n / a) - n; break;  // C++ truncates toward zero
    }
    return static_cast<int>(std::clamp<std::int64_t>(change, std::numeric_limits<int>::min(),
                                                      std::numeric_limits<int>::max()));
}

void PowerGate::Start() {
    AbstractCollectableItem::Start();
    if (engine::render::TextMesh* t = _gateText.Get()) t->text = Sign(_gateType) + std::to_string(_amount);
    if (IsNegative(_gateType)) ToggleTutorial(false);
    ShowEffectsByType();
}

void PowerGate::ShowEffectsByType() {
    const bool negative = IsNegative(_gateType);
    SetActive(_negativeVfx, negative);
    SetActive(_positiveVfx, !negative);
}

void PowerGate::ActivateItem(StickmanController& stickman) {
    // Read before any bricks are added, because a multiply or divide depends on the count the
    // stickman arrived with.
    const int change = Change(_gateType, _amount, stickman.GetNumberOfBrickLeft());
    AbstractCollectableItem::ActivateItem(stickman);
    if (StickmanInventory* stack = stickman.Inventory()) stack->AddBrickManually(change);

    if (engine::GameObject* fx = _textUpEffect.Get()) {
        fx->SetActive(true);
        fx->GetTransform().SetPosition(stickman.GetTransform().Position() + engine::Vec3(0, 3, -0.5f));
        if (auto* text = fx->GetComponentInChildren<engine::render::TextMesh>()) {
            // to_string writes the minus itself, so only a gain needs a sign put in front; a
            // change of 0 shows as a white 0.
            text->text = change > 0 ? "+" + std::to_string(change) : std::to_string(change);
            text->color = change > 0 ? _additionTextColor : engine::Color::White();
        }
        if (auto* anim = fx->GetComponentInChildren<engine::anim::Animator>()) anim->SetTrigger("Play");
        // A follow routine left from an earlier use would keep pulling the text to its own
        // stickman.
        StopRoutine(_textUpRoutine);
        _textUpRoutine = StartRoutine(Co_TextUp(engine::Handle<StickmanController>(&stickman)));
    }
    SetActive(_positiveVfx, false);
    SetActive(_negativeVfx, false);

    if (stickman.IsPlayer()) {
        if (auto sounds = SO_GameSoundData::Instance()) SO_GameSoundData::PlaySoundWithData(sounds->_powerUp, 1.f);
        if (ICollectableSession* session = ICollectableSession::Current()) {
            // A change of 0, as from an x1 gate, counts as a down gate.
            if (change >= 1) session->AddGateUpUsed();
            else session->AddGateDownUsed();
        }
    }
}

engine::Routine PowerGate::Co_TextUp(engine::Handle<StickmanController> stickman) {
    float left = 1.f;
    while (left > 0) {
        co_await engine::NextFrame();
        left -= engine::Time::DeltaTime();
        // Both handles are looked up again after each wait, since the stickman or the text may
        // have gone in the meantime; either one missing ends the follow.
        StickmanController* s = stickman.Get();
        engine::GameObject* fx = _textUpEffect.Get();
        if (!s || !fx) co_return;
        fx->GetTransform().SetPosition(s->GetTransform().Position() + engine::Vec3(0, 3, -1));
    }
}

void PowerGate::ResetItem() {
    AbstractCollectableItem::ResetItem();
    ShowEffectsByType();
}

void PowerGate::OnCloned(const engine::CloneMap& map) {
    AbstractCollectableItem::OnCloned(map);
    map.Remap(_gateText);
    map.Remap(_textUpEffect);
    map.Remap(_positiveVfx);
    map.Remap(_negativeVfx);
    // The clone has started no follow routine of its own, so it begins with an empty handle.
    _textUpRoutine = {};
}

}  // namespace OrvanGames
