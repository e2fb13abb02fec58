#include <gtest/gtest.h>
#include "engine/core/Core.h"
TEST(Smoke, Builds) { engine::Engine e; e.Step(0.016f); }
