#pragma once
// Counts app launches in the stored settings and reports each of the first
// five launches to analytics ("Camp_session_1" ... "Camp_session_5").
#include <string>

namespace engine {
class Object;
}

namespace OrvanGames::Common {

class AppSession {
public:
    static constexpr const char* PREF_OPEN_COUNT = "OPEN_COUNT";
    static constexpr const char* EVENT_NAME = "Camp_session_{0}";
    static constexpr int REPORTED_LAUNCHES = 5;

    /// Called once per launch by the start-up screen.
    static void IncreaseSessionNumber();
    /// The stored launch count (0 before the first launch was counted).
    static int GetSessionNumber();
    /// Sends the launch event whatever the answer: a false one ends in the
    /// analytics front's "not ready" line.
    static void OnFirebaseReady(engine::Object* sender, bool e);
};

}  // namespace OrvanGames::Common
