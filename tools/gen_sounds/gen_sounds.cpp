// Synthesises the game's sound effects and its music loop as small WAV files
// (22050 Hz, mono, 16-bit) from tones, sweeps and noise. Deterministic: the
// same files come out every run. Usage: gen_sounds OUTPUT_DIR
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

using Buffer = std::vector<double>;

// State of the noise generator, shared by the sounds. main resets it before each one, so adding or
// reordering entries leaves the noise in the others unchanged.
std::uint32_t g_seed = 12345;
// A linear congruential generator; the unsigned arithmetic wraps at 32 bits by design. The lowest
// 8 bits, which repeat soonest, are dropped and the next 16 are mapped to -1 up to just under 1: 0
// gives -1, 32768 gives 0.
double Noise() {
    g_seed = g_seed * 1664525u + 1013904223u;
    return ((g_seed >> 8) & 0xFFFF) / 32768.0 - 1.0;
}

// Length is cut down to whole samples: 0.05 s is 1102.5, so the buffer holds 1102.
Buffer Make(double seconds) { return Buffer(static_cast<std::size_t>(seconds * kRate), 0.0); }

// Adds a tone whose frequency glides from f0 to f1, with an attack/decay envelope.
void Tone(Buffer& b, double start, double len, double f0, double f1, double amp, double decay = 6.0,
          double attack = 0.005, int harmonics = 1) {
    // Phase is summed sample by sample. Computing sin(2 * pi * f * t) with a changing f would bend
    // the glide away from the wanted pitch.
    double phase = 0;
    const auto s0 = static_cast<std::size_t>(start * kRate);
    const auto n = static_cast<std::size_t>(len * kRate);
    // A tone that runs past the buffer is cut off. The last note of "open_treasure" starts at 0.55
    // s and lasts 0.3 s, but its buffer ends at 0.8 s.
    for (std::size_t i = 0; i < n && s0 + i < b.size(); ++i) {
        double t = double(i) / kRate;
        double f = f0 + (f1 - f0) * (t / len);
        phase += 2 * kPi * f / kRate;
        // Three factors: a linear rise over `attack`, an exponential decay, and a linear fall over
        // the last 10 ms so the tone does not stop with a click. With decay 6 the middle factor is
        // about 0.55 after 0.1 s.
        double env = std::min(1.0, t / attack) * std::exp(-decay * t) * std::min(1.0, (len - t) / 0.01);
        double v = 0;
        // Overtone h has 1/h of the strength of the base tone. The sum can rise above 1, so `amp`
        // is not a strict peak; Write scales down what gets too loud.
        for (int h = 1; h <= harmonics; ++h) v += std::sin(phase * h) / h;
        b[s0 + i] += amp * env * v;
    }
}

// Adds noise through a one-pole low-pass (`smooth` 0 = white, near 1 = rumble).
void NoiseBurst(Buffer& b, double start, double len, double amp, double decay, double smooth) {
    const auto s0 = static_cast<std::size_t>(start * kRate);
    const auto n = static_cast<std::size_t>(len * kRate);
    double y = 0;
    for (std::size_t i = 0; i < n && s0 + i < b.size(); ++i) {
        double t = double(i) / kRate;
        // The higher `smooth` is, the less of each new noise value gets in: 0 passes it unchanged,
        // 0.9 takes a tenth of it.
        y = smooth * y + (1 - smooth) * Noise();
        double env = std::exp(-decay * t) * std::min(1.0, (len - t) / 0.01) * std::min(1.0, t / 0.002);
        // Makes up for the level lost in the filter: the factor is 1 for smooth 0 and about 4.3
        // for 0.85. The 0.9 keeps the divisor at 0.1 or more for values up to 1.
        b[s0 + i] += amp * env * y / (1 - smooth * 0.9);
    }
}

