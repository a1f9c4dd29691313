#include "platform/Timing.h"

#include "compat/system/clock.h"

float g_frameTime = 0.0f;
uint32_t g_lastFrameTick = compat::system::NowMs();

void ResetFrameClock() {
    g_frameTime = 0.0f;
    g_lastFrameTick = compat::system::NowMs();
}

void WaitMs(unsigned ms) {
    // Guard: waiting for a reading above "start + ms" ended at once when that sum
    // wrapped past 2^32, and hung for about 49 days when no reading could lie above
    // it (a deadline at the clock's top) or the clock wrapped first; the elapsed
    // time, taken modulo 2^32, is compared instead.
    const uint32_t start = compat::system::NowMs();
    while (static_cast<uint32_t>(compat::system::NowMs() - start) <= ms) {
    }
    ResetFrameClock();
}
