/*
 * Describes the loot components to the type registry, so that their fields and operations can be
 * reached by name. RegisterLootKinds is the entry point: it opens the folder scope, registers the
 * loot enum and then runs one helper per group of types. Each helper pairs a text name with a
 * member pointer. The compiler checks the pointer but not the text, so renaming a member leaves
 * its registered name unchanged until the string is edited too.
 */
#include "loot/loot_kinds.h"

#include "core/audio/sound_clip.h"
#include "core/audio/sound_source.h"
#include "core/content/object_template.h"
#include "core/render/camera.h"
#include "core/ui/text.h"
#include "loot/destroy_particle_system.h"
#include "loot/look_at_camera.h"
#include "loot/loot_generator.h"
#include "loot/loot_manager.h"
#include "loot/loot_object.h"
#include "loot/spin_and_bounce.h"
#include "loot/text_behaviour.h"

namespace hg {
namespace {

// Registers four totals but five labels: labelTotalGem has no total beside it, and LootType
// registers no gem value either.
void RegisterLootManager(TypeRegistry& r) {
  using M = LootManager;
  // IncreaseLoot takes two arguments, so it is called from code only; wiring collects through
  // LootObject.CollectLoot.
  r.Component<M>("LootManager")
      .Doc("The scene's loot counter.")
      .Field("totalMoney", &M::totalMoney)
      .Field("totalHP", &M::totalHP)
      .Field("totalAmmo", &M::totalAmmo)
      .Field("totalXP", &M::totalXP)
      .Field("labelTotalMoney", &M::labelTotalMoney)
      .Field("labelTotalHP", &M::labelTotalHP)
      .Field("labelTotalAmmo", &M::labelTotalAmmo)
      .Field("labelTotalXP", &M::labelTotalXP)
      .Field("labelTotalGem", &M::labelTotalGem);
}

// Exposes the settings of a pick-up together with its runtime links, such as the audio source and
// the effects container. CollectLoot and OnCollect are the two operations that wiring can call by
// name; a further method needs its own Op line here to become reachable that way.
void RegisterLootObject(TypeRegistry& r) {
  using L = LootObject;
  r.Component<L>("LootObject")
      .Doc(
          "A pick-up worth an amount of money, health, ammunition or experience, collected by "
          "pointing at it.")
      .Field("lootType", &L::lootType)
      .Field("lootValueMin", &L::lootValueMin)
      .Field("lootValueMax", &L::lootValueMax)
      .Field("lootValue", &L::lootValue)
      .Field("showHighlight", &L::showHighlight)
      .Field("highlightEffect", &L::highlightEffect)
      .Field("playAudio", &L::playAudio)
      .Field("spawnClip", &L::spawnClip)
      .Field("idleClip", &L::idleClip)
      .Field("collectClip", &L::collectClip)
      .Field("showEffects", &L::showEffects)
      .Field("lootCollectEffect", &L::lootCollectEffect)
      .Field("displayValue", &L::displayValue)
      .Field("valueText", &L::valueText)
      .Field("valuePrefix", &L::valuePrefix)
      .Field("valueSuffix", &L::valueSuffix)
      .Field("audioSource", &L::audioSource)
      .Field("lootFXContainer", &L::lootFXContainer)
      .Field("collectEvent", &L::collectEvent)
      .Op("CollectLoot", &L::CollectLoot)
      .Op("OnCollect", &L::OnCollect);
}

void RegisterLootGenerator(TypeRegistry& r) {
  using G = LootGenerator;
  // LootList is a plain record, not a component, and is registered ahead of the generator because
  // the generator's `lootTypes` field is a list of these records.
  r.Record<G::LootList>("LootList")
      .Doc("Fills mount points in the scene with random loot drawn from lists of templates.")
      .Field("name", &G::LootList::name)
      .Field("lootPrefabs", &G::LootList::lootPrefabs);
  // RebuildPool is private and gets no Op line: both operations offered here refill the pool
  // themselves when they need it.
  r.Component<G>("LootGenerator")
      .Doc("Fills mount points in the scene with random loot drawn from lists of templates.")
      .Field("mountPoints", &G::mountPoints)
      .Field("availableLoot", &G::availableLoot)
      .Field("lootTypes", &G::lootTypes)
      .Op("GenerateLoot", &G::GenerateLoot)
      .Op("SpawnLootObject", &G::SpawnLootObject);
}

// Groups the small visual helpers, which share no data in this function; each alias serves only
// the registration that follows it.
void RegisterPresentation(TypeRegistry& r) {
  using T = TextBehaviour;
  r.Component<T>("TextBehaviour")
      .Doc(
          "A floating text that glides toward a target point, stays visible for a while, fades out "
          "and removes itself and its target.")
      .Field("textColour", &T::textColour)
      .Field("alpha", &T::alpha)
      .Field("targetTransform", &T::targetTransform)
      .Field("moveSpeed", &T::moveSpeed)
      .Field("rotateSpeed", &T::rotateSpeed)
      .Field("fadeOut", &T::fadeOut)
      .Field("timeVisible", &T::timeVisible)
      .Field("fadeSpeed", &T::fadeSpeed)
      .Field("lootFXContainer", &T::lootFXContainer);
  // Has no fields or operations to offer, so its name and description are the whole entry.
  r.Component<DestroyParticleSystem>("DestroyParticleSystem")
      .Doc("Removes its object once the object's particle effect has finished.");
  using C = LookAtCamera;
  r.Component<C>("LookAtCamera")
      .Doc("Turns its object to face a camera, once or every frame, with an extra rotation offset.")
      .Field("targetCamera", &C::targetCamera)
      .Field("alwaysLookAt", &C::alwaysLookAt)
      .Field("offsetRotation", &C::offsetRotation);
  using S = SpinAndBounce;
  r.Component<S>("SpinAndBounce")
      .Doc("Spins its object about its own up axis and bobs it up and down.")
      .Field("spinRate", &S::spinRate)
      .Field("bounceAmount", &S::bounceAmount)
      .Field("bounceSpeed", &S::bounceSpeed);
}

}  // namespace

// The folder scope is a local object that lasts until this function returns, so a new loot type
// has to be registered inside this body, after the scope is created, to be filed with the others.
void RegisterLootKinds(TypeRegistry& r) {
  // Everything registered below belongs to this folder in the kind reference.
  const TypeRegistry::FolderScope folder(r, "loot");
  // Names and numbers are spelled out by hand, not derived from the enum, so adding or renumbering
  // a LootType value calls for the same change in this list.
  r.Enum<LootType>("LootType", {{"Money", 0}, {"Health", 1}, {"Ammo", 2}, {"Experience", 3}});
  RegisterLootManager(r);
  RegisterLootObject(r);
  RegisterLootGenerator(r);
  RegisterPresentation(r);
}

}  // namespace hg
