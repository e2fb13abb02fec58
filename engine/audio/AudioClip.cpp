/*
 * Turns WAV bytes or raw floats into shared clips and caches the ones loaded by path. Load looks
 * in the cache, reads the file on a miss, hands the bytes to FromWav and stores the result.
 * FromWav walks the chunks, checks the format and scales the samples to floats, then ends in
 * FromSamples, which sets the clip's fields. The cache map is shared by all callers, so Load and
 * ClearCache hold g_lock whenever they touch it.
 */
#include "engine/audio/AudioClip.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/core/RunState.h"
#include "engine/core/Resources.h"

namespace engine::audio {
namespace {
// Builds the value byte by byte in little-endian order, so it needs no alignment and gives the
// same result on any host. The caller must have checked that four bytes are there.
std::uint32_t U32(const char* p) {
    auto b = reinterpret_cast<const unsigned char*>(p);
    return b[0] | (b[1] << 8) | (b[2] << 16) | (std::uint32_t(b[3]) << 24);
}
std::uint16_t U16(const char* p) {
    auto b = reinterpret_cast<const unsigned char*>(p);
    return static_cast<std::uint16_t>(b[0] | (b[1] << 8));
}
std::mutex g_lock;
std::map<std::string, std::shared_ptr<const AudioClip>>& Cache() {
    static std::map<std::string, std::shared_ptr<const AudioClip>> c;
    return c;
}
}  // namespace

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, int rate, int channels, std::vector<float> s) {
    auto c = std::make_shared<AudioClip>();
    c->name_ = std::move(name);
    c->rate_ = rate > 0 ? rate : 44100;
    c->channels_ = channels == 2 ? 2 : 1;
    c->samples_ = std::move(s);
    // A stereo clip must hold whole left/right pairs, so an odd last sample is dropped: 7 samples
    // become 6, or 3 frames.
    if (c->samples_.size() % c->channels_) c->samples_.pop_back();
    return c;
}

std::shared_ptr<AudioClip> AudioClip::FromWav(std::string_view bytes, std::string name, std::string* error) {
    auto fail = [&](const std::string& why) -> std::shared_ptr<AudioClip> {
        if (error) *error = why;
        return nullptr;
    };
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") return fail("not a RIFF/WAVE file");
    int format = 0, channels = 0, rate = 0, bits = 0;
    const char* data = nullptr;
    std::size_t dataSize = 0;
    std::size_t pos = 12;
    while (pos + 8 <= bytes.size()) {
        std::string_view id = bytes.substr(pos, 4);
        std::size_t size = U32(bytes.data() + pos + 4);
        std::size_t body = pos + 8;
        // The comparison subtracts instead of adding body and size, so a huge size field cannot
        // wrap past the check.
        if (size > bytes.size() - body) size = bytes.size() - body;  // a truncated last chunk: take what is there
        if (id == "fmt ") {
            if (size < 16) return fail("fmt chunk too short");
            format = U16(bytes.data() + body);
            channels = U16(bytes.data() + body + 2);
            rate = static_cast<int>(U32(bytes.data() + body + 4));
            bits = U16(bytes.data() + body + 14);
            // The sub-format's first two bytes sit at offset 24, hence the need for 26 bytes.
            if (format == 0xFFFE && size >= 26) format = U16(bytes.data() + body + 24);  // extensible: sub-format
        } else if (id == "data") {
            data = bytes.data() + body;
            dataSize = size;
        }
        // Chunks are padded to an even length that the size field leaves out: a 5-byte body at 20
        // puts the next header at 26.
        pos = body + size + (size & 1);
    }
    if (!format) return fail("no fmt chunk");
    if (!data) return fail("no data chunk");
    if (channels < 1 || channels > 2) return fail("only mono and stereo are supported");
    if (rate < 1000 || rate > 192000) return fail("sample rate out of range");
    const bool pcm = format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    const bool flt = format == 3 && bits == 32;
    if (!pcm && !flt) return fail("unsupported sample format");
    const std::size_t bytesPer = bits / 8;
    // Integer division drops a partial sample, then a partial frame: 11 bytes of 16-bit stereo
    // give 5 samples, then 2 frames, so n is 4.
    const std::size_t n = dataSize / bytesPer / channels * channels;
    std::vector<float> s(n);
    for (std::size_t i = 0; i < n; ++i) {
        const char* p = data + i * bytesPer;
        float v = 0;
        if (flt) {
            std::memcpy(&v, p, 4);
            if (!(v == v)) v = 0;  // NaN in a file must not reach the mixer
            v = std::max(-1.f, std::min(1.f, v));
        } else if (bits == 8) {
            // 8-bit WAV samples are unsigned with silence at 128, so 0 maps to -1 and 255 to about
            // 0.992.
            v = (static_cast<unsigned char>(*p) - 128) / 128.f;
        } else if (bits == 16) {
            v = static_cast<std::int16_t>(U16(p)) / 32768.f;
        } else if (bits == 24) {
            // The three bytes fill the top of the word so that the shift back by 8 carries the
            // sign down: FF FF FF becomes -256, then -1.
            std::int32_t x = (static_cast<unsigned char>(p[0]) << 8) | (static_cast<unsigned char>(p[1]) << 16) |
                             (static_cast<unsigned char>(p[2]) << 24);
            v = (x >> 8) / 8388608.f;
        } else {
            v = static_cast<std::int32_t>(U32(p)) / 2147483648.f;
        }
        s[i] = v;
    }
    return FromSamples(std::move(name), rate, channels, std::move(s));
}

// The lock is not held while reading and parsing, so two threads may load the same path at once;
// the later one replaces the cache entry and both clips stay usable. Failures are not cached, so
// the next call tries the file again.
std::shared_ptr<const AudioClip> AudioClip::Load(const std::string& path) {
    {
        std::lock_guard lock(g_lock);
        auto it = Cache().find(path);
        if (it != Cache().end()) return it->second;
    }
    std::string file = Resources::FilePath(path, ".wav");
    std::ifstream f(file, std::ios::binary);
    if (!f) {
        Log::Error("AudioClip: cannot open '" + file + "'");
        return nullptr;
    }
    std::string bytes((std::istreambuf_iterator<char>(f)), {});
    std::string err;
    auto slash = path.find_last_of('/');
    // The clip is named after the last path segment: "sfx/door" gives "door".
    auto clip = FromWav(bytes, slash == std::string::npos ? path : path.substr(slash + 1), &err);
    if (!clip) {
        Log::Error("AudioClip: '" + file + "': " + err);
        return nullptr;
    }
    std::lock_guard lock(g_lock);
    Cache()[path] = clip;
    return clip;
}

// Only the cache's own references go; a clip still held elsewhere lives on, and the next Load of
// its path makes a new one.
void AudioClip::ClearCache() {
    std::lock_guard lock(g_lock);
    Cache().clear();
}

namespace {
const RunState::Registrar kRunStateReset{"audio clip cache", &AudioClip::ClearCache};
}  // namespace

}  // namespace engine::audio
