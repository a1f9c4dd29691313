/*
 * Pins the memory layout and default values of the fighter records, treating each record as a
 * plain array of 32-bit integers. The default tests compare Reset and ResetForGame with tables of
 * integer runs that must cover a record completely, so a new or moved integer has to be entered
 * there. The field tests then tie names and accessors to integer positions, and the last ones
 * check which integers CopyFrom transfers and what the kind names are. Records are stored in files
 * as raw bytes, so a position or size that changes here also changes how those files are read.
 */
#include "fighterdata/Records.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int32_t N = NONE;

// One run of integers [first, last] with the value each program gives them.
struct IntRun {
    int first;
    int last;
    // The editor value is what Reset leaves and the game value what ResetForGame leaves. For
    // example, {1, 11, 0, 100} says that integers 1 to 11, both ends included, are 0 for the
    // editor and 100 for the game.
    int32_t editor;
    int32_t game;
};

// Copies the bytes out instead of reading the record through an integer pointer, which the
// aliasing rules do not allow in general. The record size must be a multiple of 4: the vector's
// length is rounded down, while the copy takes the full size.
template <typename Record>
std::vector<int32_t> IntsOf(const Record& record) {
    std::vector<int32_t> ints(sizeof(Record) / 4);
    std::memcpy(ints.data(), &record, sizeof(Record));
    return ints;
}

// Checks every integer of both default sets against the runs, which must
// cover the whole record.
template <typename Record>
void ExpectDefaults(const std::vector<IntRun>& runs) {
    // Both records are constructed before they are reset, so an integer that a reset does not
    // write shows up with the constructor's value.
    Record editor;
    editor.Reset();
    Record game;
    game.ResetForGame();
    const std::vector<int32_t> e = IntsOf(editor);
    const std::vector<int32_t> g = IntsOf(game);
    // Marks the integers already listed, so that the table can be checked as well as the record:
    // no integer twice, none left out.
    std::vector<bool> covered(e.size(), false);
    for (const IntRun& run : runs) {
        for (int i = run.first; i <= run.last; ++i) {
            // Must come before the indexing below. A run that goes past the record ends the check
            // here instead of reading outside the vectors.
            ASSERT_LT(i, static_cast<int>(e.size()));
            EXPECT_FALSE(covered[i]) << "int " << i << " listed twice";
            covered[i] = true;
            EXPECT_EQ(e[i], run.editor) << "editor int " << i;
            EXPECT_EQ(g[i], run.game) << "game int " << i;
        }
    }
    // Catches gaps, such as a field added to a record without a line in its table.
    for (size_t i = 0; i < covered.size(); ++i) EXPECT_TRUE(covered[i]) << "int " << i << " not listed";
}

// A jump target takes four integers, the last two being its frame range. With first = 9 the runs
// are 9, 10, 11 and 12. The editor writes the full range as 0 to 10000, the game as NONE at both
// ends.
std::vector<IntRun> JumpTargetAt(int first) {
    return {{first, first, N, N},
            {first + 1, first + 1, 0, 0},
            {first + 2, first + 2, 0, N},
            {first + 3, first + 3, 10000, N}};
}

// Runs may be added in any order, because coverage is tracked per integer.
void Append(std::vector<IntRun>& to, const std::vector<IntRun>& runs) {
    to.insert(to.end(), runs.begin(), runs.end());
}

// Three of these records have defaults that differ between the programs, and the jump target takes
// its difference from the range inside it. In a command only the first integer differs, 1 for the
// editor and 0 for the game.
TEST(RecordsDefaults, SmallRecords) {
    ExpectDefaults<CRangeData>({{0, 0, 0, N}, {1, 1, 10000, N}});
    ExpectDefaults<CJumpTarget>(JumpTargetAt(0));
    ExpectDefaults<CCommand>({{0, 0, 1, 0}, {1, 12, N, N}});
    ExpectDefaults<CStatusObject>({{0, 0, 0, 0}, {1, 11, 0, 100}, {12, 15, 0, 0}});
}

