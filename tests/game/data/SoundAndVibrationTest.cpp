// The sound and haptics service over the null audio device and a haptics double.
#include <gtest/gtest.h>

#include <set>

#include "DataFixture.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/platform/Platform.h"
#include "engine/platform/testing/Fakes.h"
#include "app/util/AppShellServices.h"
#include "data/GameData.h"
#include "data/sound/SO_GameSoundData.h"
#include "data/sound/SoundAndVibration.h"
#include "services/tracking/TrackingCommonMethod.h"

using namespace OrvanGames;
using engine::audio::NullAudioDevice;
using engine::platform::HapticPattern;
using Kind = NullAudioDevice::Event::Kind;

namespace {

// The service's stored text is compared with this character for character, so the field order and
// the absence of spaces matter as much as the values.
const char* kAllOn = R"({"IsSoundOn":true,"IsVibrationOn":true,"IsMusicOn":true})";

// A mono 16-bit WAV of `seconds` of silence.
std::string Wav(float seconds) {
    // At this rate the fixture's two-second clips hold 16000 frames, which is 32000 bytes of
    // sample data.
    const int rate = 8000;
    const auto frames = static_cast<std::uint32_t>(seconds * rate);
    std::string b;
    // WAV numbers are little-endian, so the low byte goes out first whatever the host's byte
    // order.
    auto u32 = [&](std::uint32_t v) { for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>(v >> (8 * i))); };
    auto u16 = [&](std::uint16_t v) { for (int i = 0; i < 2; ++i) b.push_back(static_cast<char>(v >> (8 * i))); };
    b += "RIFF";
    // The RIFF size counts everything after itself: 4 bytes of "WAVE", 24 of format chunk, 8 of
    // data header, then two bytes a frame. Two seconds give 32036.
    u32(36 + frames * 2);
    b += "WAVEfmt ";
    // In order: format chunk length, PCM, one channel, frames a second, bytes a second, bytes a
    // frame, bits a sample. Changing the sample width or channel count means changing the byte
    // figures here and the frames * 2 sizes together.
    u32(16); u16(1); u16(1); u32(rate); u32(rate * 2); u16(2); u16(16);
    b += "data";
    u32(frames * 2);
    b.append(frames * 2, '\0');
    return b;
}

// Gives each test its own engine, audio system, haptics double and clip files. The sound service
// is not created here: a test's first Instance() call does that, so a test can still choose what
// is stored beforehand.
class SoundTest : public datatest::DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        engine::audio::AudioClip::ClearCache();
        auto dev = std::make_unique<NullAudioDevice>();
        // Taken before the move, because the audio system owns the device from the next line on.
        // The pointer stays good until TearDown resets audio.
        device = dev.get();
        audio = std::make_unique<engine::audio::AudioSystem>(std::move(dev));
        // The engine gets a plain pointer while the fixture keeps ownership, so TearDown has to
        // remove the system before freeing it.
        engine->AddSystem(audio.get());
        haptics = std::make_shared<engine::platform::fakes::FakeHaptics>();
        engine::platform::Platform::InstallHaptics(haptics);
        std::filesystem::create_directories(content / "sounds");
        // Two seconds of silence a clip keeps sounds started in the same frame overlapping, which
        // the voice reuse test depends on.
        for (const char* n : {"click", "collect", "win", "lose", "power_up", "transform", "key", "pistol_shot",
                              "rifle_shot", "flame_shot", "grenade_shot", "open_treasure", "coin", "hit",
                              "count_down", "die", "music_loop"})
            std::ofstream(content / "sounds" / (std::string(n) + ".wav"), std::ios::binary) << Wav(2.f);
    }
    // The order matters: the audio system leaves the engine's list while both are alive, then the
    // engine goes, and the audio system is freed last so that it outlives the sources that used
    // it.
    void TearDown() override {
        engine->RemoveSystem(audio.get());
        engine.reset();  // the service and its sources go with the engine
        audio.reset();
        engine::platform::Platform::ResetAll();
        engine::audio::AudioClip::ClearCache();
        DataTest::TearDown();
    }
    // Returns a copy in the order the device recorded the events, so a test must call it again to
    // see later sounds.
    std::vector<NullAudioDevice::Event> Plays() const {
        std::vector<NullAudioDevice::Event> out;
        for (const auto& e : device->Events())
            if (e.kind == Kind::Play) out.push_back(e);
        return out;
    }
    // The fallback text tells a key that was never written from one stored with some other
    // content.
    std::string Setting() { return engine::storage::Settings::GetString("USER_SETTING", "<absent>"); }
    // The name goes without its extension, although the files on disk end in .wav.
    SoundAndVibration::Clip Clip(const char* name) { return engine::audio::AudioClip::Load(std::string("sounds/") + name); }

    NullAudioDevice* device = nullptr;
    std::unique_ptr<engine::audio::AudioSystem> audio;
    std::shared_ptr<engine::platform::fakes::FakeHaptics> haptics;
};

