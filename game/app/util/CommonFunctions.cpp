/*
 * Holds the helpers that need no template: text markup, colours, angles, layer masks and keeping
 * an object across scenes. Bad input gives a log line or a neutral result instead of an exception.
 */
#include "app/util/CommonFunctions.h"

#include <cmath>

namespace Halvorin::Utils {

namespace {
float UnsignedAngle(const engine::Vec3& a, const engine::Vec3& b) {
    double lengths = std::sqrt(static_cast<double>(glm::dot(a, a)) * static_cast<double>(glm::dot(b, b)));
    // A zero-length vector has no direction; returning here avoids a division by zero.
    if (lengths < 1e-15) return 0.f;
    // Rounding can push the quotient slightly past 1 for parallel vectors, and acos would then
    // return NaN.
    double c = std::clamp(static_cast<double>(glm::dot(a, b)) / lengths, -1.0, 1.0);
    return static_cast<float>(std::acos(c) * 180.0 / 3.14159265358979323846);
}
}  // namespace

std::string CommonFunctions::HighlightText(const std::string& str, const std::string& color) {
    std::string out;
    out.reserve(str.size() + 16);
    for (char ch : str) {
        if (ch == '[') out += "<color=" + color + ">";
        else if (ch == ']') out += "</color>";
        else out += ch;
    }
    return out;
}

void CommonFunctions::SetRootThenDontDestroy(engine::GameObject* obj) {
    if (!obj) {
        engine::Log::Warning("SetRootThenDontDestroy: no object");
        return;
    }
    obj->GetTransform().SetParent(nullptr, true);
    engine::DontDestroyOnLoad(obj);
}

engine::Color CommonFunctions::SetAlpha(engine::Color col, float alpha) {
    col.a = alpha;
    return col;
}

engine::Color CommonFunctions::SetColorKeepAlpha(engine::Color col, engine::Color newCol) {
    return {newCol.r, newCol.g, newCol.b, col.a};
}

float CommonFunctions::GetAngle360(const engine::Vec3& from, const engine::Vec3& to) {
    float a = UnsignedAngle(from, to);
    float b = UnsignedAngle(to, engine::math::kRight);
    // More than 90 degrees from the right axis means that `to` points left. From (0,1,0) to
    // (1,0,0) stays 90, while from (0,1,0) to (-1,0,0) becomes 360 - 90 = 270.
    return b > 90.f ? 360.f - a : a;
}

bool CommonFunctions::IsInLayerMask(int layer, std::uint32_t mask) {
    // Shifting a 32-bit value by a negative count or by 32 and more is undefined, so such layers
    // count as not in the mask.
    if (layer < 0 || layer > 31) return false;
    return (mask & (1u << static_cast<unsigned>(layer))) != 0;
}

bool CommonFunctions::IsInLayerMask(const engine::GameObject& obj, std::uint32_t mask) {
    return IsInLayerMask(obj.Layer(), mask);
}

int CommonFunctions::LayerMaskToLayer(std::uint32_t layerMask) {
    // Scans from bit 0 upwards: mask 12 has bits 2 and 3 set and gives 2.
    for (int i = 0; i < 32; ++i)
        if (layerMask & (1u << static_cast<unsigned>(i))) return i;
    engine::Log::Error("Invalid LayerMask.");
    return 0;
}

}  // namespace Halvorin::Utils
