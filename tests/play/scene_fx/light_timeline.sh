#!/usr/bin/env bash
# A seeded run gives the same light timeline every time, and another seed another one.
#   light_timeline.sh BINARY SEED OTHER_SEED -- ARGS...
# ARGS are the headless run's own; each run gets --seed, --log-frames and a save file of its own.
set -euo pipefail
binary=$1
seed=$2
other_seed=$3
shift 4
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$binary" "$@" --seed "$seed" --log-frames --prefs "$dir/a.json" >"$dir/a.log"
"$binary" "$@" --seed "$seed" --log-frames --prefs "$dir/b.json" >"$dir/b.log"
"$binary" "$@" --seed "$other_seed" --log-frames --prefs "$dir/c.json" >"$dir/c.log"
lamp_lines=$(grep -c '\] lamp: intensity' "$dir/a.log" || true)
if [[ $lamp_lines -lt 10 ]]; then
  echo "the flickering lamp logged $lamp_lines changes; expected a timeline" >&2
  exit 1
fi
if ! diff -u "$dir/a.log" "$dir/b.log"; then
  echo "two runs with seed $seed logged different timelines" >&2
  exit 1
fi
if diff -q <(grep '\] lamp: ' "$dir/a.log") <(grep '\] lamp: ' "$dir/c.log") >/dev/null; then
  echo "seeds $seed and $other_seed gave the same lamp timeline: the flicker ignores the seed" >&2
  exit 1
fi
echo "same light timeline: $(wc -l <"$dir/a.log") lines, $lamp_lines lamp changes"
