// Page switching, the page frames and the hide routines.

#include <algorithm>
#include <set>

#include "editor/NadriForm.h"
#include "editor/PageFrames.h"
#include "tests/editor/EditorFixture.h"

namespace nadri_test {
namespace {

using nadri::FrameContent;

// Compares the visible controls with those the frame tables list. Both helpers return sorted ids,
// so the vectors can be compared whatever order the view or the table uses.
class EditorPages : public EditorTest {
  protected:
    std::vector<int> FrameIds(int page) {
        // The tab strip stays visible beside the page's own controls, so it is added to the
        // expected ids.
        std::vector<int> ids = {nadri::IDC_TAB_PAGE};
        for (const auto& row : nadri::PageFrame(page)) ids.push_back(row.id);
        std::sort(ids.begin(), ids.end());
        // An id listed in two rows is still one visible control. Equal ids must be neighbours for
        // std::unique, hence the sort before it.
        ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
        return ids;
    }
    std::vector<int> SortedVisible() {
        auto ids = VisibleControls();
        std::sort(ids.begin(), ids.end());
        return ids;
    }
};

TEST(EditorPageFrameTables, NameOnlyControlsOfTheFormAndHideRoutinesOnlyExistingIds) {
    for (int page = 0; page < nadri::PAGE_COUNT; ++page) {
        for (const auto& row : nadri::PageFrame(page)) {
            EXPECT_TRUE(nadri::FormHasControl(row.id)) << "page " << page << " id " << row.id;
            EXPECT_GT(row.place.width, 0);
        }
    }
    // The pages run from 0 to 6, so -1 and 7 are the nearest numbers outside; both must give an
    // empty table rather than a read past the ends.
    EXPECT_TRUE(nadri::PageFrame(-1).empty());
    EXPECT_TRUE(nadri::PageFrame(7).empty());
    EXPECT_EQ(nadri::NadriFormTemplate().items.size(), 253u);
    std::set<int> ids;
    for (const auto& item : nadri::NadriFormTemplate().items) ids.insert(item.id);
    // A set as large as the item list means that no id is used twice in the form.
    EXPECT_EQ(ids.size(), 253u);
    // HideAll leaves only the tab strip.
    const auto& all = nadri::HideRoutineTable(nadri::HideRoutineId::ALL);
    // The 253 controls of the form less the tab strip.
    EXPECT_EQ(all.hidden.size(), 252u);
    EXPECT_EQ(std::count(all.hidden.begin(), all.hidden.end(), nadri::IDC_TAB_PAGE), 0);
    EXPECT_EQ(all.selections, nadri::SEL_ALL);
}

// Both id lists are sorted and compared whole, so a control left out, bound twice or unknown to
// the form fails alike.
TEST(EditorPageFrameTables, DataExchangeBindsEveryControlOnce) {
    auto order = CNadriView::ControlExchangeOrder();
    std::sort(order.begin(), order.end());
    std::vector<int> form;
    for (const auto& item : nadri::NadriFormTemplate().items) form.push_back(item.id);
    std::sort(form.begin(), form.end());
    EXPECT_EQ(order, form);
}

TEST_F(EditorPages, EachTabShowsExactlyItsFrameWhereTheTableSays) {
    ASSERT_TRUE(Start());
    // Visits the seven pages out of order and page 0 twice, so a control left standing by the page
    // before shows up as an extra id.
    for (int page : {3, 0, 6, 1, 5, 2, 4, 0}) {
        SCOPED_TRACE(page);
        ClickTab(page);
        ASSERT_EQ(View().m_tabPage.GetCurSel(), page);
        EXPECT_EQ(SortedVisible(), FrameIds(page));
        for (const auto& row : nadri::PageFrame(page)) {
            EXPECT_EQ(PlaceOf(row.id), row.place) << row.id;
            // Rows with other content have no fixed text in the table to compare with.
            if (row.content == FrameContent::CAPTION) {
                EXPECT_EQ(View().Control(row.id)->GetWindowText(), row.caption);
            }
        }
    }
}

// Places and captions written out here, independent of the frame tables, so
// that a wrong entry in a table shows.
TEST_F(EditorPages, FramesPutTheirControlsAtTheFixedPlacesWithTheFixedCaptions) {
    struct Row {
        int page;
        int id;
        compat::forms::Rect place;
        const char* caption;  // nullptr: not checked
    };
    const Row rows[] = {
        {0, 1001, {10, 40, 120, 20}, "フォルダ指定"},
        {0, 1257, {140, 40, 400, 20}, nullptr},
        {0, 1227, {140, 140, 50, 20}, nullptr},
        {0, 1266, {190, 140, 20, 20}, nullptr},
        {0, 1005, {10, 140, 120, 20}, "初期ＭＰ"},
        {1, 1263, {5, 40, 100, 230}, nullptr},
        {1, 1043, {5, 300, 100, 20}, "キャラ削除"},
        {2, 1284, {5, 40, 100, 230}, nullptr},
        {2, 1337, {5, 325, 100, 20}, nullptr},
        {2, 1417, {5, 350, 100, 20}, "変更"},
        {3, 1394, {5, 65, 100, 255}, nullptr},
        {3, 1418, {5, 425, 100, 20}, "コピー"},
        {3, 1256, {110, 65, 100, 230}, nullptr},
        {3, 1120, {110, 85, 100, 233}, nullptr},
        {3, 1117, {110, 350, 100, 20}, "フレーム削除"},
        {4, 1399, {5, 85, 100, 233}, nullptr},
        {4, 1400, {110, 65, 100, 255}, nullptr},
        {4, 1179, {110, 400, 100, 20}, "下に移動"},
        {4, 1003, {215, 40, 100, 20}, "フレーム"},
        {4, 1181, {215, 350, 100, 20}, "フレーム削除"},
        {5, 1256, {5, 40, 100, 120}, nullptr},
        {5, 1415, {5, 65, 100, 200}, nullptr},
        {5, 1414, {5, 295, 100, 20}, "オブジェクト削除"},
        {5, 1416, {110, 40, 150, 50}, nullptr},
        {6, 1033, {5, 40, 100, 20}, "キャラクター"},
        {6, 1120, {5, 85, 100, 255}, nullptr},
        {6, 1410, {110, 65, 100, 255}, nullptr},
        {6, 1032, {110, 400, 100, 20}, "下移動"},
        {6, 1336, {215, 65, 100, 255}, nullptr},
        {6, 1415, {215, 85, 100, 233}, nullptr},
        {6, 1115, {215, 350, 100, 20}, "アクション削除"},
    };
    // Row counts of the tables for pages 0 to 6. The rows above are a sample, for example 5 of the
    // 14 on page 0, so the counts catch a row added or lost elsewhere.
    const int frameSizes[nadri::PAGE_COUNT] = {14, 3, 5, 12, 14, 5, 13};
    ASSERT_TRUE(Start());
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << "page " << row.page << " id " << row.id);
        // The rows are grouped by page, so the tab is clicked just when the page changes.
        if (View().m_tabPage.GetCurSel() != row.page) ClickTab(row.page);
        EXPECT_EQ(nadri::PageFrame(row.page).size(), static_cast<size_t>(frameSizes[row.page]));
        EXPECT_TRUE(View().Control(row.id)->IsWindowVisible());
        EXPECT_EQ(PlaceOf(row.id), row.place);
        if (row.caption) {
            EXPECT_EQ(View().Control(row.id)->GetWindowText(), row.caption);
        }
    }
}

