// The counter page: adding and deleting counters through the selector, the
// three values in screen order and their store.

#include <QImage>
#include <QPixmap>
#include <filesystem>

#include "fighterdata/NadriDoc.h"
#include "tests/editor/EditorFixture.h"
#include "tests/editor/UserActions.h"

#ifndef NADRI_SCREENSHOT_DIR
#define NADRI_SCREENSHOT_DIR "screenshots"
#endif

namespace nadri_test {
namespace {

class EditorCounterPage : public EditorTest {
  protected:
    void StartWithCounters(int count) {
        ASSERT_TRUE(Start());
        for (int i = 0; i < count; ++i) Doc().AddCounter("c" + std::to_string(i));
        ClickTab(nadri::PAGE_COUNTER);
    }
    std::vector<std::string> ComboEntries() {
        std::vector<std::string> names;
        for (int i = 0; i < View().m_cmbCounter.GetCount(); ++i)
            names.push_back(View().m_cmbCounter.GetLBText(i));
        return names;
    }
    std::vector<std::string> DocumentNames() {
        return {Doc().m_strCounterName, Doc().m_strCounterName + Doc().m_nCounterCount};
    }
    bool FieldsShown() {
        for (int id : {1001, 1002, 1003, 1223, 1224, 1225, 1226, 1264, 1265}) {
            if (View().Control(id)->IsWindowVisible()) return true;
        }
        return false;
    }
};

TEST_F(EditorCounterPage, AddAppendsTheTypedNameUnlessEmptyOrFullAndAlwaysClearsTheText) {
    struct Case {
        int existing;
        std::string typed;
        int countAfter;
    };
    const Case cases[] = {
        {2, "", 2},       // empty name: refused
        {2, "気力", 3},   // appended after the others
        {99, "x", 100},   // the 100th is accepted
        {100, "y", 100},  // the 101st is refused
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed + " after " + std::to_string(c.existing));
        StartWithCounters(c.existing);
        ClickEntry(View().m_cmbCounter, 0);
        ASSERT_TRUE(FieldsShown());
        TypeIntoCombo(View().m_cmbCounter, c.typed);
        // Typing leaves no counter selected, so the add cannot touch counter 0.
        EXPECT_EQ(View().m_nCurCounter, NONE);
        EXPECT_FALSE(FieldsShown());
        Click(View().m_btnAddCounter);
        EXPECT_EQ(Doc().m_nCounterCount, c.countAfter);
        if (c.countAfter > c.existing) {
            EXPECT_EQ(Doc().m_strCounterName[c.countAfter - 1], c.typed);
        }
        EXPECT_EQ(ComboEntries(), DocumentNames());
        EXPECT_EQ(View().m_cmbCounter.GetWindowText(), "");
        EXPECT_EQ(View().m_cmbCounter.GetCurSel(), -1);
        EXPECT_EQ(View().m_nCurCounter, NONE);
        EXPECT_FALSE(FieldsShown());
        TearDown();
        SetUp();
    }
}

TEST_F(EditorCounterPage, ShowsInitialMinimumMaximumAndStoresThemAsTyped) {
    StartWithCounters(2);
    *Doc().m_pCounter[1] = {.initial = 5, .maximum = 300, .minimum = -7};
    ClickEntry(View().m_cmbCounter, 1);
    ASSERT_EQ(View().m_nCurCounter, 1);
    // Screen order initial, minimum, maximum.
    EXPECT_EQ(View().m_stLabel1001.GetWindowText(), "初期値");
    EXPECT_EQ(View().m_stLabel1002.GetWindowText(), "最小値");
    EXPECT_EQ(View().m_stLabel1003.GetWindowText(), "最大値");
    EXPECT_EQ(View().m_editNum1223.GetWindowText(), "5");
    EXPECT_EQ(View().m_editNum1225.GetWindowText(), "-7");
    EXPECT_EQ(View().m_editNum1226.GetWindowText(), "300");
    EXPECT_EQ(PlaceOf(1225), (compat::forms::Rect{175, 65, 60, 20}));
    EXPECT_EQ(PlaceOf(1265), (compat::forms::Rect{235, 90, 20, 20}));
    int low = 0, high = 0;
    View().m_spin1265.GetRange(low, high);
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 10000);