TEST_F(SoundTest, FirstLaunchStoresAllOnAndBuildsThePool) {
    EXPECT_EQ(Setting(), "<absent>");
    auto& s = SoundAndVibration::Instance();
    EXPECT_EQ(Setting(), kAllOn);
    EXPECT_EQ(&SoundAndVibration::Instance(), &s);

    auto& root = s.GetGameObject();
    EXPECT_EQ(root.GetScene(), engine->PersistentScene());
    const auto& t = root.GetTransform();
    // Fatal on mismatch, since the lines below index children 0 to 20: twenty effect sources
    // first, then the music source.
    ASSERT_EQ(t.ChildCount(), 21u);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(t.GetChild(i)->Owner().Name(), "audio_source_" + std::to_string(i));
    EXPECT_EQ(t.GetChild(20)->Owner().Name(), "music_audio_source");
    EXPECT_TRUE(s.MusicSource()->Loop());
    EXPECT_TRUE(s.FxSource());
}

struct SettingCase {
    const char* name;
    const char* stored;
    bool sound, vibration, music;
    const char* storedAfter;
    // GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its
    // raw bytes.
    friend void PrintTo(const SettingCase& c, std::ostream* os) { *os << c.name; }
};

class StoredSwitches : public SoundTest, public ::testing::WithParamInterface<SettingCase> {};

TEST_P(StoredSwitches, AreReadOrRepaired) {
    // Must come before the first Instance() call, because the service reads the stored text when
    // it is created.
    engine::storage::Settings::SetString("USER_SETTING", GetParam().stored);
    const auto& u = SoundAndVibration::Instance().GetUserSetting();
    EXPECT_EQ(u.IsSoundOn, GetParam().sound);
    EXPECT_EQ(u.IsVibrationOn, GetParam().vibration);
    EXPECT_EQ(u.IsMusicOn, GetParam().music);
    EXPECT_EQ(Setting(), GetParam().storedAfter);
}

// A text that cannot be used is replaced whole by the all-on record, and that record is written
// back. In NotARecord the text is valid JSON, but its false sits in an array and so switches
// nothing off.
INSTANTIATE_TEST_SUITE_P(
    Texts, StoredSwitches,
    ::testing::Values(
        SettingCase{"Stored", R"({"IsSoundOn":false,"IsVibrationOn":true,"IsMusicOn":false})", false, true, false,
                    R"({"IsSoundOn":false,"IsVibrationOn":true,"IsMusicOn":false})"},
        SettingCase{"Unparseable", "{IsSoundOn:", true, true, true, kAllOn},
        SettingCase{"WrongKind", R"({"IsSoundOn":"no"})", true, true, true, kAllOn},
        SettingCase{"NotARecord", "[false]", true, true, true, kAllOn}));

TEST_F(SoundTest, SwitchesAreStoredAtOnceAndAnnounced) {
    auto& s = SoundAndVibration::Instance();
    std::vector<bool> heard;
    // Only the vibration switch feeds this list, so three switch calls below leave a single false
    // in it.
    s.OnVibrationToggled.Add([&](bool v) { heard.push_back(v); });
    s.SwitchAudioSetting(false);
    EXPECT_EQ(Setting(), R"({"IsSoundOn":false,"IsVibrationOn":true,"IsMusicOn":true})");
    s.SwitchVibrationSetting(false);
    s.SwitchMusicSetting(false);
    EXPECT_EQ(Setting(), R"({"IsSoundOn":false,"IsVibrationOn":false,"IsMusicOn":false})");
    EXPECT_EQ(heard, std::vector<bool>{false});
}

TEST_F(SoundTest, MutedGameStillVibrates) {
    auto sounds = SO_GameSoundData::Instance();
    ASSERT_TRUE(sounds);
    auto& s = SoundAndVibration::Instance();
    s.SwitchAudioSetting(false);
    SO_GameSoundData::PlaySoundWithData(sounds->_win);
    EXPECT_TRUE(Plays().empty());
    EXPECT_EQ(haptics->Played(), std::vector<HapticPattern>{static_cast<HapticPattern>(sounds->_win.pattern)});
}

