/*
 * Builds the key under which one entry's flag is stored, so that saving and loading agree on it.
 */
#include "locks/level_save_keys.h"

#include "core/util/number_text.h"

namespace hg {

std::string LevelSaveKey(std::string_view level, std::string_view word, size_t index) {
  std::string key;
  key.reserve(level.size() + word.size() + 14);
  key.append(level).append(" ").append(word).append(" ");
  key.append(DecimalText(static_cast<int64_t>(index)));
  return key;
}

}  // namespace hg
