// The frame record as the game constructs it, before a frame object writes itself into it.
#pragma once

#include "engine/FrameLayout.h"

const FrameInts& GameDefaultFrame();
