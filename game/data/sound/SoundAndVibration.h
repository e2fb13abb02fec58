#pragma once
// Plays the game's sound effects through a pool of 20 audio sources used in
// turn, owns a looped music source, plays haptic presets at most once per
// short cool-down, and keeps the sound, music and vibration switches in the
// stored settings under "USER_SETTING". A persistent singleton component.
#include <deque>
#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/platform/Haptics.h"

namespace OrvanGames {

class SoundAndVibration : public engine::Component {
public:
    struct UserSettingData {
        bool IsSoundOn = true;
        bool IsVibrationOn = true;
        bool IsMusicOn = true;
    };
    using Clip = std::shared_ptr<const engine::audio::AudioClip>;

    /// The service, created (with its object, kept across scene changes) on first use.
    static SoundAndVibration& Instance();
    static bool HasInstance();

    void Awake() override { InitializeSingleton(); }
    virtual void InitializeSingleton();

    const UserSettingData& GetUserSetting() const { return _userSetting; }
    void SwitchAudioSetting(bool value);
    void SwitchMusicSetting(bool value);
    void SwitchVibrationSetting(bool value);
    void SaveSetting();

    void PlaySound(const Clip& clip, float volume = 1.f, float randomPitchRange = 0.f);
    void PlaySoundWithPitch(const Clip& clip, float volume, float pitch);
    /// Plays the preset unless vibration is off or a haptic played within the cool-down.
    void Vibrate(engine::platform::HapticPattern pattern);
    void PlaySoundFx(const Clip& clip, float volume, bool isLoop);
    void StopSound(const Clip& clip);
    void PlayMusic(const Clip& clip, float volume);
    void StopMusic();

    // By name: clips under _resourceAudioClipPath ("sounds/<name>").
    void PlaySound(const std::string& name, float volume = 1.f, float randomPitchRange = 0.f);
    void PlayMusic(const std::string& name);
    void StopSound(const std::string& name);

    engine::Event<bool> OnSoundToggled;
    engine::Event<bool> OnMusicToggled;
    engine::Event<bool> OnVibrationToggled;

    const std::string SETTING_SAVE_ID = "USER_SETTING";
    int _maxAudioSource = 20;
    std::string _resourceAudioClipPath = "sounds/";
    /// Haptic cool-down in real seconds, so a paused game does not block every later haptic.
    float _vibrationResetTime = 0.01f;

    // Read by tests and tools.
    engine::audio::AudioSource* MusicSource() const { return _currentMusicAudioSource.Get(); }
    engine::audio::AudioSource* FxSource() const { return _curSoundAudioSource.Get(); }
    bool IsVibrationReady() const { return _isVibrationReady; }

private:
    void SetUpAudio();
    void LoadSetting();
    Clip GetClipByName(const std::string& name);
    engine::Routine Co_ChangeMusic(Clip clip, float volume);
    engine::Routine Co_FadeMusic(float to, float seconds);

    std::deque<engine::Handle<engine::audio::AudioSource>> _soundAudioSources;
    engine::Handle<engine::audio::AudioSource> _currentMusicAudioSource;
    engine::Handle<engine::audio::AudioSource> _curSoundAudioSource;
    std::map<std::string, Clip> _catchedAudioClips;
    UserSettingData _userSetting;
    bool _isVibrationReady = true;
    engine::RoutineHandle _musicRoutine;
};

}  // namespace OrvanGames
