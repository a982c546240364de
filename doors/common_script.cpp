/*
 * Keeps the newest level master in the shared Instance and moves its language index to and from
 * the global prefs store. Creation claims Instance first, then fills in the player and the
 * language; destruction gives the claim up. Saving and loading share two keys: one marker for all
 * scenes, and one key built from the active scene's name.
 */
#include "doors/common_script.h"

#include "core/audio/sound_source.h"
#include "core/log/log.h"
#include "core/prefs/prefs_store.h"
#include "core/scene/engine.h"
#include "core/scene/single_instance.h"

namespace hg {
namespace {
constexpr const char* kGotLanguageSaves = "GOT_LANGUAGE_SAVES";
constexpr const char* kLanguageKeySuffix = " currentlanguage ";
}  // namespace

void CommonScript::OnCreate() {
  CommonScript* older = nullptr;
  // Claiming comes before destroying, so Instance already names this master while the older one
  // waits for the end of the frame.
  ClaimInstance(Instance, *this, InstanceRule::NewestWins, &older);
  if (older != nullptr) engine().Destroy(*older);
  if (!player) GetPlayer();
  if (auto_load_on_awake) LoadCurrentLanguage();
}

void CommonScript::OnDestroyed() {
  ReleaseInstance(Instance, *this);
}

void CommonScript::OnFrame() {
  if (!debug) return;
  // This object's debug flag lets the keys through, but the language changes on the current
  // master, which may be another object.
  CommonScript* master = Instance.get();
  if (master == nullptr) return;
  const Input& input = engine().input();
  // G after C: both keys in one frame leave language 0.
  if (input.KeyPressed(Key::C)) master->current_language = 1;
  if (input.KeyPressed(Key::G)) master->current_language = 0;
}

void CommonScript::GetPlayer() {
  SceneObject* found = engine().FindByTag("Player");
  if (found == nullptr) {
    Log::Error("ERROR: In LEVEL_MASTER field 'player' not assigned! Stability is not guaranteed!");
    return;
  }
  player = found;
}

void CommonScript::GetPlayer(SceneObject* playerobject) {
  if (playerobject != nullptr) player = playerobject;
}

std::string CommonScript::LanguageKey() const {
  return engine().activeSceneName() + kLanguageKeySuffix;
}

void CommonScript::SaveCurrentLanguage() {
  PrefsStore& prefs = PrefsStore::Global();
  prefs.SetInt(kGotLanguageSaves, 1);
  prefs.SetInt(LanguageKey(), current_language);
}

void CommonScript::LoadCurrentLanguage() {
  const PrefsStore& prefs = PrefsStore::Global();
  // Without the marker the preset language stays. Once any scene has saved, this scene's own key
  // is read and replaces the preset.
  if (prefs.GetInt(kGotLanguageSaves) != 1) return;
  current_language = prefs.GetInt(LanguageKey());
}

void CommonScript::CreateAndPlayAudio(const SoundClip* audioclip) {
  if (audioclip == nullptr) return;
  SceneObject& holder = engine().CreateObject("audio");
  holder.transform().set_position(Vec3::zero());
  SoundSource* source = holder.Add<SoundSource>();
  source->spatialBlend = 0;
  source->PlayOnce(audioclip);
  engine().Destroy(holder, audioclip->length);
}

}  // namespace hg
