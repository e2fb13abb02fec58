#pragma once
// BH_ASSERT(cond, msg): a check for a programmer's mistake (an internal
// invariant broken: a wait awaited outside a routine, an index past its
// table). In a development build (BRICKHATCH_DEV_BUILD, on for Debug) a
// failed check prints the condition, the message and the place to standard
// error and aborts, so the mistake is found where it happens. In a release
// build it compiles to nothing and the condition is not evaluated.
//
// Not for outside input: saved data, files, remote values and SDK answers
// are checked with a log line and a safe default, in every build.
//
// A source may define BH_ASSERTS to 1 or 0 before any include to choose for
// itself (the tests of the check do).
#ifndef BH_ASSERTS
#if defined(BRICKHATCH_DEV_BUILD) && BRICKHATCH_DEV_BUILD
#define BH_ASSERTS 1
#else
#define BH_ASSERTS 0
#endif
#endif

namespace engine::detail {
[[noreturn]] void AssertFailed(const char* condition, const char* message, const char* file, int line) noexcept;
}

#if BH_ASSERTS
#define BH_ASSERT(cond, msg) \
    ((cond) ? static_cast<void>(0) : ::engine::detail::AssertFailed(#cond, (msg), __FILE__, __LINE__))
#else
// Still compiled (names stay checked), never run.
#define BH_ASSERT(cond, msg) static_cast<void>(sizeof(static_cast<bool>(cond)))
#endif
