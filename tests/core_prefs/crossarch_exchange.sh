#!/usr/bin/env bash
# Save files cross between builds: the host tool writes, the emulated target verifies, and the
# reverse.   crossarch_exchange.sh HOST_TOOL TARGET_TOOL EMULATOR...
set -euo pipefail
host=$1
target=$2
shift 2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$host" write "$dir/from_host.json"
"$@" "$target" verify "$dir/from_host.json"
"$@" "$target" write "$dir/from_target.json"
"$host" verify "$dir/from_target.json"
