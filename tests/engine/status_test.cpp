/*
 * The tests give a fighter one status object, draw its display on a cleared back buffer and check
 * which pixels changed. WithObject builds the fighter, SetHp chooses the gauge reading,
 * DrawStatusOf draws, and DrawnBounds or NumberShown turns the screen into a rectangle or a string
 * to compare. Together they cover the origin of each slot, bars, counters, numbers, the team
 * marker, references to pictures or gauges that don't exist, and values at the ends of the int
 * range. Colour 0 stands for an untouched pixel, so pictures are filled with shades that differ
 * from it.
 */
#include <array>
#include <climits>
#include <string>
#include <vector>

#include "draw_fixture.h"

namespace {

using namespace engine_test;

// The smallest rectangle around every pixel drawn; all 0 when none is.
CRect4 DrawnBounds() {
    // The rectangle starts inside out, so the first drawn pixel sets all four sides. Right and
    // bottom lie one past the last pixel, and a left side still at INT_MAX means nothing was
    // drawn.
    CRect4 r{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            if (g_backBuffer->GetPixel(x, y) == 0) continue;
            r = CRect4{std::min(r.left, x), std::min(r.top, y), std::max(r.right, x + 1),
                       std::max(r.bottom, y + 1)};
        }
    }
    return r.left == INT_MAX ? CRect4{0, 0, 0, 0} : r;
}
// A vector compares with the expected lists, and gtest prints its numbers when they differ.
std::vector<int> Ints(const CRect4& r) {
    return {r.left, r.top, r.right, r.bottom};
}

class StatusTest : public DrawTest {
  protected:
    // One fighter in the slot with HP value of maximum (and minimum) and one status object.
    Fighter& WithObject(int slot, int kind, int picture, int count = 0, int x = 10, int y = 20) {
        // Drops the fighters made before, so a reference returned by an earlier call must not be
        // used after this one.
        fighters_.clear();
        Fighter& f = *AddFighter(slot).f;
        CStatusObject o;
        o.kind = kind;
        o.picture = picture;
        o.count = count;
        o.x = x;
        o.y = y;
        o.source = GAUGE_HP;
        f.AddStatusObject(o);
        return f;
    }
    static void SetHp(Fighter& f, int value, int maximum, int minimum = 0) {
        // Writes the fields directly, so a test can set readings beyond the limits, such as 150 of
        // 120.
        f.hp.value = value;
        f.hp.maximum = maximum;
        f.hp.minimum = minimum;
    }
    void DrawStatusOf(Fighter& f) {
        ClearScreen();
        f.DrawStatus();
    }
};

TEST_F(StatusTest, EachSlotHasItsOriginAndTheDisplayTakesNoShake) {
    // A shake is switched on so that a display that followed it would miss the expected origin.
    effects_.shakeSideways = 1;
    effects_.shakeOffset = 9;
    // Three columns 213 apart and two rows 55 apart: slot 4 is the middle column of the lower row,
    // (259, 60).
    const int origins[6][2] = {{46, 5}, {259, 5}, {472, 5}, {46, 60}, {259, 60}, {472, 60}};
    for (int slot = 0; slot < 6; ++slot) {
        // The background ignores the object's own position.
        Fighter& f = WithObject(slot, STATUS_BACKGROUND, 3, 0, 100, 100);
        Picture(f, 3, 5, 4, Shade(1));
        DrawStatusOf(f);
        const int ox = origins[slot][0], oy = origins[slot][1];
        EXPECT_EQ(Ints(DrawnBounds()), (std::vector{ox, oy, ox + 5, oy + 4})) << "slot " << slot;
    }
}

