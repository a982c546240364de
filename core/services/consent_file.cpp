/*
 * Stores one boolean as a small JSON object and reads it back, keeping "no answer" distinct from a
 * stored false. Both directions build their path with PathIn; only the writer creates the folder.
 */
#include "core/services/consent_file.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <system_error>

#include "core/log/log.h"
#include "core/prefs/atomic_file.h"
#include "core/prefs/file_ops.h"

namespace hg {
namespace {

std::string PathIn(const std::string& folder) {
  return (std::filesystem::path(folder) / kConsentFileName).string();
}

}  // namespace

std::optional<bool> ReadConsentFile(const std::string& folder) {
  const std::string path = PathIn(folder);
  const ReadResult read = ReadWholeFile(path);
  if (!read.contents) return std::nullopt;
  // With exceptions turned off, a syntax error yields a discarded value instead of a throw.
  const nlohmann::json doc = nlohmann::json::parse(*read.contents, nullptr, false);
  // The order matters: the document is const, and indexing a const object by a key it lacks is
  // undefined, so contains comes first.
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("consent") ||
      !doc["consent"].is_boolean()) {
    // Asking again is the safe reading of an answer we cannot trust.
    Log::Warning("Ad consent file " + path + " is damaged; consent counts as not given");
    return std::nullopt;
  }
  return doc["consent"].get<bool>();
}

bool WriteConsentFile(const std::string& folder, bool consent, std::string* error) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    if (error != nullptr) *error = "cannot create " + folder + ": " + ec.message();
    return false;
  }
  const nlohmann::json doc = {{"consent", consent}};
  return WriteFileAtomically(FileOps::System(), PathIn(folder), doc.dump() + "\n", error);
}

}  // namespace hg
