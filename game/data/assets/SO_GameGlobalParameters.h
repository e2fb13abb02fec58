#pragma once
// The game-wide tuning a designer sets: ads switch, level templates, speeds,
// brick and egg tuning, camera zoom, end-of-level rewards, bot names, skins
// and colours, the colour themes and the debug switch.
#include <memory>
#include <string>
#include <vector>

#include "data/assets/DataAsset.h"
#include "data/assets/MaterialData.h"
#include "data/assets/SO_ColorData.h"
#include "data/assets/SO_StickmanData.h"
#include "data/assets/SO_ThemeData.h"
#include "data/assets/SO_ThemeMapData.h"

namespace OrvanGames {

struct StickmanStatsData {
    float _moveSpeed = 0;
    float _rotationSpeed = 0;
};

struct StickmanInteractionData {
    float _brickCollectFlySpeed = 15;
    float _collectRadius = 2;
    float _brickDropRadius = 6;
};

struct ContainerInteractionData {
    float _dropBricksToContainerInterval = 0.1f;
    float _sizeIncreasePerBrick = 0.1f;
    float _containerMaxSize = 2.5f;
    float _weaponMaxSize = 2.5f;
};

struct CameraData {
    float _amountZoomPerBrick = 0;
    float _amountZoomPerWeaponHP = 0;
    float _maxZoomDistance = 0;
    float _maxZoomDistanceFight = 0;
};

struct WinLoseReward {
    float WinBaseReward = 200;
    float WinAdditionPerLevel = 40;
    float LoseBaseReward = 20;
    float LoseAdditionPerlevel = 4;
};

struct DebuggerData {
    bool _isDebugOn = false;
};

struct BotNameData {
    std::string _countryName;
    std::string _countryIcon;  // sprite resource path
    std::vector<std::string> _names;
};

struct GameThemeData {
    std::shared_ptr<const SO_ThemeData> _themeData;
    std::shared_ptr<const SO_ThemeMapData> _themeMapData;
    int _skinIndex = 0;
    MaterialData _skyBox;
    bool _isDecoOn = true;
};

class SO_GameGlobalParameters : public DataAsset {
public:
    static constexpr const char* TypeName = "SO_GameGlobalParameters";
    static constexpr const char* ResourcePathName = "_Game Setting/GameParameters";

    /// The tuning asset, or empty when it did not load (tried again next time).
    static std::shared_ptr<const SO_GameGlobalParameters> Instance();
    /// Drops the held asset and the remote theme choice (between tests).
    static void ResetForTests();

    float GetStickmanMoveSpeed(bool isPlayer) const;
    float GetStickmanRotationSpeed(bool isPlayer) const;

    bool GetCanChangeBrickColorUponCollected() const { return _changeBrickColorUponCollected; }
    bool GetCanFlyToFightArea() const { return _flyToFightArea; }
    bool IsAlwayAttack() const { return _alwaysAttack; }
    float GetBrickCollectFlySpeed() const { return _stickmanInteractionData._brickCollectFlySpeed; }
    float GetStickmanCollectRadius() const { return _stickmanInteractionData._collectRadius; }
    float GetStickmanDropRadius() const { return _stickmanInteractionData._brickDropRadius; }
    float GetCameraZoomDistancePerBrick() const { return _cameraData._amountZoomPerBrick; }
    float GetCameraZoomDistancePerWeaponHP() const { return _cameraData._amountZoomPerWeaponHP; }
    float GetMaxZoomOutDistanceCollectPhase() const { return _cameraData._maxZoomDistance; }
    float GetMaxZoomOutDistanceFightPhase() const { return _cameraData._maxZoomDistanceFight; }
    float GetFeedContainerTimeInterval() const { return _containerInteractionData._dropBricksToContainerInterval; }
    float GetContainerSizeIncreasePerBrick() const { return _containerInteractionData._sizeIncreasePerBrick; }
    float GetContainerMaxSize() const { return _containerInteractionData._containerMaxSize; }
    float GetWeaponMaxSize() const { return _containerInteractionData._weaponMaxSize; }
    bool GetIsDebuggerOn() const { return _debugData._isDebugOn; }
    const std::vector<std::shared_ptr<const SO_StickmanData>>& GetBotAvailableSkins() const { return _botSkins; }
    const std::vector<std::shared_ptr<const SO_ColorData>>& GetBotColorData() const { return _enemyBotColor; }
    /// The remote theme choice as read ("theme_config"); -1 until the first theme lookup.
    static int ThemeConfigIndex();

    /// A random name of a random name group.
    std::string GetRandomBotName() const;
    float GetEndLevelReward(bool isWin, int levelIndex) const;
    /// The theme of a level number (never null once the asset validated).
    const GameThemeData* GetCurrentTheme(int levelIndex) const;

    void Read(const AssetReader& reader) override;

    bool _changeBrickColorUponCollected = false;
    bool _flyToFightArea = true;
    bool _alwaysAttack = false;
    bool CanShowAd = true;
    int MAX_LEVEL = 25;
    int RESET_LEVEL = 6;
    StickmanStatsData _playerStickmanData;
    StickmanStatsData _botStickmanData;
    StickmanInteractionData _stickmanInteractionData;
    ContainerInteractionData _containerInteractionData;
    CameraData _cameraData;
    WinLoseReward _endGameReward;
    DebuggerData _debugData;
    std::vector<BotNameData> _botNames;
    std::vector<std::shared_ptr<const SO_StickmanData>> _botSkins;
    std::vector<std::shared_ptr<const SO_ColorData>> _enemyBotColor;
    int _levelsPerTheme = 5;
    std::vector<GameThemeData> _themes;
    int _debugTheme = -1;

private:
    static int _themeConfigIndex;
    static bool _themeConfigRead;
};

}  // namespace OrvanGames
