#include "app/util/AppShellServices.h"

#include "game/data/sound/SO_GameSoundData.h"
#include "game/services/analytics/FirebaseManager.h"
#include "game/services/remoteconfig/FirebaseRemoteConfigHelper.h"

namespace Halvorin::AppShell {

namespace {
using Halvorin::FirebaseManagerNS::FirebaseManager;
using Halvorin::FirebaseManagerNS::FirebaseRemoteConfigHelper;

bool DefaultRemoteBool(const std::string& key, bool def) { return FirebaseRemoteConfigHelper::GetBool(key, def); }
std::string DefaultRemoteString(const std::string& key, const std::string& def) {
    return FirebaseRemoteConfigHelper::GetString(key, def);
}
void DefaultLogEvent(const std::string& name) { FirebaseManager::LogEvent(name); }
void DefaultPlayClick() {
    if (auto data = OrvanGames::SO_GameSoundData::Instance())
        OrvanGames::SO_GameSoundData::PlaySoundWithData(data->_uiButtonClick, 1.f);
}
}  // namespace

std::function<bool(const std::string&, bool)> Services::remoteBool = DefaultRemoteBool;
std::function<std::string(const std::string&, const std::string&)> Services::remoteString = DefaultRemoteString;
std::function<void(const std::string&)> Services::logEvent = DefaultLogEvent;
std::function<void()> Services::playClickSound = DefaultPlayClick;

void Services::Reset() {
    remoteBool = DefaultRemoteBool;
    remoteString = DefaultRemoteString;
    logEvent = DefaultLogEvent;
    playClickSound = DefaultPlayClick;
}

bool RemoteBool(const std::string& key, bool defaultValue) {
    return Services::remoteBool ? Services::remoteBool(key, defaultValue) : defaultValue;
}
std::string RemoteString(const std::string& key, const std::string& defaultValue) {
    return Services::remoteString ? Services::remoteString(key, defaultValue) : defaultValue;
}
void LogEvent(const std::string& eventName) {
    if (Services::logEvent) Services::logEvent(eventName);
}
void PlayClickSound() {
    if (Services::playClickSound) Services::playClickSound();
}

}  // namespace Halvorin::AppShell
