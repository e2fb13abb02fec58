/*
 * Decides whether a TrueType file held in memory is consistent enough to be rasterised, and loads
 * such files from disk. A one-shot Checker first proves that the needed tables lie inside the file
 * and are long enough for the counts they declare, then resolves the requested code points to
 * glyphs and walks their outlines, going down into components. The order matters: the byte readers
 * do no range check of their own, so a later step leans on bounds that an earlier one established.
 * The first problem found ends the walk, leaves its reason in the caller's string and comes back
 * as false.
 */
#include "engine/render/FontFile.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <unordered_map>

namespace engine::render {
namespace {

// Deep enough for any real composite glyph; a cycle in a damaged file ends here.
constexpr int kMaxCompositeDepth = 8;
// Outline points of one glyph, components included (real glyphs have hundreds).
constexpr std::uint64_t kMaxGlyphPoints = 1u << 20;

// Big-endian view over the caller's bytes, held by reference, so the vector must outlive it and
// keep its size. The readers index without a check: a caller must already have proved the range,
// with Has or an equivalent bound.
struct Bytes {
    const std::vector<unsigned char>& d;
    // Compares len with the room left after off instead of adding the two, so a huge length cannot
    // wrap round and pass; the first test keeps the subtraction from going below zero. With 100
    // bytes, offset 96 and length 4 pass, length 5 fails.
    bool Has(std::uint64_t off, std::uint64_t len) const { return off <= d.size() && len <= d.size() - off; }
    std::uint16_t U16(std::uint64_t o) const { return static_cast<std::uint16_t>(d[o] << 8 | d[o + 1]); }
    // The same 16 bits taken as two's complement: bytes FF FE give -2.
    std::int16_t S16(std::uint64_t o) const { return static_cast<std::int16_t>(U16(o)); }
    std::uint32_t U32(std::uint64_t o) const {
        // The casts come before the shifts because a byte promotes to int, where 0x80 or more
        // shifted by 24 does not fit.
        return static_cast<std::uint32_t>(d[o]) << 24 | static_cast<std::uint32_t>(d[o + 1]) << 16 |
               static_cast<std::uint32_t>(d[o + 2]) << 8 | d[o + 3];
    }
};

// A table's place in the file. present tells a missing table from one whose length is zero.
struct Table {
    std::uint32_t off = 0, len = 0;
    bool present = false;
};

// Holds the state of a single Run. The table map, glyph count, location format and character map
// bounds are filled in that order and read by the later steps, so the helpers have no meaning
// before Run has reached them.
class Checker {
public:
    Checker(const std::vector<unsigned char>& data, std::string& why) : b_{data}, why_(why) {}

