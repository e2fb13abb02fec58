#pragma once
// Small helpers of the utility package: rich-text highlighting, colour and
// vector setters, a 0-360 degree angle, layer-mask tests, clamped list and
// dictionary access, random picks, shuffles and list logging.
#include <algorithm>
#include <cstdint>
#include <map>
#include <sstream>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"

namespace Halvorin::Utils {

class CommonFunctions {
public:
    /// Every "[" becomes "<color=COLOR>" and every "]" "</color>".
    static std::string HighlightText(const std::string& str, const std::string& color = "yellow");
    /// Detaches the object from its parent and keeps it across scene changes.
    static void SetRootThenDontDestroy(engine::GameObject* obj);

    static engine::Color SetAlpha(engine::Color col, float alpha);
    static engine::Color SetColorKeepAlpha(engine::Color col, engine::Color newCol);
    static engine::Vec3 SetX(engine::Vec3 v, float x) { v.x = x; return v; }
    static engine::Vec3 SetY(engine::Vec3 v, float y) { v.y = y; return v; }
    static engine::Vec3 SetZ(engine::Vec3 v, float z) { v.z = z; return v; }
    static engine::Vec2 SetX(engine::Vec2 v, float x) { v.x = x; return v; }
    static engine::Vec2 SetY(engine::Vec2 v, float y) { v.y = y; return v; }
    /// (x, 0, y).
    static engine::Vec3 YToZ(engine::Vec2 v) { return {v.x, 0.f, v.y}; }

    /// Unsigned angle from `from` to `to`, turned into 0-360 by the side of `to`'s x.
    static float GetAngle360(const engine::Vec3& from, const engine::Vec3& to);

    static bool IsInLayerMask(const engine::GameObject& obj, std::uint32_t mask);
    static bool IsInLayerMask(int layer, std::uint32_t mask);
    /// The lowest set bit; with none, an error line and 0.
    static int LayerMaskToLayer(std::uint32_t layerMask);

    /// A uniformly random element. An empty list gives an error line and `fallback`.
    template <typename T>
    static T GetRandom(const std::vector<T>& list, T fallback = T{}) {
        if (list.empty()) {
            engine::Log::Error("GetRandom: the list is empty");
            return fallback;
        }
        return list[static_cast<std::size_t>(engine::Random::Global().Range(0, static_cast<int>(list.size())))];
    }

    template <typename TKey, typename TValue, typename Map>
    static TValue GetDictImpl(const Map& dict, const TKey& index, bool showError) {
        auto it = dict.find(index);
        if (it != dict.end()) return it->second;
        if (showError) engine::Log::Error("Error: dictionary does not contain index " + ToText(index));
        return TValue{};
    }
    template <typename TKey, typename TValue>
    static TValue GetDict(const std::unordered_map<TKey, TValue>& dict, const TKey& index, bool showError = true) {
        return GetDictImpl<TKey, TValue>(dict, index, showError);
    }
    template <typename TKey, typename TValue>
    static TValue GetDict(const std::map<TKey, TValue>& dict, const TKey& index, bool showError = true) {
        return GetDictImpl<TKey, TValue>(dict, index, showError);
    }

    /// The element at `index`; out of range: an error line, then the first
    /// (negative index) or the last element, or `p_Default` for an empty list.
    template <typename T>
    static T GetIndexOrHighest(const std::vector<T>& list, int index, bool showError = true, T p_Default = T{}) {
        const int count = static_cast<int>(list.size());
        if (index >= 0 && index < count) return list[static_cast<std::size_t>(index)];
        if (showError) engine::Log::Error("Error: array out of bound, index " + std::to_string(index));
        if (count == 0) return p_Default;
        return index < 0 ? list.front() : list.back();
    }
    template <typename T, std::size_t N>
    static T GetIndexOrHighest(const T (&array)[N], int index, bool showError = true, T p_Default = T{}) {
        return GetIndexOrHighest(std::vector<T>(array, array + N), index, showError, p_Default);
    }
    /// 1-based access.
    template <typename T>
    static T GetArrayStartAtOne(const std::vector<T>& list, int id) {
        return GetIndexOrHighest(list, id - 1, true, T{});
    }

    /// Shuffles in place (Fisher-Yates from the front). Without a generator, one
    /// seeded from the engine's random value is used.
    template <typename T>
    static void Shuffle(std::vector<T>& list, engine::Random* rnd = nullptr) {
        engine::Random local(static_cast<std::uint64_t>(engine::Random::Global().Value() * 1000000.f));
        engine::Random& r = rnd ? *rnd : local;
        const int count = static_cast<int>(list.size());
        for (int i = 0; i + 1 < count; ++i) Swap(list, i, r.RangeInclusive(i, count - 1));
    }
    /// A new dictionary (insertion-ordered pairs) with the same pairs in random order.
    template <typename TKey, typename TValue, typename Map>
    static std::vector<std::pair<TKey, TValue>> ShuffleDict(const Map& source, engine::Random* rnd = nullptr) {
        std::vector<std::pair<TKey, TValue>> out(source.begin(), source.end());
        Shuffle(out, rnd);
        return out;
    }
    template <typename TKey, typename TValue>
    static std::vector<std::pair<TKey, TValue>> Shuffle(const std::unordered_map<TKey, TValue>& source,
                                                        engine::Random* rnd = nullptr) {
        return ShuffleDict<TKey, TValue>(source, rnd);
    }
    template <typename TKey, typename TValue>
    static std::vector<std::pair<TKey, TValue>> Shuffle(const std::map<TKey, TValue>& source,
                                                        engine::Random* rnd = nullptr) {
        return ShuffleDict<TKey, TValue>(source, rnd);
    }

    /// Exchanges two elements; indices out of range give an error line and no change.
    template <typename T>
    static void Swap(std::vector<T>& list, int i, int j) {
        const int count = static_cast<int>(list.size());
        if (i < 0 || j < 0 || i >= count || j >= count) {
            engine::Log::Error("Swap: index out of range (" + std::to_string(i) + ", " + std::to_string(j) + ")");
            return;
        }
        std::swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)]);
    }

    /// "Begin List", then one log line per element.
    template <typename T>
    static void LogElements(const std::vector<T>& list) {
        engine::Log::Info("Begin List");
        for (const auto& e : list) engine::Log::Info(ToText(e));
    }

    template <typename T>
    static std::string ToText(const T& v) {
        if constexpr (std::is_convertible_v<const T&, std::string>) {
            return std::string(v);
        } else {
            std::ostringstream os;
            os << v;
            return os.str();
        }
    }
};

}  // namespace Halvorin::Utils
