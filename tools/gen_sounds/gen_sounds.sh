#!/usr/bin/env bash
# Rebuilds content/sounds/*.wav from gen_sounds.cpp (the files are committed;
# run this only after changing a sound).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
bin=$(mktemp -d)
trap 'rm -rf "$bin"' EXIT
g++ -std=c++20 -O2 -Wall -Wextra -o "$bin/gen_sounds" "$here/gen_sounds.cpp"
mkdir -p "$root/content/sounds"
"$bin/gen_sounds" "$root/content/sounds"
du -ch "$root"/content/sounds/*.wav | tail -1
