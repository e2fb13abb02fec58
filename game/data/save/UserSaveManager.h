#pragma once
// Holds one save record: loads it once (storing the defaults when none is
// kept), and stores it when asked. A record the store cannot read is kept
// aside by the store; the manager then starts from the defaults and stores
// them, so the bad text is never overwritten without a copy.
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/Storage.h"

namespace OrvanGames::UserSaveData {

template <typename T>
class UserSaveManager {
public:
    using RecordType = T;

    virtual ~UserSaveManager() = default;

    /// The record; callers may change fields and save later.
    T& Data() { return data; }
    const T& Data() const { return data; }

    virtual std::string GetKey() const {
        throw std::logic_error("UserSaveManager::GetKey is not implemented for this record");
    }

    virtual void Load() {
        const std::string key = GetKey();
        if (engine::storage::SaveStore::HasKey(key)) {
            if (auto stored = engine::storage::SaveStore::Load<T>(key)) {
                data = std::move(*stored);
                return;
            }
            data = T{};
            if (engine::storage::SaveStore::HasKey(key)) {
                // Present but not readable and not moved aside (a store error): leave it for the next launch.
                engine::Log::Error("Save record '" + key + "' could not be read; playing on defaults this run");
                return;
            }
            engine::Log::Error("Save record '" + key + "' was unreadable; starting again from the defaults");
            Save();
            return;
        }
        data = T{};
        Save();
    }

    virtual void Save() { engine::storage::SaveStore::Save(GetKey(), data); }

    template <typename M>
    static std::unique_ptr<M> MakeInstance() {
        auto m = std::make_unique<M>();
        m->Load();
        return m;
    }

protected:
    T data;
};

/// The one manager of type M for the run: made and loaded on first use, and
/// dropped by Reset (each manager registers that with the engine's RunState).
/// `onMade` runs once on a new instance, after its record has loaded.
template <typename M>
class LazyInstance {
public:
    static M& Get(void (*onMade)(M&) = nullptr) {
        auto& m = Held();
        if (!m) {
            m = UserSaveManager<typename M::RecordType>::template MakeInstance<M>();
            if (onMade) onMade(*m);
        }
        return *m;
    }
    static void Reset() { Held().reset(); }

private:
    static std::unique_ptr<M>& Held() {
        static std::unique_ptr<M> m;
        return m;
    }
};

}  // namespace OrvanGames::UserSaveData
