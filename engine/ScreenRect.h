// Rectangles stored relative to an actor's foot point, placed on the screen, and how two meet.
#pragma once

#include <cstdint>

#include "engine/Actor.h"

struct ScreenRect {
    int left, top, right, bottom;
};

// A rectangle relative to a foot point, on the screen, mirrored by the facing; each sum is taken
// in float and truncated toward zero.
inline ScreenRect Placed(const CRect4& r, float x, float y, int facing) {
    if (facing == FACING_LEFT) {
        return ScreenRect{
            TruncToInt(x - static_cast<float>(r.right)), TruncToInt(y + static_cast<float>(r.top)),
            TruncToInt(x - static_cast<float>(r.left)), TruncToInt(y + static_cast<float>(r.bottom))};
    }
    return ScreenRect{TruncToInt(x + static_cast<float>(r.left)), TruncToInt(y + static_cast<float>(r.top)),
                      TruncToInt(x + static_cast<float>(r.right)),
                      TruncToInt(y + static_cast<float>(r.bottom))};
}

inline ScreenRect Placed(const CRect4& r, const Actor& owner) {
    return Placed(r, owner.x, owner.y, owner.facing);
}

// The common part of two rectangles; false when it is empty.
inline bool Intersect(const ScreenRect& a, const ScreenRect& b, ScreenRect& common) {
    common.left = a.left > b.left ? a.left : b.left;
    common.right = a.right < b.right ? a.right : b.right;
    common.top = a.top > b.top ? a.top : b.top;
    common.bottom = a.bottom < b.bottom ? a.bottom : b.bottom;
    return common.left < common.right && common.top < common.bottom;
}

inline bool Overlap(const ScreenRect& a, const ScreenRect& b) {
    ScreenRect common;
    return Intersect(a, b, common);
}

// A stored rectangle without width or height stays empty wherever it is placed: the truncation
// keeps the order of the edges.
inline bool IsEmptyStored(const CRect4& r) {
    return r.left >= r.right || r.top >= r.bottom;
}
