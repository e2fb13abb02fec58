#!/usr/bin/env bash
# Rebuilds the icon sprites in content/sprites/*.png from gen_sprites.cpp (the
# files are committed; run this only after changing an icon).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
bin=$(mktemp -d)
trap 'rm -rf "$bin"' EXIT
g++ -std=c++20 -O2 -Wall -Wextra -o "$bin/gen_sprites" "$here/gen_sprites.cpp" $(pkg-config --cflags --libs stb)
mkdir -p "$root/content/sprites"
"$bin/gen_sprites" "$root/content/sprites"
du -ch "$root"/content/sprites/*.png | tail -1
