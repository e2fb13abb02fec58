// brickhatch_endurance: the game with the scripted player (tests/game/e2e) and
// the probe the long runs read (see EnduranceProbe.h).
//
//   --probe-play-for S   play at least S seconds of loop time, then end once
//                        the next level is up (--script-levels is only a cap),
//                        so the run never stops in the middle of a level
#include <cstdlib>
#include <string>

#include "Installers.h"
#include "e2e/ScriptedPlayer.h"
#include "endurance/EnduranceProbe.h"

int main(int argc, char** argv) {
    auto installers = brickhatch::GameInstallers();
    installers.push_back(brickhatch::e2e::InstallScriptedPlayer);
    installers.push_back(brickhatch::endurance::InstallProbe);
    auto options = brickhatch::GameCommandLineOptions();
    for (auto& o : brickhatch::e2e::ScriptCommandLineOptions()) options.push_back(std::move(o));
    for (auto& o : brickhatch::endurance::ProbeCommandLineOptions()) options.push_back(std::move(o));
    options.push_back({"--probe-play-for", "S", "play at least S seconds, then end at the next level",
                       [](const std::string& v, std::string& err) {
                           char* end = nullptr;
                           const double s = std::strtod(v.c_str(), &end);
                           if (v.empty() || *end || !(s > 0 && s <= 1e6)) {
                               err = "needs seconds from 0 to 1000000";
                               return false;
                           }
                           // The scripted player quits once its level count is reached and the
                           // next level is up: one more result than the probe has seen saved.
                           brickhatch::endurance::OnPlayedFor(
                               s, [](int results) { brickhatch::e2e::Options().levels = results + 1; });
                           return true;
                       }});
    const int rc = brickhatch::GameMain(argc, argv, installers, options);
    return brickhatch::e2e::FinishRun(rc);
}
