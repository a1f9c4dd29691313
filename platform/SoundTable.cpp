#include "platform/SoundTable.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "compat/audio/audio_device.h"
#include "compat/audio/wave_file.h"
#include "compat/system/paths.h"
#include "platform/BasePath.h"
#include "platform/Messages.h"

SoundTable::SoundTable() {
    mixCount.fill(1);
}
SoundTable::~SoundTable() = default;

int g_soundOn = 0;

namespace {

SoundTable g_table;
std::unique_ptr<audio::AudioDevice> g_device;
int g_reloading = 0;
int g_reloadSlot = 0;

bool g_recordPlays = false;
std::vector<PlayedSound> g_recordedPlays;

constexpr const char* LOAD_CAPTION = "LoadObject";

// Table operations act only on a used slot of the table while the device is open.
bool IsLiveSlot(int slot) {
    // Guard: a slot outside the table used to index past its arrays.
    return g_device && slot >= 0 && slot < SOUND_SLOTS && g_table.used[slot] == 1;
}

// The buffers a selector names: one index, or every buffer for ALL_BUFFERS.
template <typename Action>
void ForSelected(int slot, int buffer, Action action) {
    if (buffer == ALL_BUFFERS) {
        for (int b = 0; b < g_table.mixCount[slot] && b < MAX_MIX_COUNT; ++b) action(b);
    } else if (buffer >= 0 && buffer < g_table.mixCount[slot] && buffer < MAX_MIX_COUNT) {
        // Guard: a buffer index beyond the slot's buffers is ignored instead of read past them.
        action(buffer);
    }
}

void ReleaseBuffers(int slot) {
    for (auto& voice : g_table.buffer[slot]) {
        if (voice) voice->Stop();
        voice.reset();
    }
}

std::optional<int> LoadFailure(const char* message, long code = 0) {
    ShowError(LOAD_CAPTION, message, code);
    return std::nullopt;
}

std::optional<int> FindFreeSlot() {
    for (int slot = 0; slot < SOUND_SLOTS; ++slot) {
        if (g_table.used[slot] == 0) return slot;
    }
    return std::nullopt;
}

std::optional<audio::WaveData> ReadSoundFile(const std::string& name) {
    auto path = compat::system::ResolvePath(GetBasePath() + name);
    if (!path) return std::nullopt;
    // The program carries no sounds of its own, so a file is the only source.
    return audio::ReadWaveFile(*path);
}

void StartBuffer(int slot, int b, bool loop) {
    audio::Voice* voice = g_table.buffer[slot][b].get();
    if (!voice) return;
    voice->Stop();
    voice->SetPosition(0);
    voice->Play(loop);
}

void StartSlot(int slot, int buffer, bool loop) {
    if (!IsLiveSlot(slot)) return;
    if (buffer == ALL_BUFFERS) {
        int& next = g_table.nextBuffer[slot];
        if (next >= 0 && next < MAX_MIX_COUNT) StartBuffer(slot, next, loop);
        next = next + 1 >= g_table.mixCount[slot] ? 0 : next + 1;
    } else if (buffer >= 0 && buffer < g_table.mixCount[slot] && buffer < MAX_MIX_COUNT) {
        StartBuffer(slot, buffer, loop);
    } else {
        return;
    }
    g_table.looping[slot] = loop ? 1 : 0;
    if (g_recordPlays) g_recordedPlays.push_back({g_table.name[slot], slot, g_table.looping[slot]});
}

}  // namespace

int InitSound() {
    // Guard: opening again while open used to make a second device beside the first.
    if (g_device) return 1;
    g_device = audio::AudioDevice::Open();
    if (!g_device) {
        g_soundOn = 0;
        return 0;
    }
    for (int slot = 0; slot < SOUND_SLOTS; ++slot) ReleaseBuffers(slot);
    g_reloading = 0;
    g_soundOn = 1;
    return 1;
}

void ShutdownSound() {
    // Guard: a second shutdown finds nothing to release.
    if (!g_device) return;
    for (int slot = 0; slot < SOUND_SLOTS; ++slot) ReleaseBuffers(slot);
    g_device.reset();
}

void ClearSoundTable() {
    for (int slot = 0; slot < SOUND_SLOTS; ++slot) {
        ReleaseBuffers(slot);
        g_table.used[slot] = 0;
        g_table.name[slot].clear();
        g_table.mixCount[slot] = 1;
        g_table.nextBuffer[slot] = 0;
        g_table.baseFrequency[slot] = 0;
        g_table.looping[slot] = 0;
        g_table.volume[slot].fill(0);
        g_table.frequency[slot].fill(0);
        g_table.pan[slot].fill(0);
        g_table.pausePosition[slot].fill(0);
    }
}

