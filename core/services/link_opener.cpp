/*
 * Checks an address, then logs it or passes it to a launcher. OpenStorePage goes through OpenLink,
 * so a composed store address meets the same test as one given whole. Global returns the installed
 * opener or a fallback that is created on first use and never deleted.
 */
#include "core/services/link_opener.h"

#include <cctype>
#include <utility>

#include "core/log/log.h"
#include "core/services/process_spawn.h"

namespace hg {
namespace {

LinkOpener* g_override = nullptr;

// Only the text is folded to lower case, so the prefix must be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

// RFC 3986 leaves these out of addresses; refusing them keeps odd input out of the opener.
bool AllowedInLink(unsigned char c) {
  // Bytes of 0x80 and above pass, so unescaped UTF-8 in an address is accepted.
  if (c <= 0x20 || c == 0x7f) return false;
  switch (c) {
    case '"':
    case '\'':
    case '`':
    case '\\':
    case '<':
    case '>':
    case '^':
    case '{':
    case '}':
    case '|':
      return false;
    default:
      return true;
  }
}

// For log lines: an address must not be able to forge further lines.
std::string Printable(std::string_view text) {
  std::string out;
  // Refused text can be of any length, so the cut also bounds the log line.
  for (const char ch : text.substr(0, kMaxLinkLength)) {
    const auto c = static_cast<unsigned char>(ch);
    out += (c < 0x20 || c == 0x7f) ? '?' : ch;
  }
  return out;
}

}  // namespace

bool IsOpenableLink(std::string_view url) {
  if (url.size() > kMaxLinkLength) return false;
  size_t rest = 0;
  if (StartsWithNoCase(url, "https://")) {
    rest = 8;
  } else if (StartsWithNoCase(url, "http://")) {
    rest = 7;
  } else {
    return false;
  }
  for (const char c : url) {
    if (!AllowedInLink(static_cast<unsigned char>(c))) return false;
  }
  const size_t host_end = url.find_first_of("/?#", rest);
  std::string_view authority = url.substr(rest, host_end - rest);
  if (const size_t at = authority.rfind('@'); at != std::string_view::npos) {
    authority = authority.substr(at + 1);
  }
  return !authority.empty() && authority[0] != ':';
}

LinkOpener& LinkOpener::Global() {
  if (g_override != nullptr) return *g_override;
  static LinkOpener* fallback = new LinkOpener();
  return *fallback;
}

LinkOpener* LinkOpener::SwapGlobal(LinkOpener* opener) {
  return std::exchange(g_override, opener);
}

bool LinkOpener::OpenLink(std::string_view url) {
  if (!IsOpenableLink(url)) {
    Log::Warning("Refused to open a link that is not an http or https address: \"" +
                 Printable(url) + "\"");
    return false;
  }
  // Tested after the address check, so a headless run refuses the same links as a real one.
  if (settings_.headless) {
    Log::Info("Open link: " + std::string(url));
    return true;
  }
  if (!Launch({kOpener, std::string(url)})) {
    Log::Warning("Could not open link: " + std::string(url));
    return false;
  }
  return true;
}

bool LinkOpener::OpenStorePage(std::string_view store_id) {
  return OpenLink(settings_.storePagePrefix + std::string(store_id));
}

bool LinkOpener::Launch(const std::vector<std::string>& argv) const {
  if (launcher_) return launcher_(argv);
  std::string error;
  return SpawnDetached(argv, &error);
}

}  // namespace hg
