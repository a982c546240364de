#pragma once
// The game's log: three levels, any number of sinks. Texts are logged exactly as given.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace hg {

enum class LogLevel { Info, Warning, Error };

/// "info", "warning" or "error": the word used in the `[level] text` line form.
std::string_view LogLevelName(LogLevel level);

struct LogEntry {
  LogLevel level;
  std::string text;
};

/// A sink receives every entry while it is registered; sinks run in registration order.
using LogSink = std::function<void(const LogEntry&)>;

class Log {
 public:
  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  static void Write(LogLevel level, std::string_view text);

  /// Returns an id for RemoveSink.
  static int AddSink(LogSink sink);
  static void RemoveSink(int id);
  /// When on (the default), entries with no sink at all go to stderr so nothing is lost.
  static void SetFallbackToStderr(bool on);
};

/// Captures every entry logged during its lifetime (tests read them).
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogEntry>& entries() const { return entries_; }
  /// True when some entry has exactly this text (and level, when given).
  bool Has(std::string_view text) const;
  bool Has(LogLevel level, std::string_view text) const;
  /// Number of entries with exactly this text.
  int Count(std::string_view text) const;
  /// Texts only, in order.
  std::vector<std::string> Texts() const;
  void Clear() { entries_.clear(); }

 private:
  std::vector<LogEntry> entries_;
  int sink_id_ = 0;
};

}  // namespace hg
