#!/bin/sh
# Runs the windowed game given as arguments when there is a display; without one the test is
# skipped (exit 77), as a headless machine cannot open a window.
[ -n "$DISPLAY" ] || { echo "no display: skipped"; exit 77; }
mkdir -p "$(dirname "$1")"
shift
exec "$@"
