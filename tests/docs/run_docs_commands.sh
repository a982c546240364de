#!/usr/bin/env bash
# Runs the commands README.md and docs/*.md show (see commands.txt for how each is checked).
#   run_docs_commands.sh SOURCE_DIR HOLLOWGATE_BINARY
# Prints one line per command and a closing "N passed, N failed"; exits 1 when any failed or
# when a command of the docs has no line in commands.txt.
set -uo pipefail
src=$(cd "$1" && pwd)
game=$(realpath "$2")
here="$src/tests/docs"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/bin" "$scratch/home" "$scratch/work"
ln -s "$src/content" "$scratch/work/content"
ln -s "$game" "$scratch/bin/hollowgate"
export PATH="$scratch/bin:$PATH" HOME="$scratch/home" XDG_DATA_HOME="$scratch/home/data"
# A sanitized build reports the system libraries' own leaks; scripts/test suppresses them so.
if [[ -z ${LSAN_OPTIONS:-} && -f $src/tests/lsan.supp ]]; then
  export LSAN_OPTIONS="suppressions=$src/tests/lsan.supp:print_suppressions=0"
fi

declare -A kind check
while IFS= read -r line; do
  [[ -z ${line// } || $line == \#* ]] && continue
  # Fields are parted by " | " (blanks around the bar), so a command may hold a bare "|".
  k=${line%% | *} rest=${line#* | }
  if [[ $rest == *" | "* ]]; then
    c=${rest%% | *} q=${rest#* | }
  else
    c=${rest%|} q=
  fi
  k=$(xargs <<<"$k")
  c=$(sed 's/^ *//; s/ *$//' <<<"$c")
  q=$(sed 's/^ *//; s/ *$//' <<<"$q")
  kind[$c]=$k
  check[$c]=$q
done <"$here/commands.txt"

passed=0 failed=0
fail() { echo "FAIL  $1"; failed=$((failed + 1)); }

while IFS= read -r cmd; do
  [[ -z $cmd ]] && continue
  k=${kind[$cmd]:-}
  if [[ -z $k ]]; then
    fail "$cmd: shown in the docs but not in tests/docs/commands.txt"
    continue
  fi
  what=$cmd
  case $k in
    run) ;;
    window)
      what=$cmd
      [[ $what == *--frames* ]] || what+=" --frames 30"
      [[ -n ${DISPLAY:-} ]] || what+=" --headless"
      ;;
    example | self) what=${check[$cmd]} ;;
    heavy) [[ ${HG_DOCS_HEAVY:-0} == 1 ]] || what=${check[$cmd]} ;;
    *) fail "$cmd: unknown kind '$k' in commands.txt"; continue ;;
  esac
  # The game's commands run in the scratch folder (their files stay out of the tree).
  dir=$src
  [[ $what == hollowgate* ]] && dir=$scratch/work
  if [[ $k == heavy && ${HG_DOCS_HEAVY:-0} == 1 ]]; then
    # As written, without a display, so that a run that would open a window plays headless.
    out=$(cd "$dir" && env -u DISPLAY -u WAYLAND_DISPLAY timeout 3600 bash -c "$what" 2>&1)
  elif [[ $what == hollowgate* ]]; then
    # The OpenGL driver unloads at exit with allocations of its own that a sanitized build
    # reports without names; the windowed tests check our leaks with the driver kept loaded.
    out=$(cd "$dir" && SDL_AUDIODRIVER=dummy ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
      timeout 600 bash -c "$what" 2>&1)
  else
    out=$(cd "$dir" && timeout 600 bash -c "$what" 2>&1)
  fi
  code=$?
  if [[ $code -eq 0 ]]; then
    echo "ok    $cmd${what:+$([[ $what != "$cmd" ]] && echo "   (checked: $what)")}"
    passed=$((passed + 1))
  else
    fail "$cmd   (ran: $what, exit $code)"
    tail -n 15 <<<"$out" | sed 's/^/      /'
  fi
done < <(python3 "$here/extract_commands.py" "$src")

echo "$passed passed, $failed failed"
[[ $failed -eq 0 ]]
