// The application shell: start-up, menu, keys and the about box.

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QTest>

#include "compat/forms/modal.h"
#include "editor/Resources.h"
#include "tests/editor/EditorFixture.h"

namespace nadri_test {
namespace {

using ::testing::ElementsAre;

std::vector<std::string> ItemTexts(QMenu* menu) {
    std::vector<std::string> texts;
    for (QAction* action : menu->actions())
        texts.push_back(action->isSeparator() ? "-" : action->text().toStdString());
    return texts;
}

class EditorShell : public EditorTest {};

TEST_F(EditorShell, StartsUntitledWithOneCharacterAndOnlyTheTabStrip) {
    ASSERT_TRUE(Start());
    EXPECT_EQ(Frame().GetWindowText(), "無題 - Nadri");
    EXPECT_TRUE(Frame().Widget()->isVisible());
    EXPECT_EQ(Doc().m_nCharacterCount, 1);
    EXPECT_EQ(Doc().m_strCharacterName[0], "通常");

    auto& tabs = View().m_tabPage;
    ASSERT_EQ(tabs.GetItemCount(), 7);
    const char* texts[] = {"基本設定", "キャラクター", "カウンター", "アクション",
                           "コマンド", "ステータス",   "ＣＰＵ"};
    for (int page = 0; page < 7; ++page) EXPECT_EQ(tabs.GetItemText(page), texts[page]);
    EXPECT_EQ(tabs.GetCurSel(), -1);
    EXPECT_EQ(PlaceOf(nadri::IDC_TAB_PAGE), (compat::forms::Rect{5, 5, 700, 20}));
    EXPECT_THAT(VisibleControls(), ElementsAre(nadri::IDC_TAB_PAGE));
    for (int* selection : {&View().m_nCurCharacter, &View().m_nCurCounter, &View().m_nCurAction,
                           &View().m_nCurFrame, &View().m_nCurCommand, &View().m_nCurStatusObject,
                           &View().m_nCurCpuCharacter, &View().m_nCurCpuPattern, &View().m_nCurCpuItem}) {
        EXPECT_EQ(*selection, NONE);
    }
    EXPECT_TRUE(Modals().Shown().empty());
}

// Guard: the selections are NONE from construction on, before any initial
// update has cleared them.
TEST(EditorViewConstruction, SelectionsStartAsNoneAndTheTablesAreFilled) {
    auto view = std::make_unique<CNadriView>();
    for (int selection : {view->m_nCurCharacter, view->m_nCurCounter, view->m_nCurAction, view->m_nCurFrame,
                          view->m_nCurCommand, view->m_nCurStatusObject, view->m_nCurCpuCharacter,
                          view->m_nCurCpuPattern, view->m_nCurCpuItem}) {
        EXPECT_EQ(selection, NONE);
    }
    EXPECT_EQ(view->m_strFrameKindName[0], "動き");
    EXPECT_EQ(view->m_strFrameKindName[27], "背景チェンジ");
    EXPECT_EQ(view->m_strStatusKindName[5], "ﾅﾝﾊﾞｰｶｳﾝﾀｰ");
    EXPECT_EQ(view->m_crFlash, (compat::forms::Rgb{255, 255, 255}));
}

// The frame is fitted to the form once the form has its size, so no empty
// margin stays right of or below it.
TEST_F(EditorShell, FrameIsShrunkToTheForm) {
    ASSERT_TRUE(Start());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Frame().Widget()));
    const QSize form = View().Widget()->size();
    EXPECT_EQ(form, QSize(873, 661));
    EXPECT_EQ(Frame().GetClientSize(), (compat::forms::Size{form.width(), form.height()}));
    EXPECT_EQ(Frame().Widget()->centralWidget()->size(), form);
}

// Some pages place controls beyond the form's own width; a wider window brings them into sight.
TEST_F(EditorShell, AWiderWindowShowsMoreOfTheForm) {
    ASSERT_TRUE(Start());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Frame().Widget()));
    Frame().SetClientSize({1000, 700});
    QCoreApplication::sendPostedEvents();
    QTest::qWait(50);
    EXPECT_GE(View().Widget()->width(), 1000);
    EXPECT_GE(View().Widget()->height(), 700);
    // Made small again, the view keeps the form's size and scrolls instead.
    Frame().SetClientSize({400, 300});
    QCoreApplication::sendPostedEvents();
    QTest::qWait(50);
    EXPECT_EQ(View().Widget()->size(), QSize(873, 661));
}

