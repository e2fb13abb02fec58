#pragma once
// The run-time debug mode: a switch with a change event (not stored: it is off
// at every launch), and the test of build and mode conditions the debugging
// kit uses to decide whether it is active.
#include <string>

#include "app/util/DebugModeFlag.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace Halvorin::Utils {

class ErrorDialog;

using OnDebugModeChange = engine::Event<bool>;

class DebugManager : public engine::Component {
public:
    engine::Handle<ErrorDialog> debugDialog;

    static engine::Handle<ErrorDialog> existDebugDialog;
    static std::string CurrentStageName;
    static int currentSeed;
    static bool showErrorMessageInRelease;
    static OnDebugModeChange onDebugModeChange;

    static bool DebugModeActive() { return debugModeActive; }
    /// Stores the value and raises onDebugModeChange (also when it did not change).
    static void SetDebugModeActive(bool value);
    /// A development build with the debug mode on.
    static bool IsDebugMode();
    static bool CheckDebugFlag(DebugModeFlag flag);
    /// CurrentStageName + "-" + currentSeed.
    static std::string LogCurrentGameDetail();
    static DebugManager* Instance() { return instance.Get(); }

    void AddLogMessageListener();
    void RemoveMessageListener();
    void ShowErrorMessage(const std::string& message, const std::string& value, const std::string& type = "Error");
    void ShowErrorMessage(const std::string& message, const std::string& type = "Error");

    void Awake() override;
    void OnDestroy() override;

    /// Back to the launch state (between tests).
    static void ResetForTests();

private:
    void HandleLog(const std::string& message, const std::string& stackTrace, engine::LogType type);

    static bool debugModeActive;
    static engine::Handle<DebugManager> instance;
    engine::Log::Token logToken_ = 0;
};

}  // namespace Halvorin::Utils
