#pragma once
// A component that plays a clip through the audio system's device. Without an
// audio system nothing plays and IsPlaying() stays false.
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"

namespace engine::audio {

class AudioSource : public Component {
public:
    AudioSource();
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    std::shared_ptr<const AudioClip> clip;
    bool playOnAwake = true;

    float Volume() const { return volume_; }
    void SetVolume(float v);
    float Pitch() const { return pitch_; }
    void SetPitch(float p);
    bool Loop() const { return loop_; }
    void SetLoop(bool l);

    /// Starts `clip` from the beginning (a playing source restarts).
    void Play();
    void Pause();
    void UnPause();
    void Stop();
    bool IsPlaying() const;
    bool IsPaused() const { return paused_; }

    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    audio::VoiceId id_;
    float volume_ = 1, pitch_ = 1;
    bool loop_ = false, paused_ = false, started_ = false;
};

/// Owns the device the sources play through; its clock runs on real time.
class AudioSystem final : public EngineSystem {
public:
    /// Without a device it uses the null one.
    explicit AudioSystem(std::unique_ptr<IAudioDevice> device = nullptr);
    ~AudioSystem() override;
    static AudioSystem* Current();
    IAudioDevice& Device() { return *device_; }
    void EndOfFrame() override;

private:
    std::unique_ptr<IAudioDevice> device_;
};

}  // namespace engine::audio
