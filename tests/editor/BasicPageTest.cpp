// The page store and the basic-settings page: controls into the document by
// the fixed rules, the file counts, and the data-exchange failure.

#include <QApplication>
#include <QMainWindow>
#include <QTest>
#include <QToolButton>
#include <fstream>

#include "editor/DataFolder.h"
#include "editor/Resources.h"
#include "tests/editor/EditorFixture.h"

namespace nadri_test {
namespace {

namespace fs = std::filesystem;

void Touch(const fs::path& file) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "x";
}

class EditorBasicPage : public EditorTest {};

TEST_F(EditorBasicPage, ShowsTheBasicDataAndStoresItBackOnLeaving) {
    ASSERT_TRUE(Start());
    Doc().m_Basic = {7, 8, 1000, 200, 900, 100};
    Doc().m_strFolder = "old";
    ClickTab(nadri::PAGE_BASIC);
    EXPECT_EQ(View().m_editFolder.GetWindowText(), "old");
    EXPECT_EQ(View().m_editNum1223.GetWindowText(), "1000");
    EXPECT_EQ(View().m_editNum1225.GetWindowText(), "900");
    EXPECT_EQ(View().m_editNum1226.GetWindowText(), "200");
    EXPECT_EQ(View().m_editNum1227.GetWindowText(), "100");
    int low = 0, high = 0;
    View().m_spin1266.GetRange(low, high);
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 10000);

    TypeInto(View().m_editFolder, Temp().File("fighter"));
    TypeInto(View().m_editNum1223, "12000");  // above the arrows' range: stored as typed
    TypeInto(View().m_editNum1225, "-5");
    TypeInto(View().m_editNum1226, " 30 ");
    TypeInto(View().m_editNum1227, "0");
    ClickTab(nadri::PAGE_COUNTER);

    EXPECT_EQ(Doc().m_strFolder, Temp().File("fighter"));
    EXPECT_EQ(Doc().m_Basic.maxHp, 12000);
    EXPECT_EQ(Doc().m_Basic.initialHp, -5);
    EXPECT_EQ(Doc().m_Basic.maxMp, 30);
    EXPECT_EQ(Doc().m_Basic.initialMp, 0);
    EXPECT_EQ(Doc().m_Basic.pictureCount, 0);  // no such folder
    EXPECT_EQ(Doc().m_Basic.soundCount, 0);
    EXPECT_TRUE(Modals().Shown().empty());
}

TEST_F(EditorBasicPage, ArrowsStepWithinThePageRangeWhileTypingIsFree) {
    ASSERT_TRUE(Start());
    ClickTab(nadri::PAGE_BASIC);
    TypeInto(View().m_editNum1223, "12000");
    auto arrows = View().m_spin1224.Widget()->findChildren<QToolButton*>();
    ASSERT_EQ(arrows.size(), 2);
    QTest::mouseClick(arrows[0], Qt::LeftButton);  // up: back into 0..10000
    EXPECT_EQ(View().m_editNum1223.GetWindowText(), "10000");
    TypeInto(View().m_editNum1226, "0");
    auto mpArrows = View().m_spin1265.Widget()->findChildren<QToolButton*>();
    ASSERT_EQ(mpArrows.size(), 2);
    QTest::mouseClick(mpArrows[1], Qt::LeftButton);  // down: stays at the bottom
    EXPECT_EQ(View().m_editNum1226.GetWindowText(), "0");
    QTest::mouseClick(mpArrows[0], Qt::LeftButton);
    EXPECT_EQ(View().m_editNum1226.GetWindowText(), "1");
    // The arrow keys step too, the keypad's (NumLock off) as well.
    QWidget* mp = View().m_editNum1226.Widget();
    mp->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(mp, Qt::Key_Up);
    QTest::keyClick(mp, Qt::Key_Up, Qt::KeypadModifier);
    EXPECT_EQ(View().m_editNum1226.GetWindowText(), "3");
    ClickTab(nadri::PAGE_COUNTER);
    EXPECT_EQ(Doc().m_Basic.maxHp, 10000);
    EXPECT_EQ(Doc().m_Basic.maxMp, 3);
}

TEST_F(EditorBasicPage, CountsPicturesAndSoundsByListingTheFolders) {
    const fs::path folder = Temp().Path() / "Fighter";
    Touch(folder / "bmp" / "Gpc000.bmp");
    Touch(folder / "bmp" / "GPC002.BMP");
    Touch(folder / "bmp" / "gpcx.bmp");
    Touch(folder / "bmp" / "face.bmp");
    Touch(folder / "bmp" / "Gpc001.bmp.bak");
    fs::create_directories(folder / "bmp" / "Gpc1.bmp");  // a directory: not counted
    Touch(folder / "WAV" / "snd000.wav");
    Touch(folder / "WAV" / "Snd001.Wav");

    ASSERT_TRUE(Start());
    ClickTab(nadri::PAGE_BASIC);
    // Typed in the Windows manner, with another case than on disk.
    TypeInto(View().m_editFolder, (Temp().Path() / "fighter").string());
    ClickTab(nadri::PAGE_CHARACTER);
    EXPECT_EQ(Doc().m_Basic.pictureCount, 3);
    EXPECT_EQ(Doc().m_Basic.soundCount, 2);

    EXPECT_EQ(nadri::CountDataFiles(folder.string() + "\\", "Bmp", "Gpc", ".bmp"), 3);
    EXPECT_EQ(nadri::CountDataFiles(folder.string() + "\\*", "Bmp", "Gpc", ".bmp"), 0);
}

