/*
 * Links components to the current audio system's device. Each source keeps its own settings and a
 * unique voice id, and passes changes on when a system exists; otherwise they are just stored and
 * handed over by the next Play that reaches a device. The newest AudioSystem becomes the current
 * one.
 */
#include "engine/audio/AudioSource.h"

#include <atomic>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/RunState.h"

namespace engine::audio {
namespace {
std::atomic<audio::VoiceId> g_nextVoice{1};
audio::AudioSystem* g_audio = nullptr;
audio::IAudioDevice* Dev() { return g_audio ? &g_audio->Device() : nullptr; }
}  // namespace

AudioSource::AudioSource() : id_(g_nextVoice++) {}
// The copy takes a new id, so the two sources never control each other's voice, and it starts
// neither paused nor started.
AudioSource::AudioSource(const AudioSource& o)
    : Component(o), clip(o.clip), playOnAwake(o.playOnAwake), id_(g_nextVoice++), volume_(o.volume_),
      pitch_(o.pitch_), loop_(o.loop_) {}
AudioSource::~AudioSource() {
    if (auto* d = Dev()) d->Stop(id_);
}

void AudioSource::SetVolume(float v) {
    // A NaN or infinite volume keeps the old value.
    volume_ = std::isfinite(v) ? std::clamp(v, 0.f, 1.f) : volume_;
    if (auto* d = Dev()) d->SetVolume(id_, volume_);
}
void AudioSource::SetPitch(float p) {
    if (!std::isfinite(p)) return;
    pitch_ = p;
    if (auto* d = Dev()) d->SetPitch(id_, pitch_);
}
void AudioSource::SetLoop(bool l) {
    loop_ = l;
    if (auto* d = Dev()) d->SetLoop(id_, l);
}

void AudioSource::Play() {
    // Set even when nothing can play, so Start does not play a second time after an early call.
    started_ = true;
    paused_ = false;
    auto* d = Dev();
    if (!d || !clip) return;
    d->Play(id_, clip, volume_, pitch_, loop_);
}
void AudioSource::Pause() {
    // Only a sounding voice can be paused, so UnPause never resumes one that had ended.
    if (auto* d = Dev(); d && d->IsPlaying(id_)) {
        d->Pause(id_);
        paused_ = true;
    }
}
void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    if (auto* d = Dev()) d->Resume(id_);
}
void AudioSource::Stop() {
    paused_ = false;
    if (auto* d = Dev()) d->Stop(id_);
}
bool AudioSource::IsPlaying() const {
    auto* d = Dev();
    return d && d->IsPlaying(id_);
}

void AudioSource::Start() {
    if (playOnAwake && !started_ && clip) Play();
    started_ = true;
}
void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Stop(); }

AudioSystem::AudioSystem(std::unique_ptr<IAudioDevice> device) : device_(std::move(device)) {
    if (!device_) device_ = std::make_unique<NullAudioDevice>();
    g_audio = this;
}
AudioSystem::~AudioSystem() {
    // A newer system may have taken over, and its pointer must stay.
    if (g_audio == this) g_audio = nullptr;
}
AudioSystem* AudioSystem::Current() { return g_audio; }
// Unscaled time keeps the null device's clips ending in real time when game time is slowed or
// stopped.
void AudioSystem::EndOfFrame() { device_->Advance(Time::UnscaledDeltaTime()); }

namespace {
// An audio system clears this when it goes; one that was never destroyed must not be played into.
void ResetCurrent() { g_audio = nullptr; }
const RunState::Registrar kRunStateReset{"current audio system", &ResetCurrent};
}  // namespace

}  // namespace engine::audio