TEST_F(EditorPages, ListsAreFilledInDocumentOrderAndNothingIsSelected) {
    ASSERT_TRUE(Start());
    Doc().AddCharacter("二番");
    Doc().AddCounter("気力");
    Doc().AddCounter("溜め");
    Doc().AddAction("立ち");
    Doc().AddAction("歩き");
    Doc().AddAction("ジャンプ");

    ClickTab(nadri::PAGE_ACTION);
    auto& actions = View().m_cmbAction;
    ASSERT_EQ(actions.GetCount(), 3);
    EXPECT_EQ(actions.GetLBText(0), "立ち");
    EXPECT_EQ(actions.GetLBText(2), "ジャンプ");
    EXPECT_EQ(actions.GetCurSel(), -1);
    // The kind combo is shared between pages: 28 names here, 6 on the status page.
    ASSERT_EQ(View().m_cmbKind.GetCount(), 28);
    EXPECT_EQ(View().m_cmbKind.GetLBText(0), "動き");
    EXPECT_EQ(View().m_cmbKind.GetLBText(27), "背景チェンジ");
    EXPECT_EQ(View().m_lstFrame.GetCount(), 0);

    ClickTab(nadri::PAGE_COUNTER);
    EXPECT_EQ(View().m_cmbAction.GetCount(), 0);  // emptied on leaving
    ASSERT_EQ(View().m_cmbCounter.GetCount(), 2);
    EXPECT_EQ(View().m_cmbCounter.GetLBText(1), "溜め");

    ClickTab(nadri::PAGE_CPU);
    // Start leaves one character in the document, so the one added above is the second line.
    ASSERT_EQ(View().m_lstFrame.GetCount(), 2);  // the characters
    EXPECT_EQ(View().m_lstFrame.GetText(1), "二番");
    EXPECT_EQ(View().m_cmbCpuAction.GetCount(), 3);
    EXPECT_EQ(View().m_lstFrame.GetCurSel(), -1);
}

