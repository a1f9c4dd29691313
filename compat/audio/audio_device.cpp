/*
 * Opens a sound output and makes the voices that play through it. A device and its voices share
 * one Mixer by shared_ptr, so the mixer lasts until the last of them is gone. Voices change their
 * state under the mixer's lock, which the SDL callback and Pull also hold while mixing. A system
 * device is driven by SDL's audio thread, a headless one only by calls to Pull. Open and
 * CreateVoice consult Settings() at the time of the call, so settings must be in place first.
 */
#include "compat/audio/audio_device.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cstring>

namespace audio {
namespace {

constexpr int OUTPUT_RATE = 44100;
// At 44100 Hz this is about 23 ms of sound per callback.
constexpr uint16_t CALLBACK_FRAMES = 1024;

// Atomic because devices are counted without a lock, and voices only under the lock of their own
// mixer.
std::atomic<int> g_liveDevices{0};
std::atomic<int> g_liveVoices{0};

}  // namespace

AudioSettings& Settings() {
    static AudioSettings settings;
    return settings;
}

int AudioDevice::LiveDevices() {
    return g_liveDevices.load();
}
int AudioDevice::LiveVoices() {
    return g_liveVoices.load();
}

AudioDevice::AudioDevice(std::shared_ptr<Mixer> mixer, uint32_t sdlDevice)
    : mixer_(std::move(mixer)), sdlDevice_(sdlDevice) {
    ++g_liveDevices;
}

std::unique_ptr<AudioDevice> AudioDevice::Open() {
    if (Settings().refuseDevice) return nullptr;
    if (Settings().output == Output::HEADLESS) {
        // The constructor is private, so make_unique cannot be used here. A device id of 0 is what
        // marks the device as headless.
        return std::unique_ptr<AudioDevice>(new AudioDevice(std::make_shared<Mixer>(OUTPUT_RATE), 0));
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
    // The mixer must exist before the callback can run; its rate is fixed by SDL converting for us.
    auto mixer = std::make_shared<Mixer>(OUTPUT_RATE);
    // Still holding id 0, so if the open below fails, the destructor neither closes a device nor
    // quits the subsystem; the failure branch does the quitting itself.
    std::unique_ptr<AudioDevice> device(new AudioDevice(mixer, 0));
    SDL_AudioSpec want{};
    want.freq = OUTPUT_RATE;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = CALLBACK_FRAMES;
    want.callback = &AudioDevice::Callback;
    want.userdata = mixer.get();
    SDL_AudioSpec have{};
    // With no changes allowed, SDL converts to whatever the hardware needs, and the callback can
    // rely on 44100 Hz stereo in 16 bits.
    SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (id == 0) {
        device.reset();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    device->sdlDevice_ = id;
    // SDL opens a device paused; this starts the callbacks.
    SDL_PauseAudioDevice(id, 0);
    return device;
}

AudioDevice::~AudioDevice() {
    if (sdlDevice_ != 0) {
        // Closing comes first because it ends the callbacks, which use a raw pointer to the mixer.
        // The member mixer_ is released only after this body.
        SDL_CloseAudioDevice(sdlDevice_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    --g_liveDevices;
}

// Runs on SDL's audio thread. The length is in bytes: 1024 stereo frames arrive as 4096 bytes, or
// 2048 samples.
void AudioDevice::Callback(void* user, uint8_t* stream, int len) {
    auto* mixer = static_cast<Mixer*>(user);
    std::lock_guard guard(mixer->lock);
    mixer->MixLocked(
        std::span(reinterpret_cast<int16_t*>(stream), static_cast<size_t>(len) / sizeof(int16_t)));
}

void AudioDevice::Pull(std::span<int16_t> out) {
    if (!IsHeadless()) {
        std::fill(out.begin(), out.end(), int16_t{0});
        return;
    }
    std::lock_guard guard(mixer_->lock);
    mixer_->MixLocked(out);
}

std::unique_ptr<Voice> AudioDevice::CreateVoice(const WaveFormat& format, std::span<const uint8_t> samples) {
    // A playable format has a block size above 0, and at least one whole frame is required. The
    // divisions below and frames - 1 in SetPosition depend on this.
    if (!IsPlayableFormat(format) || samples.size() < format.blockAlign) return nullptr;
    // A reference, so each voice made lowers the shared setting: 2 allows two voices and refuses
    // the third. Negative values are left alone.
    int& left = Settings().voicesBeforeRefusal;
    if (left == 0) return nullptr;
    if (left > 0) --left;
    auto state = std::make_unique<VoiceState>();
    state->format = format;
    state->frames = static_cast<uint32_t>(samples.size() / format.blockAlign);
    // Drops a trailing partial frame: 7 bytes with a block size of 4 give one frame of 4 bytes.
    state->samples.assign(samples.begin(),
                          samples.begin() + static_cast<std::ptrdiff_t>(state->frames) * format.blockAlign);
    state->frequency = format.sampleRate;
    return std::make_unique<Voice>(mixer_, std::move(state));
}

Voice::Voice(std::shared_ptr<Mixer> mixer, std::unique_ptr<VoiceState> state)
    : mixer_(std::move(mixer)), state_(std::move(state)) {
    std::lock_guard guard(mixer_->lock);
    mixer_->Attach(state_.get());
    ++g_liveVoices;
}

// Detaches under the lock before state_ is freed, so the mixer is not left with a dangling
// pointer. The guard unlocks before the members go, which matters because releasing mixer_ may
// destroy the mutex.
Voice::~Voice() {
    std::lock_guard guard(mixer_->lock);
    mixer_->Detach(state_.get());
    --g_liveVoices;
}

void Voice::Play(bool loop) {
    std::lock_guard guard(mixer_->lock);
    state_->playing = true;
    state_->looping = loop;
}

void Voice::Stop() {
    std::lock_guard guard(mixer_->lock);
    state_->playing = false;
}

bool Voice::IsPlaying() const {
    std::lock_guard guard(mixer_->lock);
    return state_->playing;
}

bool Voice::IsLooping() const {
    std::lock_guard guard(mixer_->lock);
    return state_->looping;
}

uint32_t Voice::Position() const {
    std::lock_guard guard(mixer_->lock);
    // The upper 32 bits are the whole frame: position 10.5 with 4-byte frames gives byte 40.
    return static_cast<uint32_t>(state_->position >> 32) * state_->format.blockAlign;
}

void Voice::SetPosition(uint32_t bytes) {
    std::lock_guard guard(mixer_->lock);
    // Rounds down to a frame and stops at the last one. With 100 frames of 4 bytes, byte 10 gives
    // frame 2 and byte 403 gives frame 99.
    uint32_t frame = std::min(bytes / state_->format.blockAlign, state_->frames - 1);
    state_->position = static_cast<uint64_t>(frame) << 32;
}

// Needs no lock, as frames and format stay fixed once the voice is made.
uint32_t Voice::Size() const {
    return state_->frames * state_->format.blockAlign;
}

void Voice::SetVolume(int hundredthsDb) {
    std::lock_guard guard(mixer_->lock);
    state_->volume = std::clamp(hundredthsDb, SILENT_VOLUME, FULL_VOLUME);
    UpdateGains();
}

int Voice::Volume() const {
    std::lock_guard guard(mixer_->lock);
    return state_->volume;
}

void Voice::SetPan(int pan) {
    std::lock_guard guard(mixer_->lock);
    state_->pan = std::clamp(pan, PAN_LEFT, PAN_RIGHT);
    UpdateGains();
}

int Voice::Pan() const {
    std::lock_guard guard(mixer_->lock);
    return state_->pan;
}

void Voice::SetFrequency(uint32_t hz) {
    std::lock_guard guard(mixer_->lock);
    state_->frequency = std::clamp(hz, MIN_FREQUENCY, MAX_FREQUENCY);
}

uint32_t Voice::Frequency() const {
    std::lock_guard guard(mixer_->lock);
    return state_->frequency;
}

// Caller holds the mixer's lock.
void Voice::UpdateGains() {
    // Pan only lowers the opposite side. Volume -2000 with pan 2000 gives 0.1 on the right and 0.1
    // * 0.1 = 0.01 on the left.
    float volume = GainOf(state_->volume);
    state_->gainLeft = volume * (state_->pan > 0 ? GainOf(-state_->pan) : 1.0f);
    state_->gainRight = volume * (state_->pan < 0 ? GainOf(state_->pan) : 1.0f);
}

}  // namespace audio
