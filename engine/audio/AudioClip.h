#pragma once
// A sound loaded from a WAV file (PCM 8/16/24/32-bit or float, mono or
// stereo), kept as float samples. Clips are shared read-only.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::audio {

class AudioClip {
public:
    /// "<path>.wav" under the content root, cached; nullptr (logged) when missing or unreadable.
    static std::shared_ptr<const AudioClip> Load(const std::string& resourcePath);
    /// Parses WAV bytes; nullptr with `error` set when they are not a WAV file we can play.
    static std::shared_ptr<AudioClip> FromWav(std::string_view bytes, std::string name, std::string* error = nullptr);
    /// A clip from float samples (interleaved when stereo).
    static std::shared_ptr<AudioClip> FromSamples(std::string name, int sampleRate, int channels, std::vector<float> samples);
    static void ClearCache();

    const std::string& Name() const { return name_; }
    int SampleRate() const { return rate_; }
    int Channels() const { return channels_; }
    std::size_t Frames() const { return channels_ ? samples_.size() / channels_ : 0; }
    float Length() const { return rate_ ? static_cast<float>(Frames()) / rate_ : 0.f; }
    const std::vector<float>& Samples() const { return samples_; }

private:
    std::string name_;
    int rate_ = 0, channels_ = 0;
    std::vector<float> samples_;
};

}  // namespace engine::audio
