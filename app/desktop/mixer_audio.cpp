#include "app/desktop/mixer_audio.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "core/audio/sound_clip.h"
#include "core/log/log.h"

namespace hg {

std::array<std::atomic<uint64_t>, MixerAudio::kChannels> MixerAudio::finished_{};

float SpatialGain(float distance, float blend) {
  blend = Saturate(blend);
  float g = 1;
  if (distance >= kMaxDistance) {
    g = 0;
  } else if (distance > kMinDistance) {
    g = kMinDistance / distance;
  }
  return 1 + (g - 1) * blend;
}

namespace {

// Opens the mixer on one sound driver (empty: SDL's own choice); false, all closed, when it fails.
bool OpenMixerOn(const char* driver) {
  if (driver != nullptr) SDL_SetHint(SDL_HINT_AUDIODRIVER, driver);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(22050, AUDIO_S16SYS, 2, 1024) == 0) return true;
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  return false;
}

// Drivers that can play to a device: "disk" writes a file and "dummy" is the silent fallback;
// ALSA (and sndio, which plays through it here) without a sound card only prints its own driver
// lines before failing.
bool MayHaveDevice(std::string_view driver) {
  if (driver == "disk" || driver == "dummy") return false;
  if (driver != "alsa" && driver != "sndio") return true;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/snd", ec)) {
    if (entry.path().filename().string().rfind("pcm", 0) == 0) return true;
  }
  return false;
}

// A real device when there is one; else the silent driver, with one warning, so sounds still
// start and end on time. A driver chosen through SDL_AUDIODRIVER is tried alone.
bool OpenMixer() {
  const char* chosen = std::getenv("SDL_AUDIODRIVER");
  if (chosen != nullptr && *chosen != '\0') {
    if (OpenMixerOn(nullptr)) return true;
  } else {
    for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i) {
      const char* driver = SDL_GetAudioDriver(i);
      if (MayHaveDevice(driver) && OpenMixerOn(driver)) return true;
    }
  }
  Log::Warning("no sound device: the game plays without sound");
  return OpenMixerOn("dummy");
}

}  // namespace

MixerAudio::MixerAudio(std::string asset_dir) : asset_dir_(std::move(asset_dir)) {
  if (!OpenMixer()) return;
  Mix_AllocateChannels(kChannels);
  Mix_ChannelFinished(&MixerAudio::ChannelFinished);
  open_ = true;
}

MixerAudio::~MixerAudio() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  Mix_ChannelFinished(nullptr);
  for (int ch = 0; ch < kChannels; ++ch) Release(ch);
  for (auto& [path, chunk] : chunks_) Mix_FreeChunk(chunk);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudio::ChannelFinished(int channel) {
  // The mixer's thread: record and leave; the main thread does the rest.
  if (channel >= 0 && channel < kChannels) {
    finished_[static_cast<size_t>(channel)].fetch_add(1, std::memory_order_release);
  }
}

Mix_Chunk* MixerAudio::Chunk(const SoundClip& clip) {
  if (clip.file.empty()) return nullptr;
  if (auto it = chunks_.find(clip.file); it != chunks_.end()) return it->second;
  if (std::find(failed_.begin(), failed_.end(), clip.file) != failed_.end()) return nullptr;
  const std::string path = asset_dir_ + "/" + clip.file;
  Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
  if (chunk == nullptr) {
    Log::Warning("cannot read sound " + path + ": " + Mix_GetError());
    failed_.push_back(clip.file);
    return nullptr;
  }
  chunks_.emplace(clip.file, chunk);
  return chunk;
}

void MixerAudio::Release(int ch) {
  Voice& v = voices_[static_cast<size_t>(ch)];
  if (v.tail != nullptr) {
    Mix_FreeChunk(v.tail);  // made by Mix_QuickLoad_RAW: frees the header, not the samples
  }
  v = {};
}

void MixerAudio::Reclaim() {
  for (int ch = 0; ch < kChannels; ++ch) {
    Voice& v = voices_[static_cast<size_t>(ch)];
    if (v.id != 0 &&
        finished_[static_cast<size_t>(ch)].load(std::memory_order_acquire) != v.finish_mark) {
      Release(ch);
    }
  }
}

int MixerAudio::Channel(uint32_t voice) {
  if (voice == 0) return -1;
  Reclaim();
  for (int ch = 0; ch < kChannels; ++ch) {
    if (voices_[static_cast<size_t>(ch)].id == voice) return ch;
  }
  return -1;
}

