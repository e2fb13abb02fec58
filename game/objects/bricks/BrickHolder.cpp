/*
 * Keeps one brick in circulation around its spot. The brick's OnBrickUsed event starts the cycle:
 * the brick is put back under the spot, and 0.05 s later Respawn places it at zero size and grows
 * it. It becomes pickable again only when the growth tween completes.
 */
#include "objects/bricks/BrickHolder.h"

#include "data/events/MathWrapper.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"

namespace OrvanGames {

void BrickHolder::Start() {
    if (!_brickController) _brickController.Reset(GetComponentInChildren<BrickController>(true));
    BrickController* brick = _brickController.Get();
    if (!brick) {
        engine::Log::Warning("BrickHolder '" + GetGameObject().Name() + "' has no brick");
        return;
    }
    brick->SetBrickReadyToPick(true);
    _usedToken = brick->OnBrickUsed.Add(this, [this] { RespawnBrickAfterUsed(); });
}

void BrickHolder::OnDestroy() {
    // The brick may be elsewhere and outlive the spot, and its event holds a callback that uses
    // this spot, so the callback has to go.
    if (BrickController* brick = _brickController.Get(); brick && _usedToken) brick->OnBrickUsed.Remove(_usedToken);
    _usedToken = 0;
}

bool BrickHolder::IsBrickAvailable() const {
    BrickController* brick = _brickController.Get();
    return brick && brick->IsReadyToPick();
}

engine::Vec3 BrickHolder::GetBrickPosition() const {
    BrickController* brick = _brickController.Get();
    return brick ? brick->GetTransform().Position() : GetTransform().Position();
}

void BrickHolder::RespawnBrickAfterUsed() {
    BrickController* brick = _brickController.Get();
    if (!brick) return;
    // A tween still moving or scaling the brick would fight the values Respawn sets.
    engine::tween::KillTweensOf(brick->GetTransform());
    // Must come before Respawn, which writes local values that are meant relative to the spot.
    brick->GetTransform().SetParent(&GetTransform(), true);
    Invoke([this] { Respawn(); }, 0.05f);
}

void BrickHolder::Respawn() {
    BrickController* brick = _brickController.Get();
    if (!brick) return;
    engine::Transform& bt = brick->GetTransform();
    bt.SetLocalPosition(MathWrapper::GetRandomCircleRadiousPosition(engine::Vec3(0.f), 1.f));
    bt.SetLocalRotation(engine::math::Euler(0, static_cast<float>(engine::Random::Global().RangeInclusive(0, 359)), 0));
    bt.SetLocalScale(engine::Vec3(0.f));
    // The tween ends after this call returns, so the callback checks through a handle that the
    // brick still exists.
    engine::Handle<BrickController> handle(brick);
    engine::tween::Scale(bt, 1.f, 0.2f).OnComplete([handle] {
        if (handle) handle->SetBrickReadyToPick(true);
    });
    brick->ResetBrickColor();
}

void BrickHolder::DisableBrickHolder() {
    // A brick parented to the spot shrinks along with it. One under another parent is left alone,
    // and only a brick with no parent needs the tween below.
    engine::tween::Scale(GetTransform(), 0.f, 0.3f);
    BrickController* brick = _brickController.Get();
    if (!brick || brick->GetTransform().Parent()) return;
    // Loose where a knocked-down stickman dropped it: it shrinks and goes.
    engine::Handle<BrickController> handle(brick);
    engine::tween::Scale(brick->GetTransform(), 0.f, 0.2f).OnComplete([handle] {
        if (handle) handle->GetGameObject().SetActive(false);
    });
}

}  // namespace OrvanGames
