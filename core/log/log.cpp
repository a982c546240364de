/*
 * Passes each entry synchronously to the registered sinks in the order they were added, or to
 * stderr when there are none and the fallback is on. LogCapture is itself such a sink, recording
 * entries from its construction to its destruction.
 */
#include "core/log/log.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace hg {
namespace {

struct SinkSlot {
  int id;
  LogSink sink;
};

struct LogState {
  std::vector<SinkSlot> sinks;
  int next_id = 1;
  bool fallback = true;
};

LogState& State() {
  // Built on first use, so logging also works from the static initializers of other source files.
  static LogState state;
  return state;
}

}  // namespace

std::string_view LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "info";
}

void Log::Info(std::string_view text) {
  Write(LogLevel::Info, text);
}
void Log::Warning(std::string_view text) {
  Write(LogLevel::Warning, text);
}
void Log::Error(std::string_view text) {
  Write(LogLevel::Error, text);
}

void Log::Write(LogLevel level, std::string_view text) {
  LogState& state = State();
  const LogEntry entry{level, std::string(text)};
  if (state.sinks.empty()) {
    if (state.fallback) {
      // Both %s need terminated strings: level names are literals, and the text was copied into a
      // std::string.
      std::fprintf(stderr, "[%s] %s\n", LogLevelName(level).data(), entry.text.c_str());
    }
    return;
  }
  // Index loop: a sink may add or remove sinks while it runs.
  for (size_t i = 0; i < state.sinks.size(); ++i) {
    // Called through a copy, because a sink that adds or removes sinks could move or destroy the
    // stored function while it runs.
    LogSink sink = state.sinks[i].sink;
    sink(entry);
  }
}

int Log::AddSink(LogSink sink) {
  LogState& state = State();
  // Removal does not free an id for reuse, so removing the same sink twice does nothing the second
  // time.
  const int id = state.next_id++;
  state.sinks.push_back({id, std::move(sink)});
  return id;
}

void Log::RemoveSink(int id) {
  auto& sinks = State().sinks;
  sinks.erase(
      std::remove_if(sinks.begin(), sinks.end(), [id](const SinkSlot& s) { return s.id == id; }),
      sinks.end());
}

void Log::SetFallbackToStderr(bool on) {
  State().fallback = on;
}

LogCapture::LogCapture() {
  // The sink holds this object's address, so the capture must stay in place until its destructor
  // removes the sink.
  sink_id_ = Log::AddSink([this](const LogEntry& e) { entries_.push_back(e); });
}

LogCapture::~LogCapture() {
  Log::RemoveSink(sink_id_);
}

bool LogCapture::Has(std::string_view text) const {
  return Count(text) > 0;
}

bool LogCapture::Has(LogLevel level, std::string_view text) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const LogEntry& e) { return e.level == level && e.text == text; });
}

int LogCapture::Count(std::string_view text) const {
  // Compares whole texts: "load" does not count an entry "load failed".
  return static_cast<int>(std::count_if(entries_.begin(), entries_.end(),
                                        [&](const LogEntry& e) { return e.text == text; }));
}

std::vector<std::string> LogCapture::Texts() const {
  std::vector<std::string> out;
  out.reserve(entries_.size());
  for (const LogEntry& e : entries_) out.push_back(e.text);
  return out;
}

}  // namespace hg
