/*
 * Finds the current language through the level master and uses it as an index into a text array,
 * with fallbacks for a bad index.
 */
#include "locks/language_text.h"

#include "doors/common_script.h"

namespace hg {

int CurrentLanguage() {
  const CommonScript* master = LevelMaster();
  return master == nullptr ? 0 : master->current_language;
}

const std::string& TextForLanguage(const std::vector<std::string>& texts, int language) {
  // Static, so the returned reference outlives the call.
  static const std::string kEmpty;
  if (texts.empty()) return kEmpty;
  // With two texts, language 2 or -1 gives texts[0].
  if (language < 0 || static_cast<size_t>(language) >= texts.size()) return texts.front();
  return texts[static_cast<size_t>(language)];
}

}  // namespace hg