// Writes a 44-byte header followed by the samples. Returns false if the file cannot be opened or
// does not close properly.
bool Write(const std::string& path, const Buffer& b) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    // These write the bytes as they lie in memory. WAV numbers are little-endian, so the host must
    // be too.
    auto u32 = [&](std::uint32_t v) { std::fwrite(&v, 4, 1, f); };
    auto u16 = [&](std::uint16_t v) { std::fwrite(&v, 2, 1, f); };
    const auto bytes = static_cast<std::uint32_t>(b.size() * 2);
    std::fwrite("RIFF", 1, 4, f);
    // The RIFF size counts what follows this field: 4 bytes for "WAVE", 24 for the format chunk
    // and 8 for the data chunk's header, plus the samples.
    u32(36 + bytes);
    std::fwrite("WAVEfmt ", 1, 8, f);
    // Length of the format fields that follow, in fixed order: PCM, one channel, sample rate,
    // bytes per second, bytes per sample frame, bits per sample.
    u32(16);
    u16(1);
    u16(1);
    u32(kRate);
    u32(kRate * 2);
    u16(2);
    u16(16);
    std::fwrite("data", 1, 4, f);
    u32(bytes);
    double peak = 1e-9;
    for (double v : b) peak = std::max(peak, std::abs(v));
    // Loud buffers are scaled down and quiet ones are left alone, so the sounds keep their
    // relative levels. A peak of 1.5 gives a gain of 0.6; a peak of 0.5 gives 1.
    const double gain = peak > 0.9 ? 0.9 / peak : 1.0;  // never clip
    for (double v : b) {
        auto s = static_cast<std::int16_t>(std::lround(std::max(-1.0, std::min(1.0, v * gain)) * 32767));
        std::fwrite(&s, 2, 1, f);
    }
    // Closing flushes what is still buffered, so a write error at that point is reported here.
    return std::fclose(f) == 0;
}