// Slot 0, the object at (10, 20): every part starts from (56, 25).
TEST_F(StatusTest, BarsAndCountersShowTheGauge) {
    struct Case {
        const char* name;
        int kind;
        int w, h;  // of the picture
        int count;
        int value, maximum, minimum;
        std::vector<int> drawn;  // bounds, all 0 for nothing
    };
    const std::vector<int> none{0, 0, 0, 0};
    // A bar scales its picture and rounds down: 100 * 37 / 120 is 30, so it ends at 56 + 30 = 86.
    // A counter repeats its picture up to count times: 7 in 5 stops at 5 * 10 = 50 and ends at
    // 106. Vertical ones grow from the bottom: 2 in 4 places of height 10 fill 45 to 65 of the
    // range 25 to 65. A maximum of 0 draws nothing.
    const Case cases[] = {
        {"bar of HP 37 of 120", STATUS_HBAR, 100, 8, 0, 37, 120, 0, {56, 25, 86, 33}},
        {"bar of HP 0", STATUS_HBAR, 100, 8, 0, 0, 120, 0, none},
        {"bar of a maximum of 0", STATUS_HBAR, 100, 8, 0, 37, 0, 37, none},
        {"bar above its maximum", STATUS_HBAR, 100, 8, 0, 150, 120, 150, {56, 25, 156, 33}},
        {"bar of -1 of 100", STATUS_HBAR, 100, 8, 0, -1, 100, -100, none},
        {"vertical bar of 3 of 5", STATUS_VBAR, 8, 50, 0, 3, 5, 0, {56, 45, 64, 75}},
        {"vertical bar of 0", STATUS_VBAR, 8, 50, 0, 0, 5, 0, none},
        {"vertical bar of -1 of 50", STATUS_VBAR, 8, 50, 0, -1, 50, -50, none},
        {"counter of 3 in 5", STATUS_HCOUNTER, 10, 6, 5, 3, 9, 0, {56, 25, 86, 31}},
        {"counter of 7 in 5", STATUS_HCOUNTER, 10, 6, 5, 7, 9, 0, {56, 25, 106, 31}},
        {"counter of 0", STATUS_HCOUNTER, 10, 6, 5, 0, 9, 0, none},
        {"counter of -2", STATUS_HCOUNTER, 10, 6, 5, -2, 9, -9, none},
        {"vertical counter of 2 in 4", STATUS_VCOUNTER, 6, 10, 4, 2, 9, 0, {56, 45, 62, 65}},
        {"vertical counter of 9 in 4", STATUS_VCOUNTER, 6, 10, 4, 9, 9, 0, {56, 25, 62, 65}},
        {"vertical counter of 0", STATUS_VCOUNTER, 6, 10, 4, 0, 9, 0, none},
    };
    for (const Case& c : cases) {
        Fighter& f = WithObject(0, c.kind, 2, c.count);
        Picture(f, 2, c.w, c.h, Shade(1));
        SetHp(f, c.value, c.maximum, c.minimum);
        DrawStatusOf(f);
        EXPECT_EQ(Ints(DrawnBounds()), c.drawn) << c.name;
    }
}

TEST_F(StatusTest, AVerticalBarShowsTheBottomRowsOfItsPicture) {
    Fighter& f = WithObject(0, STATUS_VBAR, 2);
    f.sprites[2].Create(8, 50);
    auto& surface = *GetObjectTable().entry[static_cast<size_t>(f.sprites[2].Slot())].surface;
    // Each pair of rows has its own shade, so a pixel on the screen tells which part of the
    // picture it came from.
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 8; ++x) surface.SetPixel(x, y, Shade(y / 2));
    SetHp(f, 3, 5);
    // 3 of 5 shows 30 of the 50 rows, namely 20 to 49, at screen rows 45 to 74.
    DrawStatusOf(f);
    EXPECT_EQ(Back(56, 45), Shade(10));  // picture row 20
    EXPECT_EQ(Back(56, 74), Shade(24));  // picture row 49
}

