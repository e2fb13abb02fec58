/*
 * Sends the app shell's calls through replaceable static functions and falls back to the caller's
 * default, or to doing nothing, while a slot is empty. Reset copies the set held by Defaults into
 * the live slots, so filling Defaults takes effect only after a Reset.
 */
#include "app/util/AppShellServices.h"

namespace Halvorin::AppShell {

Services::RemoteBoolFn Services::remoteBool;
Services::RemoteStringFn Services::remoteString;
Services::LogEventFn Services::logEvent;
Services::PlayClickSoundFn Services::playClickSound;

Services::Doors& Services::Defaults() {
    // Built on first use, so it is ready even for a caller that runs during static initialisation.
    static Doors doors;
    return doors;
}

void Services::Reset() {
    const Doors& d = Defaults();
    remoteBool = d.remoteBool;
    remoteString = d.remoteString;
    logEvent = d.logEvent;
    playClickSound = d.playClickSound;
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
