#pragma once
// The network manager of a game without a usable ad network (no setting
// asset, or a network that is not supported): it reports itself initialised
// at once and its formats refuse every ad and answer at once, so start-up
// goes on without ads.
#include "ads/network/AbstractNetworkAdsManager.h"

namespace OrvanGames::OrvanAdsManager::API {

class InertAdsManager final : public AbstractNetworkAdsManager {
public:
    /// The one inert manager (a persistent object, made on first use).
    static InertAdsManager* Instance();

    void Initialize() override { InitCompleted.store(true); }
    void OpenDebuggerMenu() override {}

    static void ResetForTests();
};

}  // namespace OrvanGames::OrvanAdsManager::API
