#pragma once
// Opens outside links (store page, other games, social and privacy pages, promoted games) with
// the desktop's opener. Only http and https addresses are opened; anything else is refused with
// a warning. The opener is started without a shell, with the address as its one argument.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/services/link_settings.h"

namespace hg {

/// Starts a program from an argument vector; true when it started. The seam tests replace.
using LinkLauncher = std::function<bool(const std::vector<std::string>& argv)>;

/// True for an absolute http:// or https:// address (scheme in any case) with a host, made only
/// of characters an address may hold: no spaces, control characters, quotes, backticks,
/// backslashes or angle brackets, and at most kMaxLinkLength bytes.
bool IsOpenableLink(std::string_view url);
inline constexpr size_t kMaxLinkLength = 2048;

class LinkOpener {
 public:
  /// The desktop opener program.
  static constexpr const char* kOpener = "xdg-open";

  LinkOpener() = default;
  explicit LinkOpener(LinkSettings settings) : settings_(std::move(settings)) {}

  static LinkOpener& Global();
  /// Installs `opener` as Global (null: back to the default one); returns the previous one.
  static LinkOpener* SwapGlobal(LinkOpener* opener);

  LinkSettings& settings() { return settings_; }
  const LinkSettings& settings() const { return settings_; }
  /// Null restores the real launcher (SpawnDetached).
  void set_launcher(LinkLauncher launcher) { launcher_ = std::move(launcher); }

  /// Opens `url` when IsOpenableLink allows it: headless, logs "Open link: <url>" at info level;
  /// otherwise runs {kOpener, url}. Returns true when the address was accepted and handed on.
  bool OpenLink(std::string_view url);
  /// The store page: storePagePrefix followed by `store_id`.
  bool OpenStorePage(std::string_view store_id);

 private:
  bool Launch(const std::vector<std::string>& argv) const;

  LinkSettings settings_;
  LinkLauncher launcher_;
};

}  // namespace hg
