#include "engine/core/Log.h"

#include <cstdio>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {
namespace {

struct Hub {
    std::mutex mutex;
    std::vector<std::pair<Log::Token, std::shared_ptr<Log::Handler>>> handlers;
    Log::Token next = 1;
    LogType consoleLevel = LogType::Info;
    bool consoleEnabled = true;
};

Hub& GetHub() {
    static Hub* hub = new Hub();  // never destroyed: logging may happen during static teardown
    return *hub;
}

thread_local bool t_inHandler = false;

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

void Log::Write(LogType type, const std::string& message, const std::string& stackTrace) {
    Hub& hub = GetHub();
    std::vector<std::shared_ptr<Handler>> snapshot;
    bool console;
    {
        std::lock_guard lock(hub.mutex);
        console = hub.consoleEnabled && type >= hub.consoleLevel;
        if (!t_inHandler) {
            snapshot.reserve(hub.handlers.size());
            for (auto& h : hub.handlers) snapshot.push_back(h.second);
        }
    }
    if (console || t_inHandler) {
        std::fprintf(stderr, "[%s] %s\n", LogTypeName(type), message.c_str());
    }
    if (t_inHandler) return;
    t_inHandler = true;
    for (auto& h : snapshot) {
        try {
            (*h)(message, stackTrace, type);
        } catch (...) {
            std::fprintf(stderr, "[Error] log handler threw\n");
        }
    }
    t_inHandler = false;
}

Log::Token Log::Subscribe(Handler handler) {
    Hub& hub = GetHub();
    std::lock_guard lock(hub.mutex);
    Token t = hub.next++;
    hub.handlers.emplace_back(t, std::make_shared<Handler>(std::move(handler)));
    return t;
}

void Log::Unsubscribe(Token token) {
    Hub& hub = GetHub();
    std::lock_guard lock(hub.mutex);
    std::erase_if(hub.handlers, [&](auto& p) { return p.first == token; });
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