// These are checked as constructed, against a single set of values. Comparing whole vectors also
// fixes the size: a seventh integer in CBasicData would fail even if it were 0.
TEST(RecordsDefaults, RecordsWithOneSet) {
    EXPECT_EQ(IntsOf(CBasicData()), std::vector<int32_t>(6, 0));
    EXPECT_EQ(IntsOf(CCounter()), std::vector<int32_t>(3, 0));
    EXPECT_EQ(IntsOf(CCommandResult()), std::vector<int32_t>(5, N));
    EXPECT_EQ(IntsOf(CCommandStep()), std::vector<int32_t>(64, 0));
    EXPECT_EQ(IntsOf(CCpuPattern()), std::vector<int32_t>(107, 0));
    // The extra parentheses are needed because the preprocessor would take the comma inside the
    // braces as a separator between macro arguments.
    EXPECT_EQ(IntsOf(CCpuPatternItem()), (std::vector<int32_t>{N, 0}));
    EXPECT_EQ(IntsOf(CAfterimage()), (std::vector<int32_t>{N, N, 0, N}));
}

TEST(RecordsDefaults, CpuSettingsIsConstructedCleared) {
    std::vector<int32_t> expected(1128, 0);
    // Integers 4 to 103 are NONE, as the end iterator is exclusive. Everything else is 0,
    // including the 1024 pattern slots from 104 to 1127.
    std::fill(expected.begin() + 4, expected.begin() + 104, N);
    EXPECT_EQ(IntsOf(CCpuSettings()), expected);

    CCpuSettings block;
    // Overwrites the whole block first, so Clear has to write every integer itself and cannot lean
    // on what the constructor left.
    std::vector<int32_t> garbage(1128, 7);
    std::memcpy(static_cast<void*>(&block), garbage.data(), sizeof block);
    block.Clear();
    EXPECT_EQ(IntsOf(block), expected) << "Clear also empties the pattern count and slots";
}

// Unlike the settings block, a cleared pattern has no NONE in it: all 107 integers, the item count
// and the 100 item slots among them, become 0.
TEST(RecordsDefaults, CpuPatternClearEmptiesEverything) {
    CCpuPattern pattern;
    std::vector<int32_t> garbage(107, 9);
    std::memcpy(static_cast<void*>(&pattern), garbage.data(), sizeof pattern);
    pattern.Clear();
    EXPECT_EQ(IntsOf(pattern), std::vector<int32_t>(107, 0));
}

TEST(RecordsDefaults, Action) {
    std::vector<IntRun> runs = {{0, 0, 0, 0},     {1, 3, N, N}, {4, 4, 0, N},
                                {5, 5, 10000, N}, {6, 7, N, N}, {8, 8, 0, N}};
    // Eight jump targets lie back to back from integer 9. The last starts at 37 and ends at 40,
    // which is why the next run begins at 41.
    for (int t = 9; t <= 37; t += 4) Append(runs, JumpTargetAt(t));
    Append(runs, {{41, 42, 0, 0},
                  {43, 43, 1, 1},
                  {44, 46, 0, 0},
                  {47, 47, 2, 2},
                  {48, 48, 0, 0},
                  {49, 49, 1, 1},
                  {50, 50, 0, 0}});
    ExpectDefaults<CAction>(runs);
}

// The listed runs stop at 91 and resume at 492; the integers between belong to the afterimage ring
// and are added by the loop.
TEST(RecordsDefaults, Character) {
    std::vector<IntRun> runs = {{0, 0, N, N},     {1, 1, 2, 1},     {2, 3, 0, 0},     {4, 4, 1, 1},
                                {5, 14, 0, 0},    {15, 15, 1, N},   {16, 20, 0, 0},   {21, 21, 1, 1},
                                {22, 22, N, N},   {23, 23, 1, 1},   {24, 27, 0, 0},   {28, 28, 0, N},
                                {29, 31, 0, 0},   {32, 32, N, N},   {33, 33, 0, 0},   {34, 36, N, N},
                                {37, 82, 0, 0},   {83, 83, 1, 1},   {84, 90, 0, 0},   {91, 91, 1, 1},
                                {492, 498, N, N}, {499, 499, 0, N}, {500, 516, N, N}, {517, 532, 0, 0},
                                {533, 535, N, N}, {536, 536, 0, 0}};
    for (int a = 0; a < AFTERIMAGE_RING; ++a) {
        // Each ring entry takes four integers from 92 on. Entry 0 covers 92 to 95 and entry 99
        // covers 488 to 491, so the ring needs exactly 100 entries to meet the run at 492.
        const int at = 92 + 4 * a;
        Append(runs, {{at, at + 1, N, N}, {at + 2, at + 2, 0, 0}, {at + 3, at + 3, N, N}});
    }
    ExpectDefaults<CCharacter>(runs);
}

