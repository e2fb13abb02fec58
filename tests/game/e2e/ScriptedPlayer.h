#pragma once
// The scripted player: plays the real game from its first launch the way a
// player's thumb would, and checks what a player must be able to rely on.
//
//   build/brickhatch_scripted --headless --data-dir DIR --seconds 100000 --script-seed 7 --script-levels 4
//
// (not --offline: the connectivity watchdog would rightly stop the level)
//
// It is the game itself (every installer, every option of `brickhatch`) plus
// one persistent object that drives the pointer through the engine's input:
// on "Gameplay" it holds the thumb low on the screen and drags it toward the
// nearest free brick, to its own egg once its stack is big enough (a seeded
// target) or the clock runs low, and away from a rival carrying a bigger
// stack; in the fight it steers at the nearest rival. On "Win" it taps NEXT,
// on "Lose" TRY AGAIN (or waits out the count-down), so the interstitial gate
// and the reload run as they do for a player. The seed varies its choices
// and seeds the game's random numbers, so some levels are won and some lost.
//
// Options (all take a value):
//   --script-seed N          choices and the game's random numbers (default 1)
//   --script-levels N        quit after N level results, once the next level is up (default 3)
//   --script-until-level N   quit once level N is set up; a failure when --script-levels results
//                            come first
//   --script-start-level N   the saved level before the first "Gameplay" opens (as a saved game)
//   --script-level-bound S   loop seconds a level may take from set-up to its
//                            result screen, and the result screen to the next set-up (default 900)
//   --script-shop-at N       on level N, before it starts: the HUD's SHOP button, buy an item, close
//   --script-gift-at N       on level N: +1 KEY three times and GIFT from the debug panel
//                            (needs --debug-panel on), open chests, close
//   --script-journal FILE    where the journal goes (default DIR/scripted.jsonl)
//   --script-shots DIR       in the window: a PNG per moment, DIR/<moment>.png, the first time each comes
//   --script-allow-error T   an error-level log line containing T is expected (repeatable)
//
// The journal is one JSON object a line, in play order:
//   {"kind":"launch","saved_level":3,"saved_attempt":1}   (the first level set up)
//   {"kind":"moment","name":"countdown","level":3,...}
//   {"kind":"level","level":3,"attempt":1,"result":"win","loop_seconds":..}
//   {"kind":"purchase","item":"Character_2","coins_before":..,"coins_after":..}
//   {"kind":"claim","keys_before":3,"keys_after":0}
//   {"kind":"failure","what":"..."}   and last {"kind":"summary",...}
// Moments (the hook points, also the screenshot names), once per attempt:
// "startup" (the "Main" bar), "countdown" (1 s in), "collect" (the player's
// stack at 6, or 12 s in), "unbox" (2.5 s into the fight phase, the roll over
// the eggs), "fight" and "fight-<fighter>" (0.6 s into the combat, e.g.
// "fight-Weapon_Superhero"), "win", "lose", "shop" (its tiles up), "gift"
// (its chests up). A test can add its own hook with OnMoment().
//
// In the window (under Xvfb) it also closes each ad placeholder once its
// count-down has run out and accepts the consent form, as a player must.
//
// Checks, each a failure line in the journal and a non-zero exit code: every
// level reaches its result screen and the next level is set up within the
// bound (no hang); no error-level log line that was not allowed; the saved
// level and attempt follow each result (a win: next level, attempt 1; a loss:
// one more attempt; anything else: unchanged); the time scale is 1 with no
// pause held when a level starts; every interstitial and rewarded ad's
// continuation runs exactly once; after the run, analytics.jsonl holds each
// attempt's start, end-of-collect and win/lose events in order with their
// parameters.
#include <functional>
#include <string>
#include <vector>

#include "app/GameMain.h"

namespace brickhatch::e2e {

struct ScriptOptions {
    int seed = 1;
    int levels = 3;
    int startLevel = 0;
    int untilLevel = 0;
    double levelBound = 900.0;
    /// Loop seconds from a level's end to its result screen that count as a hang.
    double resultBound = 30.0;
    /// Holds a pause of its own once a level has ended (checks the result bound's report).
    bool holdAtEnd = false;
    int shopAt = 0;
    int giftAt = 0;
    std::string journal;
    std::string shotsDir;
    std::vector<std::string> allowedErrors;
};

ScriptOptions& Options();
std::vector<CommandLineOption> ScriptCommandLineOptions();
/// Starts collecting error-level log lines; call before GameMain, so the
/// lines of the start-up (options, platform) count too.
void WatchLog();
/// Adds the playing object; runs after every game installer.
void InstallScriptedPlayer();
/// Called at each moment with its name (after the screenshot is asked for).
void OnMoment(std::function<void(const std::string&)> hook);
/// After GameMain returns: the checks over the data folder, the summary line;
/// the process exit code (non-zero when the game's was or any check failed).
int FinishRun(int gameExitCode);

}  // namespace brickhatch::e2e
