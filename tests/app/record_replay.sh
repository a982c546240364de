#!/bin/sh
# A window run driven by a script and recorded (--record), then the recording replayed headless:
# the two logs are the same, frame numbers and times included, after dropping the lines only a
# window logs (its size and driver, "no sound device", "gamepad connected", pictures it could not
# draw, "recording FILE").
# Without a display the test is skipped (exit 77).
#   record_replay.sh GAME FIXTURE SCRIPT OUT_DIR
set -eu
[ -n "${DISPLAY:-}" ] || { echo "no display: skipped"; exit 77; }
game=$1 fixture=$2 script=$3 out=$4
rm -rf "$out"
mkdir -p "$out"
"$game" --content "$fixture" --seed 3 --frames 20 --width 640 --height 480 --script "$script" \
  --record "$out/run.txt" --prefs "$out/window/prefs.json" --log-frames >"$out/window.log"
replay=$(sed -n 's/^#   //p' "$out/run.txt")
case $replay in
  "hollowgate --headless "*) ;;
  *) echo "the header has no replay command: $replay" >&2; exit 1 ;;
esac
# The header's command as written, with this build's game and a fresh save folder.
(cd "$out" && eval "\"$game\" ${replay#hollowgate } --log-frames") >"$out/replay.log"
drop='\] (window |no sound device|gamepad connected|cannot read picture |recording )'
grep -Ev "$drop" "$out/window.log" >"$out/window.game.log" || true
grep -Ev "$drop" "$out/replay.log" >"$out/replay.game.log" || true
grep -q '\] record: left button$' "$out/window.game.log" || { echo "the click did not reach the game" >&2; exit 1; }
if ! diff -u "$out/window.game.log" "$out/replay.game.log"; then
  echo "the replay's log differs from the recorded run's" >&2
  exit 1
fi
# The script's lines are in the recording, its check included; nothing is left beside it.
grep -q '^expect-log record: use$' "$out/run.txt"
[ "$(ls "$out" | grep -c '\.part$')" = 0 ]
echo "same log: $(wc -l <"$out/window.game.log") lines"
