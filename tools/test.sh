#!/usr/bin/env bash
# Sets up, builds and runs every test suite twice: the Release build (build/,
# with the ThreadSanitizer suites) and the sanitizer build (build-sanitize/,
# everything under AddressSanitizer and UndefinedBehaviorSanitizer).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)

"$root/tools/setup.sh"
echo "test: Release suite"
(cd "$root/build" && ctest --output-on-failure -j"$jobs" --timeout 600)

BRICKHATCH_BUILD_DIR=build-sanitize \
BRICKHATCH_CMAKE_ARGS="-DBRICKHATCH_SANITIZE=ON ${BRICKHATCH_CMAKE_ARGS:-}" \
  "$root/tools/setup.sh"
echo "test: sanitizer suite (AddressSanitizer, UndefinedBehaviorSanitizer)"
(cd "$root/build-sanitize" && ctest --output-on-failure -j"$jobs" --timeout 900)
