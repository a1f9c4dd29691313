/*
 * Builds the default record once, on first use, and hands the same constant object to each caller.
 */
#include "engine/FrameDefaults.h"

#include "engine/EngineConstants.h"

namespace {

FrameInts MakeGameDefaults() {
    // Positions not set below stay 0.
    FrameInts r{};
    auto set = [&r](std::initializer_list<int> positions, int value) {
        for (int p : positions) r[p] = value;
    };
    set({0, 1, 4, 7, 8, 9, 10, 12, 13, 14, 62, 73, 74, 75, 76, 77, 78, 87}, kNone);
    set({120, 121, 123, 124, 125, 128, 129, 130, 131, 145, 146, 159}, kNone);
    set({2, 18, 37, 38, 57, 63, 68, 72, 83, 85, 100, 106, 112, 122, 126, 138, 139, 142, 158}, 1);
    r[137] = 16777215;
    // Each target spans four integers: 64 gives kNone at 64, 0 at 65, and kNone at 66 and 67.
    for (int target : {64, 79, 88, 92, 96, 102, 108, 114, 154}) {
        r[target] = kNone;
        r[target + 1] = 0;
        r[target + 2] = kNone;
        r[target + 3] = kNone;
    }
    return r;
}

}  // namespace

const FrameInts& GameDefaultFrame() {
    static const FrameInts defaults = MakeGameDefaults();
    return defaults;
}