    // Checks the structure first and the glyphs last. With a count of zero only the structure is
    // checked.
    bool Run(int first, int count) {
        if (!b_.Has(0, 12)) return Fail("shorter than a font header");
        const std::uint32_t tag = b_.U32(0);
        if (tag != 0x00010000u && tag != 0x74727565u /* 'true' */)
            return Fail(tag == 0x4F54544Fu ? "has CFF outlines (only TrueType outlines are drawn)"
                        : tag == 0x74746366u ? "is a font collection, not a single font"
                                              : "is not a TrueType font");
        const std::uint16_t numTables = b_.U16(4);
        // Each directory record takes 16 bytes after the 12-byte header, so 10 tables need 172
        // bytes. Find relies on this bound.
        if (!b_.Has(12, 16ull * numTables)) return Fail("table directory runs past the end of the file");
        // The first record of each tag counts, as for the rasteriser.
        for (const char* name : {"cmap", "loca", "head", "glyf", "hhea", "hmtx", "maxp"}) {
            Table t = Find(numTables, name);
            if (!t.present) return Fail(std::string("has no '") + name + "' table");
            // From here on, a read at table offset plus n needs only n to be checked against the
            // table's length.
            if (!b_.Has(t.off, t.len)) return Fail(std::string("'") + name + "' table runs past the end of the file");
            tables_[std::string(name)] = t;
        }
        const Table head = T("head"), hhea = T("hhea"), maxp = T("maxp"), hmtx = T("hmtx"), loca = T("loca");
        // These minimum lengths cover the fixed fields read just below, such as the two bytes at
        // offset 50 of 'head' and at offset 34 of 'hhea'.
        if (head.len < 54) return Fail("'head' table is too short");
        if (hhea.len < 36) return Fail("'hhea' table is too short");
        if (maxp.len < 6) return Fail("'maxp' table is too short");
        const std::uint16_t unitsPerEm = b_.U16(head.off + 18);
        if (unitsPerEm < 16 || unitsPerEm > 16384) return Fail("units per em out of range");
        locFormat_ = b_.S16(head.off + 50);
        if (locFormat_ != 0 && locFormat_ != 1) return Fail("unknown glyph location format");
        numGlyphs_ = b_.U16(maxp.off + 4);
        if (numGlyphs_ == 0) return Fail("has no glyphs");
        const std::uint16_t longMetrics = b_.U16(hhea.off + 34);
        // Must precede the 'hmtx' size check, whose subtraction would go negative if there were
        // more long metrics than glyphs.
        if (longMetrics == 0 || longMetrics > numGlyphs_) return Fail("horizontal metrics count out of range");
        // Long records take 4 bytes and the remaining glyphs 2 each: 100 glyphs with 60 long
        // records need 240 + 80 = 320 bytes.
        if (hmtx.len < 4ull * longMetrics + 2ull * (numGlyphs_ - longMetrics)) return Fail("'hmtx' table is too short");
        // One entry more than there are glyphs, because a glyph ends where the next one starts.
        // 100 glyphs need 202 bytes in the short format and 404 in the long one. Glyph reads entry
        // index + 1 on the strength of this.
        if (loca.len < (numGlyphs_ + 1ull) * (locFormat_ ? 4 : 2)) return Fail("'loca' table is too short");
        if (!FindCharMap()) return false;
        for (int cp = first; cp < first + count; ++cp) {
            std::optional<std::uint32_t> glyph = GlyphOf(static_cast<std::uint32_t>(cp));
            if (!glyph) return Fail("character map is damaged (U+" + Hex(cp) + ")");
            // Glyph indexes 'loca' with this number, so the range test has to come first. A code
            // point the map does not cover resolves to glyph 0, whose outline is then checked like
            // the others.
            if (*glyph >= numGlyphs_) return Fail("character map names a glyph that does not exist (U+" + Hex(cp) + ")");
            // The point budget starts afresh for each code point and is shared by all the
            // components below it.
            std::uint64_t points = 0;
            if (!Glyph(*glyph, 0, points)) return false;
        }
        return true;
    }

private:
    // at() throws for an unknown name, so this may be used only after Run has stored the table.
    Table T(const char* name) const { return tables_.at(name); }

    Table Find(std::uint16_t numTables, const char* name) const {
        // Packs the four letters in the byte order U32 reads, so a tag compares as one integer.
        // name must have at least four characters.
        const std::uint32_t want = static_cast<std::uint32_t>(name[0]) << 24 | static_cast<std::uint32_t>(name[1]) << 16 |
                                   static_cast<std::uint32_t>(name[2]) << 8 | static_cast<std::uint32_t>(name[3]);
        for (std::uint32_t i = 0; i < numTables; ++i) {
            const std::uint64_t rec = 12 + 16ull * i;
            // Within a record the tag is at 0, the offset at 8 and the length at 12.
            if (b_.U32(rec) == want) return {b_.U32(rec + 8), b_.U32(rec + 12), true};
        }
        return {};
    }

