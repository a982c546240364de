/*
 * Turns a window run into a script file that can be replayed. Open creates a temporary file beside
 * the target, WriteHeader puts the replay command in comment lines, EndFrame appends the lines of
 * one frame, and Finish adds the quit line and renames the temporary file over the target. Actions
 * passed to Add reach the file only through EndFrame, together with the driving script's lines due
 * by then. The writing methods share failed_at_: once it is nonzero nothing more is written, and
 * Finish reports the failure.
 */
#include "app/desktop/input_recorder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "core/log/log.h"

namespace hg {
namespace {

namespace fs = std::filesystem;

// Two existing paths are compared by file identity, so a link to the same file is caught too. When
// either is missing, the resolved paths are compared instead, so "./x" still equals "x".
bool SameFile(const std::string& a, const std::string& b) {
  std::error_code ec;
  if (fs::exists(a, ec) && fs::exists(b, ec)) return fs::equivalent(a, b, ec);
  return fs::weakly_canonical(fs::absolute(a, ec), ec) ==
         fs::weakly_canonical(fs::absolute(b, ec), ec);
}

// A word of a shell command: as is when it is plain, else in single quotes.
std::string ShellWord(const std::string& word) {
  // An empty word is not plain: without quotes it would vanish from the command.
  const bool plain = !word.empty() && word.find_first_not_of(
                                          "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                          "0123456789_-./=:+,@%") == std::string::npos;
  if (plain) return word;
  std::string out = "'";
  // Nothing can be escaped inside single quotes, so a quote closes the string, adds an escaped
  // quote and opens it again: it's becomes 'it'\''s'.
  for (const char c : word) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// Keeps the header's paths valid whatever folder the replay starts in; on an error the path stays
// as given.
std::string Absolute(const std::string& path) {
  std::error_code ec;
  const fs::path p = fs::absolute(path, ec);
  return ec ? path : p.lexically_normal().string();
}

}  // namespace

InputRecorder::~InputRecorder() {
  if (file_ == nullptr || finished_) return;
  std::fclose(file_);
  if (frames_recorded_ == 0) {
    std::remove(temp_.c_str());
  } else {
    std::fprintf(stderr, "hollowgate: the recording stopped early; what was played is in '%s'\n",
                 temp_.c_str());
  }
}

bool InputRecorder::Open(const std::string& path, const std::string& script_path,
                         std::string& error) {
  std::error_code ec;
  if (path.empty()) {
    error = "--record needs a file name";
    return false;
  }
  if (fs::is_directory(path, ec)) {
    error = "cannot record to '" + path + "': it is a folder, not a file";
    return false;
  }
  if (!script_path.empty() && SameFile(path, script_path)) {
    error = "cannot record to '" + path +
            "': it is the --script file, which the recording would replace";
    return false;
  }
  // The same folder keeps the later rename within one file system, and the process id keeps two
  // running recorders apart: "a.txt" in process 42 gives "a.txt.42.part".
  const std::string temp = path + "." + std::to_string(::getpid()) + ".part";
  // O_EXCL makes this fail rather than overwrite a file of that name, such as one kept from an
  // earlier run.
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) {
    const fs::path folder = fs::path(path).parent_path();
    error = "cannot write the recording '" + path + "': " + std::strerror(errno) +
            " (the folder '" + (folder.empty() ? std::string(".") : folder.string()) +
            "' must exist and take new files)";
    return false;
  }
  file_ = ::fdopen(fd, "w");
  if (file_ == nullptr) {
    // The message is built before close and remove, which may change errno.
    error = "cannot write the recording '" + path + "': " + std::strerror(errno);
    ::close(fd);
    std::remove(temp.c_str());
    return false;
  }
  path_ = path;
  temp_ = temp;
  frame_text_.reserve(4096);
  return true;
}

void InputRecorder::WriteHeader(const RecordingInfo& info) {
  const std::string content = Absolute(info.content);
  std::string text =
      "# Hollowgate input recording: the player's input frame by frame, an input script\n";
  text += "# seed " + std::to_string(info.seed) + ", scene " +
          (info.scene.empty() ? std::string("(the first of the build list)") : info.scene) +
          ", content " + content + ", " + ScriptNumber(static_cast<float>(info.fps)) +
          " frames a second\n";
  if (!info.script.empty()) text += "# driven by the script " + Absolute(info.script) + "\n";
  std::string command = "hollowgate --headless --content " + ShellWord(content);
  if (!info.scene.empty()) command += " --scene " + ShellWord(info.scene);
  command += " --seed " + std::to_string(info.seed);
  if (info.fps != 60) command += " --fps " + ScriptNumber(static_cast<float>(info.fps));
  // Names the final path, not the temporary one, so the command holds once Finish has renamed the
  // file. The shell runs mktemp at replay time, which gives each replay an empty save folder.
  command += " --script " + ShellWord(Absolute(path_)) + " --prefs \"$(mktemp -d)/prefs.json\"";
  text += "# replay (from a fresh save):\n#   " + command + "\n";
  if (info.prefsExisted) {
    text += "# The run started from the save " + Absolute(info.prefs) +
            ", not a fresh one: replay with a copy of it as --prefs, as a fresh save may play "
            "differently.\n";
  }
  Write(text);
}

void InputRecorder::EndFrame(int64_t frame, Vec2 mouse_delta, Vec2 screen) {
  // Takes the script lines due since the last call. next_script_ only moves forward, so each line
  // is handed over once, and the lines must be sorted by frame. With lines at frames 2, 5 and 5,
  // and frame 2 already ended, frame 5 moves the index from 1 to 3 and passes two lines.
  const size_t first = next_script_;
  while (next_script_ < script_.size() && script_[next_script_].frame <= frame) ++next_script_;
  const std::span<const RecordedScriptLine> script(script_.data() + first, next_script_ - first);
  frame_text_.clear();
  lines_.EndFrame(frame, {mouse_delta, screen, script}, frame_text_);
  ++frames_recorded_;
  if (frame_text_.empty() || failed_at_ != 0) return;
  Write(frame_text_);
  if (failed_at_ == 0 && std::fflush(file_) != 0) WriteFailed(errno);
  // WriteFailed knows only the count of frames, so the real frame number replaces it here. Later
  // frames return above and leave it alone.
  if (failed_at_ != 0) failed_at_ = frame;
}

void InputRecorder::Write(const std::string& text) {
  if (file_ == nullptr || failed_at_ != 0) return;
  if (std::fwrite(text.data(), 1, text.size(), file_) != text.size()) WriteFailed(errno);
}

void InputRecorder::WriteFailed(int error_number) {
  // Must not be 0, which means no failure, so a failed header counts as frame 1.
  failed_at_ = frames_recorded_ > 0 ? frames_recorded_ : 1;
  // A short write may leave errno at 0; EIO then gives the message a reason.
  failure_ = std::strerror(error_number != 0 ? error_number : EIO);
  // Said at once, so the player knows before playing on; Finish reports it again at the end.
  Log::Error("cannot write the recording " + path_ + ": " + failure_ +
             "; the input from here on is not recorded");
}

std::string InputRecorder::FailureText() const {
  return "cannot write the recording '" + path_ + "': " + failure_ +
         "; what was recorded before frame " + std::to_string(failed_at_) + " is in '" + temp_ +
         "'";
}

bool InputRecorder::Finish(int64_t last_frame, std::string& error) {
  if (file_ == nullptr) return true;
  finished_ = true;
  if (failed_at_ == 0) {
    // A run that ends before its first frame still gets "at 1".
    const std::string end = "at " + std::to_string(last_frame < 1 ? 1 : last_frame) + "\nquit\n";
    Write(end);
  }
  // The order matters: the data must be on disk before the rename, or a power cut could leave a
  // partial file under the final name. The close runs even after a failure, to release the file,
  // but does not replace the first reason.
  if (failed_at_ == 0 && std::fflush(file_) != 0) WriteFailed(errno);
  if (failed_at_ == 0 && ::fsync(::fileno(file_)) != 0) WriteFailed(errno);
  if (std::fclose(file_) != 0 && failed_at_ == 0) WriteFailed(errno);
  file_ = nullptr;
  if (failed_at_ == 0 && std::rename(temp_.c_str(), path_.c_str()) != 0) {
    failure_ = std::string("cannot move it into place: ") + std::strerror(errno);
    // All frames were written by now, so the number is one past the last: after frame 300 the
    // message says "before frame 301".
    failed_at_ = last_frame + 1;
  }
  if (failed_at_ != 0) {
    error = FailureText();
    return false;
  }
  return true;
}

}  // namespace hg
