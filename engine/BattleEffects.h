// The screen-wide effects the fighters ask of the battle: hit stop, flash and shake.
#pragma once

struct BattleEffects {
    // The flash, then the shake: once per fight step before anything else of the step.
    void CountDownScreenEffects();
    // The fighters' motion is paused: a stop is pending and its delay has run out.
    bool IsFrozen() const { return stopTime > 0 && stopDelay <= 0; }

    int stopDelay = 0;
    int stopTime = 0;
    int flashOn = 0;
    int flashTime = 0;
    int flashInterval = 2;
    int flashColor = 0xFFFFFF;
    int shakeSideways = 1;
    int shakeSign = 0;
    int shakeFixed = 0;
    int shakeGrowing = 1;
    int shakeSize = 0;
    int shakeCurrent = 0;
    int shakeOffset = 0;
    int shakeTime = 0;
};
static_assert(sizeof(BattleEffects) == 14 * 4);

// The battle's one effects record, shared by every fighter through Fighter::Place.
extern BattleEffects g_battleEffects;
