/*
 * Registers builders for the analytics, remote-configuration and attribution objects, then brings
 * them up in order and links the app shell to them. Templates come first because the objects are
 * created through their resource names. The shell gets plain functions that forward to the static
 * calls of the configuration helper and the analytics manager.
 */
#include "services/Services.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "app/util/AppShellServices.h"
#include "services/analytics/FirebaseManager.h"
#include "services/attribution/AppsFlyerWrapper.h"
#include "services/remoteconfig/FirebaseRemoteConfigHelper.h"
#include "services/remoteconfig/IRemoteConfigReader.h"
#include "services/tracking/SceneChangeEventHandler.h"

namespace Halvorin::FirebaseManagerNS {

void RegisterServiceTemplates() {
    using engine::GameObject;
    using engine::Resources;
    Resources::RegisterTemplate(FirebaseManager::resourcePath, [](GameObject& root) {
        auto* m = root.AddComponent<FirebaseManager>();
        m->logConsolePlayerDebug = true;  // only development builds echo
    });
    Resources::RegisterTemplate(FirebaseRemoteConfigHelper::resourcePath, [](GameObject& root) {
        auto* h = root.AddComponent<FirebaseRemoteConfigHelper>();
        // A first launch without network still gets the designer's defaults, and later runs the last values.
        h->_cacheConfig = FirebaseRemoteConfigHelper::CacheSetting::Yes;
        h->showFirebaseInstanceId = false;
    });
    Resources::RegisterTemplate(AppsFlyerWrapperNS::AppsFlyerWrapper::resourcePath, [](GameObject& root) {
        root.AddComponent<AppsFlyerWrapperNS::AppsFlyerWrapper>();
    });
}

void ConnectAppShell() {
    // A reference, so the assignments below change the shared defaults themselves; the same
    // functions are then copied into the current slots.
    auto& doors = AppShell::Services::Defaults();
    // These functions capture nothing, so they hold no pointer to a service object that could go
    // stale.
    doors.remoteBool = [](const std::string& key, bool def) { return FirebaseRemoteConfigHelper::GetBool(key, def); };
    doors.remoteString = [](const std::string& key, const std::string& def) {
        return FirebaseRemoteConfigHelper::GetString(key, def);
    };
    doors.logEvent = [](const std::string& name) { FirebaseManager::LogEvent(name); };
    AppShell::Services::remoteBool = doors.remoteBool;
    AppShell::Services::remoteString = doors.remoteString;
    AppShell::Services::logEvent = doors.logEvent;
}

void InstallServices() {
    RegisterServiceTemplates();
    FirebaseManager::instance();
    FirebaseRemoteConfigHelper::instance();
    // Installed after the helper's instance is requested, so the game data's reader is backed by
    // it from the start.
    OrvanGames::RemoteConfigReader::Install(&FirebaseRemoteConfigHelper::Reader());
    // Instantiated only when no wrapper exists yet, which avoids a second one.
    if (!AppsFlyerWrapperNS::AppsFlyerWrapper::Instance())
        engine::Resources::Instantiate(AppsFlyerWrapperNS::AppsFlyerWrapper::resourcePath);
    OrvanGames::Common::SceneChangeEventHandler::Instance();
    ConnectAppShell();
}

}  // namespace Halvorin::FirebaseManagerNS
