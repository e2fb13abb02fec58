#include "Installers.h"

namespace brickhatch {

std::vector<SubsystemInstaller> GameInstallers() {
    return {
        // one line per subsystem installer
    };
}

}  // namespace brickhatch