    // Beyond the arrows' range and a minimum above the maximum: as typed.
    TypeInto(View().m_editNum1223, "20000");
    TypeInto(View().m_editNum1225, "50");
    TypeInto(View().m_editNum1226, "10");
    ClickEntry(View().m_cmbCounter, 0);  // choosing another counter stores this one
    EXPECT_EQ(Doc().m_pCounter[1]->initial, 20000);
    EXPECT_EQ(Doc().m_pCounter[1]->minimum, 50);
    EXPECT_EQ(Doc().m_pCounter[1]->maximum, 10);
    EXPECT_EQ(Doc().m_pCounter[0]->initial, 0);

    // Typing into the selector stores the counter still selected first.
    TypeInto(View().m_editNum1226, "77");
    TypeIntoCombo(View().m_cmbCounter, "n");
    EXPECT_EQ(Doc().m_pCounter[0]->maximum, 77);
    EXPECT_EQ(View().m_nCurCounter, NONE);
    // With nothing selected the page store writes nothing.
    TypeInto(View().m_editNum1226, "99");
    ClickTab(nadri::PAGE_BASIC);
    EXPECT_EQ(Doc().m_pCounter[0]->maximum, 77);
    EXPECT_EQ(Doc().m_pCounter[1]->maximum, 10);
    EXPECT_TRUE(Modals().Shown().empty());
}

TEST_F(EditorCounterPage, DeletingCounterThreeOfFiveRenumbersTheActionsChecks) {
    ASSERT_TRUE(Start());
    for (int i = 0; i < 5; ++i) Doc().AddCounter("c" + std::to_string(i));
    *Doc().m_pCounter[4] = {.initial = 44, .maximum = 45, .minimum = 46};
    // Counter n is stored as n + 2 after HP (0) and MP (1).
    const int checks[] = {0, 1, NONE, 2 + 2, 2 + 3, 2 + 4};
    const int expected[] = {0, 1, NONE, 2 + 2, 0, 2 + 3};
    for (int check : checks) {
        Doc().AddAction("a");
        Doc().m_pAction[Doc().m_nActionCount - 1]->conditionGauge = check;
    }
    ClickTab(nadri::PAGE_COUNTER);
    ClickEntry(View().m_cmbCounter, 3);
    Click(View().m_btnDeleteCounter);

    EXPECT_EQ(DocumentNames(), (std::vector<std::string>{"c0", "c1", "c2", "c4"}));
    EXPECT_EQ(ComboEntries(), DocumentNames());
    EXPECT_EQ(Doc().m_pCounter[3]->initial, 44);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Doc().m_pAction[i]->conditionGauge, expected[i]) << "action " << i;
    EXPECT_EQ(View().m_nCurCounter, NONE);
    EXPECT_FALSE(FieldsShown());

    // With nothing selected the button deletes nothing.
    Click(View().m_btnDeleteCounter);
    EXPECT_EQ(Doc().m_nCounterCount, 4);
}

TEST_F(EditorCounterPage, AnEntryTheDocumentDoesNotHoldSelectsNothing) {
    StartWithCounters(1);
    // The list out of step with the document, as after a failed refresh.
    View().m_cmbCounter.InsertString(-1, "ghost");
    ClickEntry(View().m_cmbCounter, 1);
    EXPECT_EQ(View().m_nCurCounter, NONE);
    EXPECT_FALSE(FieldsShown());
    Click(View().m_btnDeleteCounter);
    EXPECT_EQ(Doc().m_nCounterCount, 1);
}

TEST_F(EditorCounterPage, ScreenshotWithACounterShown) {
    StartWithCounters(3);
    Doc().RenameCounter(1, "気力");
    *Doc().m_pCounter[1] = {.initial = 10, .maximum = 100, .minimum = 0};
    ClickTab(nadri::PAGE_BASIC);
    ClickTab(nadri::PAGE_COUNTER);
    ClickEntry(View().m_cmbCounter, 1);
    const QImage image = View().Widget()->grab().toImage();
    const std::filesystem::path folder = NADRI_SCREENSHOT_DIR;
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(image.save(QString::fromStdString((folder / "counter_page.png").string())));
    // The edits' place holds drawn text, not the bare form.
    const QRgb background = image.pixel(image.width() - 2, image.height() - 2);
    int drawn = 0;
    for (int y = 40; y < 110; ++y) {
        for (int x = 110; x < 255; ++x) drawn += image.pixel(x, y) != background;
    }
    EXPECT_GT(drawn, 200);
}

}  // namespace
}  // namespace nadri_test
