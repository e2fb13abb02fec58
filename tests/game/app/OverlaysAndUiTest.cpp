#include "game/app/AppShellFixture.h"
