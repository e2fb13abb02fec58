/*
 * Holds the installed world as a plain pointer without owning it, null until SetCurrent.
 */
#include "stickmen/brain/IBrainParts.h"

namespace OrvanGames {
namespace {
const IBrainWorld* g_world = nullptr;
}

const IBrainWorld* IBrainWorld::Current() { return g_world; }
void IBrainWorld::SetCurrent(const IBrainWorld* world) { g_world = world; }

}  // namespace OrvanGames
