/*
 * Reads typed values out of parsed JSON and throws an AssetError at the first field that is
 * missing or malformed. The keyed readers look a field up through Find and report through Fail,
 * which adds the file name and the full field path. Nested records and list elements get readers
 * of their own with the path extended, so an error deep in a file still names its place. A reader
 * points into the JSON document without owning it, so the document must outlive every reader made
 * from it.
 */
#include "data/assets/AssetReader.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace OrvanGames {

AssetReader::AssetReader(std::string file, const nlohmann::json& node, std::string field)
    : _file(std::move(file)), _node(&node), _field(std::move(field)) {}

// An index joins without a dot and a name with one: "_botNames" and "[2]" give "_botNames[2]", and
// adding "_names" gives "_botNames[2]._names".
std::string AssetReader::FieldName(const std::string& key) const {
    if (_field.empty()) return key;
    if (!key.empty() && key.front() == '[') return _field + key;
    return _field + "." + key;
}

void AssetReader::Fail(const std::string& key, const std::string& problem) const {
    throw AssetError(_file + ": field '" + FieldName(key) + "': " + problem);
}

// An absent key and an explicit null both give nullptr, so a null in the file takes the default or
// counts as missing. A node that is not a record throws instead, even for optional fields.
const nlohmann::json* AssetReader::Find(const std::string& key) const {
    if (!_node->is_object()) {
        throw AssetError(_file + ": field '" + (_field.empty() ? std::string("(root)") : _field) +
                         "': expected a record");
    }
    auto it = _node->find(key);
    if (it == _node->end() || it->is_null()) return nullptr;
    return &*it;
}

bool AssetReader::Has(const std::string& key) const { return Find(key) != nullptr; }

bool AssetReader::Bool(const std::string& key, std::optional<bool> def) const {
    const auto* v = Find(key);
    if (!v) {
        if (def) return *def;
        Fail(key, "missing (expected true or false)");
    }
    if (!v->is_boolean()) Fail(key, "expected true or false");
    return v->get<bool>();
}

int AssetReader::Int(const std::string& key, std::optional<int> def) const {
    const auto* v = Find(key);
    if (!v) {
        if (def) return *def;
        Fail(key, "missing (expected a whole number)");
    }
    // A value written as 3.0 is held as a floating-point number and fails here; nothing is
    // rounded.
    if (!v->is_number_integer()) Fail(key, "expected a whole number");
    // Read in 64 bits so that a value such as 3000000000 reaches the range check before it is
    // narrowed.
    auto n = v->get<long long>();
    if (n < INT32_MIN || n > INT32_MAX) Fail(key, "out of range");
    return static_cast<int>(n);
}

float AssetReader::Float(const std::string& key, std::optional<float> def) const {
    const auto* v = Find(key);
    if (!v) {
        if (def) return *def;
        Fail(key, "missing (expected a number)");
    }
    if (!v->is_number()) Fail(key, "expected a number");
    return ToFloat(key, v->get<double>());
}

// The test is negated so that NaN fails too, since comparing it with the limit gives false. A
// value such as 1e39 is a valid double but lies above float's limit of about 3.4e38.
float AssetReader::ToFloat(const std::string& key, double value) const {
    // A JSON number beyond float's range would arrive as infinity.
    if (!(std::fabs(value) <= std::numeric_limits<float>::max())) Fail(key, "out of range");
    return static_cast<float>(value);
}

// Empty text passes; a caller that needs content checks for it, as Material does with "_name".
std::string AssetReader::String(const std::string& key, std::optional<std::string> def) const {
    const auto* v = Find(key);
    if (!v) {
        if (def) return *def;
        Fail(key, "missing (expected text)");
    }
    if (!v->is_string()) Fail(key, "expected text");
    return v->get<std::string>();
}

// `required` concerns a missing list only: one that is present but empty passes, and callers that
// need an entry test for that themselves.
std::vector<std::string> AssetReader::Strings(const std::string& key, bool required) const {
    std::vector<std::string> out;
    const auto* v = Find(key);
    if (!v) {
        if (required) Fail(key, "missing (expected a list of texts)");
        return out;
    }
    if (!v->is_array()) Fail(key, "expected a list of texts");
    for (std::size_t i = 0; i < v->size(); ++i) {
        if (!(*v)[i].is_string()) Fail(key + "[" + std::to_string(i) + "]", "expected text");
        out.push_back((*v)[i].get<std::string>());
    }
    return out;
}

AssetReader AssetReader::Child(const std::string& key) const {
    const auto* v = Find(key);
    if (!v) Fail(key, "missing (expected a record)");
    if (!v->is_object()) Fail(key, "expected a record");
    return AssetReader(_file, *v, FieldName(key));
}

