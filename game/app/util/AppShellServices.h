#pragma once
// The app shell's doors to the services it calls: remote values, analytics
// events and the click sound. The app shell builds before the services and the
// game data, so it cannot call them itself: at start-up those subsystems put
// their functions into Defaults() (see InstallServices and InstallGameData).
// A test may put its own function in place; Reset() brings the defaults back.
// A door nobody filled answers the caller's default (or does nothing).
#include <functional>
#include <string>

namespace Halvorin::AppShell {

struct Services {
    using RemoteBoolFn = std::function<bool(const std::string& key, bool defaultValue)>;
    using RemoteStringFn = std::function<std::string(const std::string& key, const std::string& defaultValue)>;
    using LogEventFn = std::function<void(const std::string& eventName)>;
    using PlayClickSoundFn = std::function<void()>;

    /// The game's own doors, which Reset() restores.
    struct Doors {
        RemoteBoolFn remoteBool;
        RemoteStringFn remoteString;
        LogEventFn logEvent;
        PlayClickSoundFn playClickSound;
    };

    static RemoteBoolFn remoteBool;
    static RemoteStringFn remoteString;
    static LogEventFn logEvent;
    static PlayClickSoundFn playClickSound;

    static Doors& Defaults();
    /// Back to the game's services (Defaults()).
    static void Reset();
};

bool RemoteBool(const std::string& key, bool defaultValue);
std::string RemoteString(const std::string& key, const std::string& defaultValue);
void LogEvent(const std::string& eventName);
void PlayClickSound();

}  // namespace Halvorin::AppShell
