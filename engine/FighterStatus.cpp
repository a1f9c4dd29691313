// The status display of a fighter: its status objects at the origin of its player slot, and the
// team marker in team battles.
#include <algorithm>

#include "engine/Fighter.h"

namespace {

constexpr int STATUS_LEFT = 46;
constexpr int STATUS_SPACING = 213;
constexpr int STATUS_TOP_ROW = 5;
constexpr int STATUS_BOTTOM_ROW = 60;
constexpr int SLOTS_PER_ROW = 3;
// An int has ten digits at most; 10 to the 9 is the largest power of ten it holds.
// Guard: places beyond them are leading blanks, so no power of ten beyond the int range is taken.
constexpr int MAX_DIGITS = 10;
constexpr std::int64_t POWERS_OF_TEN[MAX_DIGITS] = {1,      10,      100,      1000,      10000,
                                                    100000, 1000000, 10000000, 100000000, 1000000000};

// The places k of a row of `count` pictures, k-th at start + step x k, that reach into the screen
// span [0, limit): [first, end). Guard: a huge count or a start far off the screen costs nothing.
void VisiblePlaces(std::int64_t start, int step, std::int64_t count, int limit, std::int64_t& first,
                   std::int64_t& end) {
    first = start < 0 ? -start / step : 0;
    end = limit > start ? std::min(count, (limit - start + step - 1) / step) : 0;
}

}  // namespace

void DrawFighterStatus(const FighterTable& table) {
    const int players = PlayerSlots();
    for (int i = 0; i < players; ++i) {
        // Guard: a slot without a fighter is skipped.
        if (table[i]) table[i]->DrawStatus();
    }
}

void Fighter::DrawStatus() {
    const int row = slot < SLOTS_PER_ROW ? 0 : 1;
    const int ox = STATUS_LEFT + STATUS_SPACING * (slot - SLOTS_PER_ROW * row);
    const int oy = row == 0 ? STATUS_TOP_ROW : STATUS_BOTTOM_ROW;
    for (int i = 0; i < statusObjectCount && i < MAX_STATUS_OBJECTS; ++i) {
        if (statusObjects[static_cast<size_t>(i)])
            DrawStatusObject(*statusObjects[static_cast<size_t>(i)], ox, oy);
    }
    // Guard: a team outside the six markers draws none.
    if (g_battleMode == TEAM_BATTLE && teamMarkers && team >= 0 && team < MAX_FIGHTERS) {
        Sprite& marker = teamMarkers[team];
        if (IsOnScreen(ox - marker.Width() - 1, oy, marker.Width(), marker.Height()))
            marker.DrawAt(ox - marker.Width() - 1, oy, 0);
    }
}

void Fighter::DrawStatusObject(const CStatusObject& o, int ox, int oy) {
    // Guard: an object whose source names no gauge is not drawn.
    const Gauge* gauge = GaugeAt(o.source);
    if (!gauge) return;
    const int value = gauge->value;
    const int maximum = gauge->maximum;
    // Guard: a picture number outside the fighter's pictures names none: size 0, nothing drawn.
    Sprite* picture =
        o.picture >= 0 && o.picture < MAX_MEDIA ? &sprites[static_cast<size_t>(o.picture)] : nullptr;
    const int pw = picture ? picture->Width() : 0;
    const int ph = picture ? picture->Height() : 0;
    const std::int64_t x = std::int64_t{ox} + o.x;
    const std::int64_t y = std::int64_t{oy} + o.y;
    // A part of the picture from (srcX, srcY), w x h (-1: to its edge), at (px, py).
    auto draw = [&](std::int64_t px, std::int64_t py, int srcX, int srcY, int w, int h) {
        if (IsOnScreen(px, py, pw, ph))
            picture->Draw(static_cast<int>(px), static_cast<int>(py), srcX, srcY, w, h);
    };
    // A bar fills the part value / maximum of the picture. Guard: a bar beyond the maximum fills
    // the picture, and an empty or negative part draws nothing (a part of -1 would mean "to the edge").
    auto barPart = [&](int whole) {
        if (value == 0 || maximum == 0) return 0;
        return static_cast<int>(std::clamp<std::int64_t>(std::int64_t{whole} * value / maximum, 0, whole));
    };
    const std::int64_t shown = std::min(value, o.count);
    std::int64_t first = 0, end = 0;
    switch (o.kind) {
        case STATUS_BACKGROUND:
            draw(ox, oy, 0, 0, -1, -1);
            break;
        case STATUS_HBAR:
            if (const int w = barPart(pw); w > 0) draw(x, y, 0, 0, w, -1);
            break;
        case STATUS_VBAR:
            if (const int part = barPart(ph); part > 0) draw(x, y + (ph - part), 0, ph - part, -1, part);
            break;
        case STATUS_HCOUNTER:
            if (shown <= 0 || pw <= 0) break;
            VisiblePlaces(x, pw, shown, SCREEN_WIDTH, first, end);
            for (std::int64_t k = first; k < end; ++k) draw(x + pw * k, y, 0, 0, -1, -1);
            break;
        case STATUS_VCOUNTER:
            // The bottom `shown` of `count` places one above the other, so it fills upward.
            if (shown <= 0 || ph <= 0) break;
            VisiblePlaces(y, ph, o.count, SCREEN_HEIGHT, first, end);
            for (std::int64_t j = std::max(first, o.count - shown); j < end; ++j)
                draw(x, y + ph * j, 0, 0, -1, -1);
            break;
        case STATUS_NUMBER: {
            // Places before the last ten hold no digit of an int: always the blank.
            const std::int64_t leading = std::max<std::int64_t>(0, std::int64_t{o.count} - MAX_DIGITS);
            if (pw > 0) {
                VisiblePlaces(x, pw, leading, SCREEN_WIDTH, first, end);
                for (std::int64_t p = first; p < end; ++p) draw(x + pw * p, y, 0, 0, -1, -1);
            }
            for (std::int64_t p = leading; p < o.count; ++p) {
                const int j = static_cast<int>(o.count - 1 - p);
                const std::int64_t d = value / POWERS_OF_TEN[j];
                const std::int64_t r = d % 10;
                const int n = (d == 0 && j > 0) || r < 0 ? o.picture : o.digitPicture[r];
                // Guard: a digit picture outside the fighter's pictures draws nothing.
                if (n < 0 || n >= MAX_MEDIA) continue;
                Sprite& chosen = sprites[static_cast<size_t>(n)];
                // Kept on purpose: each place is spaced by its own picture's width.
                const std::int64_t px = x + std::int64_t{chosen.Width()} * p;
                if (IsOnScreen(px, y, chosen.Width(), chosen.Height()))
                    chosen.DrawAt(static_cast<int>(px), static_cast<int>(y), 0);
            }
            break;
        }
        default:
            break;
    }
}
