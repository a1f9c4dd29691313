#include "engine/BattleEffects.h"

#include <cstdint>

BattleEffects g_battleEffects;

void BattleEffects::CountDownScreenEffects() {
    if (flashTime > 0) {
        --flashTime;
        // Guard: an interval of 0 or less from a frame would divide by zero; it counts as 1.
        int interval = flashInterval > 0 ? flashInterval : 1;
        flashOn = (flashTime % interval == 0) ? 1 : 0;
    } else {
        flashOn = 0;
    }

    if (shakeTime > 0) {
        --shakeTime;
        if (shakeFixed != 0) {
            shakeCurrent = shakeSize;
        } else if (shakeGrowing != 0) {
            ++shakeCurrent;
            if (shakeCurrent > shakeSize) shakeGrowing = 0;
        } else {
            --shakeCurrent;
            if (shakeCurrent <= 0) shakeTime = 0;
        }
        if (shakeSign != 0) {
            shakeOffset = shakeCurrent;
            shakeSign = 0;
        } else {
            // Guard: the size comes from a frame; minus the smallest int would overflow.
            shakeOffset = shakeCurrent == INT32_MIN ? INT32_MAX : -shakeCurrent;
            shakeSign = 1;
        }
    } else {
        shakeSign = 0;
        shakeSideways = 1;
        shakeGrowing = 1;
        shakeFixed = 0;
        shakeCurrent = 0;
        shakeOffset = 0;
        shakeSize = 0;
        shakeTime = 0;
    }
}
