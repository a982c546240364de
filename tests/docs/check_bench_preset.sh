#!/usr/bin/env bash
# The quick check of the README's benchmark commands: the "bench" preset configures (in a
# scratch folder, so no build tree is touched) and every suite the README names is a target it
# builds.
set -euo pipefail
root=$(pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cmake --preset bench -B "$scratch/bench" --log-level=ERROR >"$scratch/configure.log" 2>&1 || {
  cat "$scratch/configure.log"
  echo "the bench preset does not configure"
  exit 1
}
targets=$(ninja -C "$scratch/bench" -t targets all 2>/dev/null | sed 's/:.*//')
suites=$(sed -n '/^## Benchmarks/,/^## /p' "$root/README.md" | grep -o '`[a-z_]*_bench`' | tr -d '`' | sort -u)
[[ -n $suites ]] || { echo "README.md's Benchmarks section names no suite"; exit 1; }
missing=0
for s in $suites; do
  if ! grep -qx "bench/$s\|$s" <<<"$targets"; then
    echo "README.md names the benchmark $s, which the bench preset does not build"
    missing=1
  fi
done
exit $missing
