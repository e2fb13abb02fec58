#pragma once
// The remote values the game data reads: one integer getter. The
// remote-configuration service installs its reader at start-up; until then
// (and in tests that install none) every value is the caller's default.
#include <string>

namespace OrvanGames {

class IRemoteConfigReader {
public:
    virtual ~IRemoteConfigReader() = default;
    virtual int GetInt(const std::string& key, int defaultValue) = 0;
};

class RemoteConfigReader {
public:
    /// The reader is not owned; pass nullptr to remove it.
    static void Install(IRemoteConfigReader* reader);
    static IRemoteConfigReader* Installed();
    static int GetInt(const std::string& key, int defaultValue);
};

}  // namespace OrvanGames
