#pragma once
// A fresh engine over the shipped content, with every shared asset and level
// template cache empty.
#include <gtest/gtest.h>

#include "engine/core/Resources.h"
#include "data/assets/DataAssets.h"
#include "services/remoteconfig/IRemoteConfigReader.h"
#include "data/assets/SO_GameGlobalParameters.h"
#include "level/LevelTemplate.h"
#include "support/EngineFixture.h"

namespace leveltest {

inline void ResetLevelData() {
    OrvanGames::SO_GameGlobalParameters::ResetForTests();
    OrvanGames::DataAssets::ClearCache();
    OrvanGames::LevelTemplate::ClearCache();
    OrvanGames::RemoteConfigReader::Install(nullptr);
}

class LevelTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ResetLevelData();
    }
    void TearDown() override {
        ResetLevelData();
        EngineTest::TearDown();
    }
};

}  // namespace leveltest
