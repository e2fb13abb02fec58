#pragma once
// Tween shorthands for the UI: the alpha or colour of a graphic (image, text,
// raw image) and the alpha of a canvas group. Each tween targets the widget,
// so it stops when the widget is destroyed; chain SetEase, SetDelay,
// SetRealtime and OnComplete on the result as with any tween.
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

inline tween::Tween DoFade(Graphic& g, float endAlpha, float duration) {
    Handle<Graphic> h(&g);
    return tween::To(
        &g, [h] { return h ? h->GetAlpha() : 0.f; },
        [h](float a) {
            if (Graphic* x = h.Get()) x->SetAlpha(a);
        },
        endAlpha, duration);
}

inline tween::Tween DoColor(Graphic& g, const Color& end, float duration) {
    Handle<Graphic> h(&g);
    return tween::To(
        &g, [h] { return h ? h->GetColor() : Color::Clear(); },
        [h](const Color& c) {
            if (Graphic* x = h.Get()) x->SetColor(c);
        },
        end, duration);
}

inline tween::Tween DoFade(CanvasGroup& group, float endAlpha, float duration) {
    Handle<CanvasGroup> h(&group);
    return tween::To(
        &group, [h] { return h ? h->GetAlpha() : 0.f; },
        [h](float a) {
            if (CanvasGroup* x = h.Get()) x->SetAlpha(a);
        },
        endAlpha, duration);
}

}  // namespace engine::ui
