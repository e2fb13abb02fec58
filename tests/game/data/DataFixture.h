#pragma once
// A fresh engine, a private copy of the content set's data assets that a test
// may edit, and a save database in a temporary folder. Every shared accessor
// and save manager starts empty.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/storage/Storage.h"
#include "data/assets/DataAssets.h"
#include "data/assets/SO_GameGlobalParameters.h"
#include "data/assets/SO_ShopRewardData.h"
#include "data/save/UserInventorySaveManager.h"
#include "data/save/UserProgressManager.h"
#include "data/save/UserSkinSaveManager.h"
#include "data/sound/SO_GameSoundData.h"
#include "app/util/AppShellServices.h"
#include "services/remoteconfig/IRemoteConfigReader.h"
#include "services/tracking/TrackingCommonMethod.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace datatest {

namespace fs = std::filesystem;

inline void ResetGameData() {
    using namespace OrvanGames;
    UserSaveData::UserProgressManager::ResetForTests();
    UserSaveData::UserInventorySaveManager::ResetForTests();
    UserSaveData::UserSkinSaveManager::ResetForTests();
    SO_GameGlobalParameters::ResetForTests();
    SO_ShopRewardData::ResetForTests();
    SO_GameSoundData::ResetForTests();
    DataAssets::ClearCache();
    RemoteConfigReader::Install(nullptr);
    // What InstallGameData connects.
    Common::TrackingCommonMethod::stageSource = nullptr;
    Halvorin::AppShell::Services::Defaults() = {};
    Halvorin::AppShell::Services::Reset();
}

class DataTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        originalContent = engine::Resources::ContentRoot();
        root = testsupport::UniqueTempDir("gamedata");
        content = root / "content";
        // Only the data assets: the copy is cheap and a test may break any of them.
        for (const auto& e : fs::recursive_directory_iterator(originalContent)) {
            if (!e.is_regular_file() || e.path().extension() != ".json") continue;
            fs::path rel = fs::relative(e.path(), originalContent);
            fs::create_directories((content / rel).parent_path());
            fs::copy_file(e.path(), content / rel);
        }
        engine::Resources::SetContentRoot(content.string());
        ASSERT_TRUE(engine::storage::Storage::Open((root / "data").string()));
        ResetGameData();
    }
    void TearDown() override {
        ResetGameData();
        engine::storage::Storage::Close();
        engine::Resources::SetContentRoot(originalContent);
        fs::remove_all(root);
        EngineTest::TearDown();
    }

    nlohmann::json ReadAsset(const std::string& path) {
        std::ifstream in(content / (path + ".json"));
        return nlohmann::json::parse(in);
    }
    void WriteAsset(const std::string& path, const nlohmann::json& j) {
        fs::create_directories((content / (path + ".json")).parent_path());
        std::ofstream(content / (path + ".json")) << j.dump(2);
        engine::Resources::ClearCache();
        OrvanGames::DataAssets::ClearCache();
    }
    /// Simulates a new launch on the same database: managers and assets load again.
    void Restart() {
        ResetGameData();
        engine::storage::Storage::Close();
        ASSERT_TRUE(engine::storage::Storage::Open((root / "data").string()));
    }
    nlohmann::ordered_json Stored(const std::string& key) {
        auto j = engine::storage::SaveStore::LoadJson(key);
        return j ? *j : nlohmann::ordered_json();
    }

    std::string originalContent;
    fs::path root;
    fs::path content;
};

/// A remote-configuration stand-in that counts its reads.
class FakeRemoteConfig : public OrvanGames::IRemoteConfigReader {
public:
    int GetInt(const std::string& key, int defaultValue) override {
        ++reads;
        lastKey = key;
        return has ? value : defaultValue;
    }
    bool has = true;
    int value = 0;
    int reads = 0;
    std::string lastKey;
};

}  // namespace datatest