    // The same choice of encoding subtable as the rasteriser: the last Unicode one listed.
    bool FindCharMap() {
        const Table cmap = T("cmap");
        if (cmap.len < 4) return Fail("'cmap' table is too short");
        const std::uint16_t n = b_.U16(cmap.off + 2);
        if (cmap.len < 4 + 8ull * n) return Fail("'cmap' table is too short for its records");
        std::optional<std::uint64_t> sub;
        for (std::uint32_t i = 0; i < n; ++i) {
            const std::uint64_t rec = cmap.off + 4 + 8ull * i;
            const std::uint16_t platform = b_.U16(rec), encoding = b_.U16(rec + 2);
            // No break here: a later match overwrites an earlier one. The sum is made in 64 bits,
            // so a large offset cannot wrap back into the table.
            if (platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10))) sub = cmap.off + std::uint64_t{b_.U32(rec + 4)};
        }
        if (!sub) return Fail("has no Unicode character map");
        // Offsets the rasteriser computes are 32-bit: the subtable must lie inside the table.
        const std::uint64_t end = std::uint64_t{cmap.off} + cmap.len;
        // Four bytes cover the format and the 16-bit field after it, which format 0 reads as its
        // length.
        if (*sub + 4 > end) return Fail("character map lies outside its table");
        map_ = *sub;
        mapEnd_ = end;
        format_ = b_.U16(map_);
        switch (format_) {
            case 0: {
                // The declared length includes the 6 header bytes, so a smaller value could not be
                // right.
                const std::uint16_t bytes = b_.U16(map_ + 2);
                if (bytes < 6 || map_ + bytes > mapEnd_) return Fail("character map (format 0) is damaged");
                return true;
            }
            case 6: {
                if (map_ + 10 > mapEnd_) return Fail("character map (format 6) is damaged");
                // The count at offset 8 gives the number of 2-byte glyph entries that follow the
                // 10-byte header.
                if (map_ + 10 + 2ull * b_.U16(map_ + 8) > mapEnd_) return Fail("character map (format 6) is damaged");
                return true;
            }
            case 4: {
                if (map_ + 14 > mapEnd_) return Fail("character map (format 4) is damaged");
                const std::uint32_t segX2 = b_.U16(map_ + 6);
                const std::uint32_t seg = segX2 / 2;
                // The fixed 16 bytes are a 14-byte header and 2 bytes of padding between the
                // arrays; four arrays of 2 bytes per segment make up the 8. An odd byte count
                // would split a segment.
                if (seg == 0 || segX2 % 2 || map_ + 16 + 8ull * seg > mapEnd_)
                    return Fail("character map (format 4) is damaged");
                // The binary search takes these on trust: they must be the ones the segment count implies.
                std::uint32_t range = 1, selector = 0;
                // Finds the largest power of two not above seg, and its exponent. Five segments
                // give range 4 and selector 2, so the stored fields must be 8, 2 and 10 - 8 = 2.
                while (range * 2 <= seg) {
                    range *= 2;
                    ++selector;
                }
                if (b_.U16(map_ + 8) != range * 2 || b_.U16(map_ + 10) != selector || b_.U16(map_ + 12) != segX2 - range * 2)
                    return Fail("character map (format 4) search fields are damaged");
                return true;
            }
            case 12:
            case 13: {
                if (map_ + 16 > mapEnd_) return Fail("character map (format 12) is damaged");
                // The 32-bit group count is multiplied in 64 bits; in 32 bits a huge count could
                // wrap to a small size and pass.
                if (map_ + 16 + 12ull * b_.U32(map_ + 12) > mapEnd_) return Fail("character map (format 12) is damaged");
                return true;
            }
            default: return Fail("character map format " + std::to_string(format_) + " is not supported");
        }
    }

    // The rasteriser's lookup, every read checked; nullopt when one would leave the subtable.
    std::optional<std::uint32_t> GlyphOf(std::uint32_t cp) const {
        // Both ends are tested, since a position worked out from file data could fall before the
        // subtable as well as after it.
        auto in = [&](std::uint64_t o, std::uint64_t len) { return o >= map_ && o + len <= mapEnd_; };
        switch (format_) {
            case 0: {
                const std::uint16_t bytes = b_.U16(map_ + 2);
                // The 6 is the header: a length of 262 covers code points 0 to 255.
                if (cp + 6 < bytes) return b_.d[map_ + 6 + cp];
                return 0;
            }
            case 6: {
                const std::uint32_t first = b_.U16(map_ + 6), count = b_.U16(map_ + 8);
                if (cp >= first && cp < first + count) return b_.U16(map_ + 10 + 2ull * (cp - first));
                return 0;
            }
            case 4: {
                if (cp > 0xFFFF) return 0;
                const std::uint32_t seg = b_.U16(map_ + 6) / 2;
                // The fields are stored in bytes and halved here to count entries, so each use
                // below multiplies by 2 again.
                std::uint32_t searchRange = b_.U16(map_ + 8) / 2, selector = b_.U16(map_ + 10);
                const std::uint32_t rangeShift = b_.U16(map_ + 12) / 2;
                const std::uint64_t endCount = map_ + 14;
                std::uint64_t search = endCount;
                if (!in(search + rangeShift * 2, 2)) return std::nullopt;
                if (cp >= b_.U16(search + rangeShift * 2)) search += rangeShift * 2;
                // Steps back one entry so that the loop can keep search on an entry whose end lies
                // below cp; the step forward afterwards lands on the first segment that can hold
                // it. With five segments and cp inside the fourth, the entry index goes 1, 0, 2, 2
                // and ends at 3.
                search -= 2;
                while (selector) {
                    searchRange >>= 1;
                    if (!in(search + searchRange * 2, 2)) return std::nullopt;
                    if (cp > b_.U16(search + searchRange * 2)) search += searchRange * 2;
                    --selector;
                }
                search += 2;
                const std::uint64_t item = ((search - endCount) >> 1) & 0xFFFF;
                if (item >= seg) return std::nullopt;
                const std::uint32_t start = b_.U16(map_ + 14 + seg * 2 + 2 + 2 * item);
                const std::uint32_t last = b_.U16(endCount + 2 * item);
                if (cp < start || cp > last) return 0;
                const std::uint64_t offsetAt = map_ + 14 + seg * 6 + 2 + 2 * item;
                const std::uint16_t offset = b_.U16(offsetAt);
                // The sum wraps modulo 65536 by design of the format: code point 65 with delta -29
                // gives glyph 36.
                if (offset == 0) return static_cast<std::uint16_t>(cp + b_.S16(map_ + 14 + seg * 4 + 2 + 2 * item));
                // The stored offset counts from its own position in the file, not from the start
                // of the subtable.
                const std::uint64_t at = offsetAt + offset + 2ull * (cp - start);
                if (!in(at, 2)) return std::nullopt;
                return b_.U16(at);
            }
            default: {  // 12 and 13
                // Searches the half-open range [low, high), so zero groups fall straight through
                // to glyph 0. The group reads need no test because FindCharMap has bounded the
                // whole array.
                std::int64_t low = 0, high = b_.U32(map_ + 12);
                while (low < high) {
                    const std::int64_t mid = low + ((high - low) >> 1);
                    const std::uint64_t g = map_ + 16 + 12ull * static_cast<std::uint64_t>(mid);
                    const std::uint32_t s = b_.U32(g), e = b_.U32(g + 4);
                    // Format 12 counts up through a group, format 13 gives the whole group one
                    // glyph. For a group 65 to 90 starting at glyph 36, code point 67 gives 38 in
                    // format 12 and 36 in format 13.
                    if (cp < s) high = mid;
                    else if (cp > e) low = mid + 1;
                    else return format_ == 12 ? b_.U32(g + 8) + (cp - s) : b_.U32(g + 8);
                }
                return 0;
            }
        }
    }

