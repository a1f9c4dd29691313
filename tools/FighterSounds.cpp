/*
 * Makes a fighter's sounds in code, each a Track of a fixed length with one or more notes laid
 * over or after one another. FighterSound picks the recipe by sound number, and WinVoice makes a
 * separate, longer victory call. Cries are pitched from the style's voice, while blows, guards and
 * whooshes are the same for every fighter.
 */
#include "tools/FighterSounds.h"

namespace demo {

Track FighterSound(const FighterStyle& s, int sound) {
    using enum WaveShape;
    const double v = s.voice;
    switch (sound) {
        case S_WHOOSH: {
            Track t(0.16);
            t.Note(0, 0.16, 0, 0, NOISE, 5000, true);
            t.Note(0, 0.12, 400, 150, TRIANGLE, 2500, true);
            return t;
        }
        case S_HIT: {
            Track t(0.2);
            t.Note(0, 0.2, 180, 50, SINE, 14000, true);
            t.Note(0, 0.08, 0, 0, NOISE, 9000, true);
            return t;
        }
        case S_GUARD: {
            Track t(0.15);
            t.Note(0, 0.15, 1500, 1400, SQUARE, 4000, true);
            t.Note(0, 0.1, 2250, 2200, SQUARE, 2500, true);
            return t;
        }
        case S_CLASH: {
            Track t(0.3);
            t.Note(0, 0.3, 900, 700, SAW, 5000, true);
            t.Note(0, 0.3, 1350, 1100, SAW, 4000, true);
            return t;
        }
        case S_JUMP: {
            Track t(0.15);
            t.Note(0, 0.15, 300, 700, TRIANGLE, 5000, true);
            return t;
        }
        case S_VOICE: {
            Track t(0.4);
            t.Note(0, 0.35, v * 1.5, v, SAW, 7000, true);
            t.Note(0, 0.3, 0, 0, NOISE, 2500, true);
            t.Note(0.05, 0.35, 200, 900, SINE, 4000, true);
            return t;
        }
        case S_THROW: {
            Track t(0.3);
            t.Note(0, 0.3, 500, 120, TRIANGLE, 7000, true);
            t.Note(0, 0.2, v, v * 0.8, SAW, 4000, true);
            return t;
        }
        case S_KO: {
            Track t(0.9);
            t.Note(0, 0.9, v * 2, v * 0.5, SAW, 7000, true);
            t.Note(0, 0.4, 120, 40, SINE, 12000, true);
            return t;
        }
        // Any number without a case of its own ends here too. The notes stand at 2, 2.5 and 3
        // times the voice, a rising major chord: 400, 500 and 600 for a voice of 200.
        default: {  // S_WIN
            Track t(0.6);
            t.Note(0, 0.15, v * 2, v * 2, SQUARE, 4000, false);
            t.Note(0.15, 0.15, v * 2.5, v * 2.5, SQUARE, 4000, false);
            t.Note(0.3, 0.3, v * 3, v * 3, SQUARE, 4000, true);
            return t;
        }
    }
}

Track WinVoice(const FighterStyle& s) {
    using enum WaveShape;
    const double v = s.voice;
    Track t(1.4);
    // Each glide starts where the last one ended: a voice of 200 rises to 250, then 300, before
    // 400 is held over 200.
    t.Note(0, 0.3, v, v * 1.25, SAW, 6000, false);
    t.Note(0.3, 0.3, v * 1.25, v * 1.5, SAW, 6000, false);
    t.Note(0.6, 0.8, v * 2, v * 2, SAW, 6000, true);
    t.Note(0.6, 0.8, v, v, TRIANGLE, 5000, true);
    return t;
}

}  // namespace demo
