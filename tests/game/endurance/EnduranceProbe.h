#pragma once
// What the long runs need from inside the game, with none of it in the game:
// a journal of the progress the game holds as saved, written at the end of
// every frame in which it changed, and the process's resident size after
// every level result.
//
//   --probe-journal FILE      one JSON object a line, appended (a reopened
//                             game adds to the same file):
//     {"kind":"saved","frame":F,"level":L,"attempt":A,"coins":{"Coin":120},"owned":["Character_0",...]}
//     {"kind":"rss","results":N,"rss_kb":K}      after each level result (N so far)
//   --probe-signal-fd FD      writes one byte to FD once frame --probe-signal-frame has ended
//   --probe-signal-frame N    (a killer waiting on the other end of a pipe)
//   --probe-signal-on-change on   the byte goes out at the end of the first
//                             frame from N on in which the saved progress changed
//                             (at frame N + 6000 at the latest)
//     {"kind":"stall","seconds":S,"time_scale":T,"pauses":P,"factor":F}
//                             every 120 s of loop time without a saved change
//
// These are the save managers' values: the level, attempt and coins are
// stored at once on every change, and an item is stored as owned as soon as
// it is bought or won (the items record's other changes wait for a caller's
// save by design). So at the end of a frame they are on disk, and a game
// killed afterwards must never reopen behind them.
// Each journal line is one write(2), so a killed game leaves whole lines.
#include <functional>
#include <vector>

#include "app/GameMain.h"

namespace brickhatch::endurance {

std::vector<CommandLineOption> ProbeCommandLineOptions();
/// Adds the probe to the engine; runs after every game installer.
void InstallProbe();
/// Calls `hook` once, with the number of level results so far, at the end of
/// the first frame at which the loop's time reached `seconds`.
void OnPlayedFor(double seconds, std::function<void(int results)> hook);

}  // namespace brickhatch::endurance
