// Tones through the sound card. SdlSound plays a sine at the requested
// frequency through SDL2 audio (audio only, never video) when a device
// opens, and is silent otherwise. NullSound is always silent. makeSound
// picks one: ZEMLO_SOUND=off gives NullSound.
//
// The tone's length is the console's pause; these classes only switch the
// tone on and off.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "terminal.h"

namespace zemlo {

class NullSound : public Sound {
 public:
  void toneOn(int) override {}
  void toneOff() override {}
};

class SdlSound : public Sound {
 public:
  SdlSound();
  ~SdlSound() override;
  SdlSound(const SdlSound&) = delete;
  SdlSound& operator=(const SdlSound&) = delete;

  // True when an audio device opened.
  bool isOpen() const { return device_ != 0; }
  void toneOn(int hertz) override;
  void toneOff() override;

 private:
  static void fill(void* self, uint8_t* stream, int length);
  void fillSamples(float* samples, int count);

  uint32_t device_ = 0;
  bool initialised_ = false;
  int sampleRate_ = 48000;
  std::atomic<int> hertz_{0};
  double phase_ = 0.0;
};

// NullSound when ZEMLO_SOUND is "off" or no audio device opens, else SdlSound.
std::unique_ptr<Sound> makeSound();

}  // namespace zemlo
