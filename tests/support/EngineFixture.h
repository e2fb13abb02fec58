#pragma once
// A fresh engine per test, with every piece of per-run state put back
// (engine::RunState: time scale, queues, service singletons, data caches...),
// and a log capture that tests can inspect. New state registers its own reset
// with engine::RunState; nothing needs adding here.
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Core.h"

namespace testsupport {

struct LogCapture {
    struct Line {
        std::string message;
        engine::LogType type;
    };
    LogCapture() {
        token = engine::Log::Subscribe([this](const std::string& m, const std::string&, engine::LogType t) {
            std::lock_guard lock(mutex);
            lines.push_back({m, t});
        });
    }
    ~LogCapture() { engine::Log::Unsubscribe(token); }
    int Count(engine::LogType t) const {
        std::lock_guard lock(mutex);
        int n = 0;
        for (auto& l : lines) n += l.type == t;
        return n;
    }
    bool Contains(const std::string& text) const {
        std::lock_guard lock(mutex);
        for (auto& l : lines)
            if (l.message.find(text) != std::string::npos) return true;
        return false;
    }
    mutable std::mutex mutex;
    std::vector<Line> lines;
    engine::Log::Token token;
};

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsoleLevel(engine::LogType::Warning);
        engine::RunState::ResetAll();
        engine = std::make_unique<::engine::Engine>();
    }
    void TearDown() override {
        engine.reset();  // objects go before the state they call into
        engine::RunState::ResetAll();
    }
    /// Steps `n` frames of `dt` real seconds.
    void Frames(int n, float dt = 0.1f) { engine->RunFrames(n, dt); }

    std::unique_ptr<::engine::Engine> engine;
    LogCapture log;
};

}  // namespace testsupport
