#!/usr/bin/env bash
# Runs the game in a window on a private virtual display with Mesa's software OpenGL, then checks
# the screenshot it wrote.
#
#   window_shot.sh SHOT WIDTH HEIGHT CHECKER... -- GAME [GAME-ARGS...]
#
# The game is given its size and --screenshot SHOT here. Exit 77 (skipped) without xvfb-run.
set -euo pipefail
shot=$1 width=$2 height=$3
shift 3
checker=()
while [[ $# -gt 0 && $1 != -- ]]; do
  checker+=("$1")
  shift
done
[[ $# -gt 1 ]] || { echo "usage: window_shot.sh SHOT WIDTH HEIGHT CHECKER... -- GAME [ARGS...]" >&2; exit 2; }
shift

command -v xvfb-run >/dev/null 2>&1 || { echo "no xvfb-run: skipped"; exit 77; }
rm -f "$shot"
mkdir -p "$(dirname "$shot")"

# softpipe: under user-mode emulation llvmpipe draws this scene wrong (blown-out, banded light)
# although it is the faster of the two; softpipe draws it as the host does.
xvfb-run -a -s "-screen 0 ${width}x${height}x24" \
  env LIBGL_ALWAYS_SOFTWARE=1 GALLIUM_DRIVER=softpipe "$@" \
  --width "$width" --height "$height" --screenshot "$shot"
[[ -f $shot ]] || { echo "window_shot: the game wrote no $shot" >&2; exit 1; }
"${checker[@]}" "$shot" "$width" "$height"
