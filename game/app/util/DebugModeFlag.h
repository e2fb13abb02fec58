#pragma once
// Build and mode conditions the debugging kit tests against (a bit set).
namespace Halvorin::Utils {

enum class DebugModeFlag : int {
    NotSet = 0,
    Release = 1,
    DevBuild = 2,
    Always = 3,  // Release | DevBuild
    DebugMode = 4,
    DebugMode_DevBuild = 6,  // DevBuild and DebugMode, both required
};

constexpr bool HasBits(DebugModeFlag flag, DebugModeFlag bits) {
    return (static_cast<int>(flag) & static_cast<int>(bits)) == static_cast<int>(bits);
}

}  // namespace Halvorin::Utils