// Digit d is drawn in Shade(d + 1), the blank in Shade(20); each 8 x 8.
std::string NumberShown(int places) {
    std::string shown;
    for (int p = 0; p < places; ++p) {
        // Samples the middle of each 8 x 8 place, which starts at x 56 + 8 * p and y 25. A dot
        // means nothing was drawn there, a space the blank picture, and a question mark a colour
        // that belongs to neither blank nor digit.
        const Pixel c = g_backBuffer->GetPixel(56 + 8 * p + 4, 29);
        char ch = '?';
        if (c == 0) ch = '.';
        if (c == Shade(20)) ch = ' ';
        for (int d = 0; d < 10; ++d)
            if (c == Shade(d + 1)) ch = static_cast<char>('0' + d);
        shown += ch;
    }
    return shown;
}

TEST_F(StatusTest, TheNumberIsRightAlignedWithBlankLeadingPlaces) {
    struct Case {
        int count;
        int value;
        const char* shown;
    };
    // Numbers too long for their places lose the leading digits: 12345 in 4 shows 2345. Zeros
    // inside a number stay, so 1005 in 2 shows 05, while 0 itself shows one digit. Negative values
    // show only blanks.
    const Case cases[] = {
        {4, 42, "  42"},
        {4, 0, "   0"},
        {4, 100, " 100"},
        {4, 12345, "2345"},
        {2, 1005, "05"},
        {1, 7, "7"},
        {4, -42, "    "},
        {12, INT_MAX, "  2147483647"},
        {12, INT_MIN, "            "},
        {0, 5, ""},
    };
    for (const Case& c : cases) {
        Fighter& f = WithObject(0, STATUS_NUMBER, 20, c.count);
        Picture(f, 20, 8, 8, Shade(20));
        CStatusObject& o = *f.statusObjects[0];
        for (int d = 0; d < 10; ++d) {
            o.digitPicture[d] = 30 + d;
            Picture(f, 30 + d, 8, 8, Shade(d + 1));
        }
        SetHp(f, c.value, INT_MAX, INT_MIN);
        DrawStatusOf(f);
        // Reads one place more than the count, and the added dot proves that nothing is drawn past
        // the last place.
        EXPECT_EQ(NumberShown(c.count + 1), std::string(c.shown) + ".") << c.value;
    }
}

TEST_F(StatusTest, PicturesOutsideThePicturesAndSourcesOfNoGaugeDrawNothing) {
    // Digit 4 and the blank name no picture.
    Fighter& f = WithObject(0, STATUS_NUMBER, NONE, 4);
    CStatusObject& o = *f.statusObjects[0];
    for (int d = 0; d < 10; ++d) {
        o.digitPicture[d] = d == 4 ? 1024 : 30 + d;
        Picture(f, 30 + d, 8, 8, Shade(d + 1));
    }
    SetHp(f, 42, 100);
    DrawStatusOf(f);
    // The two leading blanks and the 4 draw nothing, yet the 2 keeps its place at the right.
    EXPECT_EQ(NumberShown(4), "...2");

    // The fighter has a single counter, so only the last source exists. Its reading of 50 of 100
    // gives a bar 50 wide, from 56 to 106.
    for (int source :
         {-1, NONE, GAUGE_FIRST_COUNTER + 1, GAUGE_FIRST_COUNTER + 99, int{GAUGE_FIRST_COUNTER}}) {
        Fighter& g = WithObject(0, STATUS_HBAR, 2);
        Picture(g, 2, 100, 8, Shade(1));
        g.AddCounter(Counter(50, 100, 0));
        g.statusObjects[0]->source = source;
        // HP is full, so a bad source that fell back on HP would show as a bar of 100.
        SetHp(g, 100, 100);
        DrawStatusOf(g);
        const std::vector<int> drawn =
            source == GAUGE_FIRST_COUNTER ? std::vector{56, 25, 106, 33} : std::vector{0, 0, 0, 0};
        EXPECT_EQ(Ints(DrawnBounds()), drawn) << source;
    }
    for (int picture : {-1, 1024, NONE}) {
        Fighter& g = WithObject(0, STATUS_HCOUNTER, picture, 5);
        SetHp(g, 3, 9);
        DrawStatusOf(g);
        EXPECT_EQ(Ints(DrawnBounds()), (std::vector{0, 0, 0, 0})) << picture;
    }
}

