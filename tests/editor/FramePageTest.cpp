// The action page's frame list and frame editors through the real widgets:
// adding before the selection and at the end, deleting, the motion editor's
// rectangles and optional numbers, and a show-and-store round trip of every
// frame kind.

#include <QListWidget>
#include <QTest>
#include <optional>
#include <set>

#include "editor/FrameEditors.h"
#include "editor/NadriForm.h"
#include "editor/PageFrames.h"
#include "fighterdata/NadriDoc.h"
#include "tests/editor/EditorFixture.h"
#include "tests/editor/FramePageFixture.h"

namespace nadri_test {
namespace {

using Ints = std::vector<int32_t>;

// Copies the whole record as a flat run of 32-bit integers, so a snapshot taken before a store can
// be compared with the frame afterwards. The index in the copy is the integer number used by
// FieldsOf, and integer 0 is the kind. The loops below read up to index 159, so the record must
// hold at least 160 integers.
Ints IntsOf(const CActionFrame& frame) {
    return Ints(frame.Ints(), frame.Ints() + sizeof(CActionFrame) / sizeof(int32_t));
}

class EditorFramePage : public FramePageTest {};

// Checks the editor tables without opening a window: it walks the items of each kind and asks the
// form about every control they name.
TEST(EditorFrameEditorTables, NameOnlyControlsOfTheFormAndIntegersOfTheRecord) {
    for (int kind = 0; kind < FRAME_KIND_COUNT; ++kind) {
        for (const nadri::EditorItem& item : nadri::FrameEditor(kind)) {
            SCOPED_TRACE(testing::Message() << "kind " << kind << " id " << item.id);
            EXPECT_TRUE(nadri::FormHasControl(item.id));
            // An edit filled with a range needs a spin control beside it; 0 is the answer for an
            // edit without one.
            if (item.fill == nadri::EditorFill::RANGE) {
                EXPECT_NE(nadri::SpinOfEdit(item.id), 0);
            }
            // A storing item must name an integer from 1 to 159. Integer 0 is excluded because a
            // store there would change the frame's kind.
            if (item.store != nadri::EditorStore::NONE) {
                EXPECT_GT(item.field, 0);
                EXPECT_LT(item.field, 160);
            }
            // A pair of 0 means the item has no second control.
            if (item.pair != 0) {
                EXPECT_TRUE(nadri::FormHasControl(item.pair));
            }
        }
    }
    // The index just past the last kind and the none value both give an empty table, so a caller
    // may ask for the editor of a frame whose kind is not known.
    EXPECT_TRUE(nadri::FrameEditor(FRAME_KIND_COUNT).empty());
    EXPECT_TRUE(nadri::FrameEditor(NONE).empty());
}

// One click on the add button; expected lists the kinds of action 1 afterwards, in order.
struct AddCase {
    const char* name;
    int selected;  // frame selected before adding, or NONE
    int kind;      // kind chosen, or -1 for none
    std::vector<int> expected;
};

class EditorFrameAdd : public FramePageTest, public ::testing::WithParamInterface<AddCase> {};

TEST_P(EditorFrameAdd, AddsBeforeTheSelectionOrAtTheEndAndLeavesNothingSelected) {
    const AddCase& c = GetParam();
    ASSERT_TRUE(Start());
    Data().AddAction("立ち");
    Data().AddAction("歩き");
    // All frames go into action 1, each appended at the end. Action 0 stays empty, so an add that
    // lands in the wrong action shows in its frame count below.
    for (int kind : {0, 3, 6, 0, 26}) Data().AddFrame(1, -1, kind);
    ClickTab(nadri::PAGE_ACTION);
    ViewAction(1);
    if (c.selected != NONE) ClickFrame(c.selected);
    // The index in the combo is the kind number itself, and -1 leaves the combo without a choice.
    View().m_cmbKind.SetCurSel(c.kind);
    QTest::mouseClick(View().m_btnAddFrame.Widget(), Qt::LeftButton);

    EXPECT_EQ(Kinds(1), c.expected);
    // The list widget is compared apart from the document, since an add could change one and leave
    // the other behind.
    EXPECT_EQ(ListedNames(), NamesOf(c.expected));
    EXPECT_EQ(Data().m_nFrameCount[0], 0);
    // A successful add clears the current frame and the current action, while the combo goes on
    // showing action 1. The case without a kind adds nothing, so for it only the unchanged frames
    // are checked.
    if (c.kind >= 0) {
        EXPECT_EQ(View().m_nCurFrame, NONE);
        EXPECT_EQ(View().m_nCurAction, NONE);
        EXPECT_EQ(View().m_lstFrame.GetCurSel(), -1);
        EXPECT_EQ(View().m_cmbAction.GetCurSel(), 1);
    }
}

// The start is {0, 3, 6, 0, 26}. With frame 2 selected, a sound frame (3) goes in front of the 6
// and gives {0, 3, 3, 6, 0, 26}; with no selection, a shadow frame (23) goes after the 26.
INSTANTIATE_TEST_SUITE_P(
    Cases, EditorFrameAdd,
    ::testing::Values(AddCase{"BeforeFrame2", 2, FRAME_SOUND, {0, 3, 3, 6, 0, 26}},
                      AddCase{"BeforeFrame0", 0, FRAME_BACKGROUND_CHANGE, {27, 0, 3, 6, 0, 26}},
                      AddCase{"AtTheEndWithNoSelection", NONE, FRAME_SHADOW, {0, 3, 6, 0, 26, 23}},
                      AddCase{"NothingWithoutAKind", 2, -1, {0, 3, 6, 0, 26}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditorFramePage, AddRefusesWithoutAnActionAndAtFiveHundredFrames) {
    ASSERT_TRUE(Start());
    Data().AddAction("立ち");
    for (int i = 0; i < MAX_FRAMES; ++i) Data().AddFrame(0, -1, FRAME_MOTION);
    ClickTab(nadri::PAGE_ACTION);
    View().m_cmbKind.SetCurSel(FRAME_SOUND);
    QTest::mouseClick(View().m_btnAddFrame.Widget(), Qt::LeftButton);  // no action chosen
    EXPECT_EQ(Data().m_nFrameCount[0], MAX_FRAMES);
    ViewAction(0);
    // The kind is chosen again after the action is shown, so that the second refusal comes from
    // the full action and not from an empty kind combo.
    View().m_cmbKind.SetCurSel(FRAME_SOUND);
    QTest::mouseClick(View().m_btnAddFrame.Widget(), Qt::LeftButton);
    EXPECT_EQ(Data().m_nFrameCount[0], MAX_FRAMES);
    EXPECT_EQ(View().m_lstFrame.GetCount(), MAX_FRAMES);
    // The last slot must still hold a motion frame: a refused add may not overwrite it with the
    // sound frame.
    EXPECT_EQ(Data().m_pFrame[0][MAX_FRAMES - 1]->kind, FRAME_MOTION);
}

TEST_F(EditorFramePage, DeleteRemovesTheSelectedFrameAndHidesItsEditor) {
    ASSERT_TRUE(Start());
    Data().AddAction("立ち");
    for (int kind : {0, 3, 6}) Data().AddFrame(0, -1, kind);
    // The 7 marks the last frame. After the deletion it must be found at index 1, which shows that
    // the whole record moved down and not just its kind.
    Data().m_pFrame[0][2]->gotoTarget.frame = 7;
    ClickTab(nadri::PAGE_ACTION);
    ViewAction(0);
    QTest::mouseClick(View().m_btnDeleteFrame.Widget(), Qt::LeftButton);  // nothing selected
    EXPECT_EQ(Kinds(0), (std::vector<int>{0, 3, 6}));
    ClickFrame(1);
    // The edit has to be visible first, or finding it hidden after the deletion would prove
    // nothing.
    EXPECT_TRUE(View().m_editNum1223.IsWindowVisible());
    QTest::mouseClick(View().m_btnDeleteFrame.Widget(), Qt::LeftButton);
    EXPECT_EQ(Kinds(0), (std::vector<int>{0, 6}));
    EXPECT_EQ(Data().m_pFrame[0][1]->gotoTarget.frame, 7);
    EXPECT_EQ(ListedNames(), NamesOf({0, 6}));
    EXPECT_FALSE(View().m_editNum1223.IsWindowVisible());
    EXPECT_EQ(View().m_nCurFrame, NONE);
    EXPECT_EQ(View().m_lstFrame.GetCurSel(), -1);
}

// Typed text reaches the document when another frame is selected: the click stores the frame shown
// so far and then fills the controls from the new one. The sound and the movie editor share edit
// 1223, so the 12 must end up in frame 0 and must not leak into the movie frame.
TEST_F(EditorFramePage, SelectingAFrameStoresTheOneShownBefore) {
    ASSERT_TRUE(Start());
    Data().AddAction("立ち");
    Data().AddFrame(0, -1, FRAME_SOUND);
    Data().AddFrame(0, -1, FRAME_MOVIE);
    ClickTab(nadri::PAGE_ACTION);
    ViewAction(0);
    ClickFrame(0);
    TypeInto(View().m_editNum1223, "12");
    ClickFrame(1);
    EXPECT_EQ(Data().m_pFrame[0][0]->sound, 12);
    EXPECT_EQ(Data().m_pFrame[0][1]->movie, 0);
    EXPECT_EQ(View().m_nNum1223, 0);
}

// Guard: the swatch holds red, green and blue only; a flash colour the user
// did not choose keeps the whole int the frame holds.
TEST_F(EditorFramePage, TheFlashColourIsKeptWholeUnlessTheUserChoosesOne) {
    // The colour dialog opens in a case that has a chosen colour or is cancelled; the other cases
    // leave the button alone.
    struct Case {
        const char* name;
        int32_t held;
        std::optional<compat::forms::Rgb> chosen;  // answered in the colour dialog
        bool cancelled;
        int32_t stored;
    };
    // A chosen colour is stored with red in the lowest byte: 10, 20, 30 is 0x0A, 0x14, 0x1E and
    // becomes 0x1E140A. The white case tells a chosen white, 0xFFFFFF, from the -1 held before,
    // which has the same lower three bytes.
    const Case cases[] = {
        {"untouched, all bits", -1, std::nullopt, false, -1},
        {"untouched, top byte", 0x12345678, std::nullopt, false, 0x12345678},
        {"dialog cancelled", -1, std::nullopt, true, -1},
        {"colour chosen", -1, compat::forms::Rgb{10, 20, 30}, false, 0x1E140A},
        {"white chosen", -1, compat::forms::Rgb{255, 255, 255}, false, 0xFFFFFF},
    };
    ASSERT_TRUE(Start());
    Data().AddAction("光");
    for (int f = 0; f < 2; ++f) Data().AddFrame(0, -1, FRAME_SCREEN_EFFECT);
    Data().AddFrame(0, -1, FRAME_SOUND);
    ClickTab(nadri::PAGE_ACTION);
    ViewAction(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The sound frame is shown while the held colours are written straight into the document.
        // With a screen effect frame on show, the next click would store its controls over them.
        ClickFrame(2);
        Data().m_pFrame[0][0]->flashColor = c.held;
        Data().m_pFrame[0][1]->flashColor = c.held;
        ClickFrame(0);
        if (c.chosen || c.cancelled) {
            // The answer is prepared before the click because the dialog is modal; an empty colour
            // stands for cancelling.
            Modals().AnswerColor(c.chosen);
            QTest::mouseClick(View().m_btnChooseColor.Widget(), Qt::LeftButton);
        }
        // This click stores frame 0 and shows frame 1, which holds the same int and is then left
        // without a choice of its own.
        ClickFrame(1);
        EXPECT_EQ(Data().m_pFrame[0][0]->flashColor, c.stored);
        // The next frame shown, untouched, keeps its own int: a colour chosen
        // before belongs to the frame it was chosen on.
        ClickFrame(2);
        EXPECT_EQ(Data().m_pFrame[0][1]->flashColor, c.held);
    }
}

TEST_F(EditorFramePage, MotionRectanglesAreStoredSmallerEndFirstAndClearedVelocityStaysNone) {
    ASSERT_TRUE(Start());
    Data().AddAction("立ち");
    Data().AddFrame(0, -1, FRAME_MOTION);
    Data().AddFrame(0, -1, FRAME_SOUND);
    // The reference may be kept across the clicks because no frame is added or deleted after this
    // line.
    CActionFrame& motion = *Data().m_pFrame[0][0];
    motion.velocityX = NONE;
    motion.gravityY = -7;
    ClickTab(nadri::PAGE_ACTION);
    ViewAction(0);
    // Both the bar and the field are moved away from 0, so that the reset made by selecting a
    // motion frame can be seen.
    View().m_sbPreviewX.SetScrollPos(40);
    View().m_nScrollX = 40;
    ClickFrame(0);
    EXPECT_EQ(View().m_nScrollX, 0);
    EXPECT_EQ(View().m_nScrollY, 0);
    // A none velocity shows as an unticked box with 0 in its edit; a real value such as -7 shows
    // ticked. The box, not the text, tells none from 0.
    EXPECT_EQ(View().m_bCheck1386, 0);
    EXPECT_EQ(View().m_editNum1228.GetWindowText(), "0");
    EXPECT_EQ(View().m_bCheck1389, 1);
    EXPECT_EQ(View().m_editNum1231.GetWindowText(), "-7");
    // Typed are left 20, top -10, right -30 and bottom -80. Each axis is ordered by itself, so the
    // record gets left -30, right 20, top -80 and bottom -10.
    TypeInto(View().m_editNum1236, "20");
    TypeInto(View().m_editNum1237, "-10");
    TypeInto(View().m_editNum1238, "-30");
    TypeInto(View().m_editNum1239, "-80");
    QTest::mouseClick(View().m_chk1379.Widget(), Qt::LeftButton);
    QTest::mouseClick(View().m_chk1387.Widget(), Qt::LeftButton);  // velocity Y cleared
    ClickFrame(1);
    EXPECT_EQ(motion.rects.attackRectOn[0], 1);
    EXPECT_EQ(motion.rects.attackRect[0].left, -30);
    EXPECT_EQ(motion.rects.attackRect[0].top, -80);
    EXPECT_EQ(motion.rects.attackRect[0].right, 20);
    EXPECT_EQ(motion.rects.attackRect[0].bottom, -10);
    EXPECT_EQ(motion.velocityX, NONE);
    EXPECT_EQ(motion.velocityY, NONE);
    EXPECT_EQ(motion.gravityY, -7);

    ClickFrame(0);
    // The edit already shows 0, so ticking the box alone must turn the none value into a real 0.
    QTest::mouseClick(View().m_chk1386.Widget(), Qt::LeftButton);  // ticked with 0
    ClickFrame(1);
    EXPECT_EQ(motion.velocityX, 0);
}

// The stores that write a none value or a bound.
TEST_F(EditorFramePage, NoneValuesAndBoundsOfTheStores) {
    ASSERT_TRUE(Start());
    Data().AddAction("立ち");
    Data().AddAction("飛び道具");
    Data().AddAction("空");
    Data().AddFrame(1, -1, FRAME_MOTION);
    Data().AddFrame(1, -1, FRAME_MOTION);
    // The order here fixes the indexes used below, from frame(0), the counter, to frame(6), the
    // sound. Each step stores one frame by clicking on another. Action 1 has two frames and action
    // 2 has none, which the add-sprite steps rely on.
    for (int kind : {FRAME_COUNTER, FRAME_GAUGE, FRAME_ADD_SPRITE, FRAME_DISTANCE_BRANCH,
                     FRAME_CHARACTER_CHANGE, FRAME_RANDOM, FRAME_SOUND}) {
        Data().AddFrame(0, -1, kind);
    }
    CNadriDoc& doc = Doc();
    auto frame = [&](int i) -> CActionFrame& { return *doc.m_pFrame[0][i]; };
    frame(0).counterOp = 77;  // outside the list: shown unchosen
    // The fighter has no counter 3, so this choice cannot be listed and must come back as the none
    // value.
    frame(0).destCounter = 3;
    frame(1).hpMax = NONE;
    frame(4).character = 3;
    // The values 40 to 49 lie beyond the three actions of this fighter.
    for (int i = 0; i < 10; ++i) frame(5).randomAction(i) = 40 + i;
    ClickTab(nadri::PAGE_ACTION);
    ViewAction(0);

    ClickFrame(0);
    ClickFrame(1);
    // An empty choice does not have one common stored value: the operation falls back to adding
    // and the counter to 0, while the destination, the comparison and the target action become
    // NONE.
    EXPECT_EQ(frame(0).counterOp, COUNTER_ADD);
    EXPECT_EQ(frame(0).counter, 0);
    EXPECT_EQ(frame(0).destCounter, NONE);
    EXPECT_EQ(frame(0).branchCompare, NONE);
    EXPECT_EQ(frame(0).counterTarget.action, NONE);

    // Gauge: ticked with 0 stores 0, cleared stores NONE.
    EXPECT_EQ(View().m_bCheck1260, 0);
    QTest::mouseClick(View().m_chk1260.Widget(), Qt::LeftButton);
    ClickFrame(2);
    EXPECT_EQ(frame(1).hpMax, 0);
    ClickFrame(1);
    QTest::mouseClick(View().m_chk1260.Widget(), Qt::LeftButton);
    ClickFrame(2);
    EXPECT_EQ(frame(1).hpMax, NONE);

    // Add sprite: the start frame is bounded by the frames of the sprite's action.
    View().m_cmbField1258.SetCurSel(1);
    // Action 1 has frames 0 and 1, so 1 is the highest start frame that is kept. The 2 typed next
    // is out of range and is stored as 0, not lowered to 1.
    TypeInto(View().m_editNum1223, "1");
    ClickFrame(3);
    EXPECT_EQ(frame(2).spawnTarget.action, 1);
    EXPECT_EQ(frame(2).spawnTarget.frame, 1);
    ClickFrame(2);
    TypeInto(View().m_editNum1223, "2");
    ClickFrame(3);
    EXPECT_EQ(frame(2).spawnTarget.frame, 0);
    ClickFrame(2);
    // Start frame 0 is stored even though this action has no frame at all, and the action itself
    // is kept.
    View().m_cmbField1258.SetCurSel(2);  // an action without frames
    TypeInto(View().m_editNum1223, "0");
    ClickFrame(3);
    EXPECT_EQ(frame(2).spawnTarget.action, 2);
    EXPECT_EQ(frame(2).spawnTarget.frame, 0);

    // Distance branch: 左 50 and 右 -50 are stored smaller end first.
    TypeInto(View().m_editNum1223, "50");
    // Edits 1223 and 1226 hold left and right, 1225 and 1227 top and bottom. The vertical pair is
    // swapped as well: -5 and -60 become top -60 and bottom -5.
    TypeInto(View().m_editNum1226, "-50");
    TypeInto(View().m_editNum1225, "-5");
    TypeInto(View().m_editNum1227, "-60");
    ClickFrame(4);
    EXPECT_EQ(frame(3).rangeRect.left, -50);
    EXPECT_EQ(frame(3).rangeRect.right, 50);
    EXPECT_EQ(frame(3).rangeRect.top, -60);
    EXPECT_EQ(frame(3).rangeRect.bottom, -5);

    // Character change: only the existing character is listed; 3 comes back as 0.
    EXPECT_EQ(View().m_cmbCpuAction.GetCount(), 1);
    // The stored character 3 has no entry in the list, so nothing is selected, and leaving the
    // frame stores 0.
    EXPECT_EQ(View().m_cmbCpuAction.GetCurSel(), -1);
    ClickFrame(5);
    EXPECT_EQ(frame(4).character, 0);

    // Random: choices beyond the actions come back as NONE.
    ClickFrame(6);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(frame(5).randomAction(i), NONE) << i;
}

// The integers of each kind, as the record's layout gives them.
std::set<int> FieldsOf(int kind) {
    // Both ends are included: run(83, 86) gives 83, 84, 85 and 86.
    auto run = [](int from, int to) {
        std::set<int> ints;
        for (int i = from; i <= to; ++i) ints.insert(i);
        return ints;
    };
    // Kinds share integers of the record, so the sets overlap: 62 belongs to the sound frame and
    // also to the random frame, 72 to add-sprite and to point move.
    switch (kind) {
        case FRAME_MOTION:
            return run(1, 61);
        case FRAME_COUNTER:
            return run(73, 80);
        case FRAME_ADD_SPRITE:
            return {63, 64, 65, 68, 69, 70, 71, 72};
        case FRAME_SOUND:
            return {62};
        case FRAME_MOVIE:
            return {87};
        case FRAME_AFTERIMAGE:
            return run(83, 86);
        case FRAME_GOTO:
            return {88, 89};
        case FRAME_MP_CHECK:
            return run(100, 103);
        case FRAME_HP_CHECK:
            return run(106, 109);
        case FRAME_TIME_CHECK:
            return run(112, 115);
        case FRAME_GAUGE:
            return run(118, 121);
        case FRAME_TIMER:
            return {122};
        case FRAME_CONTROL_ENEMY:
            return run(123, 131);
        // The enemy action frame leaves out 125 and 126, which the control enemy frame uses, and
        // adds 132.
        case FRAME_ENEMY_ACTION:
            return {123, 124, 127, 128, 129, 130, 131, 132};
        case FRAME_ENEMY_GAUGE:
            return {118, 119};
        case FRAME_SCREEN_EFFECT:
            return run(133, 141);
        case FRAME_LINE_CHECK:
            return {92, 93, 96, 97};
        case FRAME_POINT_MOVE:
            return {72, 142, 143, 144, 145, 146};
        case FRAME_CHARACTER_CHANGE:
            return {147, 148};
        case FRAME_DISTANCE_BRANCH:
            return {37, 145, 149, 150, 151, 152, 153, 154, 155};
        case FRAME_SHADOW:
            return {158, 159};
        // These are ten scattered integers, one for each of the ten random choices, and not a run
        // of their own.
        case FRAME_RANDOM:
            return {1, 2, 4, 11, 12, 13, 14, 16, 19, 62};
        case FRAME_BACKGROUND_CHANGE:
            return {1};
        // A kind without fields expects an empty set, so the edit test then proves that its store
        // writes nothing.
        default:
            return {};
    }
}

class EditorFrameKinds : public FramePageTest, public ::testing::WithParamInterface<int> {
  protected:
    // A fighter with two characters, two counters and three actions; action 0
    // holds a sound frame, the frame under test and another sound frame.
    void MakeFighter(int kind) {
        ASSERT_TRUE(Start());
        Data().AddCharacter("変身");
        Data().AddCounter("気力");
        Data().AddCounter("弾");
        for (const char* name : {"立ち", "歩き", "必殺"}) Data().AddAction(name);
        for (int i = 0; i < 4; ++i) Data().AddFrame(2, -1, FRAME_MOTION);
        // The sound frames have separate jobs: clicking the first one makes the page store the
        // frame under test, and the last one is the neighbour that must stay unchanged.
        Data().AddFrame(0, -1, FRAME_SOUND);
        Data().AddFrame(0, -1, kind);
        Data().AddFrame(0, -1, FRAME_SOUND);
        ClickTab(nadri::PAGE_ACTION);
        ViewAction(0);
    }
    CActionFrame& Tested() { return *Data().m_pFrame[0][1]; }
};

TEST_P(EditorFrameKinds, AnUntouchedNewFrameIsStoredAsItWas) {
    const int kind = GetParam();
    MakeFighter(kind);
    // The snapshot is taken before the first click, so a change made while the controls are filled
    // is caught as well as one made by the store.
    Ints expected = IntsOf(Tested());
    // A new add-sprite frame names no action; its store writes the none value 0.
    if (kind == FRAME_ADD_SPRITE) expected[64] = 0;
    ClickFrame(1);
    ClickFrame(0);
    EXPECT_EQ(IntsOf(Tested()), expected);
}

TEST_P(EditorFrameKinds, EveryFieldOfTheKindIsEditedAndNothingElseIsWritten) {
    const int kind = GetParam();
    MakeFighter(kind);
    // Every integer but the kind holds a value no control shows as it is.
    for (int i = 1; i < 160; ++i) Tested().Ints()[i] = 7000 + i;
    const Ints before = IntsOf(Tested());
    const Ints neighbour = IntsOf(*Data().m_pFrame[0][2]);
    ClickFrame(1);
    EditEveryShownField();
    ClickFrame(0);
    const Ints after = IntsOf(Tested());
    // The comparison works in both directions: an expected integer that is missing was shown but
    // not stored, and an extra one was written by a store that does not own it. Index 0 is
    // included, so a changed kind fails too.
    std::set<int> changed;
    for (int i = 0; i < 160; ++i) {
        if (after[i] != before[i]) changed.insert(i);
    }
    EXPECT_EQ(changed, FieldsOf(kind));
    EXPECT_EQ(IntsOf(*Data().m_pFrame[0][2]), neighbour);
    // A second store of the edited frame, untouched, changes nothing.
    ClickFrame(1);
    // The first store has already ordered and bounded the values, so storing them again must give
    // the same record.
    ClickFrame(0);
    EXPECT_EQ(IntsOf(Tested()), after);
}

// The end of the range is excluded, so the last kind run is FRAME_KIND_COUNT - 1. Kinds without
// fields take part too.
INSTANTIATE_TEST_SUITE_P(AllKinds, EditorFrameKinds, ::testing::Range(0, static_cast<int>(FRAME_KIND_COUNT)),
                         [](const auto& info) { return "Kind" + std::to_string(info.param); });

TEST_F(EditorFramePage, KindsWithoutFieldsShowAnEmptyEditor) {
    ASSERT_TRUE(Start());
    Data().AddAction("立ち");
    Data().AddFrame(0, -1, FRAME_MOTION);
    for (int kind : std::initializer_list<int>{FRAME_RELEASE, FRAME_DEATH, FRAME_LINE_MOVE, FRAME_MUSIC_STOP,
                                               FRAME_MUSIC_PLAY, 40}) {
        Data().AddFrame(0, -1, kind);
    }
    ClickTab(nadri::PAGE_ACTION);
    ViewAction(0);
    // Taken before a frame is selected, this is the set of controls that belong to the page
    // itself.
    const std::vector<int> frameOnly = VisibleControls();
    // The motion editor is opened first, so that the next selection has controls to hide; an
    // editor left standing would break the superset check.
    ClickFrame(0);
    for (int i = 1; i <= 6; ++i) {
        ClickFrame(i);
        // The page's frame without the name edit and its buttons, which the
        // action fields' hide routine takes away.
        EXPECT_THAT(frameOnly, ::testing::IsSupersetOf(VisibleControls())) << i;
        EXPECT_FALSE(View().m_editNum1223.IsWindowVisible()) << i;
        EXPECT_EQ(View().m_nCurFrame, i);
    }
}

}  // namespace
}  // namespace nadri_test