// The gaps in this table are the places of the jump targets added below. Most differences between
// the programs are 0 against NONE, but integers 37, 38 and 57 are 0 for the editor and 1 for the
// game; upperHurtRectOn is at 37 and pushRectOn at 57.
TEST(RecordsDefaults, Frame) {
    std::vector<IntRun> runs = {{0, 0, N, N},     {1, 1, 0, N},
                                {2, 2, 1, 1},     {3, 3, 0, 0},
                                {4, 4, 1, N},     {5, 6, 0, 0},
                                {7, 10, 0, N},    {11, 11, 0, 0},
                                {12, 14, N, N},   {15, 17, 0, 0},
                                {18, 18, 1, 1},   {19, 36, 0, 0},
                                {37, 38, 0, 1},   {39, 56, 0, 0},
                                {57, 57, 0, 1},   {58, 61, 0, 0},
                                {62, 62, 0, N},   {63, 63, 2, 1},
                                {68, 68, 1, 1},   {69, 71, 0, 0},
                                {72, 72, 1, 1},   {73, 73, 1, N},
                                {74, 76, 0, N},   {77, 77, N, N},
                                {78, 78, 0, N},   {83, 83, 1, 1},
                                {84, 84, 0, 0},   {85, 85, 1, 1},
                                {86, 86, 0, 0},   {87, 87, 0, N},
                                {100, 100, 1, 1}, {101, 101, 0, 0},
                                {106, 106, 1, 1}, {107, 107, 0, 0},
                                {112, 112, 1, 1}, {113, 113, 0, 0},
                                {118, 119, 0, 0}, {120, 121, N, N},
                                {122, 122, 1, 1}, {123, 124, N, N},
                                {125, 125, 0, N}, {126, 126, 1, 1},
                                {127, 127, 0, 0}, {128, 131, N, N},
                                {132, 136, 0, 0}, {137, 137, 16777215, 16777215},
                                {138, 139, 1, 1}, {140, 141, 0, 0},
                                {142, 142, 1, 1}, {143, 144, 0, 0},
                                {145, 146, N, N}, {147, 153, 0, 0},
                                {158, 158, 1, 1}, {159, 159, 0, N}};
    // The first integer of each of the nine targets. The one at 64 fills 64 to 67, between the
    // runs ending at 63 and starting at 68; those at 88, 92 and 96 together fill 88 to 99.
    for (int t : {64, 79, 88, 92, 96, 102, 108, 114, 154}) Append(runs, JumpTargetAt(t));
    ExpectDefaults<CActionFrame>(runs);
}

// A default-constructed record equals one after Reset, so code that needs the game's values has to
// call ResetForGame itself. Each lambda is called on the spot and gives the integers of a record
// that was reset.
TEST(RecordsDefaults, ConstructorsGiveTheEditorSet) {
    EXPECT_EQ(IntsOf(CCharacter()), [] {
        CCharacter c;
        c.Reset();
        return IntsOf(c);
    }());
    EXPECT_EQ(IntsOf(CAction()), [] {
        CAction a;
        a.Reset();
        return IntsOf(a);
    }());
    EXPECT_EQ(IntsOf(CActionFrame()), [] {
        CActionFrame f;
        f.Reset();
        return IntsOf(f);
    }());
    EXPECT_EQ(IntsOf(CCommand()), [] {
        CCommand c;
        c.Reset();
        return IntsOf(c);
    }());
}

