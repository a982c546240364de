/*
 * Builds the content's link asset, refuses it if an address is unsuitable, and lays its addresses
 * over the link service's settings. The merge is done afresh on each call to CurrentGameLinks and
 * leaves the service's own settings unchanged.
 */
#include "flow/game_links.h"

#include <memory>

#include "core/content/asset_factories.h"
#include "core/content/resources.h"
#include "core/reflect/codec.h"
#include "core/reflect/type_registry.h"
#include "core/scene/engine.h"
#include "core/services/link_opener.h"

namespace hg {
namespace {

struct Address {
  const char* key;
  std::string GameLinks::*field;
};

// Drives both the field registration and the address check, so a row added here gets both.
// CurrentGameLinks names its fields by hand and needs its own line.
constexpr Address kAddresses[] = {
    {"storePagePrefix", &GameLinks::storePagePrefix}, {"moreGames", &GameLinks::moreGames},
    {"socialPage", &GameLinks::socialPage},           {"privacyPolicy", &GameLinks::privacyPolicy},
    {"promotedGame", &GameLinks::promotedGame},
};

std::unique_ptr<Asset> BuildGameLinks(const AssetSource& s) {
  auto links = std::make_unique<GameLinks>(s.name);
  if (!codec_detail::ReadRecord(s.fields, typeid(GameLinks), links.get(), s.ctx)) return nullptr;
  bool sound = true;
  for (const Address& a : kAddresses) {
    const std::string& url = links.get()->*a.field;
    if (url.empty() || IsOpenableLink(url)) continue;
    // The loop goes on after a failure, so each bad address is reported under its own key before
    // the asset is refused.
    sound = s.ctx.Child(a.key).Fail("expected an http or https address, got '" + url + "'");
  }
  if (!sound) return nullptr;
  return links;
}

// An empty content address leaves the service's value standing.
void Lay(std::string& setting, const std::string& address) {
  if (!address.empty()) setting = address;
}

}  // namespace

void RegisterGameLinks(TypeRegistry& registry) {
  auto record = registry.Record<GameLinks>(std::string(GameLinks::kKind));
  for (const Address& a : kAddresses) record.Field(a.key, a.field);
  AssetFactories::Global().Register(std::string(GameLinks::kKind), BuildGameLinks);
}

LinkSettings CurrentGameLinks() {
  LinkSettings links = LinkOpener::Global().settings();
  // Without a running engine the asset is not looked up, and the service's settings are returned
  // as they are.
  const GameLinks* content = Engine::CurrentOrNull() == nullptr
                                 ? nullptr
                                 : Resources::Load<GameLinks>(GameLinks::kAssetName);
  if (content == nullptr) return links;
  Lay(links.storePagePrefix, content->storePagePrefix);
  Lay(links.moreGames, content->moreGames);
  Lay(links.socialPage, content->socialPage);
  Lay(links.privacyPolicy, content->privacyPolicy);
  Lay(links.promotedGame, content->promotedGame);
  return links;
}

bool OpenGameLink(std::string_view url) {
  return LinkOpener::Global().OpenLink(url);
}

}  // namespace hg
