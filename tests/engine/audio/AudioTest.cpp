/*
 * Checks sound playback at several levels: sources driven by an engine, WAV parsing, the mixer and
 * the sound files that ship with the program. The source tests send their calls through an
 * AudioSystem to a device that records events instead of producing sound, so they compare that
 * record with what the source reports about itself. The parser and mixer tests need no engine;
 * they feed in small hand-computed samples and compare the resulting numbers.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "engine/audio/AudioSource.h"
#include "engine/core/Core.h"

using namespace engine;
using namespace engine::audio;

namespace {

// Builds a WAV file in memory: a RIFF header, a 16-byte fmt chunk and a data chunk, with numbers
// stored low byte first. Nothing is validated, so the refusal cases can pass in unsupported
// values. The RIFF size counts everything after itself, starting with WAVE.
std::string Wav(int format, int channels, int rate, int bits, const std::vector<std::uint8_t>& data) {
    auto u32 = [](std::uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    auto u16 = [](std::uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    std::string fmt = u16(format) + u16(channels) + u32(rate) + u32(rate * channels * bits / 8) + u16(channels * bits / 8) + u16(bits);
    std::string body = "WAVE" + std::string("fmt ") + u32(16) + fmt + "data" + u32(static_cast<std::uint32_t>(data.size())) +
                       std::string(data.begin(), data.end());
    return "RIFF" + u32(static_cast<std::uint32_t>(body.size())) + body;
}

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto dev = std::make_unique<NullAudioDevice>();
        // Taken before the move below, since the system then owns the device. The pointer is valid
        // only as long as the system lives.
        device = dev.get();
        system = std::make_unique<AudioSystem>(std::move(dev));
        eng.AddSystem(system.get());
        // One second of silence at 1000 frames a second.
        clip = AudioClip::FromSamples("beep", 1000, 1, std::vector<float>(1000, 0.f));
    }
    // AddSystem does not take ownership, and members are destroyed in reverse order, so system
    // goes before eng. Without this call the engine would still list a destroyed system.
    void TearDown() override { eng.RemoveSystem(system.get()); }
    Engine eng;
    std::unique_ptr<AudioSystem> system;
    NullAudioDevice* device = nullptr;
    std::shared_ptr<AudioClip> clip;
};

TEST_F(AudioTest, NullDeviceRecordsPlayWithPitchAndVolume) {
    auto* src = GameObject::Create("Sfx")->AddComponent<AudioSource>();
    // Leaves the explicit Play below as the only source of a play event, so the event indices are
    // predictable.
    src->playOnAwake = false;
    src->clip = clip;
    src->SetVolume(0.3f);
    src->SetPitch(1.25f);
    src->Play();
    ASSERT_EQ(device->Events().size(), 1u);
    const auto& e = device->Events()[0];
    EXPECT_EQ(e.kind, NullAudioDevice::Event::Kind::Play);
    EXPECT_EQ(e.clip, "beep");
    EXPECT_FLOAT_EQ(e.volume, 0.3f);
    EXPECT_FLOAT_EQ(e.pitch, 1.25f);
    EXPECT_FALSE(e.loop);
    EXPECT_TRUE(src->IsPlaying());

    src->Pause();
    EXPECT_FALSE(src->IsPlaying());
    src->UnPause();
    src->Stop();
    ASSERT_EQ(device->Events().size(), 4u);
    EXPECT_EQ(device->Events()[1].kind, NullAudioDevice::Event::Kind::Pause);
    EXPECT_EQ(device->Events()[2].kind, NullAudioDevice::Event::Kind::Resume);
    EXPECT_EQ(device->Events()[3].kind, NullAudioDevice::Event::Kind::Stop);
    EXPECT_EQ(device->Events()[3].clip, "beep");
    EXPECT_FALSE(src->IsPlaying());
}

TEST_F(AudioTest, PlaybackEndsWhenTheClipWouldAtItsPitchUnlessLooping) {
    auto* a = GameObject::Create("A")->AddComponent<AudioSource>();
    auto* b = GameObject::Create("B")->AddComponent<AudioSource>();
    a->clip = b->clip = clip;
    a->SetPitch(2.f);  // a one-second clip lasts half a second
    b->SetLoop(true);
    eng.Step(0.1f);  // playOnAwake starts both
    EXPECT_TRUE(a->IsPlaying());
    // Up to 0.4 s have passed here and up to 0.6 s after the next two frames, so the checks sit on
    // either side of the expected end at 0.5 s.
    eng.RunFrames(3, 0.1f);
    EXPECT_TRUE(a->IsPlaying());
    eng.RunFrames(2, 0.1f);
    EXPECT_FALSE(a->IsPlaying());
    eng.RunFrames(20, 0.1f);
    EXPECT_TRUE(b->IsPlaying());
    // Game time stopped: sounds go on, on real time.
    b->SetLoop(false);
    auto pause = TimeScaleArbiter::HoldPause("test");
    // Without looping, at most one clip length of 1 s remains, so 1.1 s is enough wherever the
    // loop stood.
    eng.RunFrames(11, 0.1f);
    EXPECT_FALSE(b->IsPlaying());
}

TEST_F(AudioTest, SwitchingAnObjectOffStopsItsSound) {
    auto* src = GameObject::Create("Music")->AddComponent<AudioSource>();
    src->clip = clip;
    src->SetLoop(true);
    eng.Step(0.1f);
    EXPECT_TRUE(src->IsPlaying());
    src->GetGameObject().SetActive(false);
    // No frame runs after SetActive, so the stop has to happen within that call.
    EXPECT_FALSE(src->IsPlaying());
    EXPECT_EQ(device->Events().back().kind, NullAudioDevice::Event::Kind::Stop);
}

TEST_F(AudioTest, NullDeviceKeepsTheLatestEventsInOrderNotEveryOneOfALongRun) {
    // Hours of headless play: the record must stay bounded and still end with the latest, in order.
    const std::size_t plays = 10 * NullAudioDevice::kEventsKept + 7;
    for (std::size_t i = 1; i <= plays; ++i) device->Play(i, clip, 1.f, 1.f, false);
    const auto& events = device->Events();
    ASSERT_GE(events.size(), NullAudioDevice::kEventsKept);
    EXPECT_LE(events.size(), 2 * NullAudioDevice::kEventsKept);
    // Voices are numbered from 1, so the oldest kept event is plays - size + 1. With 107 plays and
    // 15 kept, the record must run from voice 93 to 107 without a gap.
    for (std::size_t i = 0; i < events.size(); ++i)
        ASSERT_EQ(events[i].voice, plays - events.size() + 1 + i) << "event " << i << " of " << events.size();
}

TEST(AudioClipTest, WavFilesParseOrAreRefusedWithAReason) {
    struct Case {
        const char* name;
        std::string bytes;
        bool ok;
        int channels;
        std::size_t frames;
        float first;
    };
    // Expected first samples follow from the encoding. 16-bit values are signed, so 0x4000 is
    // 16384 / 32768 = 0.5; 8-bit values are unsigned around 128, so 255 gives 127 / 128. The odd
    // trailing byte cannot fill a frame and is dropped, and the last case is cut 10 bytes into the
    // fmt fields.
    const Case cases[] = {
        {"16-bit mono", Wav(1, 1, 22050, 16, {0x00, 0x40, 0x00, 0xC0}), true, 1, 2, 0.5f},
        {"8-bit mono", Wav(1, 1, 8000, 8, {255, 128, 0}), true, 1, 3, 127 / 128.f},
        {"16-bit stereo", Wav(1, 2, 44100, 16, {0, 0x40, 0, 0, 0, 0x20, 0, 0}), true, 2, 2, 0.5f},
        {"float mono", [] {
             // The second value lies outside the valid range, so the range check at the end of the
             // loop holds only if the loader limits it.
             float v[2] = {0.25f, -2.f};
             std::vector<std::uint8_t> d(8);
             std::memcpy(d.data(), v, 8);
             return Wav(3, 1, 22050, 32, d);
         }(), true, 1, 2, 0.25f},
        {"odd trailing byte", Wav(1, 1, 22050, 16, {0x00, 0x40, 0x11}), true, 1, 1, 0.5f},
        {"not RIFF", "hello world, not a wav", false, 0, 0, 0},
        {"empty", "", false, 0, 0, 0},
        {"six channels", Wav(1, 6, 22050, 16, {0, 0}), false, 0, 0, 0},
        {"ADPCM", Wav(2, 1, 22050, 4, {0, 0}), false, 0, 0, 0},
        {"zero rate", Wav(1, 1, 0, 16, {0, 0}), false, 0, 0, 0},
        {"header only", Wav(1, 1, 22050, 16, {}).substr(0, 30), false, 0, 0, 0},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string err;
        auto clip = AudioClip::FromWav(c.bytes, "x", &err);
        // Fatal on a mismatch, so the code below never dereferences a null clip.
        ASSERT_EQ(clip != nullptr, c.ok) << err;
        if (!c.ok) {
            EXPECT_FALSE(err.empty());
            continue;
        }
        EXPECT_EQ(clip->Channels(), c.channels);
        EXPECT_EQ(clip->Frames(), c.frames);
        EXPECT_NEAR(clip->Samples()[0], c.first, 1e-4f);
        for (float s : clip->Samples()) EXPECT_LE(std::abs(s), 1.f);
    }
}

TEST(MixerTest, MixesByVolumeAndResamplesByPitch) {
    Mixer m(1000);
    auto ramp = AudioClip::FromSamples("ramp", 1000, 1, {0.f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f});
    m.Play(1, ramp, 0.5f, 2.f, false);
    // Output is interleaved stereo, two floats for each frame.
    std::vector<float> out(2 * 6, 0.f);
    m.Mix(out.data(), 6);
    // Pitch 2 takes every second sample; volume halves it; both channels get it.
    const float expect[] = {0.f, 0.2f, 0.4f, 0.6f, 0.f, 0.f};
    for (int i = 0; i < 6; ++i) {
        EXPECT_NEAR(out[i * 2], expect[i] * 0.5f, 1e-5f) << i;
        EXPECT_EQ(out[i * 2], out[i * 2 + 1]);
    }
    EXPECT_TRUE(m.Find(1)->done);

    Mixer loud(1000);
    auto full = AudioClip::FromSamples("full", 1000, 1, std::vector<float>(4, 0.9f));
    loud.Play(1, full, 1.f, 1.f, true);
    loud.Play(2, full, 1.f, 1.f, true);
    // 16 frames take the 4-frame clip through four loops, and two voices at 0.9 add up to 1.8
    // before limiting.
    std::vector<float> o2(2 * 16, 0.f);
    loud.Mix(o2.data(), 16);
    for (float s : o2) EXPECT_FLOAT_EQ(s, 1.f) << "clamped, and a loop never runs dry";
    // NaN would spread into the mixed samples, so volume falls back to silence and pitch to normal
    // speed.
    loud.Play(3, full, std::nanf(""), std::nanf(""), false);
    EXPECT_EQ(loud.Find(3)->volume, 0.f);
    EXPECT_EQ(loud.Find(3)->pitch, 1.f);
}

TEST(ShippedSoundsTest, EverySoundLoadsAndTheSetStaysSmall) {
    const char* names[] = {"click", "collect", "win", "lose", "power_up", "transform", "key", "pistol_shot",
                           "rifle_shot", "flame_shot", "grenade_shot", "open_treasure", "coin", "hit", "count_down",
                           "die", "music_loop"};
    std::uintmax_t total = 0;
    for (auto* n : names) {
        SCOPED_TRACE(n);
        auto clip = AudioClip::Load(std::string("sounds/") + n);
        ASSERT_NE(clip, nullptr);
        EXPECT_GT(clip->Length(), 0.03f);
        EXPECT_LT(clip->Length(), 30.f);
        float peak = 0;
        // Tracks the loudest sample, since a file can load with a valid length and still contain
        // nothing audible.
        for (float s : clip->Samples()) peak = std::max(peak, std::abs(s));
        EXPECT_GT(peak, 0.05f) << "not silent";
        // Adds the size on disk, not that of the decoded samples. The extension is given here
        // because FilePath takes it separately, while Load takes the bare name.
        total += std::filesystem::file_size(Resources::FilePath(std::string("sounds/") + n, ".wav"));
    }
    EXPECT_LT(total, 2u * 1024 * 1024);
    EXPECT_EQ(AudioClip::Load("sounds/no_such_sound"), nullptr);
}

}  // namespace
