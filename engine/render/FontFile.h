#pragma once
// Checks a TrueType file before the glyph rasteriser reads it. The rasteriser
// trusts every offset and count in the file, so a damaged font would make it
// read out of bounds or recurse for ever; this walks the same tables and the
// glyphs of the code points asked for with bounds checks, and says what is wrong.
#include <cstddef>
#include <string>
#include <vector>

namespace engine::render {

/// True when `data` is a TrueType font (glyf outlines) whose tables and the
/// glyphs of code points [first, first + count) can be read safely; otherwise
/// false with the reason in `why`.
bool CheckTrueTypeFont(const std::vector<unsigned char>& data, int first, int count, std::string& why);

/// Reads a whole regular file in one go (at most `maxBytes`); false with the
/// reason in `why` when it is missing, not a regular file, empty, too large or unreadable.
bool ReadWholeFile(const std::string& path, std::size_t maxBytes, std::vector<unsigned char>& out, std::string& why);

}  // namespace engine::render