    // The glyph's outline as the rasteriser walks it (points, contours, components).
    bool Glyph(std::uint32_t index, int depth, std::uint64_t& points) {
        if (depth > kMaxCompositeDepth) return Fail("composite glyph nests too deep (or refers to itself)");
        // The shortcut is for top-level glyphs only. A component must be walked again so that its
        // points count towards the glyph that contains it.
        if (checked_.size() > index && checked_[index] && depth == 0) return true;
        const Table glyf = T("glyf"), loca = T("loca");
        std::uint64_t g1, g2;
        if (locFormat_ == 0) {
            // The short format stores half the byte offset, so a stored 50 means 100.
            g1 = 2ull * b_.U16(loca.off + 2ull * index);
            g2 = 2ull * b_.U16(loca.off + 2ull * index + 2);
        } else {
            g1 = b_.U32(loca.off + 4ull * index);
            g2 = b_.U32(loca.off + 4ull * index + 4);
        }
        if (g1 == g2) return true;  // an empty glyph (the space)
        const std::string name = "glyph " + std::to_string(index);
        // Both bounds are tested before the subtraction below, which would wrap if the end came
        // first.
        if (g2 < g1 || g2 > glyf.len) return Fail(name + " lies outside the 'glyf' table");
        const std::uint64_t start = glyf.off + g1, end = glyf.off + g2;
        if (end - start < 10) return Fail(name + " is shorter than its header");
        const std::int16_t contours = b_.S16(start);
        if (contours > 0) {
            std::uint64_t p = start + 10;
            if (p + 2ull * contours + 2 > end) return Fail(name + " contour list runs past its end");
            std::uint32_t prev = 0;
            for (int c = 0; c < contours; ++c) {
                const std::uint32_t e = b_.U16(p + 2ull * c);
                // End points must rise strictly. That makes the last one the highest, so it gives
                // the point count, and keeps every contour's first and last index inside flags.
                if (c > 0 && e <= prev) return Fail(name + " has contours out of order");
                prev = e;
            }
            const std::uint64_t n = prev + 1ull;
            points += n;
            if (points > kMaxGlyphPoints) return Fail(name + " has too many points");
            const std::uint64_t ins = b_.U16(p + 2ull * contours);
            p += 2ull * contours + 2 + ins;
            if (p > end) return Fail(name + " instructions run past its end");
            // Flags, then the x and y coordinates they size.
            std::vector<unsigned char> flags(n);
            for (std::uint64_t i = 0; i < n;) {
                if (p >= end) return Fail(name + " flags run past its end");
                const unsigned char f = b_.d[p++];
                std::uint64_t repeat = 1;
                // Bit 8 says that the next byte counts extra copies: a 3 there sets four points.
                // Copies beyond the last point are dropped by the loop condition.
                if (f & 8) {
                    if (p >= end) return Fail(name + " flags run past its end");
                    repeat += b_.d[p++];
                }
                for (std::uint64_t r = 0; r < repeat && i < n; ++r) flags[i++] = f;
            }
            std::uint64_t bytes = 0;
            for (unsigned char f : flags) {
                // Per axis, the short bit means one byte; otherwise the "same" bit means no bytes,
                // and neither means two. Flag 0x12 (2 and 16) takes 1 byte for x and 2 for y.
                bytes += (f & 2) ? 1 : (f & 16) ? 0 : 2;
                bytes += (f & 4) ? 1 : (f & 32) ? 0 : 2;
            }
            if (p + bytes > end) return Fail(name + " coordinates run past its end");
            // A contour that starts off the curve takes its next point as well.
            std::uint32_t first = 0;
            for (int c = 0; c < contours; ++c) {
                const std::uint32_t last = b_.U16(start + 10 + 2ull * c);
                if (!(flags[first] & 1) && last == first) return Fail(name + " has a one-point curve contour");
                first = last + 1;
            }
            return true;
        }
        if (contours < 0) {
            std::uint64_t p = start + 10;
            for (bool more = true; more;) {
                if (p + 4 > end) return Fail(name + " component list runs past its end");
                const std::uint16_t flags = b_.U16(p), child = b_.U16(p + 2);
                p += 4;
                if (!(flags & 2)) return Fail(name + " places a component by point matching (not supported)");
                // The placement is two words or two bytes. The optional scale after it is one
                // 2-byte value, a pair, or a 2x2 matrix, and the size skipped must match or the
                // next component would be read from the wrong place.
                p += (flags & 1) ? 4 : 2;
                if (flags & (1 << 3)) p += 2;
                else if (flags & (1 << 6)) p += 4;
                else if (flags & (1 << 7)) p += 8;
                if (p > end) return Fail(name + " component runs past its end");
                if (child >= numGlyphs_) return Fail(name + " names a glyph that does not exist");
                // points goes down by reference, so the limit applies to the whole tree of
                // components and not to each glyph alone.
                if (!Glyph(child, depth + 1, points)) return false;
                more = flags & (1 << 5);
            }
        }
        // Simple outlines have returned above, so what gets recorded here is a composite or a
        // glyph with no contours.
        if (depth == 0) {
            if (checked_.size() <= index) checked_.resize(index + 1);
            checked_[index] = true;
        }
        return true;
    }

