/*
 * Runs ad requests through a queue with at most one panel on screen. A request enters through
 * Enqueue, waits until Tick moves it to the screen, and ends in Close, which parks it until
 * Deliver runs its callback. Rewarded requests that find the queue full go to a separate list and
 * are answered from there. All callbacks run inside Tick, so requests and ClosePanel never call
 * back into their caller.
 */
#include "core/services/ad_service.h"

#include <utility>

#include "core/log/log.h"
#include "core/services/consent_file.h"
#include "core/services/service_clock.h"

namespace hg {
namespace {

// Not owned: whoever installs a service keeps it alive until it is swapped out again.
AdService* g_override = nullptr;

// Float frame intervals add up to a hair under a whole length; this keeps a 5 s video at 300
// frames of 1/60 s.
constexpr double kTimeSlack = 1e-4;

}  // namespace

AdService::AdService(AdServiceSettings settings) {
  Configure(std::move(settings));
  // The clock holds a raw pointer to this service, so the destructor must remove the entry.
  clock_id_ = ServiceClock::Add(
      this, [](void* self, float dt) { static_cast<AdService*>(self)->Tick(dt); });
}

AdService::~AdService() {
  ServiceClock::Remove(clock_id_);
}

AdService& AdService::Global() {
  if (g_override != nullptr) return *g_override;
  static AdService* fallback = new AdService();  // lives for the process, as the game expects
  return *fallback;
}

AdService* AdService::SwapGlobal(AdService* service) {
  return std::exchange(g_override, service);
}

void AdService::Configure(AdServiceSettings settings) {
  settings_ = std::move(settings);
  // With no data folder the answer already in memory is kept; otherwise the file's result replaces
  // it.
  if (!settings_.dataFolder.empty()) consent_ = ReadConsentFile(settings_.dataFolder);
}

bool AdService::SetUserConsent(bool consent) {
  // Set before the write, so a failed save still leaves the answer in force for this run.
  consent_ = consent;
  if (settings_.dataFolder.empty()) return true;
  std::string error;
  if (WriteConsentFile(settings_.dataFolder, consent, &error)) return true;
  Log::Error("Ad consent could not be saved: " + error);
  return false;
}

void AdService::ShowInterstitial(InterstitialClosed on_closed) {
  Request r;
  r.kind = AdPanelKind::Interstitial;
  r.on_interstitial = std::move(on_closed);
  Enqueue(std::move(r));
}

void AdService::ShowInterstitial() {
  ShowInterstitial(InterstitialClosed{});
}

void AdService::ShowInterstitialFrom(int network) {
  if (network < 0 || static_cast<size_t>(network) >= settings_.networks.size()) {
    Log::Warning("Ad network " + std::to_string(network) + " does not exist; no ad shown");
    return;
  }
  Request r;
  r.kind = AdPanelKind::Interstitial;
  r.network = network;
  Enqueue(std::move(r));
}

bool AdService::ShowRewardedVideo(RewardedVideoClosed on_closed) {
  if (settings_.mode == AdFillMode::NoFill) return false;
  Request r;
  r.kind = AdPanelKind::RewardedVideo;
  r.on_rewarded = std::move(on_closed);
  Enqueue(std::move(r));
  return true;
}

bool AdService::HasInterstitial() const {
  // A closed interstitial awaiting its callback does not count, so that callback can request
  // another.
  if (showing_ && showing_->kind == AdPanelKind::Interstitial) return true;
  for (const Request& r : queue_) {
    if (r.kind == AdPanelKind::Interstitial) return true;
  }
  return false;
}

void AdService::Enqueue(Request request) {
  if (settings_.mode == AdFillMode::NoFill) return;  // nothing to show, nothing to report
  if (request.kind == AdPanelKind::Interstitial && HasInterstitial()) return;
  if (queue_.size() >= kMaxQueued) {
    // Only videos are owed an answer; an interstitial that finds the queue full is dropped
    // silently.
    if (request.kind == AdPanelKind::RewardedVideo) refused_.push_back(std::move(request));
    return;
  }
  queue_.push_back(std::move(request));
  ServiceClock::EnsureDriven();
}

bool AdService::ClosePanel() {
  if (!showing_ || !panel_.can_close) return false;
  // Closing a video by hand before its end forfeits the reward; an ended video closes itself.
  Close(false);
  return true;
}

void AdService::Close(bool completed) {
  closed_ = std::move(showing_);
  // Moving from an optional leaves it engaged, so without the reset a panel would still seem to be
  // showing.
  showing_.reset();
  closed_completed_ = completed;
  // Copied before the panel state is cleared on the next line, because Deliver still needs the
  // name.
  closed_advertiser_ = panel_.advertiser;
  panel_ = AdPanelState{};
}

void AdService::Tick(float real_dt) {
  if (showing_) AdvancePanel(real_dt);
  // Delivery precedes ShowNext, so the old ad's callback runs before the next panel appears. The
  // fresh flags are cleared last: a request made before this Tick is passed over now and becomes
  // eligible in the next one.
  Deliver();
  if (!showing_) ShowNext();
  for (Request& r : queue_) r.fresh = false;
  for (Request& r : refused_) r.fresh = false;
}

void AdService::AdvancePanel(float real_dt) {
  shown_for_ += real_dt;
  const double up = shown_for_ + kTimeSlack;
  const bool skip = settings_.mode == AdFillMode::Skip;
  // Checked first, so with the default settings a 5 s video in skip mode ends after 1 s as not
  // completed.
  if (skip && up >= settings_.skipAfterSeconds) return Close(false);
  if (panel_.kind == AdPanelKind::RewardedVideo) {
    if (up >= settings_.rewardedVideoSeconds) return Close(true);
    panel_.seconds_left = static_cast<float>(settings_.rewardedVideoSeconds - shown_for_);
    return;
  }
  const float auto_close = settings_.interstitialSeconds;
  // A length of 0 turns self-closing off, leaving the panel up until ClosePanel or skip mode ends
  // it.
  if (auto_close > 0 && up >= auto_close) return Close(true);
  panel_.can_close = up >= settings_.interstitialCloseDelay;
  panel_.seconds_left = auto_close > 0 ? static_cast<float>(auto_close - shown_for_) : 0;
}

void AdService::Deliver() {
  if (closed_) {
    // Moved out first: the callback may request the next ad.
    Request done = std::move(*closed_);
    closed_.reset();
    const std::string advertiser = std::move(closed_advertiser_);
    if (done.on_interstitial) done.on_interstitial(advertiser);
    if (done.on_rewarded) done.on_rewarded(closed_completed_, advertiser);
  }
  // Refusals are appended in order, so the first fresh one ends the loop. A callback that is
  // refused again adds a fresh entry, which cannot keep this loop running.
  while (!refused_.empty() && !refused_.front().fresh) {
    Request done = std::move(refused_.front());
    refused_.pop_front();
    if (done.on_rewarded) done.on_rewarded(false, std::string());
  }
}

void AdService::ShowNext() {
  if (queue_.empty() || queue_.front().fresh) return;
  showing_ = std::move(queue_.front());
  queue_.pop_front();
  shown_for_ = 0;
  panel_.kind = showing_->kind;
  const size_t n = static_cast<size_t>(showing_->network);
  // The networks may have been replaced since the request was queued, so the index is checked
  // again; an unmatched one gives an empty name.
  panel_.advertiser = n < settings_.networks.size() ? settings_.networks[n] : std::string();
  const bool video = panel_.kind == AdPanelKind::RewardedVideo;
  // A video can be closed from the start, at the cost of its reward; an interstitial waits out its
  // delay.
  panel_.can_close = video || settings_.interstitialCloseDelay <= 0;
  panel_.seconds_left = video ? settings_.rewardedVideoSeconds : settings_.interstitialSeconds;
}

}  // namespace hg
