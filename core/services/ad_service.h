#pragma once
// The ad mediation service the game talks to, with a built-in demo provider. One process-wide
// instance (Global), not tied to a scene. Nothing waits for an ad: requests return at once and
// callbacks run on the main thread in a later frame, from the service's Tick (the current
// engine drives it; see ServiceClock).

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/services/ad_panel_state.h"
#include "core/services/ad_settings.h"

namespace hg {

/// Receives the advertiser's name when an interstitial closes.
using InterstitialClosed = std::function<void(const std::string& advertiser)>;
/// Receives whether the video was watched to the end, and the advertiser's name.
using RewardedVideoClosed = std::function<void(bool completed, const std::string& advertiser)>;

/// Panels are shown one at a time, in request order:
/// - A rewarded video requested while another is on screen or waiting is queued behind it; every
///   video gets exactly one callback of its own (up to kMaxQueued waiting; beyond that the
///   request is answered with completed = false in the next tick).
/// - An interstitial requested while another interstitial is on screen or waiting is dropped
///   without a callback: nobody wants two in a row.
/// - nofill: nothing is shown and no callback runs, for either kind.
/// - Ads work without Initialize (the game skips it when consent was stored in an earlier run).
/// Callbacks run later: capture handles (Ref), not raw pointers to scene objects.
class AdService {
 public:
  static constexpr size_t kMaxQueued = 8;

  explicit AdService(AdServiceSettings settings = {});
  ~AdService();
  AdService(const AdService&) = delete;
  AdService& operator=(const AdService&) = delete;

  /// The process-wide service (the installed one, else one created on first use).
  static AdService& Global();
  /// Installs `service` as Global (null: back to the default one); returns the previous one.
  static AdService* SwapGlobal(AdService* service);

  /// Replaces the settings and reads the consent answer stored in the new data folder.
  void Configure(AdServiceSettings settings);
  const AdServiceSettings& settings() const { return settings_; }
  void set_mode(AdFillMode mode) { settings_.mode = mode; }

  // --- Consent ---
  /// True once the player has answered the consent question on this device.
  bool IsUserConsentSet() const { return consent_.has_value(); }
  /// The answer (false while unanswered): true allows personalised ads.
  bool UserConsent() const { return consent_.value_or(false); }
  /// Stores the answer in the data folder (atomically). The answer holds for this run even when
  /// the write fails; the failure is logged and returned.
  bool SetUserConsent(bool consent);

  void Initialize() { initialized_ = true; }
  bool initialized() const { return initialized_; }

  // --- Requests ---
  void ShowInterstitial(InterstitialClosed on_closed);
  void ShowInterstitial();
  /// From demo network `network` (0 is the first); an unknown number shows nothing (warning).
  void ShowInterstitialFrom(int network);
  /// False when the service has nothing to show (nofill): no panel and no callback will come,
  /// so the caller can tell the player at once. True when the request was taken (it may still
  /// be answered with completed = false when the queue is full).
  bool ShowRewardedVideo(RewardedVideoClosed on_closed);

  // --- Front end and input script ---
  const AdPanelState& panel() const { return panel_; }
  /// The close button: closes the panel on screen when it may be closed. Returns false when
  /// there is none or it cannot be closed yet. Its callback runs at the next Tick.
  bool ClosePanel();
  /// Requests waiting behind the panel on screen.
  size_t queued() const { return queue_.size(); }

  /// Advances the panel by `real_dt` real seconds, delivers callbacks, shows the next request.
  /// A request is shown at the earliest in the Tick after the one it was made before, so no
  /// callback runs inside the frame of its request. Allocates nothing while idle.
  void Tick(float real_dt);

 private:
  struct Request {
    AdPanelKind kind = AdPanelKind::None;
    int network = 0;
    InterstitialClosed on_interstitial;
    RewardedVideoClosed on_rewarded;
    bool fresh = true;  // made since the last Tick
  };
  void Enqueue(Request request);
  bool HasInterstitial() const;
  void ShowNext();
  void AdvancePanel(float real_dt);
  void Close(bool completed);
  void Deliver();

  AdServiceSettings settings_;
  std::optional<bool> consent_;
  bool initialized_ = false;
  std::deque<Request> queue_;
  std::optional<Request> showing_;
  AdPanelState panel_;
  double shown_for_ = 0;  // real seconds the current panel has been up
  /// Closed and waiting for its callback; delivered in the next Tick.
  std::optional<Request> closed_;
  bool closed_completed_ = false;
  std::string closed_advertiser_;
  /// Refused rewarded requests, answered with completed = false in the next Tick.
  std::deque<Request> refused_;
  int clock_id_ = 0;
};

}  // namespace hg
