// The status display page: objects added before the chosen one, deleted, and
// each kind's fields shown from the record and stored back on leaving.

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "editor/PageFrames.h"
#include "tests/editor/EditorFixture.h"
#include "tests/editor/UserPicks.h"

namespace nadri_test {
namespace {

// Checks the page that lists the status objects, comparing the document's records with the list
// and with the fields shown for the chosen object. Objects are put into the document before the
// tab is clicked, because the page fills its list on opening. Choosing an entry shows the fields
// of its kind, and leaving the page or choosing again stores them. Adding an object and the fields
// of each kind are tested from tables of cases.
class EditorStatusPage : public EditorTest {
  protected:
    // Appends in the given order, so an object's index equals its place in the list. A document
    // changed after the tab is open does not reach the list by itself.
    void SetUpDocument(const std::vector<int>& kinds) {
        for (int kind : kinds) Doc().AddStatusObject(-1, kind);
    }
    std::vector<int> Kinds() {
        std::vector<int> kinds;
        for (int i = 0; i < Doc().m_nStatusObjectCount; ++i) kinds.push_back(Doc().m_pStatusObject[i]->kind);
        return kinds;
    }
    std::vector<std::string> ListTexts() {
        std::vector<std::string> texts;
        for (int i = 0; i < View().m_lstStatusObject.GetCount(); ++i)
            texts.push_back(View().m_lstStatusObject.GetText(i));
        return texts;
    }
    // Turns expected kinds into expected list texts, so one table of kinds checks both the
    // document and the list. Each kind must be a valid index into the view's name table.
    std::vector<std::string> NamesOf(const std::vector<int>& kinds) {
        std::vector<std::string> names;
        for (int kind : kinds) names.push_back(View().m_strStatusKindName[kind]);
        return names;
    }
};

struct AddCase {
    const char* name;
    std::vector<int> before;
    int chosen;  // list entry clicked first, -1 for none
    std::vector<int> after;
};

void PrintTo(const AddCase& c, std::ostream* out) {
    *out << c.name;
}

// STATUS_HBAR is the kind added in each case. Ten objects are the limit: the last case starts
// full, so its objects are the same before and after.
const AddCase ADD_CASES[] = {
    {"inserted before the chosen object",
     {STATUS_BACKGROUND, STATUS_NUMBER},
     1,
     {STATUS_BACKGROUND, STATUS_HBAR, STATUS_NUMBER}},
    {"appended with nothing chosen",
     {STATUS_BACKGROUND, STATUS_NUMBER},
     -1,
     {STATUS_BACKGROUND, STATUS_NUMBER, STATUS_HBAR}},
    {"first object of an empty display", {}, -1, {STATUS_HBAR}},
    {"an eleventh is refused", std::vector<int>(10, STATUS_VBAR), 3, std::vector<int>(10, STATUS_VBAR)},
};

class EditorStatusAdd : public EditorStatusPage, public ::testing::WithParamInterface<AddCase> {};

TEST_P(EditorStatusAdd, AddsTheChosenKindBeforeTheChosenObjectAndClearsTheChoice) {
    const AddCase& c = GetParam();
    {
        ASSERT_TRUE(Start());
        SetUpDocument(c.before);
        ClickTab(nadri::PAGE_STATUS);
        if (c.chosen >= 0) PickEntry(View().m_lstStatusObject, c.chosen);
        PickEntry(View().m_cmbKind, STATUS_HBAR);
        Click(View().m_btnAddStatusObject);

        EXPECT_EQ(Kinds(), c.after);
        EXPECT_EQ(ListTexts(), NamesOf(c.after));
        // These checks also run for the refused eleventh object: the choice and the fields are
        // cleared even when nothing was added.
        EXPECT_EQ(View().m_nCurStatusObject, NONE);
        EXPECT_EQ(View().m_lstStatusObject.GetCurSel(), -1);
        EXPECT_EQ(View().m_cmbKind.GetCurSel(), -1);
        EXPECT_EQ(View().m_cmbKind.GetWindowText(), "");
        EXPECT_FALSE(View().m_stLabel1001.IsWindowVisible()) << "the fields go with the choice";
        // A new object is all zero but its kind.
        if (c.after != c.before) {
            // The new object sits at the chosen index, pushing the chosen one down, or comes last.
            // Chosen 1 gives 1; nothing chosen and three objects afterwards gives 3 - 1 = 2.
            const int added = c.chosen >= 0 ? c.chosen : static_cast<int>(c.after.size()) - 1;
            const CStatusObject& object = *Doc().m_pStatusObject[added];
            EXPECT_EQ(object.picture, 0);
            EXPECT_EQ(object.source, 0);
            EXPECT_EQ(object.x, 0);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, EditorStatusAdd, ::testing::ValuesIn(ADD_CASES));

TEST_F(EditorStatusPage, AddWithNoKindChosenChangesNothing) {
    ASSERT_TRUE(Start());
    SetUpDocument({STATUS_BACKGROUND, STATUS_HBAR});
    ClickTab(nadri::PAGE_STATUS);
    PickEntry(View().m_lstStatusObject, 1);
    Click(View().m_btnAddStatusObject);
    EXPECT_EQ(Kinds(), (std::vector<int>{STATUS_BACKGROUND, STATUS_HBAR}));
    // Unlike the refused eleventh object, a click without a kind leaves the chosen object and its
    // fields in place.
    EXPECT_EQ(View().m_nCurStatusObject, 1);
    EXPECT_TRUE(View().m_stLabel1001.IsWindowVisible());
}

TEST_F(EditorStatusPage, DeletesTheChosenObjectAndRefusesWithNothingChosen) {
    ASSERT_TRUE(Start());
    SetUpDocument({STATUS_BACKGROUND, STATUS_HBAR, STATUS_NUMBER});
    // Marks the last object; once the middle one is deleted, the mark must turn up at index 1, so
    // the whole record moves and not just its kind.
    Doc().m_pStatusObject[2]->x = 33;
    ClickTab(nadri::PAGE_STATUS);
    Click(View().m_btnDeleteStatusObject);
    EXPECT_EQ(Kinds().size(), 3u);

    PickEntry(View().m_lstStatusObject, 1);
    Click(View().m_btnDeleteStatusObject);
    EXPECT_EQ(Kinds(), (std::vector<int>{STATUS_BACKGROUND, STATUS_NUMBER}));
    EXPECT_EQ(Doc().m_pStatusObject[1]->x, 33);
    EXPECT_EQ(ListTexts(), NamesOf(Kinds()));
    EXPECT_EQ(View().m_nCurStatusObject, NONE);
    EXPECT_EQ(View().m_lstStatusObject.GetCurSel(), -1);
    EXPECT_FALSE(View().m_editNum1223.IsWindowVisible());
}

TEST_F(EditorStatusPage, EmptyDisplayShowsOnlyThePageFrame) {
    ASSERT_TRUE(Start());
    SetUpDocument({STATUS_HCOUNTER});
    ClickTab(nadri::PAGE_STATUS);
    PickEntry(View().m_lstStatusObject, 0);
    Click(View().m_btnDeleteStatusObject);
    Click(View().m_btnDeleteStatusObject);  // nothing left to delete

    EXPECT_EQ(Doc().m_nStatusObjectCount, 0);
    EXPECT_EQ(View().m_lstStatusObject.GetCount(), 0);
    // The tab strip and the page's frame are all that may remain. Both lists are sorted and
    // compared for equality, so a field left visible fails the test too.
    std::vector<int> frame = {nadri::IDC_TAB_PAGE};
    for (const auto& row : nadri::PageFrame(nadri::PAGE_STATUS)) frame.push_back(row.id);
    std::vector<int> shown = VisibleControls();
    std::sort(frame.begin(), frame.end());
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, frame);
}

// A list entry that the document no longer holds chooses nothing.
TEST_F(EditorStatusPage, EntryBeyondTheDocumentChoosesNothing) {
    ASSERT_TRUE(Start());
    SetUpDocument({STATUS_BACKGROUND, STATUS_NUMBER});
    ClickTab(nadri::PAGE_STATUS);
    // Deletes in the document only, so the list still offers two entries and index 1 is past the
    // end. The view has to check the choice against the document's count.
    Doc().DeleteStatusObject(1);
    PickEntry(View().m_lstStatusObject, 1);
    EXPECT_EQ(View().m_nCurStatusObject, NONE);
    EXPECT_FALSE(View().m_stLabel1001.IsWindowVisible());
    Click(View().m_btnDeleteStatusObject);
    EXPECT_EQ(Doc().m_nStatusObjectCount, 1);
}

// One row of an object's fields as the page shows it.
struct Row {
    const char* caption;
    int edit;  // 0: the gauge-source combo
    int high;  // the up-down's upper end
    // The number FieldOf understands; it also sets the test values, 100 + field in the record and
    // 500 + field typed.
    int field;
};

// The order of the rows matters: row r is expected with label 1001 + r at height 95 + 25 * r.
struct KindCase {
    int kind;
    std::vector<Row> rows;
};

// Returns a reference, so one mapping both fills a record and reads it back. Valid numbers are 1
// to 15; 2 to 11 reach the default case as digits 0 to 9.
int& FieldOf(CStatusObject& object, int field) {
    switch (field) {
        case 1:
            return object.picture;
        case 12:
            return object.count;
        case 13:
            return object.x;
        case 14:
            return object.y;
        case 15:
            return object.source;
        default:
            return object.digitPicture[field - 2];
    }
}

// Gives the up-down that belongs to an edit. Only 1223 breaks the pattern: from 1225 on the
// up-down's id is 39 higher, so 1225 gives 1264 and 1237 gives 1276.
int SpinOf(int edit) {
    return edit == 1223 ? 1224 : edit == 1225 ? 1264 : edit - 1226 + 1265;
}

// The kinds share their edits: 1223 holds the picture of a bar but the X position of a number.
// Storing therefore has to go by the object's kind.
std::vector<KindCase> KindCases() {
    const std::vector<Row> bar = {{"指定ｶｳﾝﾀｰ", 0, 0, 15},
                                  {"画像番号", 1223, 1024, 1},
                                  {"座標 X", 1225, 150, 13},
                                  {"座標 Y", 1226, 50, 14}};
    std::vector<Row> counter = bar;
    counter.push_back({"最大数", 1227, 50, 12});
    std::vector<Row> number = {{"指定ｶｳﾝﾀｰ", 0, 0, 15},
                               {"座標 X", 1223, 150, 13},
                               {"座標 Y", 1225, 50, 14},
                               {"桁数", 1226, 50, 12},
                               {"画像 空白", 1227, 1024, 1}};
    const char* digits[] = {"画像 0", "画像 1", "画像 2", "画像 3", "画像 4",
                            "画像 5", "画像 6", "画像 7", "画像 8", "画像 9"};
    // Digit 0 uses edit 1228 and field 2, digit 9 edit 1237 and field 11.
    for (int d = 0; d < 10; ++d) number.push_back({digits[d], 1228 + d, 1024, 2 + d});
    return {
        {STATUS_BACKGROUND, {{"画像番号", 1223, 1024, 1}}},
        {STATUS_HBAR, bar},
        {STATUS_VBAR, bar},
        {STATUS_HCOUNTER, counter},
        {STATUS_VCOUNTER, counter},
        {STATUS_NUMBER, number},
    };
}

void PrintTo(const KindCase& c, std::ostream* out) {
    *out << "kind " << c.kind;
}

class EditorStatusKinds : public EditorStatusPage, public ::testing::WithParamInterface<KindCase> {};

TEST_P(EditorStatusKinds, ShowsAndStoresTheFieldsOfTheKind) {
    const KindCase& c = GetParam();
    {
        ASSERT_TRUE(Start());
        Doc().AddCounter("気力");
        Doc().AddCounter("怒り");
        // The object under test comes second, so that index 0 can show whether an object that was
        // not chosen gets written.
        SetUpDocument({STATUS_BACKGROUND, c.kind});
        CStatusObject& object = *Doc().m_pStatusObject[1];
        for (int field = 1; field < 16; ++field) FieldOf(object, field) = 100 + field;
        // The loop's 115 would match no entry of the source combo, which holds HP, MP and the two
        // counters as 0 to 3.
        object.source = 3;  // counter 1, "怒り"
        ClickTab(nadri::PAGE_STATUS);
        PickEntry(View().m_lstStatusObject, 1);

        for (int r = 0; r < static_cast<int>(c.rows.size()); ++r) {
            const Row& row = c.rows[r];
            SCOPED_TRACE(row.caption);
            const int y = 95 + 25 * r;
            EXPECT_EQ(View().Control(1001 + r)->GetWindowText(), row.caption);
            EXPECT_EQ(PlaceOf(1001 + r), (compat::forms::Rect{110, y, 80, 20}));
            if (row.edit == 0) {
                EXPECT_EQ(PlaceOf(1336), (compat::forms::Rect{195, y, 100, 200}));
                ASSERT_EQ(View().m_cmbCpuAction.GetCount(), 4);
                EXPECT_EQ(View().m_cmbCpuAction.GetLBText(3), "怒り");
                EXPECT_EQ(View().m_cmbCpuAction.GetCurSel(), 3);
                PickEntry(View().m_cmbCpuAction, 1);  // MP
                continue;
            }
            // The record's value is shown even past the arrows' range: Y holds 114 while its
            // up-down ends at 50.
            EXPECT_EQ(View().Control(row.edit)->GetWindowText(), std::to_string(100 + row.field));
            EXPECT_EQ(PlaceOf(row.edit), (compat::forms::Rect{195, y, 50, 20}));
            EXPECT_EQ(PlaceOf(SpinOf(row.edit)), (compat::forms::Rect{245, y, 20, 20}));
            int low = -1, high = -1;
            static_cast<compat::forms::SpinButton*>(View().Control(SpinOf(row.edit)))->GetRange(low, high);
            EXPECT_EQ(low, 0);
            EXPECT_EQ(high, row.high);
            TypeInto(*View().Control(row.edit), std::to_string(500 + row.field));
        }
        // The label after the last row must be hidden: 1002 for the background with its one row,
        // 1016 for the number with fifteen.
        EXPECT_FALSE(View().Control(1001 + static_cast<int>(c.rows.size()))->IsWindowVisible());
        ClickTab(nadri::PAGE_BASIC);

        // Each shown field took what was typed; the others kept their values.
        std::vector<bool> shown(16, false);
        for (const Row& row : c.rows) shown[row.field] = true;
        for (int field = 1; field < 16; ++field) {
            SCOPED_TRACE(field);
            // For the background, field 1 is shown and becomes 501, field 2 keeps 102 and the
            // source keeps 3. For a bar the source becomes 1, the MP entry picked above.
            const int expected = !shown[field] ? (field == 15 ? 3 : 100 + field)
                                 : field == 15 ? 1
                                               : 500 + field;
            EXPECT_EQ(FieldOf(object, field), expected);
        }
        EXPECT_EQ(object.kind, c.kind);
        EXPECT_EQ(Doc().m_pStatusObject[0]->picture, 0) << "only the chosen object is written";
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, EditorStatusKinds, ::testing::ValuesIn(KindCases()));

TEST_F(EditorStatusPage, SourceBeyondTheCountersShowsNoChoiceAndStoresHp) {
    ASSERT_TRUE(Start());
    Doc().AddCounter("気力");
    SetUpDocument({STATUS_HBAR});
    Doc().m_pStatusObject[0]->source = 5;  // a counter deleted since
    ClickTab(nadri::PAGE_STATUS);
    PickEntry(View().m_lstStatusObject, 0);
    EXPECT_EQ(View().m_cmbCpuAction.GetCount(), 3);
    // One counter gives three entries, 0 to 2, so source 5 selects none. On leaving, the missing
    // selection is stored as 0, neither as -1 nor as the old 5.
    EXPECT_EQ(View().m_cmbCpuAction.GetCurSel(), -1);
    ClickTab(nadri::PAGE_BASIC);
    EXPECT_EQ(Doc().m_pStatusObject[0]->source, 0);
}

TEST_F(EditorStatusPage, TypedPositionBeyondTheArrowsIsStoredAsTyped) {
    ASSERT_TRUE(Start());
    SetUpDocument({STATUS_HBAR});
    ClickTab(nadri::PAGE_STATUS);
    PickEntry(View().m_lstStatusObject, 0);
    // The arrows stop at 150 for X and at 0 for the picture's lower end, but typed text is not
    // clamped to that range.
    TypeInto(View().m_editNum1225, "200");
    TypeInto(View().m_editNum1223, "-3");
    PickEntry(View().m_lstStatusObject, 0);  // choosing again stores first
    EXPECT_EQ(Doc().m_pStatusObject[0]->x, 200);
    EXPECT_EQ(Doc().m_pStatusObject[0]->picture, -3);
    EXPECT_EQ(View().m_editNum1225.GetWindowText(), "200");
}

}  // namespace
}  // namespace nadri_test
