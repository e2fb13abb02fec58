#pragma once
// Application-wide switches: the build's debug flag, target frame rate, focus,
// pause and quit.
#include "engine/core/Event.h"

namespace engine {

class Application {
public:
    /// The build's debug flag (BRICKHATCH_DEV_BUILD), overridable in tests.
    static bool IsDevBuild();
    static void SetDevBuildOverride(bool dev);
    static void ClearDevBuildOverride();

    static void SetTargetFrameRate(int fps);
    static int TargetFrameRate();

    static bool HasFocus();
    static bool IsPaused();
    /// Asks the frame loop to end after this frame. Safe from any thread.
    static void Quit();
    static bool QuitRequested();
    /// Clears a quit request (between runs in one process, e.g. tests).
    static void ResetQuit();
    /// Turns SIGTERM and SIGINT into a quit request, so the loop ends through
    /// the quit path (application-quit hooks) instead of dying mid-frame. A
    /// second such signal while quitting ends the process at once.
    static void QuitOnTerminationSignals();
    /// The signal that asked to quit, 0 when none did.
    static int QuitSignal();
    /// Set by the engine when it sends focus and pause to components.
    static void SetFocusState(bool focus);
    static void SetPauseState(bool paused);
    /// Raised once when the application is about to quit.
    static Event<>& Quitting();
};

}  // namespace engine
