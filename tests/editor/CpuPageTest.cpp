// The computer-play page: a character's settings, its patterns added, moved
// and deleted, the items of a pattern, and the stored trigger box.

#include <ostream>
#include <string>
#include <vector>

#include "editor/PageFrames.h"
#include "tests/editor/EditorFixture.h"
#include "tests/editor/UserPicks.h"

namespace nadri_test {
namespace {

// Each test fills the document directly, opens the computer-play page and then acts as a user
// would, by picks, typing and clicks. Afterwards it compares the document's arrays with what the
// controls show, since the two must stay in step. Typed values reach the document only when
// something triggers a store, such as another pick, a button or a change of tab, so the order of
// the steps matters in every store check. The fixtures derived from this one run the same steps
// over tables of cases, for moving patterns and for the trigger box.
class EditorCpuPage : public EditorTest {
  protected:
    // Characters "通常" and "空中", actions 立ち, 歩き, ガード; character 0 has
    // the patterns given, pattern p with p + 1 items of actions 0, 1 ... .
    void StartWith(const std::vector<std::string>& patterns) {
        ASSERT_TRUE(Start());
        Doc().AddCharacter("空中");
        for (const char* action : {"立ち", "歩き", "ガード"}) Doc().AddAction(action);
        for (int p = 0; p < static_cast<int>(patterns.size()); ++p) {
            Doc().AddCpuPattern(0, patterns[p]);
            // Pattern 0 gets one item, pattern 1 two and so on, so the item count identifies a
            // pattern as well as its rate does. The remainder keeps the action within the three
            // added above: a fourth item would use action 0 again.
            for (int i = 0; i <= p; ++i) Doc().AddCpuItem(0, p, i % 3);
            Doc().m_pCpuPattern[0][p]->rate = 10 * p;  // tells the patterns apart
        }
        // The document was filled without the view taking part, so the page is opened last, when
        // everything it has to list exists.
        ClickTab(nadri::PAGE_CPU);
    }
    std::vector<std::string> PatternNames(int c = 0) {
        // The two pointers bound the names in use, so array slots past the pattern count never
        // enter a comparison.
        return {Doc().m_strCpuPatternName[c], Doc().m_strCpuPatternName[c] + Doc().m_nCpuPatternCount[c]};
    }
    // Reads the entries as the user sees them. Comparing them with PatternNames shows a selector
    // that was not refreshed after a change.
    std::vector<std::string> ComboTexts() {
        std::vector<std::string> texts;
        for (int i = 0; i < View().m_cmbCpuPattern.GetCount(); ++i)
            texts.push_back(View().m_cmbCpuPattern.GetLBText(i));
        return texts;
    }
    std::vector<std::string> ItemTexts() {
        std::vector<std::string> texts;
        for (int i = 0; i < View().m_lstStatusObject.GetCount(); ++i)
            texts.push_back(View().m_lstStatusObject.GetText(i));
        return texts;
    }
};

TEST_F(EditorCpuPage, ShowsTheChosenCharactersSettingsAndStoresThemBack) {
    StartWith({});
    // A reference into the document, not a copy: the checks after the tab change read what the
    // page stored through it.
    CCpuSettings& settings = Doc().m_CpuSettings[1];
    settings.targetRule = 1;
    settings.distance = 300;
    settings.lineMoveAction = 2;
    settings.highGuardAction = NONE;
    settings.lowGuardAction = 7;  // beyond the actions
    settings.guardRate = NONE;
    settings.reserved3 = 77;
    View().m_nNum1225 = 999;  // what another page may have left in the edit

    PickEntry(View().m_lstFrame, 0);
    PickEntry(View().m_lstFrame, 1);  // chosen twice: every combo lists its entries once
    EXPECT_EQ(View().m_nCurCpuCharacter, 1);
    EXPECT_EQ(settings.guardRate, 0) << "NONE becomes 0 as soon as the character is chosen";
    EXPECT_EQ(View().m_cmbKind.GetCount(), 2);
    EXPECT_EQ(View().m_cmbKind.GetCurSel(), 1);
    EXPECT_EQ(View().m_editNum1223.GetWindowText(), "300");
    EXPECT_EQ(View().m_cmbField1258.GetCount(), 3);
    EXPECT_EQ(View().m_cmbField1258.GetCurSel(), 2);
    // Two different reasons for an empty combo: the first setting is NONE, the second is 7 with
    // only actions 0 to 2 to show.
    EXPECT_EQ(View().m_cmbField1339.GetCurSel(), -1);
    EXPECT_EQ(View().m_cmbField1340.GetCurSel(), -1);
    EXPECT_EQ(View().m_editNum1231.GetWindowText(), "0");
    // Places read as left, top, width, height: edit 1223 starts at 320 and is 80 wide, so its
    // arrows 1224 start at 400. A null caption means the text is not compared, because that
    // control shows a value or has no fixed label.
    const struct {
        int id;
        compat::forms::Rect place;
        const char* caption;
    } shown[] = {
        {1001, {320, 40, 100, 20}, "ターゲット"}, {1256, {320, 65, 100, 230}, nullptr},
        {1002, {320, 90, 100, 20}, "間合い"},     {1223, {320, 115, 80, 20}, nullptr},
        {1224, {400, 115, 20, 20}, nullptr},      {1006, {320, 140, 100, 20}, "ライン移動"},
        {1258, {320, 165, 100, 255}, nullptr},    {1015, {320, 190, 100, 20}, "上段ガード"},
        {1339, {320, 215, 100, 255}, nullptr},    {1013, {320, 240, 100, 20}, "下段ガード"},
        {1340, {320, 265, 100, 255}, nullptr},    {1014, {320, 290, 100, 20}, "防御率"},
        {1231, {320, 315, 80, 20}, nullptr},      {1270, {400, 315, 20, 20}, nullptr},
    };
    for (const auto& s : shown) {
        SCOPED_TRACE(s.id);
        EXPECT_TRUE(View().Control(s.id)->IsWindowVisible());
        EXPECT_EQ(PlaceOf(s.id), s.place);
        if (s.caption) {
            EXPECT_EQ(View().Control(s.id)->GetWindowText(), s.caption);
        }
    }

    PickEntry(View().m_cmbKind, 0);
    TypeInto(View().m_editNum1223, "12000");  // beyond the arrows: stored as typed
    PickEntry(View().m_cmbField1339, 1);
    TypeInto(View().m_editNum1231, "40");
    // Leaving the page is what stores the character's settings. The checks below would still see
    // the old values without it.
    ClickTab(nadri::PAGE_BASIC);

    EXPECT_EQ(settings.targetRule, 0);
    EXPECT_EQ(settings.distance, 12000);
    // This combo was not touched after it was filled, so the 2 has made the round trip from
    // document to control and back.
    EXPECT_EQ(settings.lineMoveAction, 2);
    EXPECT_EQ(settings.highGuardAction, 1);
    EXPECT_EQ(settings.lowGuardAction, NONE) << "an action beyond the names shows nothing and stores none";
    EXPECT_EQ(settings.guardRate, 40);
    EXPECT_EQ(settings.reserved3, 77) << "no field on the page writes int 3";
    EXPECT_EQ(Doc().m_CpuSettings[0].guardRate, 0) << "character 0 was chosen on the way";
}

TEST_F(EditorCpuPage, AddsPatternsByTheTypedNameAndDeletesTheChosenOne) {
    StartWith({"突進"});
    PickEntry(View().m_lstFrame, 0);
    Click(View().m_btnAddCharacter);  // no name typed
    EXPECT_EQ(PatternNames(), (std::vector<std::string>{"突進"}));
    TypeIntoCombo(View().m_cmbCpuPattern, "突進");
    Click(View().m_btnAddCharacter);
    EXPECT_EQ(PatternNames(), (std::vector<std::string>{"突進", "突進"})) << "names may repeat";
    EXPECT_EQ(ComboTexts(), PatternNames());
    EXPECT_EQ(View().m_cmbCpuPattern.GetWindowText(), "");
    EXPECT_EQ(View().m_nCurCpuPattern, NONE);
    // The new pattern sits at index 1, behind the one with the same name. It starts with zeroed
    // values and no items.
    const CCpuPattern& added = *Doc().m_pCpuPattern[0][1];
    EXPECT_EQ(added.rectKind, 0);
    EXPECT_EQ(added.box[0], 0);
    EXPECT_EQ(added.box[3], 0);
    EXPECT_EQ(added.rate, 0);
    EXPECT_EQ(Doc().m_nCpuItemCount[0][1], 0);

    // The add left no pattern chosen, so one has to be picked before the delete button has
    // anything to act on.
    PickEntry(View().m_cmbCpuPattern, 0);
    EXPECT_EQ(ItemTexts(), (std::vector<std::string>{"立ち"}));
    Click(View().m_btnDeleteCharacter);
    EXPECT_EQ(Doc().m_nCpuPatternCount[0], 1);
    // The item counts were 1 and 0 before the delete. The second pattern moves down to index 0 and
    // must bring its own 0 along; a 1 here would mean that only the names had moved.
    EXPECT_EQ(Doc().m_nCpuItemCount[0][0], 0) << "the items went with their pattern";
    EXPECT_EQ(ComboTexts().size(), 1u);
    EXPECT_EQ(View().m_lstStatusObject.GetCount(), 0);
    EXPECT_EQ(View().m_nCurCpuPattern, NONE);
    EXPECT_FALSE(View().m_picCpuRange.IsWindowVisible());
    Click(View().m_btnDeleteCharacter);  // nothing chosen
    EXPECT_EQ(Doc().m_nCpuPatternCount[0], 1);
}

// One press of a move button: the pattern chosen, the direction, and then the expected order,
// chosen pattern and chosen item. The chosen index follows the pattern to its new place.
struct MoveCase {
    const char* name;
    int pattern;  // chosen pattern of A, B, C
    bool up;
    std::vector<std::string> after;
    int chosenAfter;
    int itemAfter;  // item 0 was chosen before
};

// GoogleTest finds this overload through the namespace of MoveCase and uses it to name the case in
// its output, so it has to stay beside the type.
void PrintTo(const MoveCase& c, std::ostream* out) {
    *out << c.name;
}

// The middle pattern moves both ways, and the two ends have nowhere to go. Only a move down that
// really happens clears the item; one refused at the end of the list leaves pattern and item
// chosen.
const MoveCase MOVE_CASES[] = {
    {"up keeps the item", 1, true, {"B", "A", "C"}, 0, 0},
    {"down clears the item", 1, false, {"A", "C", "B"}, 2, NONE},
    {"the first stays first", 0, true, {"A", "B", "C"}, 0, 0},
    {"the last stays last", 2, false, {"A", "B", "C"}, 2, 0},
};

// The first base brings the page helpers, the second GetParam, which hands each run its row of the
// table.
class EditorCpuMove : public EditorCpuPage, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(EditorCpuMove, MovesTheChosenPatternWithItsItems) {
    const MoveCase& c = GetParam();
    StartWith({"A", "B", "C"});
    PickEntry(View().m_lstFrame, 0);
    PickEntry(View().m_cmbCpuPattern, c.pattern);
    PickEntry(View().m_lstStatusObject, 0);
    // On this page the two counter buttons move the chosen pattern: the add button up, the delete
    // button down.
    Click(c.up ? View().m_btnAddCounter : View().m_btnDeleteCounter);

