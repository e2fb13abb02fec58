// BH_ASSERT as a release build has it: never evaluated, never aborts.
#define BH_ASSERTS 0
#include "engine/core/Assert.h"

#include <gtest/gtest.h>

namespace {

TEST(AssertReleaseTest, ConditionIsNotEvaluated) {
    int evaluated = 0;
    BH_ASSERT(++evaluated == 5, "would abort in a development build");
    EXPECT_EQ(evaluated, 0);
}

}  // namespace
