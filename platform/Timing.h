// Frame timing and short waits.
#pragma once

#include <cstdint>

// Seconds since the previous frame; 0 after ResetFrameClock.
extern float g_frameTime;
// Clock reading of the last frame; the program's start until the frame loop resets it.
extern uint32_t g_lastFrameTick;

// g_frameTime := 0 and g_lastFrameTick := now, so waits and pauses never count as game time.
void ResetFrameClock();

// Blocks the main thread for `ms` milliseconds (no events, no drawing), then ResetFrameClock.
void WaitMs(unsigned ms);
