// SPDX-License-Identifier: MIT
// The beep: an 800 Hz square wave through SDL audio.
#include "platform/host/window/beep_tone.h"

namespace {

constexpr int kBeepHz = 800;
constexpr int kBeepMs = 250;
constexpr std::int16_t kLoudness = 6000;
// Time the device stays open after the tone, for the last samples to leave its buffer.
constexpr auto kLinger = std::chrono::milliseconds(250);

}  // namespace

std::vector<std::int16_t> beepSamples(int sampleRate) {
  const long count = static_cast<long>(sampleRate) * kBeepMs / 1000;
  std::vector<std::int16_t> samples(static_cast<std::size_t>(count));
  for (long i = 0; i < count; ++i) {
    // The half-period that sample i falls in, counted at the exact frequency.
    const long half = i * 2 * kBeepHz / sampleRate;
    samples[static_cast<std::size_t>(i)] =
        half % 2 == 0 ? kLoudness : static_cast<std::int16_t>(-kLoudness);
  }
  return samples;
}

Beeper::~Beeper() {
  if (device_) SDL_CloseAudioDevice(device_);
  if (audioStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool Beeper::openDevice() {
  if (!audioStarted_) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    audioStarted_ = true;
  }
  SDL_AudioSpec want{};
  want.freq = 48000;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 1024;
  SDL_AudioSpec have{};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (!device_) return false;
  sampleRate_ = have.freq;
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void Beeper::beep() {
  if (unavailable_) return;
  if (!device_ && !openDevice()) {
    unavailable_ = true;
    return;
  }
  if (SDL_GetQueuedAudioSize(device_) > 0) return;
  const auto samples = beepSamples(sampleRate_);
  SDL_QueueAudio(device_, samples.data(), static_cast<Uint32>(samples.size() * sizeof samples[0]));
  releaseAt_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(kBeepMs) + kLinger;
}

void Beeper::tidy() {
  if (!device_ || std::chrono::steady_clock::now() < releaseAt_ ||
      SDL_GetQueuedAudioSize(device_) > 0)
    return;
  SDL_CloseAudioDevice(device_);
  device_ = 0;
}
