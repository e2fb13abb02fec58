/*
 * Sends each message to standard error and to every subscribed handler. Write shortens oversized
 * texts, copies the handler list under the hub's mutex, and calls the handlers after releasing it,
 * so a handler may itself log or change subscriptions. Each entry carries an alive flag and a
 * count of pending calls; Unsubscribe clears the first and waits on the second.
 */
#include "engine/core/Log.h"

#include "engine/core/Event.h"

#include <atomic>
#include <cstdio>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {
namespace {

struct Entry {
    Log::Token token;
    Log::Handler handler;
    // Cleared by Unsubscribe, so a Write that already copied this entry but has not reached it yet
    // skips the handler.
    std::atomic<bool> alive{true};
    // Raised for a whole snapshot before its first handler runs, so it counts calls still waiting
    // their turn as well as running ones.
    std::atomic<int> inFlight{0};
};

struct Hub {
    std::mutex mutex;
    std::vector<std::shared_ptr<Entry>> handlers;
    Log::Token next = 1;
    LogType consoleLevel = LogType::Info;
    bool consoleEnabled = true;
};

Hub& GetHub() {
    static Hub* hub = new Hub();  // never destroyed: logging may happen during static teardown
    return *hub;
}

thread_local bool t_inHandler = false;

// Outside text (a remote value, a saved name) can end up in a message; the log
// file and the console get its start and its size, not megabytes of it.
const std::string& Capped(const std::string& text, std::string& storage) {
    // The result refers either to `text` itself or to `storage`, so both must outlive it; short
    // messages are not copied.
    if (text.size() <= Log::kMaxMessageBytes) return text;
    // text[cut] is the first byte dropped. If a three-byte character starts at 16383, byte 16384
    // is a continuation byte, so the cut moves back to 16383 and the whole character goes.
    std::size_t cut = Log::kMaxMessageBytes;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // not inside a character
    storage.assign(text, 0, cut);
    storage += " [... cut, " + std::to_string(text.size()) + " bytes in all]";
    return storage;
}

}  // namespace

const char* LogTypeName(LogType t) {
    switch (t) {
        case LogType::Info: return "Log";
        case LogType::Warning: return "Warning";
        case LogType::Error: return "Error";
        case LogType::Exception: return "Exception";
    }
    return "Log";
}

void Log::Info(const std::string& m) { Write(LogType::Info, m); }
void Log::Warning(const std::string& m) { Write(LogType::Warning, m); }
void Log::Error(const std::string& m) { Write(LogType::Error, m); }
void Log::Exception(const std::string& m, const std::string& st) { Write(LogType::Exception, m, st); }

void Log::Write(LogType type, const std::string& fullMessage, const std::string& fullStackTrace) {
    std::string messageStorage, stackStorage;
    const std::string& message = Capped(fullMessage, messageStorage);
    const std::string& stackTrace = Capped(fullStackTrace, stackStorage);
    Hub& hub = GetHub();
    std::vector<std::shared_ptr<Entry>> snapshot;
    bool console;
    {
        std::lock_guard lock(hub.mutex);
        // Relies on the order of the LogType values: at level Warning (1), Info (0) is held back
        // and Error (2) passes.
        console = hub.consoleEnabled && type >= hub.consoleLevel;
        if (!t_inHandler) {
            // Counted under the lock, so an Unsubscribe either sees this call or this call sees it.
            snapshot = hub.handlers;
            for (auto& e : snapshot) e->inFlight.fetch_add(1, std::memory_order_acq_rel);
        }
    }
    // A nested line is printed whatever the console settings say, because no handler will receive
    // it.
    if (console || t_inHandler) {
        std::fprintf(stderr, "[%s] %s\n", LogTypeName(type), message.c_str());
    }
    if (t_inHandler) return;
    t_inHandler = true;
    detail::HandlerScope scope;
    for (auto& e : snapshot) {
        if (e->alive.load()) {
            try {
                e->handler(message, stackTrace, type);
            } catch (...) {
                std::fprintf(stderr, "[Error] log handler threw\n");
            }
        }
        // Lowered for skipped and throwing handlers too, since every entry in the snapshot was
        // counted.
        e->inFlight.fetch_sub(1, std::memory_order_acq_rel);
    }
    t_inHandler = false;
}

Log::Token Log::Subscribe(Handler handler) {
    Hub& hub = GetHub();
    std::lock_guard lock(hub.mutex);
    auto e = std::make_shared<Entry>();
    e->token = hub.next++;
    e->handler = std::move(handler);
    hub.handlers.push_back(e);
    return e->token;
}

void Log::Unsubscribe(Token token) {
    Hub& hub = GetHub();
    // Keeps the entry and its counter alive after the erase. The wait comes after the lock is
    // released because a running handler that logs needs the same mutex. An unknown token leaves
    // this null and nothing happens.
    std::shared_ptr<Entry> removed;
    {
        std::lock_guard lock(hub.mutex);
        for (auto it = hub.handlers.begin(); it != hub.handlers.end(); ++it) {
            if ((*it)->token == token) {
                removed = *it;
                removed->alive.store(false);
                hub.handlers.erase(it);
                break;
            }
        }
    }
    // Once this returns the handler is not running anywhere (unless we are inside one ourselves).
    if (removed) detail::AwaitCallsInFlight(removed->inFlight);
}

void Log::SetConsoleLevel(LogType level) {
    std::lock_guard lock(GetHub().mutex);
    GetHub().consoleLevel = level;
}

void Log::SetConsoleEnabled(bool enabled) {
    std::lock_guard lock(GetHub().mutex);
    GetHub().consoleEnabled = enabled;
}

}  // namespace engine
