#pragma once
// Slows game time for a moment; one slow motion at a time, and a new one only
// a second after the last has ended. Nothing in the game calls it yet.
namespace OrvanGames {

class PhysicsWrapper {
public:
    /// Scale `targetTimeScale` for `duration` seconds of real time (whole milliseconds).
    static void SlowDownTime(float targetTimeScale, float duration);
    static bool IsReadyForSlomo() { return _isReadyForSlomo; }
    /// Accepts the next call again (between tests).
    static void ResetForTests() { _isReadyForSlomo = true; }

private:
    inline static bool _isReadyForSlomo = true;
};

}  // namespace OrvanGames
