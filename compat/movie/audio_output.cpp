/*
 * Plays 16-bit sound by pushing it into an SDL device's queue. Open takes a reference on the audio
 * subsystem and then a device, and Close gives both back in reverse order. SDL opens devices
 * paused, so queued sound stays silent until SetPaused(false).
 */
#include "compat/movie/audio_output.h"

#include <SDL.h>

namespace compat::movie {

AudioOutput::~AudioOutput() {
    Close();
}

bool AudioOutput::Open(int sampleRate, int channels) {
    Close();
    if (sampleRate <= 0 || channels <= 0) return false;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    // Set before the device is opened, so that Close gives the reference back if that fails.
    subsystemStarted_ = true;
    SDL_AudioSpec want{};
    want.freq = sampleRate;
    want.format = AUDIO_S16SYS;
    want.channels = static_cast<Uint8>(channels);
    want.samples = 1024;
    SDL_AudioSpec have{};
    // No change allowed: the resampler already produces exactly this format.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        Close();
        return false;
    }
    sampleRate_ = sampleRate;
    channels_ = channels;
    return true;
}

void AudioOutput::Close() {
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);
        device_ = 0;
    }
    if (subsystemStarted_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystemStarted_ = false;
    }
    sampleRate_ = 0;
    channels_ = 0;
}

void AudioOutput::Queue(const int16_t* samples, size_t frames) {
    if (device_ == 0 || frames == 0) return;
    // A frame is one sample for each channel: 1024 stereo frames are 1024 * 2 * 2 = 4096 bytes.
    SDL_QueueAudio(device_, samples, static_cast<Uint32>(frames * channels_ * sizeof(int16_t)));
}

double AudioOutput::QueuedSeconds() const {
    if (device_ == 0) return 0.0;
    // At 44100 Hz stereo this is 176400, so 88200 queued bytes are 0.5 seconds.
    double bytesPerSecond = static_cast<double>(sampleRate_) * channels_ * sizeof(int16_t);
    return SDL_GetQueuedAudioSize(device_) / bytesPerSecond;
}

void AudioOutput::SetPaused(bool paused) {
    if (device_ != 0) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

void AudioOutput::Clear() {
    if (device_ != 0) SDL_ClearQueuedAudio(device_);
}

}  // namespace compat::movie
