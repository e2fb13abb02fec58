/*
 * Keeps one unowned global pointer, tested on each read, so removing the reader brings the
 * callers' defaults back with the next call.
 */
#include "services/remoteconfig/IRemoteConfigReader.h"

namespace OrvanGames {
namespace {
IRemoteConfigReader* g_reader = nullptr;
}

void RemoteConfigReader::Install(IRemoteConfigReader* reader) { g_reader = reader; }
IRemoteConfigReader* RemoteConfigReader::Installed() { return g_reader; }
int RemoteConfigReader::GetInt(const std::string& key, int defaultValue) {
    return g_reader ? g_reader->GetInt(key, defaultValue) : defaultValue;
}

}  // namespace OrvanGames
