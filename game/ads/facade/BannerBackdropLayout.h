#pragma once
// Where the coloured backdrop behind the banner goes: the banner's size plus
// a border, at the banner's edge of the screen, reaching past the safe-area
// inset to the screen edge when asked. Pure geometry, in screen pixels with
// the origin at the bottom-left.
#include "ads/facade/AdEnums.h"
#include "engine/core/Screen.h"

namespace OrvanGames::OrvanAdsManager::API {

struct BannerBackdropInput {
    float bannerWidth = 0, bannerHeight = 0;  // the banner, screen points
    float borderX = 15, borderY = 15;         // `BannerBorderSize`
    BannerPosition position = BannerPosition::Bottom;
    bool coverSafeArea = true;                // `IsBackGroundCoverSafeArea`
    int screenWidth = 0, screenHeight = 0;
    float canvasPixelWidth = 0;               // width of the canvas above the image, pixels
    engine::SafeArea safeArea;
};

struct BannerBackdropLayout {
    bool visible = false;  // false for Center (and any value that is not an edge)
    float width = 0, height = 0;
    float pivotX = 0.5f, pivotY = 0;
    float x = 0, y = 0;
};

BannerBackdropLayout ComputeBannerBackdrop(const BannerBackdropInput& in);

}  // namespace OrvanGames::OrvanAdsManager::API
