#!/usr/bin/env bash
# Makes the menus' music, content/assets/sounds/menu_music.wav, with sox: a slow music-box tune
# in A minor over a low, breathing drone, 8 seconds long, that loops without a click (both ends
# fade to silence). Re-runnable: sox runs with a fixed seed (-R), so every run writes the same
# bytes and a clean tree stays clean.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="$root/content/assets/sounds"
mkdir -p "$out"

command -v sox >/dev/null || { echo "error: sox is missing (apt-get install sox)" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Mono, 22.05 kHz, 16 bit, like the game's other sounds.
fmt=(-R -r 22050 -c 1 -b 16)

# The tune: eight plucked notes of one second each.
notes=(A4 C5 E5 D5 C5 B4 G4 E4)
parts=()
for i in "${!notes[@]}"; do
  n="${notes[$i]}"
  # pluck needs 44.1 kHz; the note is resampled to the game's rate.
  sox -R -r 44100 -c 1 -b 16 -n "$work/note_$i.wav" synth 1.0 pluck "$n" gain -6 \
    fade q 0.005 1.0 0.9 rate 22050
  parts+=("$work/note_$i.wav")
done
sox "${fmt[@]}" "${parts[@]}" "$work/tune.wav"

# The drone: two low sines a fifth apart, slowly swelling.
sox "${fmt[@]}" -n "$work/drone_a.wav" synth 8.0 sine A1 gain -14
sox "${fmt[@]}" -n "$work/drone_e.wav" synth 8.0 sine E2 gain -17
sox "${fmt[@]}" -m "$work/drone_a.wav" "$work/drone_e.wav" "$work/drone.wav" tremolo 0.25 40

# Together, with a little room, faded at both ends so the loop joins quietly.
sox "${fmt[@]}" -m "$work/tune.wav" "$work/drone.wav" "$out/menu_music.wav" \
  reverb 40 50 60 fade t 0.3 8.0 0.6 gain -n -4

echo "wrote $out/menu_music.wav"
