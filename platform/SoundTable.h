// The game's sound table: 10240 slots of 1 to 10 identical buffers each, so that a sound can
// overlap itself. Slots are owned through `Sound` handles (platform/Sound.h).
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace audio {
class AudioDevice;
class Voice;
}  // namespace audio

inline constexpr int SOUND_SLOTS = 10240;
inline constexpr int MAX_MIX_COUNT = 10;
inline constexpr int SOUND_NAME_LIMIT = 259;  // bytes of a name that can be kept for the reload
inline constexpr int ALL_BUFFERS = -1;       // buffer selector of every buffer of a slot

struct SoundTable {
    std::array<int, SOUND_SLOTS> used{};
    std::array<std::string, SOUND_SLOTS> name;
    std::array<int, SOUND_SLOTS> mixCount{};
    std::array<int, SOUND_SLOTS> nextBuffer{};
    std::array<int, SOUND_SLOTS> baseFrequency{};
    std::array<int, SOUND_SLOTS> looping{};
    std::array<std::array<std::unique_ptr<audio::Voice>, MAX_MIX_COUNT>, SOUND_SLOTS> buffer;
    std::array<std::array<int, MAX_MIX_COUNT>, SOUND_SLOTS> volume{};
    std::array<std::array<int, MAX_MIX_COUNT>, SOUND_SLOTS> frequency{};
    std::array<std::array<int, MAX_MIX_COUNT>, SOUND_SLOTS> pan{};
    std::array<std::array<int, MAX_MIX_COUNT>, SOUND_SLOTS> pausePosition{};

    SoundTable();
    ~SoundTable();
};

// 1 once a sound device has been opened and the game is not silent.
extern int g_soundOn;

// Opens the sound device; 1 open, 0 no device (the game then runs silent). Does nothing but
// answer 1 while the device is open already.
int InitSound();
// Releases every buffer and the device; the table keeps its slots, names, mix counts and volumes.
void ShutdownSound();
// Every slot free with an empty name, mix count 1, next buffer 0, volume, frequency and pan 0.
void ClearSoundTable();
// Loads a wave (relative to the program folder) into the first free slot with abs(mix) buffers.
// Nothing when it fails (the error box has been shown) or while there is no device.
std::optional<int> LoadSound(const std::string& name, int mix);
// Reopens the device after ShutdownSound and reloads every used slot into the same slot with
// its recorded volume, frequency and pan. Nothing plays afterwards.
void ReloadSounds();
void FreeSound(int slot);
// Plays once from the start: the selected buffer, or for ALL_BUFFERS the slot's next one in turn.
void PlaySoundSlot(int slot, int buffer);
// As PlaySoundSlot, looping.
void LoopSoundSlot(int slot, int buffer);
// Stops and rewinds the selected buffers.
void StopSoundSlot(int slot, int buffer);
// Pauses a playing buffer, resumes a stopped one, each selected buffer on its own.
void ToggleSoundPause(int slot, int buffer);
void ResetVolume(int slot, int buffer);
// volume += dB x 100, kept within -10000 to 0.
void ChangeSoundVolume(int slot, int db, int buffer);

// Scripted runs record the sounds the game starts: every play and loop of a slot, while on.
struct PlayedSound {
    std::string name;
    int slot = 0;
    int looping = 0;
};
void RecordSoundPlays(bool on);
std::vector<PlayedSound> RecordedSoundPlays();
void ClearRecordedSoundPlays();

// For tests and tools: the table as it stands, and the open device (null while closed).
const SoundTable& GetSoundTable();
audio::AudioDevice* GetSoundDevice();
