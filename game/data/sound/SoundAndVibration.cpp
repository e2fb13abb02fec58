/*
 * Plays effects, music and haptics and remembers which of the three are switched on. Instance()
 * finds or builds the component, and InitializeSingleton() creates the audio sources and reads the
 * stored switches. The play calls that take a name turn it into a cached clip and pass it to the
 * clip versions. Short effects rotate through a queue of sources, PlaySoundFx has one source to
 * itself, and a routine moves the volume of the music source. Sources are held through handles
 * that are checked before use, since a source can be destroyed separately.
 */
#include "data/sound/SoundAndVibration.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "engine/storage/Storage.h"

namespace OrvanGames {
namespace {

engine::Handle<SoundAndVibration> g_instance;

constexpr float kMusicFadeSeconds = 0.2f;

}  // namespace

SoundAndVibration& SoundAndVibration::Instance() {
    if (auto* s = g_instance.Get()) return *s;
    if (auto* found = engine::FindObjectOfType<SoundAndVibration>(true)) {
        g_instance = found;
        return *found;
    }
    auto* go = engine::GameObject::Create("SoundAndVibration");
    auto* s = go->AddComponent<SoundAndVibration>();
    if (!s->IsAwake()) s->InitializeSingleton();  // created inside a builder: set up now all the same
    return *s;
}

bool SoundAndVibration::HasInstance() { return g_instance.Get() != nullptr; }

void SoundAndVibration::InitializeSingleton() {
    // A filled pool marks the work as done. Instance() may have run this before Awake() does, and
    // a second pass would add another 20 sources and a second music source.
    if (!_soundAudioSources.empty()) return;
    g_instance = this;
    SetUpAudio();
    LoadSetting();
}

void SoundAndVibration::SetUpAudio() {
    engine::DontDestroyOnLoad(&GetGameObject());
    for (int i = 0; i < _maxAudioSource; ++i) {
        auto* child = engine::GameObject::Create("audio_source_" + std::to_string(i), &GetTransform());
        child->GetTransform().SetLocalPosition({0, 0, 0});
        child->GetTransform().SetLocalRotation(engine::Quat(1, 0, 0, 0));
        auto* src = child->AddComponent<engine::audio::AudioSource>();
        src->playOnAwake = false;
        src->SetLoop(false);
        _soundAudioSources.emplace_back(src);
    }
    auto* music = engine::GameObject::Create("music_audio_source", &GetTransform());
    auto* musicSrc = music->AddComponent<engine::audio::AudioSource>();
    musicSrc->playOnAwake = false;
    musicSrc->SetLoop(true);
    _currentMusicAudioSource = musicSrc;
    auto* own = GetComponent<engine::audio::AudioSource>();
    if (!own) {
        own = GetGameObject().AddComponent<engine::audio::AudioSource>();
        own->playOnAwake = false;
    }
    _curSoundAudioSource = own;
}

void SoundAndVibration::LoadSetting() {
    namespace storage = engine::storage;
    std::string text = storage::Settings::GetString(SETTING_SAVE_ID, "");
    if (text.empty()) {
        SaveSetting();
        return;
    }
    try {
        auto j = nlohmann::json::parse(text);
        if (!j.is_object()) throw std::runtime_error("not a JSON object");
        // The flags are gathered in a fresh struct and copied only when all three have passed, so
        // a bad entry never leaves half of the stored values in use. A missing key keeps its
        // default: {"IsMusicOn":false} gives music off, sound and vibration on. A value of another
        // type, such as 1, throws, and the catch resets all three.
        UserSettingData read;
        auto flag = [&](const char* key, bool& out) {
            auto it = j.find(key);
            if (it == j.end()) return;
            if (!it->is_boolean()) throw std::runtime_error(std::string(key) + " is not true or false");
            out = it->get<bool>();
        };
        flag("IsSoundOn", read.IsSoundOn);
        flag("IsVibrationOn", read.IsVibrationOn);
        flag("IsMusicOn", read.IsMusicOn);
        _userSetting = read;
    } catch (const std::exception& ex) {
        engine::Log::Error("Stored " + SETTING_SAVE_ID + " could not be read (" + ex.what() +
                           "); sound, music and vibration switched on again");
        _userSetting = UserSettingData{};
        SaveSetting();
    }
}

void SoundAndVibration::SaveSetting() {
    nlohmann::ordered_json j{{"IsSoundOn", _userSetting.IsSoundOn},
                             {"IsVibrationOn", _userSetting.IsVibrationOn},
                             {"IsMusicOn", _userSetting.IsMusicOn}};
    engine::storage::Settings::SetString(SETTING_SAVE_ID, j.dump());
}

void SoundAndVibration::SwitchAudioSetting(bool value) {
    _userSetting.IsSoundOn = value;
    OnSoundToggled(value);
    if (auto* fx = _curSoundAudioSource.Get()) {
        // Resume a looping effect that switching off paused; a stopped effect stays stopped.
        if (value)
            fx->UnPause();
        else
            fx->Pause();
    }
    SaveSetting();
}

void SoundAndVibration::SwitchMusicSetting(bool value) {
    _userSetting.IsMusicOn = value;
    OnMusicToggled(value);
    // Paused music goes on from where it was. While music is off Co_ChangeMusic only sets the
    // clip, so such music has to be started here.
    if (auto* music = _currentMusicAudioSource.Get()) {
        if (!value)
            music->Pause();
        else if (music->IsPaused())
            music->UnPause();
        else if (music->clip && !music->IsPlaying())
            music->Play();  // music chosen while it was switched off
    }
    SaveSetting();
}

void SoundAndVibration::SwitchVibrationSetting(bool value) {
    _userSetting.IsVibrationOn = value;
    OnVibrationToggled(value);
    SaveSetting();
}

void SoundAndVibration::PlaySound(const Clip& clip, float volume, float randomPitchRange) {
    float pitch = 1.f;
    // A range of 0.1 gives a pitch between 0.9 and 1.1; zero or less leaves it at 1.
    if (randomPitchRange > 0) pitch += engine::Random::Global().Range(-randomPitchRange, randomPitchRange);
    PlaySoundWithPitch(clip, volume, pitch);
}

void SoundAndVibration::PlaySoundWithPitch(const Clip& clip, float volume, float pitch) {
    if (!_userSetting.IsSoundOn || !clip) return;
    // Take the least recently used source; a 21st overlapping sound cuts off the first.
    while (!_soundAudioSources.empty()) {
        // Each use moves a handle to the back, so the front is the source started longest ago.
        // Dead handles are not put back; once the pool is empty the call ends without a sound.
        auto handle = _soundAudioSources.front();
        _soundAudioSources.pop_front();
        auto* src = handle.Get();
        if (!src) continue;  // destroyed with its object: drop it from the pool
        src->clip = clip;
        src->SetVolume(volume);
        src->SetPitch(pitch);
        src->Play();
        _soundAudioSources.push_back(handle);
        return;
    }
}

void SoundAndVibration::Vibrate(engine::platform::HapticPattern pattern) {
    if (!_userSetting.IsVibrationOn || !_isVibrationReady) return;
    // Closed before playing and reopened by the timer below. None plays nothing but still starts
    // the cool-down.
    _isVibrationReady = false;
    if (pattern != engine::platform::HapticPattern::None) engine::platform::Platform::Haptics().Play(pattern);
    Invoke([this] { _isVibrationReady = true; }, _vibrationResetTime, /*realtime=*/true);
}

void SoundAndVibration::PlaySoundFx(const Clip& clip, float volume, bool isLoop) {
    if (!_userSetting.IsSoundOn) return;
    auto* fx = _curSoundAudioSource.Get();
    if (!fx) {
        fx = GetGameObject().AddComponent<engine::audio::AudioSource>();
        fx->playOnAwake = false;
        _curSoundAudioSource = fx;
    }
    fx->clip = clip;
    fx->SetVolume(volume);
    fx->SetLoop(isLoop);
    fx->Play();
}

void SoundAndVibration::StopSound(const Clip& clip) {
    auto* fx = _curSoundAudioSource.Get();
    if (!fx) return;
    fx->clip = clip;
    fx->Stop();
}

// Moves the volume in a straight line from its present value: from 0.8 to 0 in 0.2 seconds, it is
// at 0.6 after 0.05. The min() makes the last step land on the target even when a frame
// overshoots. With seconds at 0 the loop is skipped and the volume stays.
engine::Routine SoundAndVibration::Co_FadeMusic(float to, float seconds) {
    auto* music = _currentMusicAudioSource.Get();
    if (!music) co_return;
    float from = music->Volume();
    // Real time: a fade under a pause still finishes.
    for (float t = 0; t < seconds;) {
        co_await engine::NextFrame();
        t += engine::Time::UnscaledDeltaTime();
        music = _currentMusicAudioSource.Get();
        if (!music) co_return;
        music->SetVolume(from + (to - from) * std::min(1.f, t / seconds));
    }
}

// clip is taken by value because the routine outlives the call that started it. Fading out,
// swapping and fading in take about 0.4 seconds together.
engine::Routine SoundAndVibration::Co_ChangeMusic(Clip clip, float volume) {
    co_await Co_FadeMusic(0.f, kMusicFadeSeconds);
    auto* music = _currentMusicAudioSource.Get();
    if (!music) co_return;
    music->clip = clip;
    if (_userSetting.IsMusicOn) music->Play();
    co_await Co_FadeMusic(volume, kMusicFadeSeconds);
}

void SoundAndVibration::PlayMusic(const Clip& clip, float volume) {
    if (!clip) return;
    // Ends a change still under way, or two routines would write the volume in the same frames.
    // The new fade starts at whatever volume the old one had reached.
    StopRoutine(_musicRoutine);
    _musicRoutine = StartRoutine(Co_ChangeMusic(clip, volume));
}

void SoundAndVibration::StopMusic() {
    // Cancelled first, or a change still fading out would start its clip after the stop.
    StopRoutine(_musicRoutine);
    if (auto* music = _currentMusicAudioSource.Get()) music->Stop();
}

SoundAndVibration::Clip SoundAndVibration::GetClipByName(const std::string& name) {
    if (auto it = _catchedAudioClips.find(name); it != _catchedAudioClips.end()) return it->second;
    // The name must be a single path part: "click" is looked up in the sound folder, while
    // "ui/click" and ".." are refused like a missing clip. Only loaded clips are cached, so a
    // failed name is tried and logged again on the next call.
    bool safe = !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
                name != "." && name != "..";
    Clip clip = safe ? engine::audio::AudioClip::Load(_resourceAudioClipPath + name) : nullptr;
    if (!clip) {
        engine::Log::Error("Cant Find Audio in Resource, check Resource folder");
        return nullptr;
    }
    _catchedAudioClips[name] = clip;
    return clip;
}

void SoundAndVibration::PlaySound(const std::string& name, float volume, float randomPitchRange) {
    if (auto clip = GetClipByName(name)) PlaySound(clip, volume, randomPitchRange);
}

void SoundAndVibration::PlayMusic(const std::string& name) {
    // Only a clip that loaded may replace the music.
    if (auto clip = GetClipByName(name)) PlayMusic(clip, 1.f);
}

void SoundAndVibration::StopSound(const std::string& name) {
    // Stops one source at most, the first match from the least recently used end. Clearing its
    // clip lets a repeated call reach the next source with the same name.
    for (auto& handle : _soundAudioSources) {
        auto* src = handle.Get();
        if (src && src->clip && src->clip->Name() == name) {
            src->Stop();
            src->clip = nullptr;
            return;
        }
    }
}

}  // namespace OrvanGames
