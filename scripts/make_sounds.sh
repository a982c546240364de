#!/usr/bin/env bash
# Makes the game's generic sounds in content/assets/sounds with sox:
#   ambient_corridor.wav  a looping bed for the demo corridors: a low electrical hum, a slow
#                         rumble far off and a faint, wavering air noise (10 s, ends as it starts)
#   ambient_deep.wav      a darker bed for deeper levels: sub drone and distant wind (12 s loop)
#   footstep_1..4.wav     footsteps on concrete: a soft thud and a short gritty scuff, each a
#                         little different
#   flashlight_click.wav  the torch's switch
#   door_creak_slow.wav   a long, slow hinge creak for heavy doors
#   keypad_press.wav      a dull key press (under the keypad's beep)
# Re-runnable: sox runs with a fixed seed (-R), so every run writes the same bytes and a clean tree
# stays clean. Files of other folders' scripts (actors_, loot_, menu_) are not touched.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="$root/content/assets/sounds"
mkdir -p "$out"

command -v sox >/dev/null || { echo "error: sox is missing (apt-get install sox)" >&2; exit 1; }

format=(-R -V1 -r 22050 -c 1 -b 16)
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

# Beds: mixed from layers, faded in and out over half a second at each end so the loop point is
# silent-to-silent at the same low level. Levels are normalised low: a bed sits under everything.
sox "${format[@]}" -n "$tmp/hum.wav" synth 10 sine 50 sine 100 sine 150 gain -14 tremolo 0.3 15
sox "${format[@]}" -n "$tmp/rumble.wav" synth 10 brownnoise lowpass 120 tremolo 0.1 70 gain -4
sox "${format[@]}" -n "$tmp/air.wav" synth 10 pinknoise bandpass 900 600 tremolo 0.17 60 gain -22
sox -m "$tmp/hum.wav" "$tmp/rumble.wav" "$tmp/air.wav" "${format[@]}" "$out/ambient_corridor.wav" \
  fade t 0.5 10 0.5 gain -n -14

sox "${format[@]}" -n "$tmp/sub.wav" synth 12 sine 38 sine 41 gain -10 tremolo 0.07 50
sox "${format[@]}" -n "$tmp/wind.wav" synth 12 brownnoise bandpass 300 250 tremolo 0.05 80 gain -6
sox -m "$tmp/sub.wav" "$tmp/wind.wav" "${format[@]}" "$out/ambient_deep.wav" \
  reverb 60 fade t 0.6 12 0.6 gain -n -12

# Footsteps: a low thud (a quick downward sine sweep) under a short burst of filtered noise.
step() {
  local n=$1 pitch=$2 grit=$3
  sox "${format[@]}" -n "$tmp/thud$n.wav" synth 0.16 sine "$pitch"-40 fade q 0.002 0.16 0.13
  sox "${format[@]}" -n "$tmp/scuff$n.wav" synth 0.09 whitenoise bandpass "$grit" 1500 \
    fade q 0.001 0.09 0.08 gain -9
  sox -m "$tmp/thud$n.wav" "$tmp/scuff$n.wav" "${format[@]}" "$out/footstep_$n.wav" \
    pad 0 0.12 reverb 20 20 30 gain -n -6
}
step 1 110 2200
step 2 98 2600
step 3 120 1900
step 4 104 2400

sox "${format[@]}" -n "$out/flashlight_click.wav" synth 0.03 square 2400 fade q 0.001 0.03 0.02 \
  gain -n -8

sox "${format[@]}" -n "$out/door_creak_slow.wav" synth 1.8 sawtooth 180-140 tremolo 23 80 \
  bandpass 700 400 overdrive 8 fade h 0.2 1.8 0.5 gain -n -8

sox "${format[@]}" -n "$out/keypad_press.wav" synth 0.06 brownnoise lowpass 900 \
  fade q 0.001 0.06 0.05 gain -n -10

echo "wrote the generic sounds to $out"
