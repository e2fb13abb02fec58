/*
 * Loads and checks the game-wide settings and answers queries on them by player kind or level.
 * Read rejects values the getters could not work with, such as empty lists or a zero interval, so
 * a loaded asset has at least one theme, bot name, bot skin and enemy colour. The theme override
 * is static and so shared by all instances: the first GetCurrentTheme call fetches it, and it
 * holds until ResetForTests, which is also registered with RunState.
 */
#include "data/assets/SO_GameGlobalParameters.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/RunState.h"
#include "data/assets/AssetReader.h"
#include "data/assets/SharedAsset.h"
#include "services/remoteconfig/IRemoteConfigReader.h"

namespace OrvanGames {

// -1 stands for "not fetched yet"; like 0, it names no theme, since theme numbers start at 1.
int SO_GameGlobalParameters::_themeConfigIndex = -1;
bool SO_GameGlobalParameters::_themeConfigRead = false;

std::shared_ptr<const SO_GameGlobalParameters> SO_GameGlobalParameters::Instance() {
    return SharedAsset<SO_GameGlobalParameters>::Get(ResourcePathName);
}

// Drops the asset and the theme choice together, so the next GetCurrentTheme call asks the remote
// config again.
void SO_GameGlobalParameters::ResetForTests() {
    SharedAsset<SO_GameGlobalParameters>::Reset();
    _themeConfigIndex = -1;
    _themeConfigRead = false;
}

namespace {
// Per-run state, reset along with the rest (see engine/core/RunState.h).
const engine::RunState::Registrar kRunStateReset{"SO_GameGlobalParameters", &SO_GameGlobalParameters::ResetForTests};
}  // namespace

// Does not fetch anything itself, so it gives -1 until GetCurrentTheme has run.
int SO_GameGlobalParameters::ThemeConfigIndex() { return _themeConfigIndex; }

float SO_GameGlobalParameters::GetStickmanMoveSpeed(bool isPlayer) const {
    return isPlayer ? _playerStickmanData._moveSpeed : _botStickmanData._moveSpeed;
}

float SO_GameGlobalParameters::GetStickmanRotationSpeed(bool isPlayer) const {
    return isPlayer ? _playerStickmanData._rotationSpeed : _botStickmanData._rotationSpeed;
}

// Draws a group first and then a name within it, so names in small groups come up more often: with
// groups of 2 and 10 names, each name has a chance of 1 in 4 or 1 in 20.
std::string SO_GameGlobalParameters::GetRandomBotName() const {
    auto& rng = engine::Random::Global();
    // Read refuses empty lists, so the fallback name serves an object that was not filled from a
    // file.
    if (_botNames.empty()) return "Bot";
    const auto& group = _botNames[static_cast<std::size_t>(rng.Range(0, static_cast<int>(_botNames.size())))];
    if (group._names.empty()) return "Bot";
    return group._names[static_cast<std::size_t>(rng.Range(0, static_cast<int>(group._names.size())))];
}

// Levels count from 1, and level 1 pays the base amount alone. With a base of 100 and 10 per
// level, level 5 pays 100 + 10 * 4 = 140.
float SO_GameGlobalParameters::GetEndLevelReward(bool isWin, int levelIndex) const {
    const auto& r = _endGameReward;
    float steps = static_cast<float>(levelIndex - 1);
    return isWin ? r.WinBaseReward + r.WinAdditionPerLevel * steps : r.LoseBaseReward + r.LoseAdditionPerlevel * steps;
}

const GameThemeData* SO_GameGlobalParameters::GetCurrentTheme(int levelIndex) const {
    // The remote choice is taken once per run: a value fetched later applies from the next launch.
    if (!_themeConfigRead) {
        // The fallback 0 names no theme, so without a remote value the level rule applies.
        _themeConfigIndex = RemoteConfigReader::GetInt("theme_config", 0);
        _themeConfigRead = true;
    }
    engine::Log::Info("Theme Config is " + std::to_string(_themeConfigIndex));

    const int count = static_cast<int>(_themes.size());
    if (count == 0) {
        engine::Log::Error("SO_GameGlobalParameters: no themes");
        return nullptr;
    }
    // The two lower limits keep the division away from zero and the index from going negative.
    const int perTheme = std::max(1, _levelsPerTheme);
    const int level = std::max(1, levelIndex);
    // With 5 levels per theme and 3 themes, levels 1 to 5 give index 0, level 6 gives 1, and level
    // 16 gives 3 % 3 = 0, back at the first theme.
    int index = ((level - 1) / perTheme) % count;
    // Only a value naming an existing theme (1 to count) overrides; anything else keeps the level rule.
    if (_themeConfigIndex >= 1 && _themeConfigIndex <= count) index = _themeConfigIndex - 1;
    // Points into this object's own list, so the caller must keep the asset alive while using the
    // theme.
    return &_themes[static_cast<std::size_t>(index)];
}

namespace {

// Both speeds are required. The failure goes through the nested reader, so the message tells the
// player's record from the bot's, as in "_botStickmanData._moveSpeed".
StickmanStatsData ReadStats(const AssetReader& r) {
    StickmanStatsData s;
    s._moveSpeed = r.Float("_moveSpeed");
    s._rotationSpeed = r.Float("_rotationSpeed");
    if (s._moveSpeed <= 0) r.Fail("_moveSpeed", "must be above 0");
    if (s._rotationSpeed <= 0) r.Fail("_rotationSpeed", "must be above 0");
    return s;
}

}  // namespace

// Optional fields keep their member initialisers when absent; the others throw. A throw can leave
// the object half filled, but LoadAny then discards it.
void SO_GameGlobalParameters::Read(const AssetReader& r) {
    r.Optional("_changeBrickColorUponCollected", _changeBrickColorUponCollected);
    r.Optional("_flyToFightArea", _flyToFightArea);
    r.Optional("_alwaysAttack", _alwaysAttack);
    r.Optional("CanShowAd", CanShowAd);
    r.Optional("MAX_LEVEL", MAX_LEVEL);
    r.Optional("RESET_LEVEL", RESET_LEVEL);
    if (MAX_LEVEL < 1) r.Fail("MAX_LEVEL", "must be at least 1");
    // Relies on the check above: with MAX_LEVEL at least 1, there is always a valid value for
    // RESET_LEVEL.
    if (RESET_LEVEL < 1 || RESET_LEVEL > MAX_LEVEL) r.Fail("RESET_LEVEL", "must be between 1 and MAX_LEVEL");

    _playerStickmanData = ReadStats(r.Child("_playerStickmanData"));
    _botStickmanData = ReadStats(r.Child("_botStickmanData"));

    {
        // The record itself is required even though its fields are optional; an empty one is
        // enough to accept the defaults.
        AssetReader s = r.Child("_stickmanInteractionData");
        s.Optional("_brickCollectFlySpeed", _stickmanInteractionData._brickCollectFlySpeed);
        s.Optional("_collectRadius", _stickmanInteractionData._collectRadius);
        s.Optional("_brickDropRadius", _stickmanInteractionData._brickDropRadius);
        if (_stickmanInteractionData._brickCollectFlySpeed <= 0) s.Fail("_brickCollectFlySpeed", "must be above 0");
    }
    {
        AssetReader c = r.Child("_containerInteractionData");
        auto& d = _containerInteractionData;
        c.Optional("_dropBricksToContainerInterval", d._dropBricksToContainerInterval);
        c.Optional("_sizeIncreasePerBrick", d._sizeIncreasePerBrick);
        c.Optional("_containerMaxSize", d._containerMaxSize);
        c.Optional("_weaponMaxSize", d._weaponMaxSize);
        // The feeding timer steps by this interval; 0 would never advance.
        if (d._dropBricksToContainerInterval <= 0) c.Fail("_dropBricksToContainerInterval", "must be above 0");
    }
    {
        AssetReader c = r.Child("_cameraData");
        // Unlike the records before it, the camera's has no defaults: leaving out one of these
        // four numbers fails the load.
        _cameraData._amountZoomPerBrick = c.Float("_amountZoomPerBrick");
        _cameraData._amountZoomPerWeaponHP = c.Float("_amountZoomPerWeaponHP");
        _cameraData._maxZoomDistance = c.Float("_maxZoomDistance");
        _cameraData._maxZoomDistanceFight = c.Float("_maxZoomDistanceFight");
    }
    {
        AssetReader w = r.Child("_endGameReward");
        w.Optional("WinBaseReward", _endGameReward.WinBaseReward);
        w.Optional("WinAdditionPerLevel", _endGameReward.WinAdditionPerLevel);
        w.Optional("LoseBaseReward", _endGameReward.LoseBaseReward);
        w.Optional("LoseAdditionPerlevel", _endGameReward.LoseAdditionPerlevel);
    }
    r.Child("_debugData").Optional("_isDebugOn", _debugData._isDebugOn);

    _botNames.clear();
    auto groups = r.Children("_botNames");
    if (groups.empty()) r.Fail("_botNames", "must hold at least one name group");
    for (const auto& g : groups) {
        BotNameData b;
        g.Optional("_countryName", b._countryName);
        // Optional, so a group without an icon has an empty path here, while its list of names
        // must hold at least one entry.
        b._countryIcon = g.Path("_countryIcon", false);
        b._names = g.Strings("_names");
        if (b._names.empty()) g.Fail("_names", "must hold at least one name");
        _botNames.push_back(std::move(b));
    }

    // Loads the referenced files too, and a single one that fails makes these settings fail as a
    // whole.
    _botSkins = r.Assets<SO_StickmanData>("_botSkins");
    if (_botSkins.empty()) r.Fail("_botSkins", "must hold at least one character");
    _enemyBotColor = r.Assets<SO_ColorData>("_enemyBotColor");
    if (_enemyBotColor.empty()) r.Fail("_enemyBotColor", "must hold at least one colour");

    r.Optional("_levelsPerTheme", _levelsPerTheme);
    if (_levelsPerTheme < 1) r.Fail("_levelsPerTheme", "must be at least 1");

    _themes.clear();
    auto themes = r.Children("_themes");
    if (themes.empty()) r.Fail("_themes", "must hold at least one theme");
    // Each theme is completed in a local and then moved into the list, so an entry is added only
    // once its references and sky material have been read.
    for (const auto& t : themes) {
        GameThemeData g;
        g._themeData = t.Asset<SO_ThemeData>("_themeData");
        g._themeMapData = t.Asset<SO_ThemeMapData>("_themeMapData");
        t.Optional("_skinIndex", g._skinIndex);
        g._skyBox = t.Material("_skyBox");
        t.Optional("_isDecoOn", g._isDecoOn);
        _themes.push_back(std::move(g));
    }
    r.Optional("_debugTheme", _debugTheme);
}

}  // namespace OrvanGames
