#include "platform/Sound.h"

#include "platform/SoundTable.h"

Sound g_music;

void Sound::Load(const std::string& path, int mix) {
    Release();
    // Guard: a failed load used to leave slot 0, which may be another handle's sound.
    slot = LoadSound(path, mix).value_or(NONE);
}

void Sound::Release() {
    if (IsEmpty()) return;
    Stop();
    FreeSound(slot);
    slot = NONE;
    paused = 0;
}

void Sound::Play() {
    if (IsEmpty()) return;
    if (paused) {
        TogglePause();
    } else {
        PlaySoundSlot(slot, ALL_BUFFERS);
    }
}

void Sound::Loop() {
    if (IsEmpty()) return;
    if (paused) {
        TogglePause();
    } else {
        LoopSoundSlot(slot, ALL_BUFFERS);
    }
}

void Sound::Stop() {
    if (IsEmpty()) return;
    // Kept on purpose: stopping gives the full volume back, so a volume set before is lost.
    ResetVolume(slot, ALL_BUFFERS);
    StopSoundSlot(slot, ALL_BUFFERS);
}

void Sound::TogglePause() {
    if (IsEmpty()) return;
    ToggleSoundPause(slot, ALL_BUFFERS);
    paused = !paused;
}

void Sound::ChangeVolume(int db) {
    if (IsEmpty()) return;
    ChangeSoundVolume(slot, db, ALL_BUFFERS);
}