    static std::string Hex(int cp) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%04X", cp);
        return buf;
    }
    bool Fail(std::string why) {
        why_ = std::move(why);
        return false;
    }

    Bytes b_;
    std::string& why_;
    std::unordered_map<std::string, Table> tables_;
    int locFormat_ = 0;
    std::uint32_t numGlyphs_ = 0;
    std::uint64_t map_ = 0, mapEnd_ = 0;
    std::uint16_t format_ = 0;
    std::vector<bool> checked_;
};

}  // namespace

bool CheckTrueTypeFont(const std::vector<unsigned char>& data, int first, int count, std::string& why) {
    // The temporary Checker keeps references to data and why, both of which outlive this
    // expression. why is written only on failure.
    return Checker(data, why).Run(first, count);
}

bool ReadWholeFile(const std::string& path, std::size_t maxBytes, std::vector<unsigned char>& out, std::string& why) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_status st = fs::status(path, ec);
    if (ec || !fs::exists(st)) {
        why = "not found";
        return false;
    }
    if (!fs::is_regular_file(st)) {
        why = "not a regular file";
        return false;
    }
    const std::uintmax_t size = fs::file_size(path, ec);
    if (ec) {
        why = "size unreadable (" + ec.message() + ")";
        return false;
    }
    if (size == 0) {
        why = "empty";
        return false;
    }
    // Tested before the buffer is sized, so maxBytes also caps the allocation.
    if (size > maxBytes) {
        why = "larger than " + std::to_string(maxBytes) + " bytes";
        return false;
    }
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        why = "cannot be opened";
        return false;
    }
    out.resize(static_cast<std::size_t>(size));
    const std::size_t got = std::fread(out.data(), 1, out.size(), f);
    std::fclose(f);
    // Also catches a file that shrank after its size was taken. out is emptied so that no partial
    // data is left; the earlier failures leave it untouched.
    if (got != out.size()) {
        why = "read failed";
        out.clear();
        return false;
    }
    return true;
}

}  // namespace engine::render
