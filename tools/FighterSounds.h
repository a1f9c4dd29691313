// The demo fighters' sounds, synthesised; the voice parts follow each fighter's pitch.
#pragma once

#include "tools/FighterStyle.h"
#include "tools/Synth.h"

namespace demo {

// Numbered sound `sound` (a SoundId) of the fighter.
Track FighterSound(const FighterStyle& style, int sound);
// The winner's call of the fighter's folder ("wav\win.wav").
Track WinVoice(const FighterStyle& style);

}  // namespace demo
