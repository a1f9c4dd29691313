// The sound output: a device that mixes voices in software, either through SDL's audio
// callback or headless, where the caller pulls the mix.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "compat/audio/mixer.h"
#include "compat/audio/wave_file.h"

namespace audio {

enum class Output { SYSTEM, HEADLESS };

// What tests set before a device is opened.
struct AudioSettings {
    Output output = Output::SYSTEM;
    bool refuseDevice = false;     // the next opens fail
    int voicesBeforeRefusal = -1;  // voices still made before creation fails; -1 never fails
};
AudioSettings& Settings();

class Voice;

class AudioDevice {
  public:
    // Opens the default output (or a headless one); nothing when no device can be opened.
    static std::unique_ptr<AudioDevice> Open();
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // A stopped voice at position 0 holding a copy of the samples, at full volume, centred and
    // at the wave's own rate; nothing for an unplayable format, no samples, or a refusal.
    std::unique_ptr<Voice> CreateVoice(const WaveFormat& format, std::span<const uint8_t> samples);

    // Headless only: mixes the next frames (interleaved stereo) into out. A system device
    // mixes on its own and leaves out silent.
    void Pull(std::span<int16_t> out);

    int OutputRate() const { return mixer_->OutputRate(); }
    bool IsHeadless() const { return sdlDevice_ == 0; }

    // Devices and voices that exist right now in the process.
    static int LiveDevices();
    static int LiveVoices();

  private:
    AudioDevice(std::shared_ptr<Mixer> mixer, uint32_t sdlDevice);
    static void Callback(void* user, uint8_t* stream, int len);

    std::shared_ptr<Mixer> mixer_;
    uint32_t sdlDevice_ = 0;
};

// One playable buffer. Every call locks against the mixer.
class Voice {
  public:
    Voice(std::shared_ptr<Mixer> mixer, std::unique_ptr<VoiceState> state);
    ~Voice();
    Voice(const Voice&) = delete;
    Voice& operator=(const Voice&) = delete;

    // Starts from the current position.
    void Play(bool loop);
    // Stops where it is; the position stays.
    void Stop();
    bool IsPlaying() const;
    bool IsLooping() const;

    // Play position in bytes of the sample data, always on a frame.
    uint32_t Position() const;
    void SetPosition(uint32_t bytes);
    uint32_t Size() const;

    // Attenuation in hundredths of a decibel, -10000 to 0.
    void SetVolume(int hundredthsDb);
    int Volume() const;
    // Attenuation of the other side in hundredths of a decibel: below 0 quietens the right,
    // above 0 the left; -10000 to 10000.
    void SetPan(int pan);
    int Pan() const;
    // Playback rate in Hz, 100 to 200000.
    void SetFrequency(uint32_t hz);
    uint32_t Frequency() const;

  private:
    void UpdateGains();

    std::shared_ptr<Mixer> mixer_;
    std::unique_ptr<VoiceState> state_;
};

}  // namespace audio
