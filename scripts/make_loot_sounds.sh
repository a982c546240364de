#!/usr/bin/env bash
# Makes the loot sounds in content/assets/sounds with sox: loot_spawn.wav (a short rising
# sparkle as a pick-up appears), loot_idle.wav (a faint shimmer that loops while it waits) and
# loot_collect.wav (a bright two-note coin chime). Re-runnable: sox runs with a fixed seed (-R),
# so every run writes the same bytes and a clean tree stays clean.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="$root/content/assets/sounds"
mkdir -p "$out"

command -v sox >/dev/null || { echo "error: sox is missing (apt-get install sox)" >&2; exit 1; }

# Mono, 22.05 kHz, 16 bit, like the game's other sounds.
format=(-R -r 22050 -c 1 -b 16)

# A sine sweeping up an octave, with a quick fade.
sox "${format[@]}" -n "$out/loot_spawn.wav" synth 0.35 sine 660-1320 \
  fade q 0.01 0.35 0.2 gain -n -6

# A high tone with a slow shimmer; the fades at both ends keep the loop free of clicks.
sox "${format[@]}" -n "$out/loot_idle.wav" synth 2.0 sine 1760 \
  tremolo 2 40 fade h 0.3 2.0 0.3 gain -n -20

# Two struck notes, the second a fifth above, each decaying fast.
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
sox "${format[@]}" -n "$tmp/a.wav" synth 0.12 sine 1318.5 fade q 0.003 0.12 0.11
sox "${format[@]}" -n "$tmp/b.wav" synth 0.4 sine 1975.5 fade q 0.003 0.4 0.37
sox -R "$tmp/a.wav" "$tmp/b.wav" "$out/loot_collect.wav" gain -n -3

for f in loot_spawn loot_idle loot_collect; do echo "wrote $out/$f.wav"; done
