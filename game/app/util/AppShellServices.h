#pragma once
// The app shell's doors to the services it calls: remote values, analytics
// events and the click sound. They go to the game's services; a test may put
// its own function in place (and Reset() brings the services back).
#include <functional>
#include <string>

namespace Halvorin::AppShell {

struct Services {
    static std::function<bool(const std::string& key, bool defaultValue)> remoteBool;
    static std::function<std::string(const std::string& key, const std::string& defaultValue)> remoteString;
    static std::function<void(const std::string& eventName)> logEvent;
    static std::function<void()> playClickSound;
    /// Back to the game's services.
    static void Reset();
};

bool RemoteBool(const std::string& key, bool defaultValue);
std::string RemoteString(const std::string& key, const std::string& defaultValue);
void LogEvent(const std::string& eventName);
void PlayClickSound();

}  // namespace Halvorin::AppShell
