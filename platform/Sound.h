// A handle on one slot of the sound table. Its destructor frees nothing: owners call Release.
#pragma once

#include <string>

#include "fighterdata/Records.h"  // NONE, the slot of an empty handle

class Sound {
  public:
    // Releases a held sound first. A failed load leaves the handle empty.
    void Load(const std::string& path, int mix);
    void Release();
    // From the start on the slot's next buffer; a paused sound resumes instead.
    void Play();
    // As Play, looping.
    void Loop();
    // Back to full volume, then stopped and rewound.
    void Stop();
    void TogglePause();
    void ChangeVolume(int db);

    bool IsEmpty() const { return slot == NONE; }

    int slot = NONE;
    int paused = 0;
};

// The music, shared by the scenes and the fight engine.
extern Sound g_music;
