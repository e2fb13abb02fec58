#!/usr/bin/env bash
# Starts the game headless with no end time, sends it a signal once its frame
# loop runs, and checks that it ends through its quit path with status 0.
# Usage: quit_on_signal.sh GAME DATA_DIR SIGNAL
set -u
game=$1 data=$2 sig=$3
rm -rf "$data" && mkdir -p "$data"
out="$data/game-output.txt"

"$game" --headless --offline --data-dir "$data" >"$out" 2>&1 &
pid=$!

# Bounded waits on conditions (no fixed sleeps): the machine may be loaded.
wait_for() {  # wait_for SECONDS COMMAND...
  local deadline=$((SECONDS + $1)); shift
  until "$@"; do
    if ((SECONDS >= deadline)); then return 1; fi
    sleep 0.05
  done
}
running() { grep -q "Running until asked to quit" "$out"; }
gone() { ! kill -0 "$pid" 2>/dev/null; }

if ! wait_for 60 running; then
  echo "FAIL: the game never reached its frame loop"; cat "$out"; kill -KILL "$pid" 2>/dev/null; exit 1
fi
kill -s "$sig" "$pid"
if ! wait_for 60 gone; then
  echo "FAIL: the game did not end within 60 s of SIG$sig"; cat "$out"; kill -KILL "$pid" 2>/dev/null; exit 1
fi
wait "$pid"; rc=$?
cat "$out"
if ((rc != 0)); then echo "FAIL: exit status $rc after SIG$sig (128+n means the signal killed it)"; exit 1; fi
for line in "Quit requested by SIG$sig" "Quit: the application-quit hooks ran"; do
  grep -qF "$line" "$out" || { echo "FAIL: no '$line' in the output"; exit 1; }
done
echo "PASS: SIG$sig ended the game through its quit path"
