/*
 * Turns a banner size, border, edge and safe area into one rectangle with pivot. The size comes
 * first, then the vertical edge, then the horizontal placement, which needs the final width.
 */
#include "ads/facade/BannerBackdropLayout.h"

namespace OrvanGames::OrvanAdsManager::API {

BannerBackdropLayout ComputeBannerBackdrop(const BannerBackdropInput& in) {
    BannerBackdropLayout out;
    // A canvas that has not been laid out yet counts as the whole screen.
    const float rX = in.canvasPixelWidth > 0 ? static_cast<float>(in.screenWidth) / in.canvasPixelWidth : 1.f;
    // At ratio 1 a 960 pixel banner with border 15 gives 975; a canvas half as wide as the screen
    // makes the ratio 2 and gives 487.5.
    out.width = (in.bannerWidth + in.borderX) / rX;
    out.height = (in.bannerHeight + in.borderY) / rX;

    const float bottomInset = in.safeArea.y;
    const float topInset = static_cast<float>(in.screenHeight) - (in.safeArea.y + in.safeArea.height);
    const float halfBorder = in.borderY * 0.5f;
    const float screenH = static_cast<float>(in.screenHeight);

    bool bottom = false, top = false;
    switch (in.position) {
        case BannerPosition::Bottom:
        case BannerPosition::BottomLeft:
        case BannerPosition::BottomRight: bottom = true; break;
        case BannerPosition::Top:
        case BannerPosition::TopLeft:
        case BannerPosition::TopRight: top = true; break;
        default: break;
    }
    if (!bottom && !top) return out;  // Center: no backdrop, position stays (0, 0)

    if (bottom) {
        out.pivotY = 0;
        if (in.coverSafeArea) {
            out.y = 0;
            // At ratio 1, banner height 150, border 15 and inset 102 give 165 + 102 - 7.5 = 259.5,
            // which ends 7.5 above a banner resting on the inset.
            out.height = out.height + bottomInset - halfBorder;
        } else {
            out.y = bottomInset - halfBorder;
        }
    } else {
        out.pivotY = 1;
        if (in.coverSafeArea) {
            out.y = screenH;
            out.height = out.height + topInset + halfBorder;
        } else {
            out.y = screenH - topInset + halfBorder;
        }
    }

    // pivotX stays 0.5, so x is the backdrop's centre: half its width from a side sets it flush
    // there.
    switch (in.position) {
        case BannerPosition::BottomLeft:
        case BannerPosition::TopLeft: out.x = out.width * 0.5f; break;
        case BannerPosition::BottomRight:
        case BannerPosition::TopRight: out.x = static_cast<float>(in.screenWidth) - out.width * 0.5f; break;
        default: out.x = static_cast<float>(in.screenWidth / 2); break;
    }
    out.visible = true;
    return out;
}

}  // namespace OrvanGames::OrvanAdsManager::API