Buffer Music() {
    // 8 s at 120 beats a minute: 16 beats, so the loop closes on a bar line.
    Buffer b = Make(8.0);
    const double beat = 0.5;
    const double bass[4] = {110.0, 87.31, 130.81, 98.0};  // A F C G
    // bar * 4 + k is the beat number: bar 2, k 1 is beat 9, which starts at 4.5 s. The bass
    // repeats one note through a bar.
    for (int bar = 0; bar < 4; ++bar)
        for (int k = 0; k < 4; ++k) Tone(b, (bar * 4 + k) * beat, beat * 0.9, bass[bar], bass[bar], 0.35, 3.0, 0.01, 3);
    const double melody[16] = {440, 523.25, 659.25, 523.25, 349.23, 440, 523.25, 440,
                               392, 523.25, 659.25, 783.99, 392, 493.88, 587.33, 493.88};
    // The melody sits on the off-beats. Note 0 starts at 0.25 s and ends at 0.475 s, before the
    // next beat, and the last one ends at 7.975 s, inside the buffer.
    for (int i = 0; i < 16; ++i) Tone(b, i * beat + beat * 0.5, beat * 0.45, melody[i], melody[i], 0.18, 5.0, 0.01, 2);
    // Noise ticks every quarter of a second; the even ones fall on the beat and are louder.
    for (int i = 0; i < 32; ++i) NoiseBurst(b, i * beat * 0.5, 0.05, i % 2 ? 0.05 : 0.09, 60, 0.0);
    for (int i = 0; i < 16; i += 2) Tone(b, i * beat, 0.15, 120, 45, 0.5, 18);  // kick on 1 and 3
    // Fade out the last 10 ms so the loop point does not click.
    const int fade = kRate / 100;
    // Covers the last 220 samples, so the buffer must hold at least that many. The factor goes
    // from 1 down to 1/220.
    for (int i = 0; i < fade; ++i) b[b.size() - fade + i] *= 1.0 - double(i) / fade;
    return b;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: gen_sounds OUTPUT_DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    struct Sound {
        const char* name;
        // A function and not a finished buffer, so that the noise is drawn inside the loop below,
        // after the seed has been reset.
        std::function<Buffer()> make;
    };
    const Sound sounds[] = {
        {"click", [] { auto b = Make(0.05); Tone(b, 0, 0.05, 1800, 1200, 0.6, 60); return b; }},
        {"collect", [] { auto b = Make(0.14); Tone(b, 0, 0.14, 880, 1400, 0.6, 12, 0.003, 2); return b; }},
        {"win", [] {
             auto b = Make(1.0);
             const double f[4] = {523.25, 659.25, 783.99, 1046.5};
             // Notes start 0.13 s apart and last 0.15 s, so they overlap slightly. The fourth
             // rings for 0.6 s and ends at 0.99 s, just inside the buffer.
             for (int i = 0; i < 4; ++i) Tone(b, i * 0.13, i == 3 ? 0.6 : 0.15, f[i], f[i], 0.5, i == 3 ? 3 : 8, 0.005, 3);
             return b;
         }},
        {"lose", [] {
             auto b = Make(0.9);
             Tone(b, 0, 0.3, 392, 370, 0.5, 2, 0.01, 3);
             Tone(b, 0.3, 0.6, 330, 196, 0.5, 2.5, 0.01, 3);
             return b;
         }},
        {"power_up", [] {
             auto b = Make(0.45);
             // Each sweep starts and ends higher than the one before: 400 to 800, 600 to 1100,
             // then 800 to 1400 Hz.
             for (int i = 0; i < 3; ++i) Tone(b, i * 0.12, 0.2, 400 + i * 200, 800 + i * 300, 0.4, 6, 0.005, 2);
             return b;
         }},
        {"transform", [] {
             auto b = Make(0.7);
             NoiseBurst(b, 0, 0.7, 0.4, 3, 0.85);
             Tone(b, 0, 0.7, 200, 900, 0.35, 2, 0.05, 3);
             return b;
         }},
        {"key", [] {
             auto b = Make(0.4);
             Tone(b, 0, 0.4, 1318.5, 1318.5, 0.4, 9, 0.002, 3);
             // Starts 0.08 s into the first tone and is shortened to 0.32 s, so both end with the
             // buffer.
             Tone(b, 0.08, 0.32, 1760, 1760, 0.4, 9, 0.002, 3);
             return b;
         }},
        {"pistol_shot", [] {
             auto b = Make(0.18);
             NoiseBurst(b, 0, 0.18, 0.8, 28, 0.3);
             Tone(b, 0, 0.1, 180, 60, 0.6, 30);
             return b;
         }},
        {"rifle_shot", [] {
             auto b = Make(0.12);
             NoiseBurst(b, 0, 0.12, 0.9, 45, 0.1);
             Tone(b, 0, 0.06, 300, 120, 0.4, 50);
             return b;
         }},
        {"flame_shot", [] { auto b = Make(0.45); NoiseBurst(b, 0, 0.45, 0.7, 4, 0.92); return b; }},
        {"grenade_shot", [] {
             auto b = Make(0.5);
             Tone(b, 0, 0.25, 110, 40, 0.8, 12);
             NoiseBurst(b, 0.02, 0.48, 0.5, 9, 0.8);
             return b;
         }},
        {"open_treasure", [] {
             auto b = Make(0.8);
             NoiseBurst(b, 0, 0.2, 0.25, 10, 0.6);
             const double f[6] = {1568, 2093, 1760, 2349, 1976, 2637};
             for (int i = 0; i < 6; ++i) Tone(b, 0.1 + i * 0.09, 0.3, f[i], f[i], 0.25, 10, 0.002, 2);
             return b;
         }},
        {"coin", [] {
             auto b = Make(0.3);
             Tone(b, 0, 0.07, 987.77, 987.77, 0.4, 4, 0.002, 2);
             Tone(b, 0.07, 0.23, 1318.5, 1318.5, 0.4, 10, 0.002, 2);
             return b;
         }},
        {"hit", [] {
             auto b = Make(0.14);
             Tone(b, 0, 0.14, 220, 70, 0.7, 20);
             NoiseBurst(b, 0, 0.08, 0.4, 40, 0.5);
             return b;
         }},
        {"count_down", [] { auto b = Make(0.2); Tone(b, 0, 0.2, 660, 660, 0.5, 8, 0.003, 2); return b; }},
        {"die", [] {
             auto b = Make(0.7);
             Tone(b, 0, 0.7, 600, 90, 0.5, 3, 0.005, 3);
             NoiseBurst(b, 0, 0.3, 0.3, 10, 0.7);
             return b;
         }},
        {"music_loop", Music},
    };
    int failed = 0;
    for (auto& s : sounds) {
        g_seed = 12345;
        std::string path = dir + "/" + s.name + ".wav";
        // A failed file is reported and counted, and the loop goes on with the rest; the exit code
        // is 1 if there was any failure. The output folder must already exist, since fopen does
        // not create it.
        if (!Write(path, s.make())) {
            std::fprintf(stderr, "gen_sounds: cannot write %s\n", path.c_str());
            ++failed;
        }
    }
    return failed ? 1 : 0;
}