TEST_F(EditorShell, MenuHoldsTheFileAndHelpCommandsOnly) {
    ASSERT_TRUE(Start());
    ASSERT_EQ(Frame().PopupCount(), 2);
    EXPECT_EQ(Frame().PopupMenu(0)->title().toStdString(), "ﾌｧｲﾙ(&F)");
    EXPECT_THAT(ItemTexts(Frame().PopupMenu(0)),
                ElementsAre("開く(&O)...", "作業ﾌｧｲﾙの保存(&S)", "-", "ｹﾞｰﾑﾌｧｲﾙの作成(&G)"));
    EXPECT_EQ(Frame().PopupMenu(1)->title().toStdString(), "ﾍﾙﾌﾟ(&H)");
    EXPECT_THAT(ItemTexts(Frame().PopupMenu(1)), ElementsAre("Nadri のﾊﾞｰｼﾞｮﾝ情報(&A)..."));
}

TEST_F(EditorShell, AboutBoxRunsModallyAndChangesNothing) {
    ASSERT_TRUE(Start());
    Modals().AnswerDialog(compat::forms::DialogResult::OK);
    ASSERT_TRUE(Frame().ChooseMenuCommand(nadri::ID_APP_ABOUT));
    ASSERT_EQ(Modals().Shown().size(), 1u);
    const auto& shown = Modals().Shown()[0];
    EXPECT_EQ(shown.kind, compat::forms::ShownModal::Kind::DIALOG);
    EXPECT_EQ(shown.dialogCaption, "Nadriのﾊﾞｰｼﾞｮﾝ情報");
    EXPECT_THAT(shown.dialogTexts, ::testing::Contains("Nadri Version 1.03"));
    EXPECT_THAT(shown.dialogTexts, ::testing::Contains("OK"));
    EXPECT_EQ(Frame().GetWindowText(), "無題 - Nadri");
    EXPECT_EQ(View().m_tabPage.GetCurSel(), -1);
}

// The clipboard and undo keys are taken by the accelerator table, which has
// no handler for them; the letter keys still arm their rectangles.
TEST_F(EditorShell, ClipboardKeysDoNothingInAnEditButLettersArmRectangles) {
    ASSERT_TRUE(Start());
    ClickTab(nadri::PAGE_BASIC);
    auto* edit = qobject_cast<QLineEdit*>(View().m_editFolder.Widget());
    ASSERT_NE(edit, nullptr);
    edit->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(edit, "ab");
    EXPECT_EQ(edit->text().toStdString(), "ab");
    EXPECT_EQ(View().m_bRectArmed[0], 1);  // A
    EXPECT_EQ(View().m_bRectArmed[1], 0);

    QApplication::clipboard()->setText("zz");
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(edit->text().toStdString(), "ab");  // nothing cut
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);
    QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(edit->text().toStdString(), "ab");                       // nothing pasted, nothing undone
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "zz");  // nothing copied
    EXPECT_EQ(View().m_bRectArmed[5], 1);                              // C
    EXPECT_EQ(View().m_bRectArmed[3], 1);                              // X
    EXPECT_EQ(View().m_bRectArmed[7], 1);                              // V
    EXPECT_EQ(View().m_bRectArmed[1], 1);                              // Z
    // Alt combinations are system keys: they arm nothing.
    QTest::keyClick(edit, Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(View().m_bRectArmed[2], 0);
    EXPECT_TRUE(Modals().Shown().empty());
}

// An open drop-down list takes the keys; the letters arm their rectangles all the same.
TEST_F(EditorShell, LettersArmRectanglesWhileADropDownListIsOpen) {
    ASSERT_TRUE(Start());
    ClickTab(nadri::PAGE_ACTION);
    ASSERT_TRUE(View().m_cmbKind.IsWindowVisible());
    auto* combo = static_cast<compat::forms::detail::ComboWidget*>(View().m_cmbKind.Widget());
    ASSERT_FALSE(combo->IsSimple());
    View().m_cmbKind.SetFocus();
    QTest::keyClick(combo->EditField(), Qt::Key_F4);
    ASSERT_TRUE(combo->IsDropped());
    QTest::keyClick(combo->List(), Qt::Key_D);
    QTest::keyClick(combo->List(), Qt::Key_V);
    EXPECT_EQ(View().m_bRectArmed[4], 1);  // D
    EXPECT_EQ(View().m_bRectArmed[7], 1);  // V
    combo->DropDown(false);
}

}  // namespace
}  // namespace nadri_test
