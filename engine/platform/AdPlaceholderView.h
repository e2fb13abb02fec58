#pragma once
// The desktop ad SDK's window: draws what the SDK has on screen on a canvas
// above every screen of the game. A full-screen ad is a panel naming its
// format, ad unit and network, with a count-down and a close button that
// works once the count-down ran out (a tap elsewhere is a click on the ad); a
// banner is a strip at its frame; the mediation debugger lists the ad units,
// their state and the last events. Attach it only with a window: without one
// the SDK closes its ads by itself.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine::ui {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace engine::platform {

class DesktopAdMediation;

class AdPlaceholderView final : public Component {
public:
    /// Builds the view in the persistent scene (once per engine) and makes the
    /// desktop SDK leave closing its ads to the player. Does nothing when the
    /// installed SDK is not the desktop one.
    static AdPlaceholderView* Attach();

    void Update() override;

private:
    struct BannerStrip {
        Handle<ui::Image> panel;
        Handle<ui::Text> label;
        std::string adUnitId;
    };
    static DesktopAdMediation* Sdk();
    void Build();
    BannerStrip MakeStrip(int index);

    Handle<GameObject> fullScreen_;
    Handle<ui::Image> adPanel_;
    Handle<ui::Text> title_;
    Handle<ui::Text> details_;
    Handle<ui::Text> countdown_;
    Handle<ui::Image> closeImage_;
    Handle<ui::Text> closeLabel_;
    std::vector<BannerStrip> strips_;
    Handle<GameObject> debugger_;
    Handle<ui::Text> debuggerText_;
    Handle<ui::RectTransform> root_;
};

}  // namespace engine::platform