TEST_F(SoundTest, CatalogueEntryPlaysItsClipAtItsVolume) {
    auto sounds = SO_GameSoundData::Instance();
    SO_GameSoundData::PlaySoundWithData(sounds->_pistolGunShooting, 0.3f);
    auto plays = Plays();
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].clip, "pistol_shot");
    // The entry's own volume is multiplied by the caller's factor: an entry at 0.5 would play at
    // 0.15.
    EXPECT_FLOAT_EQ(plays[0].volume, sounds->_pistolGunShooting._volume * 0.3f);
    EXPECT_FALSE(plays[0].loop);
}

// The app shell's buttons reach the click sound only through the door the
// game data fills at start-up, and the saved level only so reaches the analytics.
TEST_F(SoundTest, InstallGameDataConnectsTheClickAndTheStage) {
    using Halvorin::AppShell::Services;
    using OrvanGames::Common::TrackingCommonMethod;
    OrvanGames::InstallGameData();
    Halvorin::AppShell::PlayClickSound();
    auto plays = Plays();
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].clip, "click");

    // Set after InstallGameData, so the check below also shows that the level is read when the
    // parameters are requested and not captured at installation.
    OrvanGames::UserSaveData::UserProgressManager::Instance().Data().LevelIndex = 9;
    auto params = TrackingCommonMethod::GetStageIDSessionNumberTracking();
    ASSERT_EQ(params.size(), 2u);
    EXPECT_EQ(params[0], engine::platform::AnalyticsParameter("stage_id", std::int64_t{9}));

    // A test's own door wins until Reset() brings the game's back.
    int clicks = 0;
    Services::playClickSound = [&] { ++clicks; };
    Halvorin::AppShell::PlayClickSound();
    EXPECT_EQ(clicks, 1);
    Services::Reset();
    Halvorin::AppShell::PlayClickSound();
    // The two are the click before the override and the one after Reset(); the click in between
    // reached only the lambda.
    EXPECT_EQ(Plays().size(), 2u);
}

TEST_F(SoundTest, TwentyFirstOverlappingSoundReusesTheFirstVoice) {
    auto& s = SoundAndVibration::Instance();
    auto clip = Clip("click");
    // No frame passes in this loop, so all twenty sources are still busy when the last call comes.
    for (int i = 0; i < 21; ++i) s.PlaySound(clip, 1.f, 0.f);
    auto plays = Plays();
    ASSERT_EQ(plays.size(), 21u);
    std::set<engine::audio::VoiceId> first20;
    for (int i = 0; i < 20; ++i) first20.insert(plays[i].voice);
    // A set drops duplicates, so a size of 20 proves that no voice was shared before the pool ran
    // out.
    EXPECT_EQ(first20.size(), 20u);
    EXPECT_EQ(plays[20].voice, plays[0].voice);
}

TEST_F(SoundTest, PitchSpread) {
    auto& s = SoundAndVibration::Instance();
    auto clip = Clip("collect");
    s.PlaySound(clip, 1.f, 0.f);
    EXPECT_EQ(Plays().back().pitch, 1.f);  // exactly
    for (int i = 0; i < 50; ++i) s.PlaySound(clip, 1.f, 0.2f);
    auto plays = Plays();
    bool varied = false;
    // Starts at 1 to skip the play without spread. A spread of 0.2 allows 0.8 to 1.2, and the
    // small margin absorbs float rounding.
    for (std::size_t i = 1; i < plays.size(); ++i) {
        EXPECT_GE(plays[i].pitch, 0.8f - 1e-6f);
        EXPECT_LE(plays[i].pitch, 1.2f + 1e-6f);
        varied |= plays[i].pitch != 1.f;
    }
    // The range checks alone would also pass if the spread were ignored and every pitch stayed at
    // 1.
    EXPECT_TRUE(varied);
}

TEST_F(SoundTest, VariantsReplaceTheMainClip) {
    SO_GameSoundData::SoundData d;
    d._sound = "sounds/main";
    d._randomSounds = {"sounds/a", "sounds/b", "sounds/c"};
    std::set<std::string> seen;
    // DrawClip only picks a path, so these clips need no files. With even odds, the chance that
    // 300 draws miss one of three is negligible; the exact set also shows that the main clip is
    // never drawn.
    for (int i = 0; i < 300; ++i) seen.insert(SO_GameSoundData::DrawClip(d));
    EXPECT_EQ(seen, (std::set<std::string>{"sounds/a", "sounds/b", "sounds/c"}));
    d._randomSounds.clear();
    EXPECT_EQ(SO_GameSoundData::DrawClip(d), "sounds/main");
}

