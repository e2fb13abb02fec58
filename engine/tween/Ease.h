#pragma once
// Easing curves for tweens. Ease::Unset stands for the default ease, OutQuad:
// quick start, soft landing, the usual default of tweening libraries. Every
// tween that is given no ease (or Unset, the zero value designers leave in
// data) uses it.
#include <string>

namespace engine::tween {

enum class Ease {
    Unset = 0,  // the default ease (OutQuad)
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;

/// Eased progress for `t` in [0, 1]; 0 and 1 map exactly to 0 and 1.
float Evaluate(Ease ease, float t);

/// Ease by name ("Linear", "OutBack", ...); unknown names give `fallback` with a warning.
Ease EaseFromName(const std::string& name, Ease fallback = Ease::Unset);
const char* EaseName(Ease ease);

}  // namespace engine::tween
