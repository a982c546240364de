#!/usr/bin/env bash
# Makes the creatures' sound, content/assets/sounds/actors_growl.wav, with sox: a low, rough
# growl that swells and fades, so that it loops as a creature's breathing. Re-runnable: sox runs
# with a fixed seed (-R), so every run writes the same bytes and a clean tree stays clean.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="$root/content/assets/sounds"
mkdir -p "$out"

command -v sox >/dev/null || { echo "error: sox is missing (apt-get install sox)" >&2; exit 1; }

# Mono, 22.05 kHz, 16 bit, like the game's other sounds. Two detuned low saws, wobbling, driven
# rough, then softened; the level drops before the filter so nothing clips.
sox -R -r 22050 -c 1 -b 16 -n "$out/actors_growl.wav" synth 1.2 sawtooth 62 sawtooth 67 \
  tremolo 9 60 overdrive 12 gain -10 lowpass 700 fade h 0.25 1.2 0.45 gain -n -3

echo "wrote $out/actors_growl.wav"
