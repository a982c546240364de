#pragma once
// The analytics service the game talks to: an asynchronous dependency check, the default app
// instance, a collection switch, and named events. One process-wide instance (Global). While
// collection is on (and the check has found the service available), each event is appended as
// one JSON line to a file in the data folder:
//   {"name":"level_start","time":12.5}
//   {"name":"shop","param":"item","value":"sword","time":30.0}
//   {"name":"score","param":"points","value":120.0,"time":41.25}
// "time" is the real time of the running engine in seconds (0 without one).

#include <functional>
#include <string>
#include <string_view>

namespace hg {

struct AnalyticsSettings {
  /// Folder of the event file. Empty: events are counted but written nowhere.
  std::string dataFolder;
  /// Status the dependency check reports: 0 is available; tests set others for failures.
  int dependencyStatus = 0;
};

/// File name of the event log inside the data folder.
inline constexpr const char* kAnalyticsFileName = "analytics_events.jsonl";

/// The service's app record; the game only asks for it before switching collection on.
struct AnalyticsApp {
  std::string name = "[DEFAULT]";
};

class AnalyticsService {
 public:
  explicit AnalyticsService(AnalyticsSettings settings = {});
  ~AnalyticsService();
  AnalyticsService(const AnalyticsService&) = delete;
  AnalyticsService& operator=(const AnalyticsService&) = delete;

  static AnalyticsService& Global();
  /// Installs `service` as Global (null: back to the default one); returns the previous one.
  static AnalyticsService* SwapGlobal(AnalyticsService* service);

  void Configure(AnalyticsSettings settings) { settings_ = std::move(settings); }
  const AnalyticsSettings& settings() const { return settings_; }

  /// Starts the check; `done(status)` runs on the main thread in a later frame (from Tick),
  /// never inside this call. Status 0 makes the service available.
  void CheckAndFixDependencies(std::function<void(int status)> done);
  /// True once a check has reported status 0.
  bool available() const { return available_; }
  const AnalyticsApp& DefaultInstance() const { return app_; }

  void SetAnalyticsCollectionEnabled(bool enabled) { collection_ = enabled; }
  bool collectionEnabled() const { return collection_; }

  void LogEvent(std::string_view name);
  void LogEvent(std::string_view name, std::string_view parameter, std::string_view value);
  void LogEvent(std::string_view name, std::string_view parameter, double value);
  /// Events accepted since the start (collection on and available); for tests and tools.
  int eventsLogged() const { return events_logged_; }
  /// The event file, empty without a data folder.
  std::string eventFilePath() const;

  /// Finishes a pending check that was started before the previous Tick.
  void Tick(float real_dt);

 private:
  bool Collecting() const { return collection_ && available_; }
  void Append(const std::string& line);

  AnalyticsSettings settings_;
  AnalyticsApp app_;
  std::function<void(int)> pending_;
  bool pending_fresh_ = false;
  bool available_ = false;
  bool collection_ = false;
  bool warned_write_ = false;
  int events_logged_ = 0;
  int clock_id_ = 0;
};

}  // namespace hg