// Counts and values up to the int range, and positions far off the screen, draw what reaches the
// screen and stop at its edge.
TEST_F(StatusTest, HugeCountsDrawUpToTheScreensEdge) {
    struct Case {
        const char* name;
        int kind;
        int count;
        int value;
        int x, y;
        std::vector<int> drawn;
    };
    // Positions and sizes add up far beyond the int range, and a wrapped sum would put pictures in
    // the wrong place or none at all. In the case of 3 at the far bottom, the filled places are
    // the lowest of INT_MAX, a long way below the screen, so nothing shows.
    const Case cases[] = {
        {"counter", STATUS_HCOUNTER, INT_MAX, INT_MAX, 10, 20, {56, 25, 640, 33}},
        {"counter from far left", STATUS_HCOUNTER, INT_MAX, INT_MAX, INT_MIN, 20, {0, 25, 640, 33}},
        {"vertical counter", STATUS_VCOUNTER, INT_MAX, INT_MAX, 10, 20, {56, 25, 64, 480}},
        {"vertical counter from far above", STATUS_VCOUNTER, INT_MAX, INT_MAX, 10, INT_MIN, {56, 0, 64, 480}},
        {"vertical counter of 3 at its far bottom", STATUS_VCOUNTER, INT_MAX, 3, 10, 20, {0, 0, 0, 0}},
        {"number of blanks", STATUS_NUMBER, INT_MAX, 42, 10, 20, {56, 25, 640, 33}},
        {"number from far left", STATUS_NUMBER, INT_MAX, 42, INT_MIN, 20, {0, 25, 640, 33}},
        {"counter far right", STATUS_HCOUNTER, INT_MAX, INT_MAX, INT_MAX, 20, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        Fighter& f = WithObject(0, c.kind, 2, c.count, c.x, c.y);
        Picture(f, 2, 8, 8, Shade(20));
        // The digits and the blank share picture 2, so the bounds don't depend on which digit
        // lands where.
        for (int d = 0; d < 10; ++d) f.statusObjects[0]->digitPicture[d] = 2;
        SetHp(f, c.value, INT_MAX);
        DrawStatusOf(f);
        EXPECT_EQ(Ints(DrawnBounds()), c.drawn) << c.name;
    }
}

TEST_F(StatusTest, TheTeamMarkerIsDrawnLeftOfTheDisplayOnlyInTeamBattles) {
    std::array<Sprite, 6> markers;
    for (int team = 0; team < 6; ++team) Fill(markers[static_cast<size_t>(team)], 20, 10, Shade(team + 1));
    struct Case {
        int mode;
        int team;
        std::vector<int> drawn;
    };
    // The marker is 20 wide and ends one pixel left of the origin: 46 - 1 - 20 = 25. Teams 6 and
    // -1 lie outside the six markers and draw none.
    const Case cases[] = {
        {TEAM_BATTLE, 2, {25, 60, 45, 70}},  // slot 3: origin (46, 60)
        {TEAM_BATTLE, 5, {25, 60, 45, 70}}, {BATTLE_ROYAL, 2, {0, 0, 0, 0}},
        {TEAM_BATTLE, 6, {0, 0, 0, 0}},     {TEAM_BATTLE, -1, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        fighters_.clear();
        Fighter& f = *AddFighter(3).f;
        // The fighter keeps a pointer into the local array, so it must not outlive markers.
        f.teamMarkers = markers.data();
        f.team = c.team;
        g_battleMode = c.mode;
        DrawStatusOf(f);
        SCOPED_TRACE(testing::Message() << c.mode << " " << c.team);
        EXPECT_EQ(Ints(DrawnBounds()), c.drawn);
        // The colour tells which team's marker was used, which the bounds can't show, and is
        // checked only where one is expected.
        if (c.drawn[2] != 0) {
            EXPECT_EQ(Back(25, 60), Shade(c.team + 1));
        }
    }
    // The fixture's fighters live longer than this function, so they are dropped while the markers
    // they point to still exist.
    fighters_.clear();
}

}  // namespace
