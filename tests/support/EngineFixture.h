#pragma once
// A fresh engine per test, with time scale and queues reset, and a log
// capture that tests can inspect.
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
        engine::TimeScaleArbiter::Reset();
        engine::MainThreadQueue::Clear();
        engine::Application::ResetQuit();
        engine = std::make_unique<::engine::Engine>();
    }
    void TearDown() override {
        engine.reset();
        engine::TimeScaleArbiter::Reset();
        engine::EventBus::ClearAll();
    }
    /// Steps `n` frames of `dt` real seconds.
    void Frames(int n, float dt = 0.1f) { engine->RunFrames(n, dt); }

    std::unique_ptr<::engine::Engine> engine;
    LogCapture log;
};

}  // namespace testsupport
