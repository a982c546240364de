#pragma once
// `--record FILE`: the player's input in the window, written as an input script that
// `hollowgate --headless --script FILE` replays with the same log (docs/headless.md, "Recording").
//
// How the replay stays the same:
//   - the window runs the fixed interval of headless runs (1/--fps) while recording, paced to the
//     clock so the game keeps its real speed on a fast display (a machine that cannot draw that
//     many frames a second plays in slow motion instead);
//   - while the window has no focus no frame runs at all (the frames a replay steps are exactly
//     the recorded ones); the keys, buttons and sticks let go at the focus loss are recorded
//     at the next frame that runs;
//   - input is written as the script replays it (RecordLines), with the window's drawable size
//     as `screen` lines, so pointer positions and the UI mean the same pixels.
//
// The file: lines go to a temporary file beside FILE (`FILE.<pid>.part`) as the frames run,
// flushed every frame with input, so a crash keeps what was played. At the end (the frame limit,
// the game quitting, the window closed) a `quit` line at the last frame is added and the file is
// synced and renamed over FILE. A failure to write is logged when it happens and reported by
// Finish; the temporary file then stays, and FILE is left as it was.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "app/desktop/record_lines.h"

namespace hg {

/// What the header comment says about the run.
struct RecordingInfo {
  std::string content;
  /// The scene asked for; empty: the first scene of the build list.
  std::string scene;
  uint32_t seed = 0;
  double fps = 60;
  /// The save file the run uses, and whether it held a save at the start (a replay from a fresh
  /// save may then play differently).
  std::string prefs;
  bool prefsExisted = false;
  /// The script the window run was driven with, if any (its lines are in the recording).
  std::string script;
};

class InputRecorder {
 public:
  InputRecorder() = default;
  /// Unfinished: the temporary file goes when no frame was recorded, else it stays (named on
  /// stderr) with what was played.
  ~InputRecorder();
  InputRecorder(const InputRecorder&) = delete;
  InputRecorder& operator=(const InputRecorder&) = delete;

  /// Checks that `path` can be written (not a folder, not the driving script `script_path`, its
  /// folder exists and takes a new file) by creating the temporary file beside it. False with
  /// `error` (one line, no "hollowgate:" prefix) and nothing created otherwise.
  bool Open(const std::string& path, const std::string& script_path, std::string& error);
  /// The header comment: seed, scene, content and the command that replays the file.
  void WriteHeader(const RecordingInfo& info);
  /// Lines of the driving script, in frame order; each is written at the frame it runs.
  void SetScriptLines(std::vector<RecordedScriptLine> lines) { script_ = std::move(lines); }

  /// One action the window applied to the input layer this frame.
  void Add(const InputAction& action) { lines_.Add(action); }
  /// Ends frame `frame` (the input layer's frame number): its lines go to the file.
  void EndFrame(int64_t frame, Vec2 mouse_delta, Vec2 screen);
  /// Adds `quit` at `last_frame` (at least 1), then flushes, syncs and renames the file into
  /// place. False with `error` (one line) when any write failed; the temporary file then stays.
  bool Finish(int64_t last_frame, std::string& error);

  bool open() const { return file_ != nullptr; }
  const std::string& path() const { return path_; }
  const std::string& tempPath() const { return temp_; }

 private:
  void Write(const std::string& text);
  void WriteFailed(int error_number);
  std::string FailureText() const;

  std::FILE* file_ = nullptr;
  std::string path_, temp_;
  RecordLines lines_;
  std::string frame_text_;
  std::vector<RecordedScriptLine> script_;
  size_t next_script_ = 0;
  int64_t frames_recorded_ = 0;
  int64_t failed_at_ = 0;  // the frame whose lines could not be written, or 0
  std::string failure_;
  bool finished_ = false;
};

}  // namespace hg