TEST_F(EditorBasicPage, OpeningTheFileMenuStoresTheShownPage) {
    ASSERT_TRUE(Start());
    ClickTab(nadri::PAGE_BASIC);
    TypeInto(View().m_editNum1226, "77");
    Frame().RunPopupUpdates(0);
    EXPECT_EQ(Doc().m_Basic.maxMp, 77);
}

TEST_F(EditorBasicPage, NoPageShownStoresNothing) {
    ASSERT_TRUE(Start());
    Doc().m_Basic.maxHp = 5;
    Doc().m_Basic.pictureCount = 9;
    Doc().m_strFolder = "kept";
    View().StorePage();
    ClickTab(nadri::PAGE_STATUS);  // leaves no page: nothing to store
    EXPECT_EQ(Doc().m_Basic.maxHp, 5);
    EXPECT_EQ(Doc().m_strFolder, "kept");
    EXPECT_EQ(Doc().m_Basic.pictureCount, 9);  // not counted again
}

// Kept on purpose: a failed exchange keeps what came before the bad field
// and leaves the field and everything after it as it was.
TEST_F(EditorBasicPage, BadNumberShowsOneMessageAndStoresOnlyWhatCameBefore) {
    ASSERT_TRUE(Start());
    Doc().m_Basic = {0, 0, 100, 300, 200, 400};
    ClickTab(nadri::PAGE_BASIC);
    TypeInto(View().m_editNum1223, "150");
    TypeInto(View().m_editNum1225, "abc");
    TypeInto(View().m_editNum1226, "350");
    TypeInto(View().m_editFolder, "typed");
    ClickTab(nadri::PAGE_ACTION);

    EXPECT_EQ(Modals().MessageTexts(), std::vector<std::string>{"整数を入力してください。"});
    EXPECT_EQ(View().m_tabPage.GetCurSel(), nadri::PAGE_ACTION);
    EXPECT_EQ(Doc().m_Basic.maxHp, 150);      // before the bad field
    EXPECT_EQ(Doc().m_Basic.initialHp, 200);  // the bad field keeps its value
    EXPECT_EQ(Doc().m_Basic.maxMp, 300);      // after it: not taken over
    EXPECT_EQ(Doc().m_strFolder, "");         // the folder text comes later still
}

TEST_F(EditorBasicPage, BadNumberTakesTheFocusAndGetsItsOldValueBack) {
    ASSERT_TRUE(Start());
    Doc().m_Basic = {0, 0, 100, 300, 200, 400};
    ClickTab(nadri::PAGE_BASIC);
    TypeInto(View().m_editNum1227, "1x");
    TypeInto(View().m_editNum1223, "99");
    Frame().RunPopupUpdates(0);  // the File menu opens

    EXPECT_EQ(Modals().MessageTexts(), std::vector<std::string>{"整数を入力してください。"});
    EXPECT_EQ(Frame().Widget()->focusWidget(), View().m_editNum1227.Widget());
    EXPECT_EQ(View().m_editNum1227.GetWindowText(), "400");
    EXPECT_EQ(Doc().m_Basic.maxHp, 99);
    EXPECT_EQ(Doc().m_Basic.initialMp, 400);
}

// Guard: a long folder from a work file never makes later exchanges fail.
TEST_F(EditorBasicPage, LongFolderPutByTheProgramPassesTheExchange) {
    ASSERT_TRUE(Start());
    const std::string longFolder(200, 'f');
    Doc().m_strFolder = longFolder;
    ClickTab(nadri::PAGE_BASIC);
    EXPECT_EQ(View().m_editFolder.GetWindowText(), longFolder);
    ClickTab(nadri::PAGE_COUNTER);
    ClickTab(nadri::PAGE_BASIC);
    ClickTab(nadri::PAGE_COUNTER);
    EXPECT_TRUE(Modals().Shown().empty());
    EXPECT_EQ(Doc().m_strFolder, longFolder);

    // Typing stops at 128 characters, counted as characters.
    ClickTab(nadri::PAGE_BASIC);
    TypeInto(View().m_editFolder, std::string(130, 'g'));
    EXPECT_EQ(View().m_editFolder.GetWindowText(), std::string(128, 'g'));
    std::string kanji;
    for (int i = 0; i < 130; ++i) kanji += "字";
    TypeInto(View().m_editFolder, kanji);
    EXPECT_EQ(QString::fromStdString(View().m_editFolder.GetWindowText()).length(), 128);
}

// A typed look-alike is stored, and shown once stored, as the character a file holds.
TEST_F(EditorBasicPage, TypedLookAlikesAreStoredAndShownAsTheFileHoldsThem) {
    ASSERT_TRUE(Start());
    ClickTab(nadri::PAGE_BASIC);
    TypeInto(View().m_editFolder, "fighter¥hero〜2");
    ClickTab(nadri::PAGE_COUNTER);
    EXPECT_EQ(Doc().m_strFolder, "fighter\\hero～2");
    ClickTab(nadri::PAGE_BASIC);
    EXPECT_EQ(View().m_editFolder.GetWindowText(), "fighter\\hero～2");
    EXPECT_TRUE(Modals().Shown().empty());
}

}  // namespace
}  // namespace nadri_test
