#pragma once
// The sound catalogue: one entry per game sound with its clip or variants,
// volume, pitch spread and haptic preset. Clips are resource paths of WAV
// files ("sounds/click" is content/sounds/click.wav).
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "data/assets/DataAsset.h"

namespace OrvanGames {

class SO_GameSoundData : public DataAsset {
public:
    static constexpr const char* TypeName = "SO_GameSoundData";
    static constexpr const char* ResourcePathName = "_Game Setting/SoundParameters";

    struct SoundData {
        std::string _sound;
        /// Variants; when not empty one is drawn instead of _sound.
        std::vector<std::string> _randomSounds;
        float _volume = 1;
        /// Pitch is 1 plus a uniform offset in [-spread, +spread] when spread > 0.
        float _randomPitch = 0;
        /// Haptic preset played with the sound; -1 for none.
        int pattern = -1;
    };

    struct PitchIncreaseData {
        float _pitchStart = 0;
        float _pitchIncrease = 0.05f;
    };

    static std::shared_ptr<const SO_GameSoundData> Instance();
    static void ResetForTests();

    /// Plays a drawn clip at _volume x volumeMultiplier with the entry's spread, then its haptic.
    static void PlaySoundWithData(const SoundData& soundData, float volumeMultiplier = 1.f);
    /// The main clip at the given pitch: no spread, no haptic.
    static void PlaySoundWithPitchIncrease(const SoundData& soundData, float pitch);
    static void StopSoundWithData(const SoundData& soundData);
    /// The clip PlaySoundWithData would play: a random variant, else _sound.
    static const std::string& DrawClip(const SoundData& soundData);

    void Read(const AssetReader& reader) override;

    SoundData _uiButtonClick;
    SoundData _collect;
    SoundData _load;
    SoundData _win;
    SoundData _lose;
    SoundData _powerUp;
    SoundData _transform;
    SoundData _key;
    SoundData _pistolGunShooting;
    SoundData _rifleGunShooting;
    SoundData _flameGunShooting;
    SoundData _grenadeLaucherShooting;
    SoundData _openTreasure;
    SoundData _coin;
    SoundData _stickmanHit;
    SoundData _countDownSound;
    SoundData _electricSound;
    SoundData _stickmanDie;

    struct Entry {
        const char* name;
        SoundData SO_GameSoundData::*field;
    };
    /// The eighteen entries in declaration order.
    static const std::array<Entry, 18>& Entries();
};

}  // namespace OrvanGames