TEST_F(EditorPages, SharedButtonsCarryTheCaptionOfTheShownPage) {
    ASSERT_TRUE(Start());
    struct Case {
        int page;
        const char* captions[4];
    } cases[] = {
        {nadri::PAGE_CPU, {"動作追加", "動作削除", "上移動", "下移動"}},
        {nadri::PAGE_CHARACTER, {"キャラ追加", "キャラ削除", nullptr, nullptr}},
        {nadri::PAGE_COUNTER, {nullptr, nullptr, "カウンター追加", "カウンター削除"}},
        {nadri::PAGE_CPU, {"動作追加", "動作削除", "上移動", "下移動"}},
    };
    // The CPU page comes first and last: its captions must come back after two other pages have
    // written theirs on the same buttons. A nullptr caption is not compared.
    for (const Case& c : cases) {
        ClickTab(c.page);
        const compat::forms::Button* buttons[] = {&View().m_btnAddCharacter, &View().m_btnDeleteCharacter,
                                                  &View().m_btnAddCounter, &View().m_btnDeleteCounter};
        for (int i = 0; i < 4; ++i) {
            if (c.captions[i]) {
                EXPECT_EQ(buttons[i]->GetWindowText(), c.captions[i]) << c.page << " " << i;
            }
        }
    }
}

TEST_F(EditorPages, StatusListShowsOneKindNamePerObject) {
    ASSERT_TRUE(Start());
    Doc().AddStatusObject(-1, 1);
    Doc().AddStatusObject(-1, 1);
    Doc().AddStatusObject(-1, 5);
    // Added with kind 0; the kind is then overwritten in the document itself.
    Doc().AddStatusObject(-1, 0);
    // Guard: a kind no name exists for (from a file) shows an empty line.
    Doc().m_pStatusObject[3]->kind = 9;
    ClickTab(nadri::PAGE_STATUS);
    auto& list = View().m_lstStatusObject;
    ASSERT_EQ(list.GetCount(), 4);
    EXPECT_EQ(list.GetText(0), "横バー");
    EXPECT_EQ(list.GetText(1), "横バー");
    EXPECT_EQ(list.GetText(2), "ﾅﾝﾊﾞｰｶｳﾝﾀｰ");
    // An object without a kind name still takes a line, so list positions stay equal to object
    // indices.
    EXPECT_EQ(list.GetText(3), "");
    ASSERT_EQ(View().m_cmbKind.GetCount(), 6);
    EXPECT_EQ(View().m_cmbKind.GetLBText(3), "横ｶｳﾝﾀｰ");
}

TEST_F(EditorPages, HideRoutinesLeaveThePageFrameStanding) {
    ASSERT_TRUE(Start());
    ClickTab(nadri::PAGE_CHARACTER);
    // Show a character page field as its page would, then take the fields away.
    View().m_stLabel1001.ShowWindow(true);
    View().m_editNum1223.ShowWindow(true);
    // An entry to lose: without it the zero count below would prove nothing if the combo was empty
    // already.
    View().m_cmbKind.InsertString(-1, "x");
    View().m_nCurCharacter = 0;
    View().m_nCurCounter = 0;
    View().HideCharacterFields();
    // Equality in both directions: the two fields shown above are gone, and no control of the
    // frame went with them.
    EXPECT_EQ(SortedVisible(), FrameIds(nadri::PAGE_CHARACTER));
    EXPECT_EQ(View().m_cmbKind.GetCount(), 0);
    EXPECT_EQ(View().m_nCurCharacter, NONE);
    EXPECT_EQ(View().m_nCurCounter, 0);  // not this routine's

    ClickTab(nadri::PAGE_CPU);
    View().m_stLabel1001.ShowWindow(true);  // kept: the character's settings
    View().m_editNum1231.ShowWindow(true);
    View().m_editNum1232.ShowWindow(true);  // a pattern field
    View().m_nCurCpuCharacter = 0;
    View().m_nCurAction = 1;
    // Takes away the pattern fields and resets the current action, but keeps the chosen CPU
    // character and the settings shown for it.
    View().HideCpuFields();
    EXPECT_TRUE(View().m_stLabel1001.IsWindowVisible());
    EXPECT_TRUE(View().m_editNum1231.IsWindowVisible());
    EXPECT_FALSE(View().m_editNum1232.IsWindowVisible());
    EXPECT_EQ(View().m_nCurCpuCharacter, 0);
    EXPECT_EQ(View().m_nCurAction, NONE);
    // Checks one direction, unlike the equality on the character page: the settings that stay
    // visible may lie outside the frame, so the visible set can be larger than the table.
    for (const auto& row : nadri::PageFrame(nadri::PAGE_CPU)) {
        EXPECT_TRUE(View().Control(row.id)->IsWindowVisible()) << row.id;
    }
}

}  // namespace
}  // namespace nadri_test
