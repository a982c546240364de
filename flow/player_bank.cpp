/*
 * Finds the character roster in the open content, gives bounded access to its entries, derives the
 * prefs keys from template names and builds a roster from content data. MakePlayerBank rejects
 * entries without a template, which matters to the character screen: it dereferences the template
 * when it spawns a copy.
 */
#include "flow/player_bank.h"

#include <string>

#include "core/content/resources.h"
#include "core/reflect/codec.h"
#include "core/scene/engine.h"

namespace hg {

const PlayerBank* PlayerBank::Instance() {
  if (Engine::CurrentOrNull() == nullptr) return nullptr;
  // One lookup by name per access (rare: screen creation, level start) keeps a roster of
  // content closed since from being handed out.
  const Asset* loaded = Resources::Load(kAssetName);
  // The cast runs only when the loaded asset differs from the cached one; a missing asset or one
  // of another kind leaves the cache null.
  if (loaded != instace) instace = dynamic_cast<const PlayerBank*>(loaded);
  return instace;
}

const Player* PlayerBank::At(int index) const {
  if (index < 0 || index >= count()) return nullptr;
  return &players[static_cast<size_t>(index)];
}

std::string_view CharacterName(const Player& entry) {
  return entry.playerObject != nullptr ? std::string_view(entry.playerObject->name())
                                       : std::string_view();
}

std::string OwnedKey(std::string_view name) {
  return std::string(name) + "Owned";
}

std::string UnlockCounterKey(std::string_view name) {
  return std::string(name) + "PlayerUnlockCounter";
}

std::unique_ptr<Asset> MakePlayerBank(const AssetSource& source) {
  auto bank = std::make_unique<PlayerBank>(source.name);
  if (!codec_detail::ReadRecord(source.fields, typeid(PlayerBank), bank.get(), source.ctx)) {
    return nullptr;
  }
  bool ok = true;
  const ReadContext list = source.ctx.Child("players");
  for (size_t i = 0; i < bank->players.size(); ++i) {
    const Player& entry = bank->players[i];
    if (entry.playerObject == nullptr) {
      // The loop goes on after a fault, so one pass records the faults of all entries.
      ok = list.Child(i).Child("playerObject").Fail("missing; expected a template's name");
      continue;
    }
    // Looks only at earlier entries: if entries 1 and 3 share a template, the fault is recorded
    // once, at entry 3.
    for (size_t k = 0; k < i; ++k) {
      if (bank->players[k].playerObject == entry.playerObject) {
        ok = list.Child(i)
                 .Child("playerObject")
                 .Fail("template '" + entry.playerObject->name() + "' is already entry " +
                       std::to_string(k) + "; each character needs a template of its own");
        break;
      }
    }
  }
  if (!ok) return nullptr;
  return bank;
}

}  // namespace hg
