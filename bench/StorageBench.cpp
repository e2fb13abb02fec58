// Stored-settings writes and save-record round trips on a real save.db
// (each write its own committed, synced transaction). Target: at least 2,000
// settings writes per second.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/platform/DesktopRemoteConfig.h"
#include "engine/platform/FileUtil.h"
#include "engine/storage/Storage.h"
#include "services/remoteconfig/CacheRemoteConfig.h"

namespace {

// The process id in the name keeps two runs at the same time apart, and the tag keeps the
// benchmarks apart. A folder left by an earlier run with the same id is deleted first, so the
// store starts empty.
std::string BenchFolder(const char* tag) {
    auto p = std::filesystem::temp_directory_path() / ("bh-bench-" + std::string(tag) + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(p);
    std::filesystem::create_directories(p);
    return p.string();
}

void BM_SettingsWrite(benchmark::State& state) {
    engine::Log::SetConsoleLevel(engine::LogType::Error);
    std::string dir = BenchFolder("settings");
    engine::storage::Storage::Open(dir);
    int i = 0;
    for (auto _ : state) {
        // The value changes on each pass, so no write repeats the number already stored.
        engine::storage::Settings::SetInt("OPEN_COUNT", ++i);
    }
    // One item is one settings write, so the reported items per second can be read directly
    // against the target.
    state.SetItemsProcessed(state.iterations());
    // Closed before the folder is deleted, so the store's files are not removed while it is still
    // open.
    engine::storage::Storage::Close();
    std::filesystem::remove_all(dir);
}
// Wall time is used because a synced write mostly waits for the disk, and CPU time would leave
// that wait out.
BENCHMARK(BM_SettingsWrite)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_SaveRecordRoundTrip(benchmark::State& state) {
    engine::Log::SetConsoleLevel(engine::LogType::Error);
    std::string dir = BenchFolder("records");
    engine::storage::Storage::Open(dir);
    nlohmann::ordered_json inventory = {{"PlayerName", "Player"},
                                        {"CurrencyValues", {{"Coin", 1250.0}, {"Gem", 3.0}}},
                                        {"KeyValues", 2}};
    int i = 0;
    for (auto _ : state) {
        // Cycles through 1, 2, 3, 0, so each saved record differs from the one before it.
        inventory["KeyValues"] = ++i % 4;
        engine::storage::SaveStore::SaveJson("UserInventory", inventory);
        auto back = engine::storage::SaveStore::LoadJson("UserInventory");
        benchmark::DoNotOptimize(back);
    }
    // One item here is a save and a load together, not a single write.
    state.SetItemsProcessed(state.iterations());
    engine::storage::Storage::Close();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SaveRecordRoundTrip)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

namespace {

// Remote configuration with many keys, from the server file to the stored
// cache: every step is meant to grow linearly with the number of keys.
void BM_RemoteConfigManyKeys(benchmark::State& state) {
    engine::Log::SetConsoleLevel(engine::LogType::Error);
    const auto keys = static_cast<int>(state.range(0));
    std::string dir = BenchFolder("rc");
    std::string file = "{";
    // The comma goes before each key except the first: two keys give {"key0":0,"key1":1}.
    for (int i = 0; i < keys; ++i) file += (i ? ",\"key" : "\"key") + std::to_string(i) + "\":" + std::to_string(i);
    file += "}";
    engine::platform::WriteFileAtomically(dir + "/server.json", file);
    for (auto _ : state) {
        engine::platform::DesktopRemoteConfig::Options o;
        o.serverFile = dir + "/server.json";
        o.stateFile = dir + "/state.json";
        o.latency = std::chrono::milliseconds(0);
        // Built anew on each pass, so its construction is part of the measured time. The state
        // file is not removed between passes.
        engine::platform::DesktopRemoteConfig rc(o);
        rc.Fetch(std::chrono::seconds(0), nullptr);
        rc.Activate(nullptr);
        rc.Flush();
        Halvorin::FirebaseManagerNS::CacheRemoteConfigData cache;
        for (auto& [k, v] : rc.GetAll()) cache.Set({k, v.StringValue()});
        auto back = Halvorin::FirebaseManagerNS::CacheRemoteConfigData::FromJsonText(cache.ToJsonText());
        benchmark::DoNotOptimize(back);
    }
    // Gives Complexity() the size to fit against. From 10,000 to 40,000 keys, linear growth shows
    // as about four times the time.
    state.SetComplexityN(keys);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_RemoteConfigManyKeys)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond)->UseRealTime()->Complexity();

}  // namespace
