/*
 * Mixes voices into stereo floats and puts two devices on top of that. Mixer keeps one voice per
 * id with a fractional position in its clip, which Mix moves on while producing sound and Skip
 * moves on silently. The null device drives Skip from its clock and records events, while the SDL
 * device runs Mix in the audio callback and guards the mixer with a lock. A voice that ends stays
 * in the map marked done until Stop removes it or Play replaces it.
 */
#include "engine/audio/AudioDevice.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"

namespace engine::audio {
namespace {
// The lower bound keeps every voice moving forward: 0 or a negative pitch becomes 0.01, and NaN or
// infinity becomes 1.
float SafePitch(float p) { return std::isfinite(p) ? std::clamp(p, 0.01f, 8.f) : 1.f; }
float SafeVolume(float v) { return std::isfinite(v) ? std::clamp(v, 0.f, 1.f) : 0.f; }
}  // namespace

// Replaces any voice under the same id, so playing again restarts from frame 0, unpaused.
void Mixer::Play(VoiceId id, std::shared_ptr<const AudioClip> clip, float volume, float pitch, bool loop) {
    Voice v;
    v.clip = std::move(clip);
    v.volume = SafeVolume(volume);
    v.pitch = SafePitch(pitch);
    v.loop = loop;
    // An empty clip is done at once, which also keeps the fmod calls in Mix and Skip from dividing
    // by zero frames.
    v.done = !v.clip || v.clip->Frames() == 0;
    voices_[id] = std::move(v);
}
Mixer::Voice* Mixer::Find(VoiceId id) {
    auto it = voices_.find(id);
    return it == voices_.end() ? nullptr : &it->second;
}
const Mixer::Voice* Mixer::Find(VoiceId id) const {
    auto it = voices_.find(id);
    return it == voices_.end() ? nullptr : &it->second;
}

// Adds to what is in the buffer, so the caller must clear it first.
void Mixer::Mix(float* out, int frames) {
    for (auto& [id, v] : voices_) {
        if (v.done || v.paused || !v.clip) continue;
        const AudioClip& c = *v.clip;
        const std::size_t n = c.Frames();
        const auto& s = c.Samples();
        // Clip frames per output frame: a 22050 Hz clip at pitch 1 on a 44100 Hz output steps by
        // 0.5, so each clip frame spans two output frames.
        const double step = double(v.pitch) * c.SampleRate() / rate_;
        for (int f = 0; f < frames; ++f) {
            // Checked before reading, so a voice that runs out exactly at the end of a buffer is
            // marked done in the next Mix.
            if (v.position >= double(n)) {
                if (!v.loop) {
                    v.done = true;
                    break;
                }
                // Wrapping keeps the fraction so the loop stays in time: position 100.5 in a
                // 100-frame clip becomes 0.5. It also copes with a step longer than the clip.
                v.position = std::fmod(v.position, double(n));
            }
            auto i = static_cast<std::size_t>(v.position);
            float t = static_cast<float>(v.position - double(i));
            // The second frame to blend with: the last frame blends into frame 0 when looping and
            // otherwise with itself, so s is not read past its end.
            std::size_t j = i + 1 < n ? i + 1 : (v.loop ? 0 : i);
            float l, r;
            if (c.Channels() == 2) {
                l = s[i * 2] + (s[j * 2] - s[i * 2]) * t;
                r = s[i * 2 + 1] + (s[j * 2 + 1] - s[i * 2 + 1]) * t;
            } else {
                l = r = s[i] + (s[j] - s[i]) * t;
            }
            out[f * 2] += l * v.volume;
            out[f * 2 + 1] += r * v.volume;
            v.position += step;
        }
    }
    // Clamped once after the sum, so loud voices can still cancel each other: 0.8 + 0.8 - 0.7
    // gives 0.9, not 0.3.
    for (int i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.f, 1.f);
}

void Mixer::Skip(double seconds) {
    // Written as a negation so that NaN is turned away along with zero and negative times.
    if (!(seconds > 0)) return;
    for (auto& [id, v] : voices_) {
        if (v.done || v.paused || !v.clip) continue;
        const double n = double(v.clip->Frames());
        // Counts in the clip's own frames, so the output rate plays no part: 0.5 s at pitch 2 in a
        // 44100 Hz clip moves 44100 frames.
        v.position += seconds * v.pitch * v.clip->SampleRate();
        if (v.position >= n) {
            if (v.loop) v.position = std::fmod(v.position, n);
            else v.done = true;
        }
    }
}

// ---- Null device ----

void NullAudioDevice::Record(Event::Kind k, VoiceId id) {
    // Dropping the oldest half at twice the bound keeps the cost per event flat.
    if (events_.size() >= 2 * kEventsKept)
        events_.erase(events_.begin(), events_.begin() + static_cast<std::ptrdiff_t>(events_.size() - kEventsKept));
    // Reads the voice as the mixer holds it, so a Play event shows the limited volume and pitch
    // rather than the requested ones.
    const Mixer::Voice* v = mixer_.Find(id);
    events_.push_back({k, id, v && v->clip ? v->clip->Name() : std::string(), v ? v->volume : 0.f, v ? v->pitch : 1.f,
                       v ? v->loop : false});
}
void NullAudioDevice::Play(VoiceId id, std::shared_ptr<const AudioClip> clip, float volume, float pitch, bool loop) {
    mixer_.Play(id, std::move(clip), volume, pitch, loop);
    Record(Event::Kind::Play, id);
}
void NullAudioDevice::Pause(VoiceId id) {
    // Only a real change is recorded; pausing a finished or already paused voice leaves no event.
    if (auto* v = mixer_.Find(id); v && !v->done && !v->paused) {
        v->paused = true;
        Record(Event::Kind::Pause, id);
    }
}
void NullAudioDevice::Resume(VoiceId id) {
    if (auto* v = mixer_.Find(id); v && v->paused) {
        v->paused = false;
        Record(Event::Kind::Resume, id);
    }
}
void NullAudioDevice::Stop(VoiceId id) {
    if (mixer_.Find(id)) {
        // Must come before Remove, since Record looks the voice up for its clip name and settings.
        Record(Event::Kind::Stop, id);
        mixer_.Remove(id);
    }
}
void NullAudioDevice::SetVolume(VoiceId id, float v) {
    if (auto* x = mixer_.Find(id)) x->volume = SafeVolume(v);
}
void NullAudioDevice::SetPitch(VoiceId id, float p) {
    if (auto* x = mixer_.Find(id)) x->pitch = SafePitch(p);
}
void NullAudioDevice::SetLoop(VoiceId id, bool l) {
    if (auto* x = mixer_.Find(id)) x->loop = l;
}
bool NullAudioDevice::IsPlaying(VoiceId id) const {
    const Mixer::Voice* v = mixer_.Find(id);
    return v && !v->done && !v->paused;
}

// ---- SDL device ----

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("Audio: no audio subsystem (") + SDL_GetError() + ")");
        return nullptr;
    }
    std::unique_ptr<SdlAudioDevice> d(new SdlAudioDevice());
    SDL_AudioSpec want{}, have{};
    want.freq = 44100;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlAudioDevice::Callback;
    want.userdata = d.get();
    // Only the frequency may differ from the request, so Callback can count on stereo floats.
    d->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (d->device_ == 0) {
        Log::Warning(std::string("Audio: cannot open an output (") + SDL_GetError() + ")");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // Uses the rate actually obtained, or clips would play at the wrong speed. The device opens
    // paused, so the mixer exists before the next line lets callbacks begin.
    d->mixer_ = std::make_unique<Mixer>(have.freq);
    SDL_PauseAudioDevice(d->device_, 0);
    return d;
}

