// brickhatch_endurance: the game with the scripted player (tests/game/e2e) and
// the probe the long runs read (see EnduranceProbe.h).
//
//   --probe-timed-run on   the run's length is --seconds, not a number of
//                          levels: --script-levels is then only a cap, and a
//                          run that played at least one level is complete.
#include <string>

#include "Installers.h"
#include "e2e/ScriptedPlayer.h"
#include "endurance/EnduranceProbe.h"

int main(int argc, char** argv) {
    bool timed = false;
    auto installers = brickhatch::GameInstallers();
    installers.push_back(brickhatch::e2e::InstallScriptedPlayer);
    installers.push_back(brickhatch::endurance::InstallProbe);
    auto options = brickhatch::GameCommandLineOptions();
    for (auto& o : brickhatch::e2e::ScriptCommandLineOptions()) options.push_back(std::move(o));
    for (auto& o : brickhatch::endurance::ProbeCommandLineOptions()) options.push_back(std::move(o));
    options.push_back({"--probe-timed-run", "on", "the run lasts --seconds; --script-levels is only a cap",
                       [&timed](const std::string& v, std::string& err) {
                           timed = v == "on";
                           if (!timed && v != "off") err = "needs on or off";
                           return timed || v == "off";
                       }});
    const int rc = brickhatch::GameMain(argc, argv, installers, options);
    if (timed && brickhatch::e2e::Options().levels > 1) brickhatch::e2e::Options().levels = 1;
    return brickhatch::e2e::FinishRun(rc);
}
