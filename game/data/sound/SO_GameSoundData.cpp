/*
 * Reads the game's sound settings and plays them through SoundAndVibration. Entries ties each
 * asset field name to a member, and Read walks that table to fill and check the sounds. For normal
 * play, DrawClip picks a path, ClipAt turns it into a clip, and the service receives it with the
 * volume and pitch settings.
 */
#include "data/sound/SO_GameSoundData.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Random.h"
#include "engine/platform/Haptics.h"
#include "engine/core/RunState.h"
#include "data/assets/AssetReader.h"
#include "data/assets/SharedAsset.h"
#include "data/sound/SoundAndVibration.h"

namespace OrvanGames {

// Pointers to members let Read fill whichever object it is called on. A new sound needs a row here
// and a larger array size; without the row Read would not fill it.
const std::array<SO_GameSoundData::Entry, 18>& SO_GameSoundData::Entries() {
    using S = SO_GameSoundData;
    static const std::array<Entry, 18> entries = {{
        {"_uiButtonClick", &S::_uiButtonClick},
        {"_collect", &S::_collect},
        {"_load", &S::_load},
        {"_win", &S::_win},
        {"_lose", &S::_lose},
        {"_powerUp", &S::_powerUp},
        {"_transform", &S::_transform},
        {"_key", &S::_key},
        {"_pistolGunShooting", &S::_pistolGunShooting},
        {"_rifleGunShooting", &S::_rifleGunShooting},
        {"_flameGunShooting", &S::_flameGunShooting},
        {"_grenadeLaucherShooting", &S::_grenadeLaucherShooting},
        {"_openTreasure", &S::_openTreasure},
        {"_coin", &S::_coin},
        {"_stickmanHit", &S::_stickmanHit},
        {"_countDownSound", &S::_countDownSound},
        {"_electricSound", &S::_electricSound},
        {"_stickmanDie", &S::_stickmanDie},
    }};
    return entries;
}

std::shared_ptr<const SO_GameSoundData> SO_GameSoundData::Instance() {
    return SharedAsset<SO_GameSoundData>::Get(ResourcePathName);
}

void SO_GameSoundData::ResetForTests() { SharedAsset<SO_GameSoundData>::Reset(); }

namespace {
// Per-run state, reset along with the rest (see engine/core/RunState.h).
const engine::RunState::Registrar kRunStateReset{"SO_GameSoundData", &SO_GameSoundData::ResetForTests};
}  // namespace

// Once _randomSounds has entries, _sound is no longer among the choices. The returned reference
// points into soundData and must not outlive it.
const std::string& SO_GameSoundData::DrawClip(const SoundData& soundData) {
    if (soundData._randomSounds.empty()) return soundData._sound;
    // The size is passed as an exclusive upper bound: with 3 sounds the index has to be 0, 1 or 2.
    auto i = engine::Random::Global().Range(0, static_cast<int>(soundData._randomSounds.size()));
    return soundData._randomSounds[static_cast<std::size_t>(i)];
}

namespace {

std::shared_ptr<const engine::audio::AudioClip> ClipAt(const std::string& path) {
    // An empty path means no clip is set, so null goes to the service and no load is tried.
    return path.empty() ? nullptr : engine::audio::AudioClip::Load(path);
}

}  // namespace

void SO_GameSoundData::PlaySoundWithData(const SoundData& soundData, float volumeMultiplier) {
    auto& service = SoundAndVibration::Instance();
    // A _volume of 0.8 with a multiplier of 0.5 is passed on as 0.4.
    service.PlaySound(ClipAt(DrawClip(soundData)), soundData._volume * volumeMultiplier, soundData._randomPitch);
    // The haptic follows its own switch: a muted game still vibrates.
    service.Vibrate(static_cast<engine::platform::HapticPattern>(soundData.pattern));
}

void SO_GameSoundData::PlaySoundWithPitchIncrease(const SoundData& soundData, float pitch) {
    // Takes _sound directly, without drawing from _randomSounds. The caller's pitch is used in
    // place of _randomPitch, and there is no vibration.
    SoundAndVibration::Instance().PlaySoundWithPitch(ClipAt(soundData._sound), soundData._volume, pitch);
}

void SO_GameSoundData::StopSoundWithData(const SoundData& soundData) {
    SoundAndVibration::Instance().StopSound(ClipAt(DrawClip(soundData)));
}

void SO_GameSoundData::Read(const AssetReader& r) {
    for (const auto& entry : Entries()) {
        SoundData& s = this->*entry.field;
        AssetReader e = r.Child(entry.name);
        s._sound = e.Path("_sound", false);
        s._randomSounds = e.Strings("_randomSounds", false);
        // An empty path in the list would make ClipAt return null on some draws only, which is
        // hard to notice in play. The index in the message points to the bad element.
        for (std::size_t i = 0; i < s._randomSounds.size(); ++i)
            if (s._randomSounds[i].empty()) e.Fail("_randomSounds[" + std::to_string(i) + "]", "must not be empty");
        e.Optional("_volume", s._volume);
        e.Optional("_randomPitch", s._randomPitch);
        e.Optional("pattern", s.pattern);
        // The checks come after the reads, so they test the values that the play methods will use.
        if (s._volume < 0) e.Fail("_volume", "must not be negative");
        if (s._randomPitch < 0 || s._randomPitch >= 1) e.Fail("_randomPitch", "must be at least 0 and below 1");
        // -1 is let through before the name lookup, which decides for the other numbers whether
        // they are a known preset.
        if (s.pattern != -1 && !engine::platform::HapticPatternName(static_cast<engine::platform::HapticPattern>(s.pattern)))
            e.Fail("pattern", "must be a haptic preset (0 to 8) or -1 for none");
    }
}

}  // namespace OrvanGames