// Both ends are inclusive, and NONE opens only the side it stands on.
TEST(RecordsFields, FrameRangeEndsBoundTheirOwnSide) {
    struct Case {
        int32_t low;
        int32_t high;
        int32_t frame;
        bool contained;
    };
    // Examples: {3, NONE} rejects frame 2 but accepts 3 and 499; {NONE, 2} accepts 0 and rejects
    // 3; {NONE, NONE} accepts any frame tried. A NONE compared as an ordinary number at the high
    // end would reject them.
    const Case cases[] = {
        {0, 10000, 0, true}, {0, 10000, 10000, true}, {0, 10000, 10001, false}, {3, N, 2, false},
        {3, N, 3, true},     {3, N, 499, true},       {N, 2, 0, true},          {N, 2, 3, false},
        {N, N, 7, true},     {5, 6, 4, false},        {5, 6, 6, true},          {5, 6, 7, false},
    };
    for (const Case& c : cases) {
        CRangeData range;
        range.low = c.low;
        range.high = c.high;
        EXPECT_EQ(range.Contains(c.frame), c.contained)
            << "{" << c.low << ", " << c.high << "} frame " << c.frame;
    }
}

// Where each named field lies, as an integer index into its record.
#define KYV_AT(type, member, index) \
    { #type "::" #member, static_cast < int>(offsetof(type, member) / 4), index }
// The default tests see only values, so two neighbours with equal defaults could change places
// unnoticed. Fixing each name to its index catches that. offsetof counts bytes, hence the division
// by 4.
TEST(RecordsFields, FieldPositions) {
    struct Field {
        const char* name;
        int at;
        int expected;
    };
    // A field inserted into a record moves all that follow it, so several entries failing with the
    // same difference point to one change just before the first of them.
    const Field fields[] = {
        KYV_AT(CJumpTarget, frameRange, 2),
        KYV_AT(CCommand, filter, 3),
        KYV_AT(CCommand, result, 8),
        KYV_AT(CCommandResult, facing, 4),
        KYV_AT(CCommandStep, required, 32),
        KYV_AT(CInputState, state, 16),
        KYV_AT(CStatusObject, count, 12),
        KYV_AT(CStatusObject, source, 15),
        KYV_AT(CCpuSettings, lineMoveAction, 4),
        KYV_AT(CCpuSettings, guardRate, 7),
        KYV_AT(CCpuSettings, patterns, 104),
        KYV_AT(CCpuPattern, itemCount, 5),
        KYV_AT(CCpuPattern, rate, 6),
        KYV_AT(CCpuPattern, items, 7),
        KYV_AT(CAction, cancelFrames, 4),
        KYV_AT(CAction, conditionValue, 8),
        KYV_AT(CAction, onLanding, 9),
        KYV_AT(CAction, onClashWin, 13),
        KYV_AT(CAction, onApex, 37),
        KYV_AT(CAction, wallBounce, 41),
        KYV_AT(CAction, bounceAbsorb, 46),
        KYV_AT(CAction, cancelState, 47),
        KYV_AT(CAction, cancelRule, 48),
        KYV_AT(CAction, centreStopY, 49),
        KYV_AT(CAction, centrePullY, 50),
        KYV_AT(CCharacter, x, 5),
        KYV_AT(CCharacter, screenX, 7),
        KYV_AT(CCharacter, stance, 15),
        KYV_AT(CCharacter, keepOnScreen, 21),
        KYV_AT(CCharacter, shadowShown, 23),
        KYV_AT(CCharacter, action, 28),
        KYV_AT(CCharacter, lastAttackerSlot, 32),
        KYV_AT(CCharacter, attackAttribute, 33),
        KYV_AT(CCharacter, power, 39),
        KYV_AT(CCharacter, rects.attackRectOn, 42),
        KYV_AT(CCharacter, rects.guardRectOn, 52),
        KYV_AT(CCharacter, rects.upperHurtRectOn, 57),
        KYV_AT(CCharacter, rects.lowerHurtRectOn, 67),
        KYV_AT(CCharacter, rects.pushRect, 78),
        KYV_AT(CCharacter, airAttack, 82),
        KYV_AT(CCharacter, reserved84, 84),
        KYV_AT(CCharacter, afterimageInterval, 86),
        KYV_AT(CCharacter, afterimageOn, 91),
        KYV_AT(CCharacter, afterimage, 92),
        KYV_AT(CCharacter, neutralAction, 492),
        KYV_AT(CCharacter, airNeutralAction, 499),
        KYV_AT(CCharacter, airDiagonalDownMoveAction, 504),
        KYV_AT(CCharacter, hitActions, 505),
        KYV_AT(CCharacter, hitImageActions, 517),
        KYV_AT(CCharacter, startAction, 533),
        KYV_AT(CCharacter, airWinAction, 535),
        KYV_AT(CCharacter, inHitReaction, 536),
        KYV_AT(CActionFrame, wait, 4),
        KYV_AT(CActionFrame, velocityX, 7),
        KYV_AT(CActionFrame, attackAttribute, 11),
        KYV_AT(CActionFrame, hitMarkAction, 14),
        KYV_AT(CActionFrame, airGuard, 18),
        KYV_AT(CActionFrame, powerY, 21),
        KYV_AT(CActionFrame, rects.attackRect, 24),
        KYV_AT(CActionFrame, rects.guardRectOn, 32),
        KYV_AT(CActionFrame, rects.upperHurtRectOn, 37),
        KYV_AT(CActionFrame, rects.lowerHurtRectOn, 47),
        KYV_AT(CActionFrame, rects.pushRectOn, 57),
        KYV_AT(CActionFrame, sound, 62),
        KYV_AT(CActionFrame, spawnCoordMode, 63),
        KYV_AT(CActionFrame, spawnTarget, 64),
        KYV_AT(CActionFrame, spawnInFront, 68),
        KYV_AT(CActionFrame, keepOnScreen, 72),
        KYV_AT(CActionFrame, counterOp, 73),
        KYV_AT(CActionFrame, branchCompare, 77),
        KYV_AT(CActionFrame, counterTarget, 79),
        KYV_AT(CActionFrame, afterimageInterval, 83),
        KYV_AT(CActionFrame, afterimageCount, 86),
        KYV_AT(CActionFrame, movie, 87),
        KYV_AT(CActionFrame, gotoTarget, 88),
        KYV_AT(CActionFrame, frontLineTarget, 92),
        KYV_AT(CActionFrame, backLineTarget, 96),
        KYV_AT(CActionFrame, mpCompare, 100),
        KYV_AT(CActionFrame, mpTarget, 102),
        KYV_AT(CActionFrame, hpCompare, 106),
        KYV_AT(CActionFrame, hpTarget, 108),
        KYV_AT(CActionFrame, timeCompare, 112),
        KYV_AT(CActionFrame, timeTarget, 114),
        KYV_AT(CActionFrame, mpDelta, 118),
        KYV_AT(CActionFrame, hpMax, 121),
        KYV_AT(CActionFrame, timerOn, 122),
        KYV_AT(CActionFrame, enemyX, 123),
        KYV_AT(CActionFrame, enemyImage, 125),
        KYV_AT(CActionFrame, enemyFacing, 127),
        KYV_AT(CActionFrame, enemyGravityY, 131),
        KYV_AT(CActionFrame, enemyReaction, 132),
        KYV_AT(CActionFrame, stopDelay, 133),
        KYV_AT(CActionFrame, flashColor, 137),
        KYV_AT(CActionFrame, shakeTime, 141),
        KYV_AT(CActionFrame, pointRelative, 142),
        KYV_AT(CActionFrame, pointFacing, 145),
        KYV_AT(CActionFrame, pointAirborne, 146),
        KYV_AT(CActionFrame, character, 147),
        KYV_AT(CActionFrame, characterAirborne, 148),
        KYV_AT(CActionFrame, rangeRectKind, 149),
        KYV_AT(CActionFrame, rangeRect, 150),
        KYV_AT(CActionFrame, rangeTarget, 154),
        KYV_AT(CActionFrame, shadowShown, 158),
        KYV_AT(CActionFrame, shadowPicture, 159),
    };
    for (const Field& f : fields) EXPECT_EQ(f.at, f.expected) << f.name;
}
#undef KYV_AT

// The accessors give references into the same 160 integers that the named fields use, so one
// integer can mean different things for different frame kinds. rangeStance, for instance, is
// integer 145, which is also pointFacing.
TEST(RecordsFields, FrameKindsSharingIntegers) {
    CActionFrame frame;
    frame.rangeStance() = 2;
    EXPECT_EQ(frame.Ints()[145], 2);
    frame.rangeHurtCheck() = 1;
    EXPECT_EQ(frame.Ints()[37], 1);
    frame.backdrop() = 1;
    EXPECT_EQ(frame.Ints()[1], 1);
    // The ten random actions are not contiguous; they take over integers that have other names
    // elsewhere, such as wait at 4 and sound at 62. The first shares integer 1 with backdrop, so
    // it overwrites the value set above.
    const int expected[10] = {1, 2, 4, 11, 12, 13, 14, 16, 19, 62};
    for (int i = 0; i < 10; ++i) {
        frame.randomAction(i) = 500 + i;
        EXPECT_EQ(frame.Ints()[expected[i]], 500 + i);
    }
    // An ordinary field read by index gives the same value, so Ints and the names agree on the
    // layout.
    EXPECT_EQ(frame.Ints()[72], frame.keepOnScreen);
}

// Each source integer gets a distinct value so a wrong range shows by index.
TEST(RecordsCopyFrom, CopiesSetsAndKeepsByIntegerRange) {
    CCharacter source;
    std::vector<int32_t> values(537);
    // Values from 100000 up do not occur among the defaults, so a copied integer cannot pass for
    // one that was kept.
    for (int i = 0; i < 537; ++i) values[i] = 100000 + i;
    std::memcpy(static_cast<void*>(&source), values.data(), sizeof source);

    CCharacter actor;
    // The actor must hold its game defaults before the snapshot is taken, since kept integers are
    // compared with that snapshot.
    actor.ResetForGame();
    const std::vector<int32_t> before = IntsOf(actor);
    actor.CopyFrom(source);
    const std::vector<int32_t> after = IntsOf(actor);

    // Tells whether an index lies in one of the ranges, both ends included.
    auto in = [](int i, std::initializer_list<std::pair<int, int>> ranges) {
        for (auto [lo, hi] : ranges)
            if (i >= lo && i <= hi) return true;
        return false;
    };
    // Whatever is in none of the three groups must stay as the actor had it: 7 and 8 (screenX
    // starts at 7), 23 (shadowShown), 86 to 491 (the afterimage settings and ring) and 536
    // (inHitReaction). Attack attribute and power, at 33 and 39, are set to 0 instead of being
    // taken from the source.
    for (int i = 0; i < 537; ++i) {
        if (in(i, {{0, 6}, {9, 22}, {24, 32}, {40, 85}, {492, 535}}))
            EXPECT_EQ(after[i], values[i]) << "int " << i << " is copied";
        else if (in(i, {{33, 33}, {37, 39}}))
            EXPECT_EQ(after[i], 0) << "int " << i << " is set 0";
        else if (in(i, {{34, 36}}))
            EXPECT_EQ(after[i], NONE) << "int " << i << " is set NONE";
        else
            EXPECT_EQ(after[i], before[i]) << "int " << i << " is kept";
    }
}

// A kind outside the table, NONE included, gives an empty string and not a null pointer;
// EXPECT_STREQ would fail on null. The names mix full-width and half-width characters and must
// match exactly.
TEST(RecordsKindNames, FrameAndStatusObjectKinds) {
    EXPECT_STREQ(FrameKindName(FRAME_MOTION), "動き");
    EXPECT_STREQ(FrameKindName(FRAME_GOTO), "ＧＯＴＯ");
    EXPECT_STREQ(FrameKindName(FRAME_ENEMY_ACTION), "敵ｱｸｼｮﾝ操作");
    EXPECT_STREQ(FrameKindName(FRAME_DISTANCE_BRANCH), "間合い分岐");
    EXPECT_STREQ(FrameKindName(FRAME_BACKGROUND_CHANGE), "背景チェンジ");
    // Frame kinds are stored as numbers in the record, so the last kind is fixed at 27 and 28 is
    // the first without a name.
    EXPECT_EQ(FRAME_BACKGROUND_CHANGE, 27);
    EXPECT_STREQ(FrameKindName(28), "");
    EXPECT_STREQ(FrameKindName(NONE), "");
    EXPECT_STREQ(StatusObjectKindName(STATUS_BACKGROUND), "背景");
    EXPECT_STREQ(StatusObjectKindName(STATUS_NUMBER), "ﾅﾝﾊﾞｰｶｳﾝﾀｰ");
    EXPECT_STREQ(StatusObjectKindName(6), "");
}

}  // namespace
