#include "engine/core/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace engine::detail {

void AssertFailed(const char* condition, const char* message, const char* file, int line) noexcept {
    // Straight to standard error: the log's handlers may be what broke.
    std::fprintf(stderr, "%s:%d: assertion failed: %s (%s)\n", file, line, condition, message ? message : "");
    std::fflush(stderr);
    std::abort();
}

}  // namespace engine::detail