SdlAudioDevice::~SdlAudioDevice() {
    if (device_) {
        // Closing ends the callbacks while the mixer and lock still exist. After a failed open
        // device_ is 0 and Open has already quit the subsystem.
        SDL_CloseAudioDevice(device_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void SdlAudioDevice::Callback(void* self, std::uint8_t* stream, int len) {
    auto* d = static_cast<SdlAudioDevice*>(self);
    // Mix adds to the buffer, and silence must remain where no voice plays.
    std::memset(stream, 0, static_cast<std::size_t>(len));
    std::lock_guard lock(d->lock_);
    // len is in bytes and a stereo float frame takes 8, so 8192 bytes are 1024 frames.
    d->mixer_->Mix(reinterpret_cast<float*>(stream), len / static_cast<int>(2 * sizeof(float)));
}

void SdlAudioDevice::Play(VoiceId id, std::shared_ptr<const AudioClip> clip, float volume, float pitch, bool loop) {
    std::lock_guard lock(lock_);
    mixer_->Play(id, std::move(clip), volume, pitch, loop);
}
void SdlAudioDevice::Pause(VoiceId id) {
    std::lock_guard lock(lock_);
    if (auto* v = mixer_->Find(id)) v->paused = true;
}
void SdlAudioDevice::Resume(VoiceId id) {
    std::lock_guard lock(lock_);
    if (auto* v = mixer_->Find(id)) v->paused = false;
}
void SdlAudioDevice::Stop(VoiceId id) {
    std::lock_guard lock(lock_);
    mixer_->Remove(id);
}
void SdlAudioDevice::SetVolume(VoiceId id, float v) {
    std::lock_guard lock(lock_);
    if (auto* x = mixer_->Find(id)) x->volume = SafeVolume(v);
}
void SdlAudioDevice::SetPitch(VoiceId id, float p) {
    std::lock_guard lock(lock_);
    if (auto* x = mixer_->Find(id)) x->pitch = SafePitch(p);
}
void SdlAudioDevice::SetLoop(VoiceId id, bool l) {
    std::lock_guard lock(lock_);
    if (auto* x = mixer_->Find(id)) x->loop = l;
}
// Turns false once a Mix call has found the clip's end, as well as for a paused or removed voice.
bool SdlAudioDevice::IsPlaying(VoiceId id) const {
    std::lock_guard lock(lock_);
    const Mixer::Voice* v = mixer_->Find(id);
    return v && !v->done && !v->paused;
}

}  // namespace engine::audio
