#!/usr/bin/env bash
# A headless --watch run of FIXTURE's scene "Watched" (copied first): an edit of the scene file
# takes effect while the program runs, then a faulty edit is reported and the scene stays.
#   watch_headless.sh BINARY FIXTURE
# The run is paced to the clock (--watch does that), so it lasts its frames / fps seconds; each
# wait below gives up after a bound and fails the test with the log so far.
set -euo pipefail
binary=$1
fixture=$2
dir=$(mktemp -d)
pid=
cleanup() {
  [[ -n $pid ]] && kill "$pid" 2>/dev/null || true
  rm -rf "$dir"
}
trap cleanup EXIT
cp -r "$fixture" "$dir/content"
log=$dir/run.log
scene=$dir/content/scenes/Watched.json

# Waits until the log has a line with TEXT (fixed string), at most 30 s.
wait_for() {
  for _ in $(seq 300); do
    grep -qF -- "$1" "$log" && return 0
    if [[ -n $pid ]] && ! kill -0 "$pid" 2>/dev/null; then break; fi
    sleep 0.1
  done
  echo "never saw: $1" >&2
  cat "$log" >&2
  exit 1
}

"$binary" --headless --watch --content "$dir/content" --scene Watched --frames 3600 \
  --prefs "$dir/save/prefs.json" >"$log" 2>&1 &
pid=$!
wait_for "Watching 4 files of scene 'Watched' for changes"
wait_for "watched: version 1"

sed -i 's/watched: version 1/watched: version 2/' "$scene"
wait_for "Reloaded scene 'Watched'"
wait_for "watched: version 2"

sed -i 's/"startMessage"/"startMesage"/' "$scene"
wait_for "[error] Scene 'Watched' was not reloaded: 1 fault; the running scene stays"
grep -qF "unknown field 'startMesage' of DebugLog (did you mean 'startMessage'?)" "$log"

# The running scene stayed: a later edit that mends the file reloads it again.
sed -i 's/"startMesage"/"startMessage"/; s/watched: version 2/watched: version 3/' "$scene"
wait_for "watched: version 3"
kill "$pid"
wait "$pid" 2>/dev/null || true
pid=
if [[ $(grep -c "Reloaded scene 'Watched'" "$log") -ne 2 ]]; then
  cat "$log" >&2
  exit 1
fi
echo "the edit took effect, the faulty edit left the scene, the mend reloaded it"
