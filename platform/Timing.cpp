#include "platform/Timing.h"

#include "compat/system/clock.h"

float g_frameTime = 0.0f;
uint32_t g_lastFrameTick = compat::system::NowMs();

void ResetFrameClock() {
    g_frameTime = 0.0f;
    g_lastFrameTick = compat::system::NowMs();
}

void WaitMs(unsigned ms) {
    // Guard: waiting for a reading above "start + ms" hangs when that sum wraps
    // past 2^32 (or for about 49 days when the wrapped deadline is small); the
    // elapsed time, taken modulo 2^32, is compared instead.
    const uint32_t start = compat::system::NowMs();
    while (static_cast<uint32_t>(compat::system::NowMs() - start) <= ms) {
    }
    ResetFrameClock();
}
