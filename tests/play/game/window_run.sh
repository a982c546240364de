#!/bin/sh
# Runs the windowed game given as arguments (after the screenshot path, whose folder it makes).
#
# Each run gets a private virtual display when Xvfb is installed, so windowed runs can go side by
# side: on a shared display a second window takes the focus and the game pauses while its window
# has none. Xvfb picks a free display number itself (-displayfd), which two runs starting at once
# cannot both take. Without Xvfb the run uses $DISPLAY, and without a display it is skipped
# (exit 77), as a headless machine cannot open a window.
mkdir -p "$(dirname "$1")"
shift

if ! command -v Xvfb >/dev/null 2>&1; then
  [ -n "$DISPLAY" ] || { echo "no display: skipped"; exit 77; }
  exec "$@"
fi

dir=$(mktemp -d) || exit 1
mkfifo "$dir/fd" || exit 1
# Big enough for a landscape and a portrait window; the game draws into its own buffer anyway.
Xvfb -displayfd 3 -screen 0 1920x1920x24 -nolisten tcp -noreset 3>"$dir/fd" 2>"$dir/xvfb.log" &
xvfb=$!
cleanup() {
  kill "$xvfb" 2>/dev/null
  wait "$xvfb" 2>/dev/null
  rm -rf "$dir"
}
trap cleanup EXIT
trap 'exit 1' INT TERM
read -r number <"$dir/fd"
if [ -z "$number" ]; then
  echo "window_run: Xvfb did not start:" >&2
  cat "$dir/xvfb.log" >&2
  exit 1
fi
DISPLAY=:$number "$@"
