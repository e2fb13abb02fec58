/*
 * Runs the weapon roll above an egg: two icon frames leapfrog down through a window, and the
 * weapon on the frame that stops in the centre is the result. Co_SpawnGun drives it: it has SetUp
 * shuffle the weapons and place the frames, then moves the frames with tweens and paces itself by
 * timed waits, not by waiting for the tweens. The waits and the tween lengths therefore have to
 * agree. With a single weapon, or without a second frame, there is no scrolling and the result is
 * picked at once.
 */
#include "objects/container/GunRandomVfxController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/Texture.h"
#include "engine/tween/Tweens.h"
#include "objects/container/IFightLevel.h"

namespace OrvanGames {

using engine::Vec3;
namespace tween = engine::tween;

void GunChestFrame::SetUpFrame(std::shared_ptr<const SO_GunData> gunData) {
    _gunData = std::move(gunData);
    auto* icon = _gunIcon.Get();
    if (!icon) return;
    // A null weapon sets texture 0, so the former icon does not stay on the frame.
    icon->texture = _gunData ? engine::render::Textures::Load(_gunData->GetGunChestIcon()) : 0;
}

void GunRandomVfxController::Start() {
    // The window starts at zero size; Co_SpawnGun scales it up when a roll begins.
    if (auto* frame = _frameMain.Get()) frame->GetTransform().SetLocalScale(Vec3(0.f));
}

std::shared_ptr<const SO_GunData> GunRandomVfxController::RandomGun() const {
    if (_gunsList.empty()) return nullptr;
    // Relies on Range leaving out its upper bound: three weapons give an index from 0 to 2.
    return _gunsList[engine::Random::Global().Range(0, static_cast<int>(_gunsList.size()))];
}

// The forced weapon counts on the player's roll alone and need not be in _gunsList; without one
// the pick is random, as for bots.
std::shared_ptr<const SO_GunData> GunRandomVfxController::FinalChoice() const {
    if (_isPlayer)
        if (auto forced = IFightLevel::Current().TargetPlayerGun()) return forced;
    return RandomGun();
}

void GunRandomVfxController::SetUp(const std::vector<std::shared_ptr<const SO_GunData>>& guns) {
    // A shuffle by a fresh random key per entry.
    std::vector<std::pair<float, std::shared_ptr<const SO_GunData>>> keyed;
    keyed.reserve(guns.size());
    for (const auto& g : guns) keyed.emplace_back(engine::Random::Global().Value(), g);
    // Compares the keys alone, so entries with equal keys keep their order from `guns`.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    _gunsList.clear();
    for (auto& k : keyed) _gunsList.push_back(std::move(k.second));

    _gunFrames.clear();
    auto* first = _framePrefab.Get();
    if (!first) {
        engine::Log::Error("GunRandomVfxController: no frame on " + GetGameObject().Name() + "; the roll shows nothing");
        return;
    }
    _gunFrames.emplace_back(first);
    if (_gunsList.size() > 1) {
        // The second frame lives as long as the roll; a second SetUp reuses it.
        GunChestFrame* second = nullptr;
        // The second frame sits under the same parent as the first, so the first must have a
        // parent. Looking there before cloning keeps a repeated SetUp from adding a third frame.
        for (auto* f : first->GetTransform().Parent()->GetGameObject()->GetComponentsInChildren<GunChestFrame>(true))
            if (f != first) second = f;
        if (!second) {
            auto* clone = engine::Instantiate(first->GetGameObject(), first->GetTransform().Parent());
            second = clone ? clone->GetComponent<GunChestFrame>() : nullptr;
        }
        if (second) {
            second->GetTransform().SetLocalPosition(Vec3(0.f));
            _gunFrames.emplace_back(second);
        }
    }
    for (std::size_t i = 0; i < _gunFrames.size(); ++i) {
        auto* f = _gunFrames[i].Get();
        f->SetUpFrame(RandomGun());
        // Frame 0 sits in the centre and frame 1 one distance above it: y 0 and 1.8 by default.
        f->GetTransform().SetLocalPosition(Vec3(0.f, _yFrameDistance * static_cast<float>(i), 0.f));
    }
}

float GunRandomVfxController::RollDuration(std::size_t gunCount) const {
    if (gunCount <= 1) return 0.25f;
    // Mirrors the waits of a scrolling roll in Co_SpawnGun: 10 x 0.3 s plus 0.6 s is 3.6 s by
    // default. Change the two together.
    return kScrollSteps * _slotMoveTime + _slotMoveTime * 2.f;
}

// Takes `guns` by value so that the coroutine holds its own copy. An empty list ends the roll with
// _finalGun null.
engine::Routine GunRandomVfxController::Co_SpawnGun(std::vector<std::shared_ptr<const SO_GunData>> guns, bool isPlayer) {
    _isPlayer = isPlayer;
    _finalGun.reset();
    if (guns.empty()) {
        engine::Log::Error("GunRandomVfxController: the theme lists no weapons; the roll ends without one");
        co_return;
    }
    SetUp(guns);
    if (auto* frame = _frameMain.Get()) {
        if (!isPlayer) frame->SetActive(false);  // bots roll unseen, with the same timing
        frame->GetTransform().SetLocalScale(Vec3(0.f));
        tween::Scale(frame->GetTransform(), Vec3(1.f), 0.25f).SetEase(engine::tween::Ease::OutBack).SetOwner(this);
    }

    if (_gunFrames.size() <= 1) {
        _finalGun = FinalChoice();
        if (!_gunFrames.empty())
            if (auto* f = _gunFrames.front().Get()) f->SetUpFrame(_finalGun);
        co_await engine::WaitForSeconds(0.25f);
    } else {
        const float top = _yFrameDistance * static_cast<float>(_gunFrames.size() - 1);
        auto stepStart = [&](GunChestFrame& f, bool last) {
            Vec3 p = f.GetTransform().LocalPosition();
            // Strictly below zero, so the frame in the centre at y 0 is left to scroll out and the
            // one already out goes back to the top. By default a step takes the frames from 0 and
            // 1.8 to -1.8 and 0; the next one first lifts -1.8 to 1.8.
            if (p.y < 0.f) {
                if (last) {
                    // The result is settled as the last step starts, while its icon is still above
                    // the centre.
                    _finalGun = FinalChoice();
                    f.SetUpFrame(_finalGun);
                } else {
                    f.SetUpFrame(RandomGun());
                }
                p = Vec3(0.f, top, 0.f);
                f.GetTransform().SetLocalPosition(p);
            }
            return p;
        };
        for (int step = 0; step < kScrollSteps; ++step) {
            for (auto& h : _gunFrames) {
                auto* f = h.Get();
                if (!f) continue;
                const Vec3 start = stepStart(*f, false);
                tween::LocalMove(f->GetTransform(), start - Vec3(0.f, _yFrameDistance, 0.f), _slotMoveTime).SetOwner(this);
            }
            co_await engine::WaitForSeconds(_slotMoveTime);
        }
        // After ten steps frame 0 is back at y 0 and frame 1 is at -1.8. So frame 1 alone wraps
        // here, takes the final weapon and moves into the centre.
        for (auto& h : _gunFrames) {
            auto* f = h.Get();
            if (!f) continue;
            const Vec3 start = stepStart(*f, true);
            const Vec3 target = start - Vec3(0.f, _yFrameDistance, 0.f);
            engine::Handle<GunChestFrame> frame(f);
            const float bounce = _slotMoveTime * 0.4f;
            tween::LocalMove(f->GetTransform(), target, _slotMoveTime)
                .SetEase(engine::tween::Ease::Linear)
                .SetOwner(this)
                .OnComplete([frame, target, bounce] {
                    if (auto* ff = frame.Get())
                        tween::LocalMove(ff->GetTransform(), target - Vec3(0.f, 0.45f, 0.f), bounce)
                            .SetLoops(2, engine::tween::LoopType::Yoyo)
                            .SetOwner(ff);
                });
        }
        // Covers the move and the bounce: 0.3 s down plus two loops of 0.12 s is 0.54 s, within
        // the 0.6 s waited.
        co_await engine::WaitForSeconds(_slotMoveTime * 2.f);
        if (auto* bg = iconBg.Get()) bg->SetActive(true);
    }
    if (auto* frame = _frameMain.Get())
        tween::PunchScale(frame->GetTransform(), Vec3(0.1f), 0.3f, 3, 1.f).SetOwner(this);
}

void GunRandomVfxController::OnCloned(const engine::CloneMap& map) {
    map.Remap(iconBg);
    map.Remap(_frameMain);
    map.Remap(_framePrefab);
    // Copied handles would still point at the source's frames; SetUp fills the list again.
    _gunFrames.clear();
}

}  // namespace OrvanGames