    EXPECT_EQ(PatternNames(), c.after);
    EXPECT_EQ(ComboTexts(), c.after);
    EXPECT_EQ(View().m_nCurCpuPattern, c.chosenAfter);
    EXPECT_EQ(View().m_cmbCpuPattern.GetCurSel(), c.chosenAfter);
    EXPECT_EQ(View().m_nCurCpuItem, c.itemAfter);
    // The list box reports no selection as -1, so NONE is translated before the comparison.
    EXPECT_EQ(View().m_lstStatusObject.GetCurSel(), c.itemAfter == NONE ? -1 : c.itemAfter);
    // Records, items and counts moved with the names.
    for (int p = 0; p < 3; ++p) {
        // The letter gives the index the pattern started with. For A, C, B at p = 1 the letter is
        // C, so original is 2, and the record must carry rate 20 and 3 items.
        const int original = c.after[p][0] - 'A';
        EXPECT_EQ(Doc().m_pCpuPattern[0][p]->rate, 10 * original);
        EXPECT_EQ(Doc().m_nCpuItemCount[0][p], original + 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, EditorCpuMove, ::testing::ValuesIn(MOVE_CASES));

TEST_F(EditorCpuPage, MovingStoresWhatWasTypedFirstInBothDirections) {
    StartWith({"A", "B", "C"});
    PickEntry(View().m_lstFrame, 0);
    PickEntry(View().m_cmbCpuPattern, 1);
    TypeInto(View().m_editNum1230, "2500");
    // The edit has to be stored before the swap. Stored afterwards by the old index 1, the 2500
    // would land in C, which has taken B's place.
    Click(View().m_btnDeleteCounter);
    EXPECT_EQ(Doc().m_pCpuPattern[0][2]->rate, 2500);
    // No new pick is needed: B is still chosen at index 2, so this value belongs to it and travels
    // back to index 1.
    TypeInto(View().m_editNum1230, "3000");
    Click(View().m_btnAddCounter);
    EXPECT_EQ(Doc().m_pCpuPattern[0][1]->rate, 3000);
    EXPECT_EQ(PatternNames(), (std::vector<std::string>{"A", "B", "C"}));
}

TEST_F(EditorCpuPage, ItemsAreAddedDeletedAndTheirFramesStored) {
    StartWith({"A", "B"});
    Doc().m_pCpuItem[0][1][1]->action = 9;  // an action beyond the names
    PickEntry(View().m_lstFrame, 0);
    PickEntry(View().m_cmbCpuPattern, 1);
    // An action without a name still gets an entry, an empty one, so that list positions and item
    // indexes stay the same.
    EXPECT_EQ(ItemTexts(), (std::vector<std::string>{"立ち", ""}));

    // With no action chosen nothing is added.
    Click(View().m_btnAddAction);
    EXPECT_EQ(Doc().m_nCpuItemCount[0][1], 2);

    // The pattern's kind and left edge are only typed here, not yet stored. The add below must
    // store them before it shows the pattern again, or both would be lost.
    PickEntry(View().m_cmbField1341, 2);
    TypeInto(View().m_editNum1226, "-30");
    PickEntry(View().m_cmbCpuAction, 2);
    Click(View().m_btnAddAction);
    ASSERT_EQ(Doc().m_nCpuItemCount[0][1], 3);
    EXPECT_EQ(Doc().m_pCpuItem[0][1][2]->action, 2);
    EXPECT_EQ(Doc().m_pCpuItem[0][1][2]->frames, 0);
    EXPECT_EQ(ItemTexts(), (std::vector<std::string>{"立ち", "", "ガード"}));
    EXPECT_EQ(View().m_nCurCpuItem, NONE);
    // The pattern shows again with what the store before the add wrote.
    EXPECT_TRUE(View().m_picCpuRange.IsWindowVisible());
    EXPECT_EQ(Doc().m_pCpuPattern[0][1]->rectKind, 2);
    EXPECT_EQ(Doc().m_pCpuPattern[0][1]->box[0], -30);
    EXPECT_EQ(View().m_cmbField1341.GetCurSel(), 2);
    EXPECT_EQ(View().m_editNum1226.GetWindowText(), "-30");

    // Choosing an item turns edit 1226 from the left edge of the pattern's box into the item's
    // frames. From here the same control must be stored to a different place.
    PickEntry(View().m_lstStatusObject, 2);
    EXPECT_EQ(View().m_nCurCpuItem, 2);
    EXPECT_EQ(View().m_stLabel1007.GetWindowText(), "次のアクションまで");
    EXPECT_EQ(PlaceOf(1226), (compat::forms::Rect{425, 65, 80, 20}));
    EXPECT_FALSE(View().m_picCpuRange.IsWindowVisible()) << "the item's field or the pattern's, never both";
    EXPECT_FALSE(View().m_editNum1227.IsWindowVisible());
    TypeInto(View().m_editNum1226, "45");
    // Picking another item stores the 45 into item 2, the one being left, and makes item 0 the
    // target of the delete button.
    PickEntry(View().m_lstStatusObject, 0);
    EXPECT_EQ(Doc().m_pCpuItem[0][1][2]->frames, 45);
    EXPECT_EQ(Doc().m_pCpuPattern[0][1]->box[0], -30) << "the item's edit is not the pattern's box";

    Click(View().m_btnDeleteAction);
    EXPECT_EQ(Doc().m_nCpuItemCount[0][1], 2);
    // The items held actions 0, 9, 2. With the first one gone the others close up to 9, 2, so the
    // unnamed action is now at index 0.
    EXPECT_EQ(Doc().m_pCpuItem[0][1][0]->action, 9);
    EXPECT_EQ(ItemTexts(), (std::vector<std::string>{"", "ガード"}));
    EXPECT_EQ(View().m_nCurCpuItem, NONE);
    EXPECT_TRUE(View().m_picCpuRange.IsWindowVisible());
}

// The four numbers go into the edits in this order, and the document's box uses the same order for
// its indexes 0 to 3.
struct BoxCase {
    const char* name;
    int typed[4];  // left, top, right, bottom
    int stored[4];
};

void PrintTo(const BoxCase& c, std::ostream* out) {
    *out << c.name;
}

// Each axis is ordered on its own. In the second case x 40, -40 becomes -40, 40 and y 0, -120
// becomes -120, 0; in the third only x changes, as -5, 5 is already in order. Equal ends stay as
// they are.
const BoxCase BOX_CASES[] = {
    {"in order", {-40, -120, 40, 0}, {-40, -120, 40, 0}},
    {"dragged from lower right to upper left", {40, 0, -40, -120}, {-40, -120, 40, 0}},
    {"only the x ends swapped", {30, -5, 10, 5}, {10, -5, 30, 5}},
    {"an empty box", {7, 7, 7, 7}, {7, 7, 7, 7}},
};

class EditorCpuBox : public EditorCpuPage, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(EditorCpuBox, StoresTheTriggerBoxSmallerEndFirst) {
    const BoxCase& c = GetParam();
    StartWith({"A", "B"});
    PickEntry(View().m_lstFrame, 0);
    PickEntry(View().m_cmbCpuPattern, 1);
    EXPECT_EQ(PlaceOf(1419), (compat::forms::Rect{425, 40, 320, 240}));
    // Listed in box order, so that one index k serves the edit, the typed value and the stored
    // value.
    compat::forms::Window* edits[] = {&View().m_editNum1226, &View().m_editNum1227, &View().m_editNum1228,
                                      &View().m_editNum1229};
    for (int k = 0; k < 4; ++k) TypeInto(*edits[k], std::to_string(c.typed[k]));
    TypeInto(View().m_editNum1230, "-20");  // a probability is stored as typed
    PickEntry(View().m_cmbCpuPattern, 1);   // choosing again stores first

    const CCpuPattern& pattern = *Doc().m_pCpuPattern[0][1];
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(pattern.box[k], c.stored[k]) << k;
        // Choosing the pattern again also refills the edits, so they show the ordered ends and no
        // longer the numbers as typed.
        EXPECT_EQ(edits[k]->GetWindowText(), std::to_string(c.stored[k])) << k;
    }
    EXPECT_EQ(pattern.rate, -20);
    EXPECT_EQ(pattern.rectKind, 0) << "no kind chosen stores 0";
    EXPECT_EQ(Doc().m_pCpuPattern[0][0]->rate, 0) << "only the chosen pattern is written";
}

INSTANTIATE_TEST_SUITE_P(Cases, EditorCpuBox, ::testing::ValuesIn(BOX_CASES));

TEST_F(EditorCpuPage, TypingAPatternNameLeavesThePatternAfterStoringIt) {
    StartWith({"A", "B"});
    PickEntry(View().m_lstFrame, 0);
    PickEntry(View().m_cmbCpuPattern, 1);
    TypeInto(View().m_editNum1230, "77");
    // Typing a name drops the choice of pattern 1. Its rate must be stored before that, because
    // afterwards no pattern is left to receive it.
    TypeIntoCombo(View().m_cmbCpuPattern, "C");
    EXPECT_EQ(Doc().m_pCpuPattern[0][1]->rate, 77);
    EXPECT_EQ(View().m_nCurCpuPattern, NONE);
    EXPECT_EQ(View().m_lstStatusObject.GetCount(), 0);
    EXPECT_FALSE(View().m_picCpuRange.IsWindowVisible());
    EXPECT_TRUE(View().m_editNum1223.IsWindowVisible()) << "the settings stay";
}

// A list entry the document no longer holds chooses nothing.
TEST_F(EditorCpuPage, EntriesBeyondTheDocumentChooseNothing) {
    StartWith({"A", "B"});
    PickEntry(View().m_lstFrame, 0);
    PickEntry(View().m_cmbCpuPattern, 1);
    // Deleting straight in the document leaves the page's list as it was, with two entries for one
    // item. Entry 1 can still be picked but no longer has an item behind it; the pattern and
    // character below are handled the same way.
    Doc().DeleteCpuItem(0, 1, 1);
    PickEntry(View().m_lstStatusObject, 1);
    EXPECT_EQ(View().m_nCurCpuItem, NONE);
    Doc().DeleteCpuPattern(0, 1);
    PickEntry(View().m_cmbCpuPattern, 1);
    EXPECT_EQ(View().m_nCurCpuPattern, NONE);
    EXPECT_FALSE(View().m_picCpuRange.IsWindowVisible());
    Doc().DeleteCharacter(1);
    PickEntry(View().m_lstFrame, 1);
    EXPECT_EQ(View().m_nCurCpuCharacter, NONE);
    // With no character, pattern or item chosen, these buttons must change nothing. Of the two
    // patterns one was deleted directly above, so exactly one has to remain.
    Click(View().m_btnAddCounter);
    Click(View().m_btnDeleteCounter);
    Click(View().m_btnDeleteAction);
    EXPECT_EQ(Doc().m_nCpuPatternCount[0], 1);
}

}  // namespace
}  // namespace nadri_test

namespace nadri_test {
namespace {

// The shared buttons keep serving the other pages: a handler routed to one
// page leaves the one registered before it for every other page.
TEST_F(EditorTest, RoutedHandlerLeavesTheOtherPagesTheirHandler) {
    ASSERT_TRUE(Start());
    int others = 0, routed = 0;
    // Both handlers are for the same control and the same notification, and only the second is
    // tied to a page.
    View().OnNotify(1029, compat::forms::Notify::CLICKED, [&] { ++others; });
    View().RouteOnPage(nadri::PAGE_CPU, 1029, compat::forms::Notify::CLICKED, [&] { ++routed; });
    ClickTab(nadri::PAGE_CHARACTER);
    Click(View().m_btnAddCharacter);
    ClickTab(nadri::PAGE_CPU);
    Click(View().m_btnAddCharacter);
    // One click on each page, one call for each handler: on its own page the routed handler runs
    // instead of the general one, not in addition to it.
    EXPECT_EQ(others, 1);
    EXPECT_EQ(routed, 1);
}

}  // namespace
}  // namespace nadri_test
