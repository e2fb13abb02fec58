#pragma once
// The slot-machine roll above an opening egg: weapon icons scroll down through
// a window step by step and the last step lands on the weapon the egg becomes.
// The player's roll may be forced by the level; bots roll the same, unseen.
#include <memory>
#include <vector>

#include "data/assets/SO_GunData.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/render/Effects.h"

namespace OrvanGames {

/// One icon frame of the roll.
class GunChestFrame : public engine::Component {
public:
    engine::Handle<engine::render::SpriteRenderer> _gunIcon;
    void SetUpFrame(std::shared_ptr<const SO_GunData> gunData);
    const std::shared_ptr<const SO_GunData>& GunData() const { return _gunData; }
    void OnCloned(const engine::CloneMap& map) override { map.Remap(_gunIcon); }

private:
    std::shared_ptr<const SO_GunData> _gunData;
};

class GunRandomVfxController : public engine::Component {
public:
    // Designer-set parts (the template builder fills them).
    engine::Handle<engine::GameObject> iconBg;
    engine::Handle<engine::GameObject> _frameMain;
    engine::Handle<GunChestFrame> _framePrefab;
    float _yFrameDistance = 1.8f;
    float _slotMoveTime = 0.3f;

    void Start() override;
    /// Shuffles `guns` and lays out the frames (one, or two for a longer list).
    void SetUp(const std::vector<std::shared_ptr<const SO_GunData>>& guns);
    /// The roll routine; `guns` must not be empty.
    engine::Routine Co_SpawnGun(std::vector<std::shared_ptr<const SO_GunData>> guns, bool isPlayer);
    /// The chosen weapon; empty before the roll ends.
    const std::shared_ptr<const SO_GunData>& GetFinalGun() const { return _finalGun; }
    const std::vector<engine::Handle<GunChestFrame>>& Frames() const { return _gunFrames; }
    const std::vector<std::shared_ptr<const SO_GunData>>& GunsList() const { return _gunsList; }
    /// How long a roll over `gunCount` weapons takes with this roll's step time.
    float RollDuration(std::size_t gunCount) const;
    /// Number of plain scroll steps before the final one.
    static constexpr int kScrollSteps = 10;

    void OnCloned(const engine::CloneMap& map) override;

private:
    std::shared_ptr<const SO_GunData> FinalChoice() const;
    std::shared_ptr<const SO_GunData> RandomGun() const;

    std::shared_ptr<const SO_GunData> _finalGun;
    std::vector<engine::Handle<GunChestFrame>> _gunFrames;
    std::vector<std::shared_ptr<const SO_GunData>> _gunsList;
    bool _isPlayer = false;
};

}  // namespace OrvanGames
