/*
 * Exercises the editing operations of CNadriDoc, which keeps a fighter's characters, actions,
 * frames, commands, steps, counters, status objects and CPU patterns in fixed-size lists. An entry
 * is spread over parallel arrays for its record, its name and the count of its children, and an
 * edit has to move these together. The tests build a small document, insert, delete, copy or swap
 * entries, then check the order, the counts and that a freed last place is empty. A parent has to
 * exist before its children are added, so the setup goes from action to frame, command to step and
 * pattern to item.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "fighterdata/NadriDoc.h"

namespace {

// OnNewDocument has to be called by hand here; it sets up the single starting character that the
// tests build on. The caller owns the document.
std::unique_ptr<CNadriDoc> NewDocument() {
    auto doc = std::make_unique<CNadriDoc>();
    doc->OnNewDocument();
    return doc;
}

// Tags a frame, command, step ... with a number so that moves can be followed.
void Tag(CActionFrame& f, int n) {
    // The picture number has no effect on where a frame is stored, so it can serve as a label that
    // travels with the record.
    f.picture = n;
}
int TagOf(const CActionFrame& f) {
    return f.picture;
}

}  // namespace

// Only the first character place is filled. The unused CPU settings hold NONE for guardRate, so
// "not set" differs from a rate of 0.
TEST(Document, NewDocumentHoldsOneCharacter) {
    auto doc = NewDocument();
    EXPECT_EQ(doc->m_nCharacterCount, 1);
    EXPECT_EQ(doc->m_strCharacterName[0], "通常");
    ASSERT_TRUE(doc->m_pCharacter[0]);
    EXPECT_EQ(doc->m_pCharacter[0]->kind, 0);
    EXPECT_EQ(doc->m_pCharacter[0]->coordMode, 2);
    EXPECT_FALSE(doc->m_pCharacter[1]);
    EXPECT_EQ(doc->m_nActionCount, 0);
    EXPECT_EQ(doc->m_nCounterCount, 0);
    EXPECT_EQ(doc->m_nStatusObjectCount, 0);
    EXPECT_EQ(doc->m_nCommandCount[0], 0);
    EXPECT_EQ(doc->m_nCpuPatternCount[0], 0);
    EXPECT_EQ(doc->m_CpuSettings[0].guardRate, NONE);
    EXPECT_EQ(doc->m_strFolder, "");
}

// Adding to a full list changes nothing and reports nothing, so a caller who needs to know has to
// compare the count before and after.
TEST(Document, FullListsRefuseSilently) {
    auto doc = NewDocument();
    for (int i = 0; i < 6; ++i) doc->AddCharacter("c");
    EXPECT_EQ(doc->m_nCharacterCount, MAX_CHARACTERS);
    for (int i = 0; i < 101; ++i) doc->AddCounter("n");
    EXPECT_EQ(doc->m_nCounterCount, MAX_COUNTERS);
    for (int i = 0; i < 1025; ++i) doc->AddAction("a");
    EXPECT_EQ(doc->m_nActionCount, MAX_ACTIONS);
    // Copying also needs a free place. The last name checked below is still "a", so the refused
    // copy did not overwrite the final entry either.
    doc->CopyAction(0, "copy");
    EXPECT_EQ(doc->m_nActionCount, MAX_ACTIONS);
    EXPECT_EQ(doc->m_strActionName[MAX_ACTIONS - 1], "a");
    for (int i = 0; i < 501; ++i) doc->AddFrame(0, -1, FRAME_MOTION);
    EXPECT_EQ(doc->m_nFrameCount[0], MAX_FRAMES);
    for (int i = 0; i < 501; ++i) doc->AddCommand(0, -1, "k");
    EXPECT_EQ(doc->m_nCommandCount[0], MAX_COMMANDS);
    // Uses command 0 from the loop above; the CPU items further down depend on pattern 0 in the
    // same way.
    for (int i = 0; i < 101; ++i) doc->AddStep(0, 0, -1);
    EXPECT_EQ(doc->m_nStepCount[0][0], MAX_STEPS);
    for (int i = 0; i < 11; ++i) doc->AddStatusObject(-1, STATUS_HBAR);
    EXPECT_EQ(doc->m_nStatusObjectCount, MAX_STATUS_OBJECTS);
    for (int i = 0; i < 1025; ++i) doc->AddCpuPattern(0, "p");
    EXPECT_EQ(doc->m_nCpuPatternCount[0], MAX_CPU_PATTERNS);
    for (int i = 0; i < 101; ++i) doc->AddCpuItem(0, 0, 7);
    EXPECT_EQ(doc->m_nCpuItemCount[0][0], MAX_CPU_ITEMS);
}

// Several defaults are not zero, such as cancelState 2, timeLimit 1 and NONE for an action
// reference, where 0 would name the first action.
TEST(Document, NewRecordsHaveEditorDefaults) {
    auto doc = NewDocument();
    doc->AddAction("a");
    doc->AddFrame(0, -1, FRAME_MP_CHECK);
    doc->AddCommand(0, -1, "k");
    doc->AddStep(0, 0, -1);
    doc->AddCounter("n");
    doc->AddStatusObject(-1, STATUS_NUMBER);
    doc->AddCpuPattern(0, "p");
    doc->AddCpuItem(0, 0, 12);

    EXPECT_EQ(doc->m_pAction[0]->cancelState, 2);
    EXPECT_EQ(doc->m_pFrame[0][0]->kind, FRAME_MP_CHECK);
    EXPECT_EQ(doc->m_pFrame[0][0]->mpCompare, COMPARE_GREATER);
    EXPECT_EQ(doc->m_pCommand[0][0]->timeLimit, 1);
    EXPECT_EQ(doc->m_pCommand[0][0]->result.standAction, NONE);
    EXPECT_EQ(doc->m_pStep[0][0][0]->required.state[INPUT_BUTTON1], 0);
    EXPECT_EQ(doc->m_pCounter[0]->maximum, 0);
    EXPECT_EQ(doc->m_pStatusObject[0]->kind, STATUS_NUMBER);
    EXPECT_EQ(doc->m_pStatusObject[0]->picture, 0);
    EXPECT_EQ(doc->m_pCpuPattern[0][0]->rate, 0);
    // The third argument of AddCpuItem is the action the item refers to. It is stored without a
    // check that the action exists, as the document has only one here.
    EXPECT_EQ(doc->m_pCpuItem[0][0][0]->action, 12);
    EXPECT_EQ(doc->m_pCpuItem[0][0][0]->frames, 0);
}

// A position from 0 to count - 1 inserts before that entry; -1, the count itself and anything
// beyond it append. With three entries, 1 gives 0, 9, 1, 2, while 3, -1 and 77 all give 0, 1, 2,
// 9.
TEST(Document, InsertBeforeOrAppend) {
    struct Case {
        int at;
        std::vector<int> order;  // tags after inserting tag 9 into {0, 1, 2}
    } cases[] = {
        {0, {9, 0, 1, 2}}, {1, {0, 9, 1, 2}}, {3, {0, 1, 2, 9}}, {-1, {0, 1, 2, 9}}, {77, {0, 1, 2, 9}}};
    for (const Case& c : cases) {
        auto doc = NewDocument();
        doc->AddAction("a");
        for (int i = 0; i < 3; ++i) {
            doc->AddFrame(0, -1, FRAME_MOTION);
            Tag(*doc->m_pFrame[0][i], i);
        }
        // The new frame gets no tag; its different kind marks it, and the comparison below turns
        // that kind into 9.
        doc->AddFrame(0, c.at, FRAME_SOUND);
        ASSERT_EQ(doc->m_nFrameCount[0], 4);
        for (int i = 0; i < 4; ++i) {
            const CActionFrame& f = *doc->m_pFrame[0][i];
            EXPECT_EQ(f.kind == FRAME_SOUND ? 9 : TagOf(f), c.order[i]) << "at " << c.at << " frame " << i;
        }

        // Commands carry their names, steps and step counts when they move up.
        doc->AddCommand(0, -1, "k0");
        // Only k0 gets a step, so a step count or pointer left behind at the old place would be
        // noticed.
        doc->AddStep(0, 0, -1);
        doc->AddCommand(0, -1, "k1");
        doc->AddCommand(0, -1, "k2");
        doc->AddCommand(0, c.at, "new");
        // The same rule as for frames, worked out for three commands: 0 and 1 are kept, the other
        // positions become 3.
        const int place = (c.at >= 0 && c.at < 3) ? c.at : 3;
        EXPECT_EQ(doc->m_strCommandName[0][place], "new");
        EXPECT_EQ(doc->m_nStepCount[0][place], 0);
        // k0 moves up only when the new command takes place 0.
        const int k0 = place == 0 ? 1 : 0;
        EXPECT_EQ(doc->m_strCommandName[0][k0], "k0");
        EXPECT_EQ(doc->m_nStepCount[0][k0], 1);
        EXPECT_TRUE(doc->m_pStep[0][k0][0]);
    }
}

// Deleting an entry shifts the later ones down by one together with their names, counts and
// children, and empties the place left over at the end.
TEST(Document, DeleteMovesLaterEntriesDown) {
    auto doc = NewDocument();
    for (int a = 0; a < 5; ++a) {
        doc->AddAction("a" + std::to_string(a));
        // Action a gets a + 1 frames, so a frame count identifies the action: 4 belongs to a3 and
        // 5 to a4.
        for (int f = 0; f <= a; ++f) doc->AddFrame(a, -1, FRAME_MOTION);
        // A reference to action 3 that the document itself must not renumber.
        doc->m_pAction[a]->onHit.action = 3;
    }
    doc->DeleteAction(2);
    EXPECT_EQ(doc->m_nActionCount, 4);
    EXPECT_EQ(doc->m_strActionName[2], "a3");
    EXPECT_EQ(doc->m_nFrameCount[2], 4);
    EXPECT_EQ(doc->m_nFrameCount[3], 5);
    // The reference still says 3 although a3 now sits at 2. DeleteAction does not adjust
    // references, so a caller who wants them to follow has to renumber them.
    EXPECT_EQ(doc->m_pAction[2]->onHit.action, 3);
    EXPECT_FALSE(doc->m_pAction[4]);
    EXPECT_EQ(doc->m_strActionName[4], "");
    EXPECT_EQ(doc->m_nFrameCount[4], 0);
    EXPECT_FALSE(doc->m_pFrame[4][0]);

    doc->AddCounter("x");
    doc->AddCounter("y");
    doc->DeleteCounter(0);
    EXPECT_EQ(doc->m_nCounterCount, 1);
    EXPECT_EQ(doc->m_strCounterName[0], "y");
    EXPECT_EQ(doc->m_strCounterName[1], "");

    doc->AddCommand(0, -1, "k0");
    doc->AddCommand(0, -1, "k1");
    // Both steps belong to k1. Once k0 is deleted they must be found under command 0, and nothing
    // may remain under command 1.
    doc->AddStep(0, 1, -1);
    doc->AddStep(0, 1, -1);
    doc->DeleteCommand(0, 0);
    EXPECT_EQ(doc->m_nCommandCount[0], 1);
    EXPECT_EQ(doc->m_strCommandName[0][0], "k1");
    EXPECT_EQ(doc->m_nStepCount[0][0], 2);
    EXPECT_EQ(doc->m_nStepCount[0][1], 0);
    EXPECT_FALSE(doc->m_pStep[0][1][0]);
}

// The character index is the first dimension of commands, steps, CPU settings, patterns and items,
// so removing character 1 has to move these lists from 2 to 1.
TEST(Document, DeleteCharacterMovesItsDataAlong) {
    auto doc = NewDocument();
    doc->AddCharacter("second");
    doc->AddCharacter("third");
    doc->AddCommand(2, -1, "third's move");
    doc->AddStep(2, 0, -1);
    doc->m_pStep[2][0][0]->required.state[INPUT_BUTTON2] = BUTTON_PRESSED;
    doc->m_CpuSettings[2].guardRate = 40;
    doc->AddCpuPattern(2, "third's pattern");
    doc->AddCpuItem(2, 0, 5);
    // Gives the deleted character data of its own, which the third character's pattern must
    // replace and not join.
    doc->AddCpuPattern(1, "second's pattern");

    doc->DeleteCharacter(1);
    EXPECT_EQ(doc->m_nCharacterCount, 2);
    EXPECT_EQ(doc->m_strCharacterName[1], "third");
    EXPECT_EQ(doc->m_nCommandCount[1], 1);
    EXPECT_EQ(doc->m_strCommandName[1][0], "third's move");
    EXPECT_EQ(doc->m_pStep[1][0][0]->required.state[INPUT_BUTTON2], BUTTON_PRESSED);
    EXPECT_EQ(doc->m_CpuSettings[1].guardRate, 40);
    EXPECT_EQ(doc->m_strCpuPatternName[1][0], "third's pattern");
    EXPECT_EQ(doc->m_nCpuItemCount[1][0], 1);
    EXPECT_EQ(doc->m_pCpuItem[1][0][0]->action, 5);

    // The freed slot is empty in every list.
    EXPECT_FALSE(doc->m_pCharacter[2]);
    EXPECT_EQ(doc->m_strCharacterName[2], "");
    EXPECT_EQ(doc->m_nCommandCount[2], 0);
    EXPECT_EQ(doc->m_strCommandName[2][0], "");
    EXPECT_FALSE(doc->m_pStep[2][0][0]);
    // The freed settings return to their default of NONE and do not keep the 40 that moved down.
    EXPECT_EQ(doc->m_CpuSettings[2].guardRate, NONE);
    EXPECT_EQ(doc->m_nCpuPatternCount[2], 0);
    EXPECT_FALSE(doc->m_pCpuPattern[2][0]);
    EXPECT_EQ(doc->m_strCpuPatternName[2][0], "");

    doc->DeleteCharacter(0);
    // The first call removed the original character and left "third" alone; this one is refused
    // because a document keeps at least one character under DeleteCharacter.
    doc->DeleteCharacter(0);  // the last one stays
    EXPECT_EQ(doc->m_nCharacterCount, 1);
    EXPECT_EQ(doc->m_strCharacterName[0], "third");
}

// A copy goes to the end of the list with records of its own, and a swap exchanges whole entries,
// including their children.
TEST(Document, CopySwapRename) {
    auto doc = NewDocument();
    doc->AddAction("empty");
    doc->CopyAction(0, "copy of empty");
    EXPECT_EQ(doc->m_nActionCount, 2);
    EXPECT_EQ(doc->m_nFrameCount[1], 0);

    doc->AddAction("full");
    doc->m_pAction[2]->level = 7;
    doc->AddFrame(2, -1, FRAME_GOTO);
    doc->AddFrame(2, -1, FRAME_SOUND);
    // Places 0 to 2 are taken, so the copy becomes action 3. An empty name is accepted.
    doc->CopyAction(2, "");
    EXPECT_EQ(doc->m_strActionName[3], "");
    EXPECT_EQ(doc->m_pAction[3]->level, 7);
    ASSERT_EQ(doc->m_nFrameCount[3], 2);
    EXPECT_EQ(doc->m_pFrame[3][1]->kind, FRAME_SOUND);
    // Different pointers show that frames are duplicated, so editing the copy does not change the
    // source.
    EXPECT_NE(doc->m_pFrame[3][1].get(), doc->m_pFrame[2][1].get());

    doc->RenameAction(3, "renamed");
    EXPECT_EQ(doc->m_strActionName[3], "renamed");

    doc->AddCommand(0, -1, "a");
    doc->AddCommand(0, -1, "b");
    doc->AddStep(0, 1, -1);
    doc->SwapCommands(0, 0, 1);
    EXPECT_EQ(doc->m_strCommandName[0][0], "b");
    // The step was added to "b" at place 1 and has followed it to 0; the CPU item below does the
    // same with pattern "q".
    EXPECT_EQ(doc->m_nStepCount[0][0], 1);
    EXPECT_EQ(doc->m_nStepCount[0][1], 0);

    doc->AddCpuPattern(0, "p");
    doc->AddCpuPattern(0, "q");
    doc->AddCpuItem(0, 1, 3);
    doc->SwapCpuPatterns(0, 0, 1);
    EXPECT_EQ(doc->m_strCpuPatternName[0][0], "q");
    EXPECT_EQ(doc->m_nCpuItemCount[0][0], 1);
}

// The document has one action, one command and one pattern, without frames, steps or items. The
// calls miss either in the parent index or in the entry index: AddFrame(3, ...) names no action,
// while DeleteFrame(0, 0) names a real action that has no frames.
TEST(Document, IndicesOutsideTheListsDoNothing) {
    auto doc = NewDocument();
    doc->AddAction("a");
    doc->AddCommand(0, -1, "k");
    doc->AddCpuPattern(0, "p");
    doc->DeleteAction(5);
    doc->DeleteAction(-1);
    doc->AddFrame(3, -1, FRAME_MOTION);
    doc->DeleteFrame(0, 0);
    doc->CopyAction(9, "x");
    doc->RenameAction(9, "x");
    doc->DeleteCounter(0);
    doc->AddCommand(3, -1, "x");
    doc->DeleteCommand(0, 4);
    doc->SwapCommands(0, 0, 3);
    doc->AddStep(0, 2, -1);
    doc->DeleteStep(0, 0, 0);
    doc->DeleteStatusObject(0);
    doc->AddCpuPattern(7, "x");
    doc->AddCpuItem(0, 3, 1);
    doc->DeleteCpuItem(0, 0, 0);
    doc->DeleteCpuPattern(0, 2);
    doc->DeleteCharacter(4);
    EXPECT_EQ(doc->m_nActionCount, 1);
    EXPECT_EQ(doc->m_nFrameCount[0], 0);
    EXPECT_EQ(doc->m_nCommandCount[0], 1);
    EXPECT_EQ(doc->m_strCommandName[0][0], "k");
    EXPECT_EQ(doc->m_nStepCount[0][0], 0);
    EXPECT_EQ(doc->m_nCpuPatternCount[0], 1);
    EXPECT_EQ(doc->m_nCharacterCount, 1);
}

// ClearAll drops records and counts but leaves the name strings, so a name alone does not prove
// that an entry exists; the count decides.
TEST(Document, ClearAllKeepsNamesBasicAndFolder) {
    auto doc = NewDocument();
    doc->m_strFolder = "fighter\\ryu";
    doc->m_Basic.maxHp = 1000;
    doc->AddAction("a");
    doc->AddFrame(0, -1, FRAME_MOTION);
    // Place 3 lies beyond the single character, which shows that clearing goes over the whole
    // array and not just up to the character count.
    doc->AddCpuPattern(3, "p");
    doc->m_CpuSettings[3].targetRule = 1;
    doc->ClearAll();
    // Unlike DeleteCharacter, ClearAll goes down to no characters at all.
    EXPECT_EQ(doc->m_nCharacterCount, 0);
    EXPECT_EQ(doc->m_nActionCount, 0);
    EXPECT_EQ(doc->m_nFrameCount[0], 0);
    EXPECT_FALSE(doc->m_pFrame[0][0]);
    EXPECT_EQ(doc->m_nCpuPatternCount[3], 0);
    EXPECT_EQ(doc->m_CpuSettings[3].targetRule, 0);
    EXPECT_EQ(doc->m_strCharacterName[0], "通常");
    EXPECT_EQ(doc->m_strActionName[0], "a");
    EXPECT_EQ(doc->m_Basic.maxHp, 1000);
    EXPECT_EQ(doc->m_strFolder, "fighter\\ryu");
}

// The lists the other tests do not delete from or insert into: each entry is
// tagged, one is deleted, and the rest must close up in order with the freed
// last place empty.
TEST(Document, DeleteAndInsertInTheSmallerLists) {
    auto doc = NewDocument();
    doc->AddAction("a");
    doc->AddCommand(0, -1, "k");
    // CPU patterns are accepted for character 1 although the document has only character 0, so the
    // character count does not limit this list.
    doc->AddCpuPattern(1, "p0");
    for (int i = 0; i < 4; ++i) {
        doc->AddFrame(0, -1, FRAME_MOTION);
        Tag(*doc->m_pFrame[0][i], i);
        doc->AddStep(0, 0, -1);
        doc->m_pStep[0][0][i]->required.holdCount[0] = i;
        doc->AddStatusObject(-1, STATUS_BACKGROUND);
        doc->m_pStatusObject[i]->x = i;
        doc->AddCpuItem(1, 0, i);
        // p0 already exists, so round i creates p1 to p4 and gives pattern i + 1 one item with
        // action 100 + i. Pattern 0 collects the items 0 to 3 instead.
        doc->AddCpuPattern(1, "p" + std::to_string(i + 1));
        doc->AddCpuItem(1, i + 1, 100 + i);
    }
    doc->DeleteFrame(0, 1);
    doc->DeleteStep(0, 0, 1);
    doc->DeleteStatusObject(1);
    doc->DeleteCpuItem(1, 0, 1);
    doc->DeleteCpuPattern(1, 1);
    // The tags that must remain, in order, once the entry at index 1 has gone from each list.
    const int left[3] = {0, 2, 3};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(TagOf(*doc->m_pFrame[0][i]), left[i]);
        EXPECT_EQ(doc->m_pStep[0][0][i]->required.holdCount[0], left[i]);
        EXPECT_EQ(doc->m_pStatusObject[i]->x, left[i]);
        EXPECT_EQ(doc->m_pCpuItem[1][0][i]->action, left[i]);
    }
    EXPECT_FALSE(doc->m_pFrame[0][3]);
    EXPECT_FALSE(doc->m_pStep[0][0][3]);
    EXPECT_FALSE(doc->m_pStatusObject[3]);
    EXPECT_FALSE(doc->m_pCpuItem[1][0][3]);
    EXPECT_EQ(doc->m_nFrameCount[0], 3);
    EXPECT_EQ(doc->m_nStepCount[0][0], 3);
    EXPECT_EQ(doc->m_nStatusObjectCount, 3);
    EXPECT_EQ(doc->m_nCpuItemCount[1][0], 3);
    // Patterns p0, p2, p3, p4 remain, each with its own item.
    ASSERT_EQ(doc->m_nCpuPatternCount[1], 4);
    EXPECT_EQ(doc->m_strCpuPatternName[1][1], "p2");
    // p1 took its item 100 with it, and p2 arrives at place 1 with its own 101.
    EXPECT_EQ(doc->m_pCpuItem[1][1][0]->action, 101);
    EXPECT_EQ(doc->m_strCpuPatternName[1][3], "p4");
    EXPECT_FALSE(doc->m_pCpuPattern[1][4]);
    EXPECT_EQ(doc->m_strCpuPatternName[1][4], "");
    EXPECT_EQ(doc->m_nCpuItemCount[1][4], 0);
    EXPECT_FALSE(doc->m_pCpuItem[1][4][0]);

    // Steps and status objects go in before `at`, or at the end.
    doc->AddStep(0, 0, 0);
    EXPECT_EQ(doc->m_pStep[0][0][0]->required.holdCount[0], 0);
    // The new step and the old first step both hold 0 here, so the 2 at index 2 is what proves the
    // shift. The new one is then marked with 9 to tell them apart.
    EXPECT_EQ(doc->m_pStep[0][0][1]->required.holdCount[0], 0);
    EXPECT_EQ(doc->m_pStep[0][0][2]->required.holdCount[0], 2);
    doc->m_pStep[0][0][0]->required.holdCount[0] = 9;
    // Four steps exist, so 4 is the position just past the end: the step is appended and the 9
    // stays in front.
    doc->AddStep(0, 0, 4);
    EXPECT_EQ(doc->m_pStep[0][0][0]->required.holdCount[0], 9);
    EXPECT_EQ(doc->m_nStepCount[0][0], 5);
    doc->AddStatusObject(1, STATUS_NUMBER);
    EXPECT_EQ(doc->m_pStatusObject[1]->kind, STATUS_NUMBER);
    // The objects had x values 0, 2, 3; inserting at 1 pushes the 2 to index 2. The append that
    // follows lands at index 4.
    EXPECT_EQ(doc->m_pStatusObject[2]->x, 2);
    doc->AddStatusObject(-1, STATUS_VBAR);
    EXPECT_EQ(doc->m_pStatusObject[4]->kind, STATUS_VBAR);
}
