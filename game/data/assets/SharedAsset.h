#pragma once
// The shared accessor of a data asset with one fixed resource path: loaded on
// first access and kept for the life of the process; the information line
// names the asset, or says "Cant Load", and a failed load is tried again on
// the next access.
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "data/assets/DataAssets.h"

namespace OrvanGames {

template <typename T>
class SharedAsset {
public:
    static std::shared_ptr<const T> Get(const std::string& path) {
        auto& held = Held();
        if (!held) {
            held = DataAssets::Load<T>(path);
            engine::Log::Info(held ? held->Name() : std::string("Cant Load"));
        }
        return held;
    }
    static void Reset() { Held().reset(); }

private:
    static std::shared_ptr<const T>& Held() {
        static std::shared_ptr<const T> held;
        return held;
    }
};

}  // namespace OrvanGames
