#include "engine/core/RunState.h"

#include <exception>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/EventBus.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

struct Entry {
    const char* what;
    RunState::ResetFn reset;
};

// Built on first use: registrars run during static initialisation, in any order.
struct Registry {
    std::mutex mutex;
    std::vector<Entry> entries;
};
Registry& R() {
    static Registry r;
    return r;
}

}  // namespace

void RunState::Register(const char* what, ResetFn reset) {
    if (!reset) return;
    std::lock_guard lock(R().mutex);
    R().entries.push_back({what ? what : "?", reset});
}

void RunState::ResetAll() {
    std::vector<Entry> entries;
    {
        std::lock_guard lock(R().mutex);
        entries = R().entries;
    }
    for (const Entry& e : entries) {
        try {
            e.reset();
        } catch (const std::exception& ex) {
            Log::Exception(std::string("Resetting ") + e.what + " threw: " + ex.what());
        } catch (...) {
            Log::Exception(std::string("Resetting ") + e.what + " threw");
        }
    }
}

std::size_t RunState::Count() {
    std::lock_guard lock(R().mutex);
    return R().entries.size();
}

namespace {
// The event bus lives in a header; its listeners are dropped from here.
const RunState::Registrar kEventBusReset{"event bus", &EventBus::ClearAll};
}  // namespace

}  // namespace engine