std::optional<int> LoadSound(const std::string& name, int mix) {
    if (!g_device) return std::nullopt;
    long long count = std::llabs(static_cast<long long>(mix));
    if (count > MAX_MIX_COUNT) return LoadFailure("ミックス数が多過ぎます");

    int slot = g_reloadSlot;
    if (!g_reloading) {
        auto free = FindFreeSlot();
        if (!free) return LoadFailure("オブジェクト数が多過ぎます");
        slot = *free;
    }

    auto wave = ReadSoundFile(name);
    if (!wave) return LoadFailure("WAVEリソースが見つかりません");
    // Guard: a name too long to keep was refused only after the slot had been taken and its
    // buffers made, leaving a used slot without a name that nothing could free or reload.
    if (!g_reloading && name.size() > static_cast<size_t>(SOUND_NAME_LIMIT))
        return LoadFailure("ファイル名が長すぎます");

    // Kept on purpose: a mix count of 0 takes a slot with no buffers, so the sound plays nothing.
    const int mixCount = static_cast<int>(count);
    for (int b = 0; b < mixCount; ++b) {
        auto voice = g_device->CreateVoice(wave->format, wave->samples);
        if (!voice) {
            // Guard: the buffers made before the refusal were left behind in the slot.
            ReleaseBuffers(slot);
            return LoadFailure("サウンドバッファが生成できません", -1);
        }
        if (g_reloading) {
            voice->SetVolume(g_table.volume[slot][b]);
            voice->SetFrequency(static_cast<uint32_t>(std::max(0, g_table.frequency[slot][b])));
            voice->SetPan(g_table.pan[slot][b]);
        } else {
            g_table.frequency[slot][b] = static_cast<int>(voice->Frequency());
            g_table.baseFrequency[slot] = g_table.frequency[slot][b];
            g_table.volume[slot][b] = 0;
            g_table.pan[slot][b] = 0;
        }
        g_table.buffer[slot][b] = std::move(voice);
    }
    g_table.mixCount[slot] = mixCount;
    if (!g_reloading) {
        g_table.nextBuffer[slot] = 0;
        g_table.name[slot] = name;
    }
    g_table.used[slot] = 1;
    return slot;
}

void ReloadSounds() {
    if (g_soundOn != 1) return;
    // Guard: a reload while the device is open used to load every sound a second time over
    // the buffers it holds.
    if (g_device) return;
    if (!InitSound()) return;
    g_reloading = 1;
    for (int slot = 0; slot < SOUND_SLOTS; ++slot) {
        // Kept on purpose: a sound named "DirectMusic" is never reloaded.
        if (g_table.used[slot] != 1 || g_table.name[slot] == "DirectMusic") continue;
        g_reloadSlot = slot;
        LoadSound(g_table.name[slot], g_table.mixCount[slot]);
    }
    g_reloading = 0;
}

void FreeSound(int slot) {
    if (!IsLiveSlot(slot)) return;
    g_table.name[slot].clear();
    g_table.used[slot] = 0;
    g_table.baseFrequency[slot] = 0;
    g_table.volume[slot].fill(0);
    g_table.frequency[slot].fill(0);
    g_table.pan[slot].fill(0);
    ReleaseBuffers(slot);
    g_table.mixCount[slot] = 1;
}

void PlaySoundSlot(int slot, int buffer) {
    StartSlot(slot, buffer, false);
}

void LoopSoundSlot(int slot, int buffer) {
    StartSlot(slot, buffer, true);
}

void StopSoundSlot(int slot, int buffer) {
    if (!IsLiveSlot(slot)) return;
    ForSelected(slot, buffer, [slot](int b) {
        if (audio::Voice* voice = g_table.buffer[slot][b].get()) {
            voice->Stop();
            voice->SetPosition(0);
        }
    });
}

void ToggleSoundPause(int slot, int buffer) {
    if (!IsLiveSlot(slot)) return;
    // Kept on purpose: every buffer of the slot toggles on its own, so resuming a sound with
    // several buffers also starts the ones that were not playing, from their saved positions.
    ForSelected(slot, buffer, [slot](int b) {
        audio::Voice* voice = g_table.buffer[slot][b].get();
        if (!voice) return;
        if (voice->IsPlaying()) {
            g_table.pausePosition[slot][b] = static_cast<int>(voice->Position());
            voice->Stop();
        } else {
            voice->SetPosition(static_cast<uint32_t>(std::max(0, g_table.pausePosition[slot][b])));
            voice->Play(g_table.looping[slot] == 1);
        }
    });
}

void ResetVolume(int slot, int buffer) {
    if (!IsLiveSlot(slot)) return;
    ForSelected(slot, buffer, [slot](int b) {
        g_table.volume[slot][b] = 0;
        if (audio::Voice* voice = g_table.buffer[slot][b].get()) voice->SetVolume(0);
    });
}

void ChangeSoundVolume(int slot, int db, int buffer) {
    if (!IsLiveSlot(slot)) return;
    ForSelected(slot, buffer, [slot, db](int b) {
        // In 64 bits: the step can come from the settings file.
        long long volume = static_cast<long long>(g_table.volume[slot][b]) + static_cast<long long>(db) * 100;
        g_table.volume[slot][b] = static_cast<int>(std::clamp(volume, -10000LL, 0LL));
        if (audio::Voice* voice = g_table.buffer[slot][b].get()) voice->SetVolume(g_table.volume[slot][b]);
    });
}

void RecordSoundPlays(bool on) {
    g_recordPlays = on;
}

std::vector<PlayedSound> RecordedSoundPlays() {
    return g_recordedPlays;
}

void ClearRecordedSoundPlays() {
    g_recordedPlays.clear();
}

const SoundTable& GetSoundTable() {
    return g_table;
}

audio::AudioDevice* GetSoundDevice() {
    return g_device.get();
}
