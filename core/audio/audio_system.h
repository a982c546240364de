#pragma once
// The engine service that advances every enabled SoundSource and holds the listener state.

#include <vector>

#include "core/scene/engine_system.h"

namespace hg {

class AudioBackend;
class Listener;
class SoundSource;
class Engine;

/// Sources advance in phase 7 by the real frame interval (see SoundSource). The output is
/// optional: with none (headless), the model alone keeps time and state.
class AudioSystem final : public EngineSystem {
 public:
  explicit AudioSystem(Engine& engine);

  /// The output, or nullptr. Not owned; it must outlive its use here (set nullptr to detach).
  void set_backend(AudioBackend* backend) { backend_ = backend; }
  AudioBackend* backend() const { return backend_; }

  float listenerVolume() const { return listener_volume_; }
  void set_listenerVolume(float volume);
  bool listenerPaused() const { return listener_paused_; }
  void set_listenerPaused(bool paused) { listener_paused_ = paused; }
  /// The first enabled listener, or nullptr.
  Listener* listener() const { return listeners_.empty() ? nullptr : listeners_.front(); }

  void Add(SoundSource& source);
  void Remove(SoundSource& source);
  void Add(Listener& listener);
  void Remove(Listener& listener);
  const std::vector<SoundSource*>& sources() const { return sources_; }

  void Advance(float scaled_dt, float real_dt) override;
  int order() const override { return service_order::kAudio; }

 private:
  AudioBackend* backend_ = nullptr;
  float listener_volume_ = 1;
  bool listener_paused_ = false;
  std::vector<SoundSource*> sources_;
  std::vector<Listener*> listeners_;
};

}  // namespace hg
