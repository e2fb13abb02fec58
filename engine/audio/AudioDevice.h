#pragma once
// Where audio sources play. Voices are keyed by an id the source owns.
//   NullAudioDevice  plays nothing; records the latest plays, pauses, resumes
//                    and stops, and keeps time so "is playing" ends when a
//                    clip would
//   SdlAudioDevice   mixes the voices into an SDL2 audio device
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine::audio {

using VoiceId = std::uint64_t;

class IAudioDevice {
public:
    virtual ~IAudioDevice() = default;
    virtual const char* Name() const = 0;
    virtual void Play(VoiceId id, std::shared_ptr<const AudioClip> clip, float volume, float pitch, bool loop) = 0;
    virtual void Pause(VoiceId id) = 0;
    virtual void Resume(VoiceId id) = 0;
    virtual void Stop(VoiceId id) = 0;
    virtual void SetVolume(VoiceId id, float volume) = 0;
    virtual void SetPitch(VoiceId id, float pitch) = 0;
    virtual void SetLoop(VoiceId id, bool loop) = 0;
    virtual bool IsPlaying(VoiceId id) const = 0;
    /// Real seconds passed (the null device's clock; a real device keeps its own).
    virtual void Advance(float /*seconds*/) {}
};

/// The voices and their mixing, without any device (the SDL device runs it on its thread).
class Mixer {
public:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        double position = 0;  // in clip frames
        float volume = 1, pitch = 1;
        bool loop = false, paused = false, done = false;
    };
    explicit Mixer(int outputRate = 44100) : rate_(outputRate) {}
    void Play(VoiceId id, std::shared_ptr<const AudioClip> clip, float volume, float pitch, bool loop);
    Voice* Find(VoiceId id);
    const Voice* Find(VoiceId id) const;
    void Remove(VoiceId id) { voices_.erase(id); }
    /// Adds `frames` stereo frames of every voice into `out` (interleaved L R), clamped to [-1, 1].
    void Mix(float* out, int frames);
    /// Moves the voices on without producing sound (the null device's clock).
    void Skip(double seconds);
    std::size_t VoiceCount() const { return voices_.size(); }
    int OutputRate() const { return rate_; }

private:
    int rate_;
    std::unordered_map<VoiceId, Voice> voices_;
};

class NullAudioDevice final : public IAudioDevice {
public:
    struct Event {
        enum class Kind { Play, Pause, Resume, Stop } kind;
        VoiceId voice;
        std::string clip;
        float volume, pitch;
        bool loop;
    };
    const char* Name() const override { return "null"; }
    void Play(VoiceId id, std::shared_ptr<const AudioClip> clip, float volume, float pitch, bool loop) override;
    void Pause(VoiceId id) override;
    void Resume(VoiceId id) override;
    void Stop(VoiceId id) override;
    void SetVolume(VoiceId id, float v) override;
    void SetPitch(VoiceId id, float p) override;
    void SetLoop(VoiceId id, bool l) override;
    bool IsPlaying(VoiceId id) const override;
    void Advance(float seconds) override { mixer_.Skip(seconds); }

    /// The latest events, oldest first: at least the last kEventsKept (a
    /// headless game plays for hours, so older ones are dropped in batches).
    const std::vector<Event>& Events() const { return events_; }
    void ClearEvents() { events_.clear(); }
    static constexpr std::size_t kEventsKept = 1024;

private:
    void Record(Event::Kind k, VoiceId id);
    Mixer mixer_;
    std::vector<Event> events_;
};

class SdlAudioDevice final : public IAudioDevice {
public:
    /// Opens the default output; nullptr (logged) when there is none.
    static std::unique_ptr<SdlAudioDevice> Open();
    ~SdlAudioDevice() override;
    const char* Name() const override { return "sdl"; }
    void Play(VoiceId id, std::shared_ptr<const AudioClip> clip, float volume, float pitch, bool loop) override;
    void Pause(VoiceId id) override;
    void Resume(VoiceId id) override;
    void Stop(VoiceId id) override;
    void SetVolume(VoiceId id, float v) override;
    void SetPitch(VoiceId id, float p) override;
    void SetLoop(VoiceId id, bool l) override;
    bool IsPlaying(VoiceId id) const override;

private:
    SdlAudioDevice() = default;
    static void Callback(void* self, std::uint8_t* stream, int len);
    std::uint32_t device_ = 0;
    mutable std::mutex lock_;  // the device thread mixes while the game changes voices
    std::unique_ptr<Mixer> mixer_;
};

}  // namespace engine::audio
