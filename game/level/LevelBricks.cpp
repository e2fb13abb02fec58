/*
 * Run takes one level file through a full round trip: parse, build the level as scene objects,
 * change or clear its brick spots, read their positions back, and write the document out again.
 * Two JSON copies are in play: the ordered one is kept for writing so the keys stay in their
 * order, and a plain one feeds the level template. The built level exists just long enough for its
 * spots to be read. Format then reshapes the dumped text before it reaches the disk.
 */
#include "level/LevelBricks.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "level/LevelAuthoring.h"
#include "level/LevelBuilder.h"
#include "level/LevelTemplate.h"

namespace OrvanGames {
namespace {

// The rounding is done in double because a widened float shows its error when dumped: 0.1f would
// print as 0.10000000149011612, while the rounded value prints as 0.1.
double Round3(float v) {
    double r = std::round(static_cast<double>(v) * 1000.0) / 1000.0;
    return r == 0.0 ? 0.0 : r;  // no "-0.0" in the file
}

// Any quote, bracket or other letter in the range fails the test. For nested lists the first ']'
// belongs to an inner list, so the outer range holds a '[' and keeps its line breaks.
bool OnlyNumbers(const std::string& s, std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i) {
        char c = s[i];
        if (!(std::isdigit(static_cast<unsigned char>(c)) || std::isspace(static_cast<unsigned char>(c)) || c == ',' ||
              c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
            return false;
    }
    return true;
}

}  // namespace

std::string LevelBricks::Format(const std::string& dumped) {
    std::string out;
    out.reserve(dumped.size());
    for (std::size_t i = 0; i < dumped.size(); ++i) {
        if (dumped[i] == '[') {
            std::size_t close = dumped.find(']', i);
            if (close != std::string::npos && close > i + 1 && OnlyNumbers(dumped, i + 1, close)) {
                out += '[';
                bool space = false;
                for (std::size_t j = i + 1; j < close; ++j) {
                    char c = dumped[j];
                    if (std::isspace(static_cast<unsigned char>(c))) {
                        space = true;
                        continue;
                    }
                    // Whitespace is remembered and written back as one space, and only after a
                    // comma: "[\n  1.0,\n  2.5\n]" becomes "[1.0, 2.5]".
                    if (space && out.back() == ',') out += ' ';
                    space = false;
                    out += c;
                }
                out += ']';
                i = close;
                continue;
            }
        }
        out += dumped[i];
    }
    return out;
}

LevelBricks::Result LevelBricks::Run(const std::string& file, bool clear) {
    Result res;
    std::ifstream in(file);
    if (!in) {
        res.error = "cannot read " + file;
        return res;
    }
    // With exceptions turned off, bad JSON comes back as a discarded value, which the next check
    // turns into an error result.
    nlohmann::ordered_json doc = nlohmann::ordered_json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        res.error = file + " is not a JSON record";
        return res;
    }
    auto level = LevelTemplate::FromJson(file, nlohmann::json::parse(doc.dump()));
    if (!level) {
        res.error = file + " is not a valid level template (see the log)";
        return res;
    }
    engine::GameObject* root = LevelBuilder::Instantiate(level);
    if (clear) LevelAuthoring::EditorClearBrick(*root);
    else LevelAuthoring::EditorSetUpBrick(*root);
    nlohmann::ordered_json spots = nlohmann::ordered_json::array();
    for (const auto& p : LevelAuthoring::BrickSpots(*root)) spots.push_back({Round3(p.x), Round3(p.y), Round3(p.z)});
    engine::Destroy(root);
    res.spots = static_cast<int>(spots.size());
    // Assigning to an existing key keeps its place in the document; a new key goes to the end. The
    // count is taken before this move.
    doc["_brickSpots"] = std::move(spots);

    // Written beside the file and moved over it, so a failed write never leaves half a level.
    const std::string tmp = file + ".tmp";
    {
        // The inner block closes the stream before the rename below.
        std::ofstream out(tmp, std::ios::trunc);
        out << Format(doc.dump(2)) << "\n";
        if (!out) {
            res.error = "cannot write " + tmp;
            return res;
        }
    }
    std::error_code ec;
    std::filesystem::rename(tmp, file, ec);
    if (ec) {
        // The message is built before remove() reuses ec and overwrites the reason.
        res.error = "cannot replace " + file + ": " + ec.message();
        std::filesystem::remove(tmp, ec);
        return res;
    }
    res.ok = true;
    return res;
}

}  // namespace OrvanGames
