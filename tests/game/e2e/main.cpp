// brickhatch_scripted: the game with the scripted player on top (see ScriptedPlayer.h).
#include "Installers.h"
#include "e2e/ScriptedPlayer.h"

int main(int argc, char** argv) {
    auto installers = brickhatch::GameInstallers();
    installers.push_back(brickhatch::e2e::InstallScriptedPlayer);
    auto options = brickhatch::GameCommandLineOptions();
    for (auto& o : brickhatch::e2e::ScriptCommandLineOptions()) options.push_back(std::move(o));
    const int rc = brickhatch::GameMain(argc, argv, installers, options);
    return brickhatch::e2e::FinishRun(rc);
}
