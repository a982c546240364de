#pragma once
// Picks the entry of a per-language text array for the level master's current language.

#include <string>
#include <vector>

namespace hg {

/// The level master's `current_language`, or 0 when there is no level master.
int CurrentLanguage();

/// `texts[language]`. A language index outside the array falls back to the first entry (the
/// level's main language), so a missing translation still shows a readable text; an empty array
/// gives the empty text. The reference stays valid while `texts` is unchanged.
const std::string& TextForLanguage(const std::vector<std::string>& texts, int language);

}  // namespace hg
