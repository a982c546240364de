#!/usr/bin/env bash
# The scene's two one-shot gates count into "TriggerCounter"; entering the scene again resets
# the count before counting anew, so two runs on one save file both end at 2.
#   counter_twice.sh BINARY -- ARGS...
set -euo pipefail
binary=$1
shift 2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
for run in 1 2; do
  "$binary" "$@" --prefs "$dir/prefs.json" >"$dir/run$run.log"
  if ! grep -q '"TriggerCounter": 2' "$dir/prefs.json"; then
    echo "after run $run the save holds:" >&2
    cat "$dir/prefs.json" >&2
    exit 1
  fi
done
echo "TriggerCounter is 2 after each of two runs"
