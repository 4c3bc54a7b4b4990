#!/usr/bin/env bash
# Runs the game in a real window under Xvfb, played by a command file through scripted SDL mouse
# events, then checks what came out. Usage:
#   run_window_test.sh TRICKHOUSE PNG_CHECK COMMANDS WORKDIR SOURCE_DIR
# Lines of the command file that start with '#' may set:
#   # content: DIR          content folder (relative to SOURCE_DIR); default: the game's own
#   # options: ARGS         more options for the game (e.g. --scene Main --lang ja)
#   # requires: FILE        skip (exit 77) while FILE (relative to SOURCE_DIR) does not exist
#   # min-colours: N        each screenshot must have at least N colours (default 64)
#   # expect-differ: A B    the two screenshots must differ
#   # expect-filled: A WxH  the screenshot is WxH and the canvas reaches its top and bottom edges
#   # expect-record: LINE   the recorded session must contain this command line
#   # expect-prefs: TEXT    the preferences after the session, and after its headless replay,
#                           contain TEXT (as the driver's `prefs` writes them, e.g. "KEY":1)
# Every screenshot the file takes is checked, and the recorded session is replayed headless.
set -euo pipefail
bin=$1 png_check=$2 commands=$3 work=$4 src=$5

directive() { sed -n "s/^# $1: *//p" "$commands"; }

for f in $(directive requires); do
  if [ ! -e "$src/$f" ]; then
    echo "skipped: $f does not exist yet"
    exit 77
  fi
done
if ! command -v xvfb-run >/dev/null; then
  echo "skipped: xvfb-run is not installed (scripts/deps installs it)"
  exit 77
fi

content=()
if [ -n "$(directive content)" ]; then content=(--content "$src/$(directive content)"); fi
read -r -a extra <<< "$(directive options)"
content+=("${extra[@]}")
min_colours=$(directive min-colours)
min_colours=${min_colours:-64}

rm -rf "$work"
mkdir -p "$work"
cd "$work"

# The dummy audio driver still runs the mixer, so sound is exercised without a sound card.
status=0
TRICKHOUSE_WINDOW_SCRIPT="$commands" SDL_AUDIODRIVER=dummy \
  xvfb-run -a -s "-screen 0 1280x1024x24" "$bin" "${content[@]}" --data-dir data --record session.cmds \
  >window.out 2>window.err || status=$?
if [ $status -ne 0 ]; then
  echo "FAIL: the window session ended with $status"
  cat window.err
  exit 1
fi

fail=0
while read -r shot; do
  [ -z "$shot" ] && continue
  if ! "$png_check" colours "$shot" "$min_colours"; then
    echo "FAIL: $shot looks blank (fewer than $min_colours colours)"
    fail=1
  fi
done < <(sed -n 's/^screenshot  *//p' "$commands")

while read -r a b; do
  [ -z "$a" ] && continue
  if ! "$png_check" differ "$a" "$b"; then
    echo "FAIL: $a and $b are the same picture, so the input changed nothing on screen"
    fail=1
  fi
done < <(directive expect-differ)

while read -r shot size; do
  [ -z "$shot" ] && continue
  if ! "$png_check" filled "$shot" "$size"; then
    echo "FAIL: $shot does not fill a $size window (bars at the top or bottom)"
    fail=1
  fi
done < <(directive expect-filled)

while read -r want; do
  [ -z "$want" ] && continue
  if ! grep -Fxq -- "$want" session.cmds; then
    echo "FAIL: the recorded session lacks: $want"
    fail=1
  fi
done < <(directive expect-record)

# The recorded session replays in the headless driver without an error.
"$bin" --headless "${content[@]}" --data-dir replay-data <session.cmds >replay.jsonl 2>replay.err || true
if grep -q '"type":"error"' replay.jsonl; then
  echo "FAIL: the recorded session does not replay headless:"
  grep '"type":"error"' replay.jsonl
  fail=1
fi
actions=$(grep -cE '^(tap|drag) ' session.cmds || true)
replayed=$(grep -cE '"cmd":"(tap|drag)"' replay.jsonl || true)
if [ "$actions" != "$replayed" ]; then
  echo "FAIL: $actions recorded actions but $replayed replayed"
  fail=1
fi

# What the game stored, read back by the headless driver.
prefs_of() { printf 'prefs\nquit\n' | "$bin" --headless "${content[@]}" --data-dir "$1" 2>/dev/null | grep '"type":"prefs"' || true; }
while read -r want; do
  [ -z "$want" ] && continue
  for data in data replay-data; do
    if ! prefs_of "$data" | grep -Fq -- "$want"; then
      echo "FAIL: after the $([ $data = data ] && echo window session || echo replay) the preferences lack $want"
      prefs_of "$data"
      fail=1
    fi
  done
done < <(directive expect-prefs)

if [ $fail -ne 0 ]; then
  echo "--- recorded session"; cat session.cmds
  echo "--- window log"; cat window.err
  exit 1
fi
echo "ok: $(basename "$commands"), $actions recorded actions replayed"
