/*
 * Drops or accepts named events according to two flags, and appends each accepted one to a file
 * that is opened and closed again for that event. A dependency check is only recorded by
 * CheckAndFixDependencies; Tick answers it later, driven by the ServiceClock entry that the
 * constructor registers. Events logged before a check has reported status 0 and collection is on
 * are dropped, not queued.
 */
#include "core/services/analytics_service.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/log/log.h"
#include "core/scene/engine.h"
#include "core/services/service_clock.h"

namespace hg {
namespace {

// Not owned. Whoever installs a service must swap it out before destroying it, since Global
// dereferences this pointer.
AnalyticsService* g_override = nullptr;

double RealNow() {
  const Engine* engine = Engine::CurrentOrNull();
  return engine != nullptr ? engine->time().realNow : 0.0;
}

nlohmann::json EventJson(std::string_view name) {
  nlohmann::json j;
  j["name"] = std::string(name);
  return j;
}

std::string Line(nlohmann::json j) {
  j["time"] = RealNow();
  // Names come from scene data: replace bad UTF-8 rather than throw.
  return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

}  // namespace

AnalyticsService::AnalyticsService(AnalyticsSettings settings) : settings_(std::move(settings)) {
  clock_id_ = ServiceClock::Add(
      this, [](void* self, float dt) { static_cast<AnalyticsService*>(self)->Tick(dt); });
}

AnalyticsService::~AnalyticsService() {
  // The clock entry holds a raw pointer to this object, so it has to go before the object does.
  ServiceClock::Remove(clock_id_);
}

AnalyticsService& AnalyticsService::Global() {
  if (g_override != nullptr) return *g_override;
  static AnalyticsService* fallback = new AnalyticsService();  // lives for the process
  return *fallback;
}

AnalyticsService* AnalyticsService::SwapGlobal(AnalyticsService* service) {
  return std::exchange(g_override, service);
}

void AnalyticsService::CheckAndFixDependencies(std::function<void(int status)> done) {
  // A second check before the first finishes replaces its callback: one answer per service.
  pending_ = std::move(done);
  pending_fresh_ = true;
  // Tick reads an empty callback as no check pending, so a caller that passes none gets a
  // do-nothing one and availability is still updated.
  if (!pending_) pending_ = [](int) {};
  ServiceClock::EnsureDriven();
}

void AnalyticsService::Tick(float /*real_dt*/) {
  if (!pending_) return;
  // The first Tick after a request only clears the flag and the second one answers: a check
  // started just before tick 10 is answered in tick 11.
  if (pending_fresh_) {
    pending_fresh_ = false;
    return;
  }
  // Emptied before the call, so the callback may start another check without having it wiped on
  // return.
  std::function<void(int)> done = std::move(pending_);
  pending_ = nullptr;
  const int status = settings_.dependencyStatus;
  // Set before the callback runs, so the callback can already log events once it switches
  // collection on. A later check with another status turns availability off again.
  available_ = status == 0;
  done(status);
}

void AnalyticsService::LogEvent(std::string_view name) {
  if (!Collecting()) return;
  Append(Line(EventJson(name)));
}

void AnalyticsService::LogEvent(std::string_view name, std::string_view parameter,
                                std::string_view value) {
  if (!Collecting()) return;
  nlohmann::json j = EventJson(name);
  j["param"] = std::string(parameter);
  j["value"] = std::string(value);
  Append(Line(std::move(j)));
}

void AnalyticsService::LogEvent(std::string_view name, std::string_view parameter, double value) {
  if (!Collecting()) return;
  nlohmann::json j = EventJson(name);
  j["param"] = std::string(parameter);
  j["value"] = value;  // NaN and infinities are written as null
  Append(Line(std::move(j)));
}

std::string AnalyticsService::eventFilePath() const {
  if (settings_.dataFolder.empty()) return {};
  return (std::filesystem::path(settings_.dataFolder) / kAnalyticsFileName).string();
}

void AnalyticsService::Append(const std::string& line) {
  // Counted before any output, so the total includes events that have no file to go to or whose
  // write fails.
  ++events_logged_;
  const std::string path = eventFilePath();
  if (path.empty()) return;
  std::error_code ec;
  std::filesystem::create_directories(settings_.dataFolder, ec);
  // One write of a whole line with O_APPEND: lines from one run never interleave or tear.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  bool ok = fd >= 0;
  if (ok) {
    ok = ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
    // The close stands first in the condition so that the descriptor is released even after a
    // failed or short write.
    ok = (::close(fd) == 0) && ok;
  }
  if (!ok && !warned_write_) {
    warned_write_ = true;  // once: a full disk must not flood the log
    Log::Warning("Analytics events cannot be written to " + path + ": " + std::strerror(errno));
  }
}

}  // namespace hg
