/*
 * Plays a steady tone through an SDL audio callback. The constructor opens the device and starts
 * it, after which SDL keeps asking fill for samples. toneOn and toneOff just store a frequency in
 * an atomic, which the next buffer picks up.
 */
#include "sdl_sound.h"

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <numbers>

#include "common/base/quiet_stderr.h"

namespace zemlo {
namespace {

constexpr float kVolume = 0.2f;

}  // namespace

SdlSound::SdlSound() {
  QuietStderr quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  // Set before the device is opened, so the destructor also shuts the subsystem down when opening
  // fails.
  initialised_ = true;
  SDL_AudioSpec wanted{};
  wanted.freq = sampleRate_;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = 1;
  wanted.samples = 512;
  wanted.callback = &SdlSound::fill;
  wanted.userdata = this;
  SDL_AudioSpec obtained{};
  // Only the frequency may differ from the request; the samples stay mono floats, as fillSamples
  // expects.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device_ == 0) return;
  // The device opens paused, so the real rate is stored before the callback first reads it.
  sampleRate_ = obtained.freq;
  SDL_PauseAudioDevice(device_, 0);
}

SdlSound::~SdlSound() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  if (initialised_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlSound::toneOn(int hertz) { hertz_.store(hertz > 0 ? hertz : 0); }

void SdlSound::toneOff() { hertz_.store(0); }

void SdlSound::fill(void* self, uint8_t* stream, int length) {
  static_cast<SdlSound*>(self)->fillSamples(reinterpret_cast<float*>(stream),
                                            length / static_cast<int>(sizeof(float)));
}

// Runs on SDL's audio thread: a sine at the current frequency, silence at 0.
void SdlSound::fillSamples(float* samples, int count) {
  // Read once, so a whole buffer has one frequency.
  const int hertz = hertz_.load();
  if (hertz == 0) {
    std::memset(samples, 0, static_cast<size_t>(count) * sizeof(float));
    phase_ = 0.0;
    return;
  }
  // 440 Hz at 48000 samples a second gives about 0.0576 radians a sample.
  const double step = 2.0 * std::numbers::pi * hertz / sampleRate_;
  for (int i = 0; i < count; ++i) {
    samples[i] = kVolume * static_cast<float>(std::sin(phase_));
    // The phase carries over to the next buffer, so the wave continues without a jump that would
    // click.
    phase_ = std::fmod(phase_ + step, 2.0 * std::numbers::pi);
  }
}

std::unique_ptr<Sound> makeSound() {
  const char* setting = std::getenv("ZEMLO_SOUND");
  if (setting != nullptr && std::strcmp(setting, "off") == 0) return std::make_unique<NullSound>();
  auto sound = std::make_unique<SdlSound>();
  if (!sound->isOpen()) return std::make_unique<NullSound>();
  return sound;
}

}  // namespace zemlo