// The elements' own kind is not checked here, because Assets also uses this for lists of path
// strings. An element of the wrong kind fails when its reader is first used.
std::vector<AssetReader> AssetReader::Children(const std::string& key, bool required) const {
    std::vector<AssetReader> out;
    const auto* v = Find(key);
    if (!v) {
        if (required) Fail(key, "missing (expected a list)");
        return out;
    }
    if (!v->is_array()) Fail(key, "expected a list");
    for (std::size_t i = 0; i < v->size(); ++i)
        out.emplace_back(_file, (*v)[i], FieldName(key) + "[" + std::to_string(i) + "]");
    return out;
}

std::vector<float> AssetReader::Floats(const std::string& key, std::size_t count,
                                       std::optional<std::vector<float>> def) const {
    const auto* v = Find(key);
    if (!v) {
        if (def) return *def;
        Fail(key, "missing (expected a list of " + std::to_string(count) + " numbers)");
    }
    // Gives the value a reader of its own so that AsFloats does the length and number checks. A
    // default skips them and is returned whatever its length.
    return AssetReader(_file, *v, FieldName(key)).AsFloats(count);
}

// Errors are thrown directly because this node is itself the value: Fail expects a key below it
// and would leave a trailing dot on the path.
std::vector<float> AssetReader::AsFloats(std::size_t count) const {
    const std::string expected = "expected a list of " + std::to_string(count) + " numbers";
    if (!_node->is_array() || _node->size() != count)
        throw AssetError(_file + ": field '" + _field + "': " + expected);
    std::vector<float> out;
    for (const auto& e : *_node) {
        if (!e.is_number()) throw AssetError(_file + ": field '" + _field + "': " + expected);
        double d = e.get<double>();
        if (!(std::fabs(d) <= std::numeric_limits<float>::max()))
            throw AssetError(_file + ": field '" + _field + "': out of range");
        out.push_back(static_cast<float>(d));
    }
    return out;
}

namespace {

// "#FF8000" fills v with 255, 128, 0 and the preset alpha 255, giving about (1, 0.502, 0, 1).
// `out` is written only on success.
bool ParseHexColor(const std::string& text, engine::Color& out) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    unsigned v[4] = {0, 0, 0, 255};
    // Seven characters give three rounds and nine give four, one for each pair of digits after the
    // '#'.
    for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        unsigned byte = 0;
        for (int k = 0; k < 2; ++k) {
            char c = text[1 + i * 2 + k];
            int d = (c >= '0' && c <= '9') ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                                                   : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : -1;
            if (d < 0) return false;
            byte = byte * 16 + static_cast<unsigned>(d);
        }
        v[i] = byte;
    }
    out = {v[0] / 255.f, v[1] / 255.f, v[2] / 255.f, v[3] / 255.f};
    return true;
}

}  // namespace

MaterialData AssetReader::Material(const std::string& key) const {
    AssetReader m = Child(key);
    MaterialData out;
    out._name = m.String("_name");
    if (out._name.empty()) m.Fail("_name", "must not be empty");
    // An absent shader keeps the default from MaterialData, which then goes through the same check
    // as a written one.
    m.Optional("_shader", out._shader);
    static const char* kShaders[] = {"Lit", "Unlit", "Fill", "Sky", "Particle"};
    bool known = false;
    for (const char* s : kShaders) known = known || out._shader == s;
    if (!known) m.Fail("_shader", "unknown shader '" + out._shader + "' (Lit, Unlit, Fill, Sky or Particle)");
    if (const auto* colors = m.Find("_colors")) {
        if (!colors->is_object()) m.Fail("_colors", "expected a record of colours");
        for (auto it = colors->begin(); it != colors->end(); ++it) {
            engine::Color c;
            // The type test must come first: get<std::string> on another kind throws the JSON
            // library's own exception, which lacks the field path.
            if (!it->is_string() || !ParseHexColor(it->get<std::string>(), c))
                m.Fail("_colors." + it.key(), "expected a colour as \"#RRGGBB\" or \"#RRGGBBAA\"");
            // Property names are stored as written, without a check against the shader, so a
            // misspelt one loads without an error.
            out._colors[it.key()] = c;
        }
    }
    if (const auto* floats = m.Find("_floats")) {
        if (!floats->is_object()) m.Fail("_floats", "expected a record of numbers");
        for (auto it = floats->begin(); it != floats->end(); ++it) {
            if (!it->is_number()) m.Fail("_floats." + it.key(), "expected a number");
            out._floats[it.key()] = m.ToFloat("_floats." + it.key(), it->get<double>());
        }
    }
    return out;
}

// When the field is optional, a missing one and empty text both come back as an empty string. Only
// the text is checked, not whether the resource exists.
std::string AssetReader::Path(const std::string& key, bool required) const {
    const auto* v = Find(key);
    if (!v) {
        if (required) Fail(key, "missing (expected a resource path)");
        return {};
    }
    if (!v->is_string()) Fail(key, "expected a resource path");
    std::string p = v->get<std::string>();
    if (p.empty() && required) Fail(key, "must not be empty");
    return p;
}

}  // namespace OrvanGames
