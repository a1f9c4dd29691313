/*
 * Checks how flat integer records become the engine's frames and actions. A frame record goes
 * through MakeFrame, which picks the object by kind, and Store writes the object's integers back
 * over a record of game defaults, so whatever the kind does not keep still shows its default.
 * KeptBy holds the expected positions for that round trip. The action tests load a record of 51
 * integers and check where the values land, how many frames an action takes and how its cancel
 * range is tested.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/Action.h"
#include "engine/Frame.h"
#include "engine_fixture.h"

namespace {

using engine_test::ActionInts;
using engine_test::GameAction;
using engine_test::ToAction;

// Both ends are included, so Span(83, 86) gives four positions; a first above last gives an empty
// list.
std::vector<int> Span(int first, int last) {
    std::vector<int> v;
    for (int i = first; i <= last; ++i) v.push_back(i);
    return v;
}

// The first list is taken by value, so the caller's own stays as it was. The order of the result
// does not matter, as the test turns it into a set.
std::vector<int> Join(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The record integers each kind keeps, as the file format lays them out.
std::vector<int> KeptBy(int kind) {
    // Position 0 is left out, since it holds the kind and is checked separately. Kinds can share
    // positions: 72 belongs to kinds 2 and 19, 145 to 19 and 22, 37 to 0 and 22, and kind 26 takes
    // a few of kind 0's plus 62 from kind 3. A change to one shared position can therefore touch
    // several cases.
    switch (kind) {
        case 0:
            return Span(1, 61);
        case 1:
            return Span(73, 82);
        case 2:
            return Span(63, 72);
        case 3:
            return {62};
        case 4:
            return {87};
        case 5:
            return Span(83, 86);
        case 6:
            return Span(88, 91);
        case 7:
            return Span(100, 105);
        case 8:
            return Span(106, 111);
        case 9:
            return Span(112, 117);
        case 10:
            return Span(118, 121);
        case 11:
            return {122};
        case 12:
            return Span(123, 131);
        case 13:
            // Much like kind 12, but without 125 and 126 and with 132 added.
            return {123, 124, 127, 128, 129, 130, 131, 132};
        case 14:
            return {118, 119};
        case 16:
            return Span(133, 141);
        case 17:
            return Span(92, 99);
        case 19:
            return Join(Span(142, 146), {72});
        case 21:
            return {147, 148};
        case 22:
            return Join(Span(149, 157), {145, 37});
        case 23:
            return {158, 159};
        case 26:
            return {1, 2, 4, 11, 12, 13, 14, 16, 19, 62};
        case 27:
            return {1};
        default:
            return {};  // 15, 18, 20, 24, 25
    }
}

TEST(EngineFrames, EveryKindStoresExactlyItsOwnIntegers) {
    for (int kind = 0; kind < FRAME_KIND_COUNT; ++kind) {
        CActionFrame source;
        // Every integer gets a value that names its position. The kind is one of them, so it must
        // be set after this loop.
        for (int i = 0; i < 160; ++i) source.Ints()[i] = 1000 + i;
        source.kind = kind;
        std::unique_ptr<Frame> frame = MakeFrame(source);
        ASSERT_TRUE(frame) << kind;
        EXPECT_EQ(frame->kind, kind);

        // Starting from the defaults makes both mistakes visible: a kept integer that is not
        // written stays at its default, and one that is not the kind's own stops matching it. For
        // kind 4 only position 87 may change, to 1087.
        CActionFrame stored = GameDefaultFrame();
        frame->Store(stored);
        std::vector<int> kept = KeptBy(kind);
        std::set<int> keptSet(kept.begin(), kept.end());
        EXPECT_EQ(stored.kind, kind);
        for (int i = 1; i < 160; ++i) {
            if (keptSet.count(i)) {
                EXPECT_EQ(stored.Ints()[i], 1000 + i) << "kind " << kind << " int " << i;
            } else {
                EXPECT_EQ(stored.Ints()[i], GameDefaultFrame().Ints()[i]) << "kind " << kind << " int " << i;
            }
        }
    }
}

TEST(EngineFrames, GameDefaultsOfTheFrameRecord) {
    // The pointer is used after this statement ends, which relies on GameDefaultFrame returning a
    // reference to a lasting record and not a temporary.
    const std::int32_t* d = GameDefaultFrame().Ints();
    EXPECT_EQ(d[0], NONE);
    EXPECT_EQ(d[2], 1);
    EXPECT_EQ(d[7], NONE);
    EXPECT_EQ(d[37], 1);
    EXPECT_EQ(d[63], 1);
    EXPECT_EQ(d[64], NONE);
    EXPECT_EQ(d[65], 0);
    EXPECT_EQ(d[66], NONE);
    EXPECT_EQ(d[137], 16777215);
    EXPECT_EQ(d[145], NONE);
    EXPECT_EQ(d[159], NONE);
    EXPECT_EQ(d[133], 0);
}

TEST(EngineFrames, UnknownKindsAndAFullActionAddNothing) {
    Action action;
    CActionFrame record = GameDefaultFrame();
    // One kind above the known range and one below it; neither may take up a place in the action.
    record.kind = 30;
    action.AddFrame(record);
    record.kind = -1;
    action.AddFrame(record);
    EXPECT_EQ(action.frameCount, 0);

    record.kind = FRAME_SOUND;
    // One more than the action holds. The record is reused and ends with sound 500, so reading 499
    // from the last place shows that each frame kept its own value and that the extra one replaced
    // nothing.
    for (int i = 0; i < 501; ++i) {
        record.sound = i;
        action.AddFrame(record);
    }
    EXPECT_EQ(action.frameCount, 500);
    CActionFrame stored = GameDefaultFrame();
    action.FrameAt(499)->Store(stored);
    EXPECT_EQ(stored.sound, 499);
    EXPECT_EQ(action.FrameAt(500), nullptr);
}

TEST(EngineFrames, JumpTargetRangesAreCarriedUnchanged) {
    CActionFrame record = GameDefaultFrame();
    record.kind = FRAME_GOTO;
    record.gotoTarget.action = 7;
    record.gotoTarget.frame = 5;
    // The range must come back as written, neither cut down nor narrowed to the target frame 5.
    record.gotoTarget.frameRange.low = 0;
    record.gotoTarget.frameRange.high = 10000;
    std::unique_ptr<Frame> frame = MakeFrame(record);
    CActionFrame stored = GameDefaultFrame();
    frame->Store(stored);
    EXPECT_EQ(stored.gotoTarget.frameRange.low, 0);
    EXPECT_EQ(stored.gotoTarget.frameRange.high, 10000);
}

TEST(EngineActions, LoadArrangesTheRecordsFields) {
    ActionInts r;
    // Each value is 100 plus its position, so an expected number says where it came from. A jump
    // target takes four integers: onLanding starts at 9, so its action is 109 and the high end of
    // its range is 112. For onApex, from 37, the frame is 138.
    for (int i = 0; i < 51; ++i) r[i] = 100 + i;
    Action a;
    a.Load(ToAction(r));
    EXPECT_EQ(a.level, 100);
    EXPECT_EQ(a.cancelAction[2], 103);
    EXPECT_EQ(a.cancelFrames.low, 104);
    EXPECT_EQ(a.cancelFrames.high, 105);
    EXPECT_EQ(a.conditionValue, 108);
    EXPECT_EQ(a.onLanding.action, 109);
    EXPECT_EQ(a.onLanding.frameRange.high, 112);
    EXPECT_EQ(a.onClashWin.action, 113);
    EXPECT_EQ(a.onApex.frame, 138);
    EXPECT_EQ(a.wallBounce, 141);
    EXPECT_EQ(a.bounceAbsorb, 146);
    EXPECT_EQ(a.cancelRule, 148);
    EXPECT_EQ(a.centreStopY, 149);
    EXPECT_EQ(a.centrePullY, 150);
    // The record carries no frames; they are added one by one afterwards.
    EXPECT_EQ(a.frameCount, 0);
}

TEST(EngineActions, CancelRangeEndsAreTestedSeparately) {
    struct Case {
        int low, high, frame;
        bool inside;
    };
    // NONE leaves that end open, and a given end belongs to the range. With 5 and NONE, frame 4 is
    // outside while 5 and 400 are inside; with NONE and 2, frame 2 is inside and 3 is not.
    const Case cases[] = {
        {NONE, NONE, 0, true}, {NONE, NONE, 9999, true}, {3, 3, 3, true},         {3, 3, 2, false},
        {3, 3, 4, false},      {5, NONE, 4, false},      {5, NONE, 5, true},      {5, NONE, 400, true},
        {NONE, 2, 2, true},    {NONE, 2, 3, false},      {0, 10000, 10000, true},
    };
    for (const Case& c : cases) {
        ActionInts r = GameAction();
        // Positions 4 and 5 are the low and high ends of the cancel range; the rest of the record
        // keeps the game's defaults.
        r[4] = c.low;
        r[5] = c.high;
        Action a;
        a.Load(ToAction(r));
        Actor actor;
        actor.frame = c.frame;
        EXPECT_EQ(a.InCancelRange(actor), c.inside) << c.low << ".." << c.high << " at " << c.frame;
    }
}

}  // namespace
