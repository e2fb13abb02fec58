#pragma once
// Shows the measured frame rate in a UI text. Frames are counted over windows
// of real time, so a paused game (time scale 0) still shows its frame rate.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine::ui {
class Text;
}

namespace Halvorin::Utils {

class FPSCounter : public engine::Component {
public:
    engine::Handle<engine::ui::Text> fps;
    int m_frameCounter = 0;
    float m_timeCounter = 0;
    float m_lastFramerate = 0;
    float m_refreshTime = 0.5f;
    bool showFps = true;

    void Update() override;
    /// Switches counting and display on or off and clears the text.
    void ToggleFPS(bool show);

    /// "FPS: {0}" with the rate in the shortest form that reads back the same.
    static std::string FormatRate(float rate);
};

}  // namespace Halvorin::Utils
