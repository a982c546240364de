#pragma once
// Prints the log one line per entry, `[info] text`, on stdout and optionally into a file, with
// an optional `[frame 120 t=2.000 rt=2.000] ` prefix (frame, scaled and real seconds).

#include <cstdio>
#include <string>

namespace hg {

class LogPrinter {
 public:
  /// Registers a log sink for its lifetime. `file` may be null.
  LogPrinter(std::FILE* file, bool frame_prefix);
  ~LogPrinter();
  LogPrinter(const LogPrinter&) = delete;
  LogPrinter& operator=(const LogPrinter&) = delete;

 private:
  std::FILE* file_;
  bool frame_prefix_;
  int sink_ = 0;
};

}  // namespace hg