TEST_F(SoundTest, HapticCoolDownDropsCallsInTheSameFrame) {
    auto& s = SoundAndVibration::Instance();
    s.Vibrate(HapticPattern::LightImpact);
    s.Vibrate(HapticPattern::MediumImpact);
    EXPECT_EQ(haptics->Played().size(), 1u);
    Frames(1, 0.02f);
    s.Vibrate(HapticPattern::MediumImpact);
    // The dropped call is not queued: were it replayed later, MediumImpact would appear twice.
    EXPECT_EQ(haptics->Played(), (std::vector<HapticPattern>{HapticPattern::LightImpact, HapticPattern::MediumImpact}));
}

TEST_F(SoundTest, EntryWithoutHapticStillStartsTheCoolDown) {
    auto& s = SoundAndVibration::Instance();
    // None plays nothing but counts as a call, so the LightImpact right after it falls into the
    // cool-down.
    s.Vibrate(HapticPattern::None);
    s.Vibrate(HapticPattern::LightImpact);
    EXPECT_TRUE(haptics->Played().empty());
}

TEST_F(SoundTest, HapticsKeepWorkingWhileTheGameIsPaused) {
    auto& s = SoundAndVibration::Instance();
    auto pause = engine::TimeScaleArbiter::HoldPause("settings");
    s.Vibrate(HapticPattern::Selection);
    // The frame advances while the pause is held, so the cool-down must run on time that the pause
    // does not stop.
    Frames(1, 0.02f);
    EXPECT_TRUE(s.IsVibrationReady());
    s.Vibrate(HapticPattern::Selection);
    EXPECT_EQ(haptics->Played().size(), 2u);
}

TEST_F(SoundTest, VibrationSwitchOffPlaysNoHaptic) {
    auto& s = SoundAndVibration::Instance();
    s.SwitchVibrationSetting(false);
    // This is the first call on a new service, so the silence comes from the switch and not from a
    // running cool-down.
    s.Vibrate(HapticPattern::HeavyImpact);
    EXPECT_TRUE(haptics->Played().empty());
}

TEST_F(SoundTest, MusicByNameNeedsAClipThatLoaded) {
    auto& s = SoundAndVibration::Instance();
    s.PlayMusic("no_such_music");
    // Ten frames of 0.05 s make 0.5 s, longer than the whole fade, so a late start would show up
    // here too.
    Frames(10, 0.05f);
    EXPECT_TRUE(log.Contains("Cant Find Audio in Resource, check Resource folder"));
    EXPECT_EQ(s.MusicSource()->clip, nullptr);
    EXPECT_TRUE(Plays().empty());

    s.PlayMusic("music_loop");
    Frames(10, 0.05f);  // fade out, switch, fade in: 0.4 s
    auto plays = Plays();
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].clip, "music_loop");
    EXPECT_TRUE(plays[0].loop);
    EXPECT_FLOAT_EQ(s.MusicSource()->Volume(), 1.f);
}

TEST_F(SoundTest, MusicChosenWhileOffStartsWhenSwitchedOn) {
    auto& s = SoundAndVibration::Instance();
    s.SwitchMusicSetting(false);
    s.PlayMusic(Clip("music_loop"), 0.5f);
    Frames(10, 0.05f);
    EXPECT_TRUE(Plays().empty());
    s.SwitchMusicSetting(true);
    // No frame runs after the switch, so the remembered clip has to start within
    // SwitchMusicSetting itself.
    ASSERT_EQ(Plays().size(), 1u);
    EXPECT_TRUE(s.MusicSource()->IsPlaying());
}

TEST_F(SoundTest, StopSoundByNameStopsThatVoice) {
    auto& s = SoundAndVibration::Instance();
    s.PlaySound("click");
    s.PlaySound("coin");
    s.StopSound("coin");
    auto stops = 0;
    // Each comparison adds 0 or 1, which counts the Stop events.
    for (const auto& e : device->Events()) stops += e.kind == Kind::Stop;
    EXPECT_EQ(stops, 1);
    // The device keeps a log, so stopping a sound does not take its Play event away.
    EXPECT_EQ(Plays().size(), 2u);
}

}  // namespace
