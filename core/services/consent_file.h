#pragma once
// The ad consent answer, kept by the ad service in its own small file in the data folder (not in
// the prefs store, so deleting all prefs does not silently ask the player again).

#include <optional>
#include <string>

namespace hg {

/// File name of the consent answer inside the data folder.
inline constexpr const char* kConsentFileName = "ad_consent.json";

/// The stored answer: absent when never answered, or when the file is missing or unreadable
/// (a damaged file is reported with a warning and counts as unanswered).
std::optional<bool> ReadConsentFile(const std::string& folder);
/// Writes the answer atomically (creating the folder); false with `error` on failure.
bool WriteConsentFile(const std::string& folder, bool consent, std::string* error);

}  // namespace hg
