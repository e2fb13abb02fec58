// BH_ASSERT as a development build has it, whatever this build's flag.
#define BH_ASSERTS 1
#include "engine/core/Assert.h"

#include <gtest/gtest.h>

namespace {

TEST(AssertDeathTest, BrokenInvariantAbortsNamingConditionMessageAndPlace) {
    int slots = 2;
    EXPECT_DEATH(BH_ASSERT(slots > 3, "slot index past the table"),
                 "AssertTest\\.cpp:[0-9]+: assertion failed: slots > 3 \\(slot index past the table\\)");
}

TEST(AssertTest, HoldingInvariantGoesOnAndIsCheckedOnce) {
    int checked = 0;
    BH_ASSERT(++checked == 1, "evaluated once");
    EXPECT_EQ(checked, 1);
}

}  // namespace
