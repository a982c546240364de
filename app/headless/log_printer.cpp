/*
 * Turns each log entry into one line of text while a LogPrinter lives. The sink does all the work,
 * and the prefix takes its frame and times from the engine that is current when the entry is
 * logged.
 */
#include "app/headless/log_printer.h"

#include "core/log/log.h"
#include "core/scene/engine.h"

namespace hg {
namespace {

std::string Prefix() {
  const Engine* e = Engine::CurrentOrNull();
  if (e == nullptr) return "[frame 0 t=0.000 rt=0.000] ";
  char buf[96];
  std::snprintf(buf, sizeof buf, "[frame %lld t=%.3f rt=%.3f] ",
                static_cast<long long>(e->time().frameNumber), e->time().scaledNow,
                e->time().realNow);
  return buf;
}

}  // namespace

LogPrinter::LogPrinter(std::FILE* file, bool frame_prefix)
    : file_(file), frame_prefix_(frame_prefix) {
  // The sink captures `this` and writes to `file_`, which is never closed here, so the owner must
  // keep the file open until the printer is gone.
  sink_ = Log::AddSink([this](const LogEntry& entry) {
    const std::string line = (frame_prefix_ ? Prefix() : std::string()) + "[" +
                             std::string(LogLevelName(entry.level)) + "] " + entry.text + "\n";
    std::fputs(line.c_str(), stdout);
    // Flushed per line: a run that is killed or crashes still shows how far it got.
    std::fflush(stdout);
    if (file_ != nullptr) {
      std::fputs(line.c_str(), file_);
      std::fflush(file_);
    }
  });
}

LogPrinter::~LogPrinter() {
  Log::RemoveSink(sink_);
}

}  // namespace hg
