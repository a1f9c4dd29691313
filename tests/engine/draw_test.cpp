/*
 * Draws fighters made in code onto the headless screen and reads single pixels of the back buffer
 * to learn which picture was drawn, where, and in what order. The pictures are filled with Shade
 * colours, which are never black, so a pixel names its picture and black means that nothing was
 * drawn there. A test places the actors with the helpers, calls DrawFrame, which clears the screen
 * and runs the passes, then checks pixels or the trail's counters. Shadows and semi-transparent
 * pictures first appear in the second call, so tests that look for them draw twice.
 */
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "draw_fixture.h"

namespace {

using namespace engine_test;

// Shows the picture at (x, y) on the line and layer, drawn every frame, with no trail.
void Show(Actor& a, int picture, int x, int y, int line, int layer) {
    a.picture = picture;
    a.screenX = x;
    a.screenY = y;
    a.groundLine = line;
    a.depthLayer = layer;
    a.semiTransparent = 0;
    a.afterimageTime = 0;
}

// The local actor is only a template: the returned reference is to the fighter's own actor, found
// by the number SpawnActor gives, so what Show writes afterwards reaches the drawn one.
Actor& Spawn(Fighter& f) {
    Actor sprite;
    sprite.kind = ACTOR_SPAWNED;
    return *f.SpawnedAt(f.SpawnActor(sprite));
}

// The main actor's shadow of the picture with its left edge at x and its top at y.
void ShowShadow(Fighter& f, int picture, int x, int y) {
    // Works back from the drawing rule, left = x - width / 2 + shadowX when facing right and top =
    // groundY + shadowY - height. A 10-pixel picture wanted at x 400 gives m.x = 405. The picture
    // must be filled first, because its size is read here. The actor's own picture goes by screenX
    // and screenY, so it does not move.
    Actor& m = *f.mainActor;
    m.shadowShown = 1;
    m.shadowPicture = picture;
    m.facing = FACING_RIGHT;
    m.x = static_cast<float>(x + f.PictureWidth(picture) / 2);
    m.shadowX = 0;
    m.groundY = y + f.PictureHeight(picture);
    m.shadowY = 0;
}

// Every picture k of the expected order starts 8 pixels right of picture k - 1 and reaches past
// all later starts, so column 8k + 4 shows picture k exactly when k is drawn after every earlier one.
TEST_F(DrawTest, PassesDrawShadowsThenBackLineThenFrontLineFarBeforeMiddleBeforeNear) {
    // TearDown puts the count back to 2 for the next test.
    g_playerCount = 6;
    constexpr int STEP = 8, TOP = 100, W = 300, H = 20;
    std::vector<Fighter*> f;
    for (int i = 0; i < 6; ++i) f.push_back(AddFighter(i).f.get());
    // The order takes 21 pictures, numbers 0 to 20, which stays below the 32 colours Shade can
    // tell apart and leaves Shade(31) free for the actors that must not appear.
    int next = 0;
    // The next picture of the order, made in the fighter: its number is its place in the order.
    auto picture = [&](Fighter& owner) {
        Picture(owner, next, W, H, Shade(next));
        return next++;
    };
    const int lines[6] = {LINE_BACK, LINE_BACK, LINE_BACK, LINE_FRONT, LINE_FRONT, LINE_FRONT};
    const int layers[6] = {DEPTH_FAR, DEPTH_NORMAL, DEPTH_NEAR, DEPTH_FAR, DEPTH_NORMAL, DEPTH_NEAR};
    // ShowShadow sets no ground line, so the main actors get theirs before the shadows are set up;
    // main() later writes the same values again.
    for (int i = 0; i < 6; ++i) f[i]->mainActor->groundLine = lines[i];
    for (int i = 0; i < 6; ++i) {
        const int n = picture(*f[i]);
        ShowShadow(*f[i], n, STEP * n, TOP);
    }
    auto spawned = [&](Fighter& owner, int line, int layer) {
        const int n = picture(owner);
        Show(Spawn(owner), n, STEP * n, TOP, line, layer);
    };
    auto main = [&](int i) {
        const int n = picture(*f[i]);
        Show(*f[i]->mainActor, n, STEP * n, TOP, lines[i], layers[i]);
    };
    // These calls follow the expected drawing order, since each takes the next number. On each
    // line the far spawned actors come first, then the main actors, then the near spawned ones.
    // Two far actors of fighter 0 ahead of fighter 1's also fix the order within a fighter and
    // between slots.
    spawned(*f[0], LINE_BACK, DEPTH_FAR);
    spawned(*f[0], LINE_BACK, DEPTH_FAR);
    spawned(*f[1], LINE_BACK, DEPTH_FAR);
    main(0);
    main(1);
    main(2);
    spawned(*f[0], LINE_BACK, DEPTH_NEAR);
    spawned(*f[1], LINE_BACK, DEPTH_NEAR);
    spawned(*f[0], LINE_FRONT, DEPTH_FAR);
    spawned(*f[1], LINE_FRONT, DEPTH_FAR);
    main(3);
    main(4);
    main(5);
    spawned(*f[0], LINE_FRONT, DEPTH_NEAR);
    spawned(*f[1], LINE_FRONT, DEPTH_NEAR);
    // Spawned actors of the normal layer belong to no pass.
    for (int line : {LINE_BACK, LINE_FRONT}) {
        // Numbers from 900 up keep these pictures clear of the ones counted by next, and y 300
        // keeps them below the strip that is compared.
        Picture(*f[2], 900 + line, 40, 40, Shade(31));
        Show(Spawn(*f[2]), 900 + line, 100 * line, 300, line, DEPTH_NORMAL);
    }

    DrawFrame();  // the shadows' first call only sets their toggles
    DrawFrame();
    std::vector<Pixel> seen, expected;
    for (int k = 0; k < next; ++k) {
        // Column 8k + 4 is covered by pictures 0 to k only, as picture k + 1 starts at 8k + 8. If
        // picture 2 were drawn before picture 1, column 20 would show Shade(1).
        seen.push_back(Back(STEP * k + 4, TOP + H / 2));
        expected.push_back(Shade(k));
    }
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(Back(10, 310), 0);
    EXPECT_EQ(Back(110, 310), 0);
}

TEST_F(DrawTest, EmptySlotsOfTheTableAreSkipped) {
    g_playerCount = 6;
    // Slots 0, 2, 3 and 5 stay null, so there is a gap before, between and after the fighters.
    // Both the passes and the status display have to step over them.
    for (int slot : {1, 4}) {
        Fighter& f = *AddFighter(slot).f;
        Picture(f, 0, 10, 10, Shade(slot));
        Show(*f.mainActor, 0, 50 * slot, 50, LINE_FRONT, DEPTH_NEAR);
        CStatusObject background;
        background.kind = STATUS_BACKGROUND;
        background.picture = 0;
        background.source = GAUGE_HP;
        f.AddStatusObject(background);
    }
    DrawFrame();
    DrawFighterStatus(table_);
    EXPECT_EQ(Back(50, 50), Shade(1));
    EXPECT_EQ(Back(200, 50), Shade(4));
    EXPECT_EQ(Back(259, 5), Shade(1));   // slot 1's status display
    EXPECT_EQ(Back(259, 60), Shade(4));  // slot 4's
}

// Semi-transparent pictures and shadows show in every other call, each by its own toggle; the
// first call only sets the toggle.
TEST_F(DrawTest, SemiTransparentPicturesAndShadowsShowInEveryOtherFrame) {
    Fighter& f = *AddFighter(0).f;
    for (int n = 0; n < 5; ++n) Picture(f, n, 10, 10, Shade(n + 1));
    Show(*f.mainActor, 0, 0, 100, LINE_FRONT, DEPTH_NEAR);
    // Show clears this flag, so it has to be set afterwards; the same holds for the spawned actors
    // below.
    f.mainActor->semiTransparent = 1;
    for (int i = 1; i <= 3; ++i) {
        Actor& s = Spawn(f);
        Show(s, i, 100 * i, 100, LINE_FRONT, DEPTH_NEAR);
        // The third spawned actor stays opaque as a control: it shows in every frame while its
        // neighbours blink.
        s.semiTransparent = i < 3 ? 1 : 0;
    }
    ShowShadow(f, 4, 400, 100);
    struct Item {
        const char* name;
        int x;
        const char* shown;  // one letter a frame, 1 to 10
    };
    const Item items[] = {
        {"main actor", 0, ".x.x.x.x.x"},       {"first spawned", 100, ".x.x.x.x.x"},
        {"second spawned", 200, ".x.x.x.x.x"}, {"opaque spawned", 300, "xxxxxxxxxx"},
        {"shadow", 400, ".x.x.x.x.x"},
    };
    std::vector<std::string> seen(std::size(items));
    for (int frame = 1; frame <= 10; ++frame) {
        DrawFrame();
        // The items stand 100 pixels apart and are 10 wide, so the top left pixel of each belongs
        // to that item alone.
        for (size_t i = 0; i < std::size(items); ++i) seen[i] += Back(items[i].x, 100) != 0 ? 'x' : '.';
    }
    for (size_t i = 0; i < std::size(items); ++i) EXPECT_EQ(seen[i], items[i].shown) << items[i].name;
}

TEST_F(DrawTest, TheShadowSitsUnderTheFootPointMovedByItsOffsetAndMirroredByTheFacing) {
    struct Case {
        int facing;
        int left;
        Pixel leftmost;
    };
    // At x 320 with a 40-pixel shadow and an offset of 5: 320 - 20 - 5 facing left, + 5 facing right.
    for (const Case c : {Case{FACING_LEFT, 295, Shade(2)}, Case{FACING_RIGHT, 305, Shade(1)}}) {
        // The old fighter is freed while the table still points at it, so the new one must take
        // the same slot before anything is drawn. A new fighter also starts with fresh toggles.
        fighters_.clear();
        Fighter& f = *AddFighter(0).f;
        Fill(f.sprites[7], 40, 10, Shade(1), Shade(2));
        Actor& m = *f.mainActor;
        m.groundLine = LINE_FRONT;
        // With no picture of its own the actor draws nothing, and every pixel found belongs to the
        // shadow.
        m.picture = NONE;
        m.x = 320;
        m.groundY = 460;
        m.facing = c.facing;
        m.shadowShown = 1;
        m.shadowPicture = 7;
        m.shadowX = 5;
        m.shadowY = 3;
        DrawFrame();
        DrawFrame();
        SCOPED_TRACE(c.facing);
        EXPECT_EQ(Back(c.left, 453), c.leftmost);  // 460 + 3 - 10
        EXPECT_EQ(Back(c.left - 1, 453), 0);
        EXPECT_EQ(Back(c.left, 452), 0);
        // The bottom right corner is column left + 39 and row 453 + 9. It must have the colour of
        // the other half, which shows that the picture was mirrored as a whole and not just moved.
        EXPECT_EQ(Back(c.left + 39, 462), c.leftmost == Shade(1) ? Shade(2) : Shade(1));
        EXPECT_EQ(Back(c.left + 40, 462), 0);
    }
}

// The actor of frame f stands at x = 10f showing picture f, 100 pixels wide.
void StartTrail(Fighter& f, int count, int interval, int time, int semiTransparent) {
    for (int n = 1; n <= 12; ++n) Picture(f, n, 100, 10, Shade(n));
    Actor& m = *f.mainActor;
    // Show sets afterimageTime to 0, so it has to run before the trail's fields are filled in.
    Show(m, 1, 10, 200, LINE_FRONT, DEPTH_NEAR);
    for (CAfterimage& e : m.afterimage) e = CAfterimage{};
    m.afterimageCount = count;
    m.afterimageInterval = interval;
    m.afterimageTime = time;
    m.afterimageSemiTransparent = semiTransparent;
    m.afterimageCounter = 0;
    m.afterimageOn = 1;
}
// Both values must be set before DrawFrame, because the trail records the place and picture the
// actor has during that call.
void StepTrail(Actor& m, int frame) {
    m.screenX = 10 * frame;
    m.picture = frame;
}

TEST_F(DrawTest, AfterimagesRecordEveryIntervalAndDrawTheRingOldestFirst) {
    Fighter& f = *AddFighter(0).f;
    StartTrail(f, 3, 2, 10, 0);
    Actor& m = *f.mainActor;
    for (int frame = 1; frame <= 7; ++frame) {
        StepTrail(m, frame);
        DrawFrame();
    }
    // Recorded in frames 1, 3, 5 and 7 (times 10, 8, 6, 4); the fourth took the first's entry.
    EXPECT_EQ(Back(15, 205), 0);
    // Frame 2 stood at x 20 but fell between two recordings, so it left nothing here; the oldest
    // kept entry is frame 3, from x 30.
    EXPECT_EQ(Back(25, 205), 0);
    EXPECT_EQ(Back(35, 205), Shade(3));
    EXPECT_EQ(Back(55, 205), Shade(5));  // frame 5 drawn over frame 3
    EXPECT_EQ(Back(75, 205), Shade(7));
    // Seven draws take the time from 10 to 3. The four recordings used entries 0, 1, 2 and 0, so
    // the next one goes to entry 1.
    EXPECT_EQ(m.afterimageTime, 3);
    EXPECT_EQ(m.afterimageCounter, 1);
    // The time reaches 0 in frame 10, so frame 11 is the first one drawn with no trail at all.
    for (int frame = 8; frame <= 11; ++frame) {
        StepTrail(m, frame);
        DrawFrame();
    }
    // The time has run out: only the picture itself, at x 110.
    EXPECT_EQ(m.afterimageTime, 0);
    EXPECT_EQ(Back(105, 205), 0);
    EXPECT_EQ(Back(110, 205), Shade(11));
}

TEST_F(DrawTest, SemiTransparentAfterimagesShowInEveryOtherFrame) {
    Fighter& f = *AddFighter(0).f;
    StartTrail(f, 3, 1, 10, 1);
    Actor& m = *f.mainActor;
    std::string shown;
    for (int frame = 1; frame <= 6; ++frame) {
        StepTrail(m, frame);
        DrawFrame();
        // In frame 1 the actor itself covers column 15 too. From frame 2 on it starts at x 20 or
        // further right, so the column depends on the trail alone.
        shown += Back(15, 205) == Shade(1) ? 'x' : '.';  // only the trail reaches back to frame 1
    }
    EXPECT_EQ(shown, "x.x...");  // frame 1's entry is replaced in frame 4
}

TEST_F(DrawTest, TheAfterimageRingStaysInsideItself) {
    struct Case {
        const char* name;
        int count;
        int counter;
        int frames;
        int expectedCounter;
        int recordedEntry;  // -1: nothing recorded
    };
    // With an interval of 1 every frame records, unless the count is 0 or less. In the last case
    // frames 1 to 100 fill entries 0 to 99 and frame 101 goes back to entry 0, leaving the counter
    // at 1. The starting time of 200 outlasts even that case.
    const Case cases[] = {
        {"count 0 records nothing", 0, 0, 3, 0, -1},
        {"a negative count records nothing", -3, 0, 3, 0, -1},
        {"an index past the ring starts it again", 3, 150, 1, 1, 0},
        {"a negative index starts it again", 3, -2, 1, 1, 0},
        {"a count past the ring uses the ring", 500, 0, 101, 1, 0},
    };
    for (const Case& c : cases) {
        fighters_.clear();
        Fighter& f = *AddFighter(0).f;
        StartTrail(f, c.count, 1, 200, 0);
        Actor& m = *f.mainActor;
        m.afterimageCounter = c.counter;
        for (int frame = 1; frame <= c.frames; ++frame) {
            // Keeps the number within the pictures 1 to 12 that StartTrail made: frame 101 shows
            // picture 6. Frame 1 showed picture 2, so a 6 in entry 0 proves that it was written
            // again.
            StepTrail(m, frame % 12 + 1);
            DrawFrame();
        }
        SCOPED_TRACE(c.name);
        EXPECT_EQ(m.afterimageTime, 200 - c.frames);
        EXPECT_EQ(m.afterimageCounter, c.expectedCounter);
        if (c.recordedEntry < 0) {
            for (const CAfterimage& e : m.afterimage) EXPECT_EQ(e.picture, NONE);
            // After three frames the actor stands at x 40, so this is column 39, which a trail
            // from x 20 or 30 would have covered.
            EXPECT_EQ(Back(10 * (c.frames % 12 + 1) - 1, 205), 0);
        } else {
            EXPECT_EQ(m.afterimage[c.recordedEntry].picture, c.frames % 12 + 1);
        }
    }
}

TEST_F(DrawTest, TheShakeMovesEveryPassPictureSidewaysOrUpAndDown) {
    struct Case {
        int sideways;
        int offset;
        int dx;
        int dy;
    };
    for (const Case c : {Case{1, 7, 7, 0}, Case{1, -7, -7, 0}, Case{0, 5, 0, 5}, Case{0, -5, 0, -5}}) {
        fighters_.clear();
        // AddFighter hands each fighter a pointer to this shared object, so the shake set here
        // reaches all of its pictures.
        effects_.shakeSideways = c.sideways;
        effects_.shakeOffset = c.offset;
        Fighter& f = *AddFighter(0).f;
        Picture(f, 0, 10, 10, Shade(1));
        Picture(f, 1, 10, 10, Shade(2));
        Picture(f, 2, 10, 10, Shade(3));
        Show(*f.mainActor, 0, 100, 100, LINE_FRONT, DEPTH_NEAR);
        ShowShadow(f, 1, 300, 300);
        Show(Spawn(f), 2, 200, 200, LINE_FRONT, DEPTH_FAR);
        DrawFrame();
        DrawFrame();
        SCOPED_TRACE(testing::Message() << c.sideways << " " << c.offset);
        struct Corner {
            int x, y;
            Pixel colour;
        };
        for (const Corner p :
             {Corner{100, 100, Shade(1)}, Corner{300, 300, Shade(2)}, Corner{200, 200, Shade(3)}}) {
            // The moved corner has the picture's colour and the pixels to its left and above it
            // are black, which fixes the position exactly on both axes.
            EXPECT_EQ(Back(p.x + c.dx, p.y + c.dy), p.colour);
            EXPECT_EQ(Back(p.x + c.dx - 1, p.y + c.dy), 0);
            EXPECT_EQ(Back(p.x + c.dx, p.y + c.dy - 1), 0);
        }
        // The rect ignores the shake: it stays at 100 to 110 on both axes while the picture is
        // drawn elsewhere.
        const CRect4 r = f.GetActorRect();
        EXPECT_EQ((std::vector{r.left, r.top, r.right, r.bottom}), (std::vector{100, 100, 110, 110}));
    }
}

// Stops at the first pixel that is not black. The bounds match the 640 x 480 screen that SetUp
// opens.
bool ScreenIsBlack() {
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            if (g_backBuffer->GetPixel(x, y) != 0) return false;
    return true;
}

TEST_F(DrawTest, APictureNumberOutsideThePicturesNamesNoPicture) {
    for (int n : {1024, -1, NONE, INT_MAX}) {
        fighters_.clear();
        Fighter& f = *AddFighter(0).f;
        StartTrail(f, 3, 1, 10, 0);  // the actor at (10, 200)
        Picture(f, 0, 10, 10, Shade(1));
        ShowShadow(f, 0, 300, 300);
        Actor& m = *f.mainActor;
        // ShowShadow needed a real picture to measure, so the number under test replaces it only
        // now. The actor's picture and a trail entry get the same number, which covers all three
        // ways a picture is named.
        m.shadowPicture = n;
        m.picture = n;
        m.afterimage[1] = CAfterimage{200, 200, 0, n};
        DrawFrame();
        DrawFrame();
        SCOPED_TRACE(n);
        EXPECT_TRUE(ScreenIsBlack());
        const CRect4 r = f.GetActorRect();
        // A picture that does not exist counts as 0 x 0, so the rect closes up at the actor's
        // position.
        EXPECT_EQ((std::vector{r.left, r.top, r.right, r.bottom}), (std::vector{10, 200, 10, 200}));
    }
}

TEST_F(DrawTest, PicturesFarOffTheScreenDrawNothing) {
    struct Case {
        int x;
        int y;
        int shake;
    };
    // The first two cases would overflow an int if place and shake were simply added. The last
    // four put a 10-pixel picture just past each edge: from x -10 it ends at column -1.
    for (const Case c : {Case{INT_MAX, 0, INT_MAX}, Case{INT_MIN, 0, INT_MIN}, Case{0, INT_MAX, 0},
                         Case{640, 0, 0}, Case{-10, 0, 0}, Case{0, 480, 0}, Case{0, -10, 0}}) {
        fighters_.clear();
        effects_.shakeSideways = 1;
        effects_.shakeOffset = c.shake;
        Fighter& f = *AddFighter(0).f;
        Picture(f, 0, 10, 10, Shade(1));
        Show(*f.mainActor, 0, c.x, c.y, LINE_FRONT, DEPTH_NEAR);
        DrawFrame();
        EXPECT_TRUE(ScreenIsBlack()) << c.x << " " << c.y;
        const CRect4 r = f.GetActorRect();
        // Only the order of the edges is checked, since INT_MAX + 10 does not fit in an int.
        EXPECT_GE(std::int64_t{r.right}, std::int64_t{r.left});
    }
    effects_.shakeOffset = 0;
    Fighter& f = *fighters_.back()->f;
    // From x -9 the picture covers columns -9 to 0, one pixel further in than the case at -10.
    Show(*f.mainActor, 0, -9, 0, LINE_FRONT, DEPTH_NEAR);
    DrawFrame();
    EXPECT_EQ(Back(0, 0), Shade(1));  // a picture reaching one column into the screen is drawn
}

TEST_F(DrawTest, AFighterOutOfPlayHasNoActorRectAndDrawsNoActorOrShadow) {
    Fighter& f = *AddFighter(0).f;
    Picture(f, 0, 10, 10, Shade(1));
    Show(*f.mainActor, 0, 100, 100, LINE_FRONT, DEPTH_NEAR);
    ShowShadow(f, 0, 300, 300);
    // Comes after the set-up, because Show and ShowShadow write through this pointer.
    f.mainActor = nullptr;
    const CRect4 r = f.GetActorRect();
    // All four edges are NONE, unlike the empty rect at the actor's position that a missing
    // picture gives.
    EXPECT_EQ((std::vector{r.left, r.top, r.right, r.bottom}), (std::vector{NONE, NONE, NONE, NONE}));
    DrawFrame();
    DrawFrame();
    // Called directly as well, so that DrawActor's own handling of the missing actor is tested and
    // not just that of the passes.
    f.DrawActor();
    EXPECT_TRUE(ScreenIsBlack());
}

}  // namespace
