/*
 * Counts frames and unscaled time until m_refreshTime is reached, then publishes their ratio and
 * starts again.
 */
#include "app/util/FPSCounter.h"

#include <charconv>

#include "engine/core/Time.h"
#include "engine/ui/Text.h"

namespace Halvorin::Utils {

std::string FPSCounter::FormatRate(float rate) {
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, rate);
    return "FPS: " + std::string(buf, res.ptr);
}

void FPSCounter::Update() {
    if (!showFps) return;
    if (m_timeCounter < m_refreshTime) {
        m_timeCounter += engine::Time::UnscaledDeltaTime();
        ++m_frameCounter;
    } else {
        // The frame that closes a window adds neither time nor count. At 0.125 s per frame, four
        // frames fill 0.5 s and the fifth publishes 8.
        m_lastFramerate = m_timeCounter > 0 ? static_cast<float>(m_frameCounter) / m_timeCounter : 0.f;
        m_frameCounter = 0;
        m_timeCounter = 0;
    }
    if (auto* t = fps.Get()) t->SetText(FormatRate(m_lastFramerate));
}

void FPSCounter::ToggleFPS(bool show) {
    showFps = show;
    if (auto* t = fps.Get()) t->SetText("");
}

}  // namespace Halvorin::Utils
