#pragma once
// The outside addresses of the menus as a data asset of the content: the store page prefix,
// the maker's other games, the social-media page, the privacy policy and the promoted game.
//
//   {"assets": [{"name": "GameLinks", "kind": "GameLinks",
//                "socialPage": "https://example.com/hollowgate/social"}]}

#include <string>
#include <string_view>

#include "core/reflect/asset.h"
#include "core/services/link_settings.h"

namespace hg {

class TypeRegistry;

/// Every address must be an http or https address (the content check refuses anything else);
/// an empty one keeps the link service's setting. Read by name "GameLinks".
class GameLinks final : public Asset {
 public:
  static constexpr std::string_view kKind = "GameLinks";
  /// The name the game looks the asset up by.
  static constexpr std::string_view kAssetName = "GameLinks";

  explicit GameLinks(std::string name) : Asset(std::move(name)) {}
  std::string_view kind() const override { return kKind; }

  std::string storePagePrefix;
  std::string moreGames;
  std::string socialPage;
  std::string privacyPolicy;
  std::string promotedGame;
};

/// Registers the record and its asset kind (the factory checks the addresses).
void RegisterGameLinks(TypeRegistry& registry);

/// The link service's addresses with the content's "GameLinks" asset laid over them.
LinkSettings CurrentGameLinks();

/// Opens `url` through the link service (http and https only; anything else is refused with a
/// warning). Returns whether it was handed on.
bool OpenGameLink(std::string_view url);

}  // namespace hg