uint32_t MixerAudio::StartVoice(const SoundClip& clip, bool loop, float start_seconds) {
  if (!open_) return 0;
  Mix_Chunk* chunk = Chunk(clip);
  if (chunk == nullptr) return 0;
  Reclaim();
  int ch = -1;
  for (int i = 0; i < kChannels; ++i) {
    if (voices_[static_cast<size_t>(i)].id == 0 && Mix_Playing(i) == 0) {
      ch = i;
      break;
    }
  }
  if (ch < 0) return 0;  // every channel busy: this sound is dropped
  Voice& v = voices_[static_cast<size_t>(ch)];
  Mix_Chunk* play = chunk;
  if (start_seconds > 0) {
    int freq = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&freq, &format, &channels);
    const Uint32 frame = static_cast<Uint32>(channels * (SDL_AUDIO_BITSIZE(format) / 8));
    const Uint32 offset = static_cast<Uint32>(start_seconds * static_cast<float>(freq)) * frame;
    if (offset >= chunk->alen) return 0;
    v.tail = Mix_QuickLoad_RAW(chunk->abuf + offset, chunk->alen - offset);
    play = v.tail;
  }
  // The channel is idle, so its count only moves once this voice ends.
  v.finish_mark = finished_[static_cast<size_t>(ch)].load(std::memory_order_acquire);
  v.id = next_id_++;
  if (next_id_ == 0) next_id_ = 1;
  Mix_Volume(ch, 0);  // silent until the model sends the gain, later this frame
  if (Mix_PlayChannel(ch, play, loop ? -1 : 0) < 0) {
    Release(ch);
    return 0;
  }
  if (output_paused_) Mix_Pause(ch);
  return v.id;
}

void MixerAudio::StopVoice(uint32_t voice) {
  const int ch = Channel(voice);
  if (ch < 0) return;
  Mix_HaltChannel(ch);
  Release(ch);
}

void MixerAudio::Apply(int ch) {
  const Voice& v = voices_[static_cast<size_t>(ch)];
  const float gain = Saturate(v.volume) * v.spatial_gain;
  Mix_Volume(ch, static_cast<int>(std::lround(gain * MIX_MAX_VOLUME)));
  if (!v.spatial || v.blend <= 0) {
    Mix_SetPanning(ch, 255, 255);
    return;
  }
  // Pan by where the source sits to the listener's right or left.
  const Vec3 local = listener_rotation_.Inverse() * (v.position - listener_position_);
  const float len = Length(local);
  const float side = len > 1e-4f ? Clamp(local.x / len, -1, 1) * Saturate(v.blend) : 0;
  const auto left = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1 - side)));
  const auto right = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1 + side)));
  Mix_SetPanning(ch, left, right);
}

void MixerAudio::SetVoiceVolume(uint32_t voice, float volume) {
  const int ch = Channel(voice);
  if (ch < 0) return;
  voices_[static_cast<size_t>(ch)].volume = volume;
  Apply(ch);
}

void MixerAudio::SetVoicePaused(uint32_t voice, bool paused) {
  const int ch = Channel(voice);
  if (ch < 0) return;
  voices_[static_cast<size_t>(ch)].paused = paused;
  if (paused || output_paused_) {
    Mix_Pause(ch);
  } else {
    Mix_Resume(ch);
  }
}

void MixerAudio::SetVoicePosition(uint32_t voice, Vec3 position, float blend) {
  const int ch = Channel(voice);
  if (ch < 0) return;
  Voice& v = voices_[static_cast<size_t>(ch)];
  v.spatial = true;
  v.position = position;
  v.blend = blend;
  v.spatial_gain = SpatialGain(Distance(position, listener_position_), blend);
  Apply(ch);
}

void MixerAudio::SetListener(Vec3 position, Quat rotation) {
  listener_position_ = position;
  listener_rotation_ = rotation;
}

void MixerAudio::SetOutputPaused(bool paused) {
  if (!open_ || paused == output_paused_) return;
  output_paused_ = paused;
  for (int ch = 0; ch < kChannels; ++ch) {
    const Voice& v = voices_[static_cast<size_t>(ch)];
    if (v.id == 0) continue;
    if (paused || v.paused) {
      Mix_Pause(ch);
    } else {
      Mix_Resume(ch);
    }
  }
}

int MixerAudio::liveVoices() {
  Reclaim();
  return static_cast<int>(
      std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.id != 0; }));
}

}  // namespace hg
