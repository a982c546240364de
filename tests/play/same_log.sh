#!/usr/bin/env bash
# The same scripted run logs the same lines on the host and on the emulated target.
#   same_log.sh HOST_BINARY TARGET_BINARY EMULATOR... -- ARGS...
set -euo pipefail
host=$1
target=$2
shift 2
emulator=()
while [[ $# -gt 0 && $1 != -- ]]; do
  emulator+=("$1")
  shift
done
shift
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$host" "$@" --prefs "$dir/host.json" >"$dir/host.log"
"${emulator[@]}" "$target" "$@" --prefs "$dir/target.json" >"$dir/target.log"
if ! diff -u "$dir/host.log" "$dir/target.log"; then
  echo "the logs differ" >&2
  exit 1
fi
echo "same log: $(wc -l <"$dir/host.log") lines"
