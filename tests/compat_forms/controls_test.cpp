// Each control's behaviours as the form's owner relies on them, driven through
// the real widgets with synthesized clicks and keys.

#include "compat/forms/controls.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QToolButton>

#include "tests/compat_forms/test_form.h"

namespace forms_test {
namespace {

using Log = std::vector<std::string>;

QWidget* W(Window& control) {
    return control.Widget();
}

// The cast has no run-time check. It relies on both combo styles using a detail::ComboWidget as
// their widget.
QListWidget* ListOf(ComboBox& combo) {
    return static_cast<detail::ComboWidget*>(combo.Widget())->List();
}
QLineEdit* EditOf(ComboBox& combo) {
    return static_cast<detail::ComboWidget*>(combo.Widget())->EditField();
}

// visualItemRect() answers in viewport coordinates, so the click must go to the viewport and not
// to the list itself. The row must exist and be scrolled into view.
void ClickItem(QListWidget* list, int row) {
    const QRect r = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
}

// ---- tab strip

struct TabCase {
    const char* name;
    int before;  // set by the program
    int click;
    // The whole log after one click, compared for equality, so a missing, extra or misordered
    // notice fails. It is empty when the click hits the tab already chosen.
    Log expected;
    int after;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in failure
// messages instead of its raw bytes.
void PrintTo(const TabCase& c, std::ostream* out) {
    *out << c.name;
}

class FormsTabStripTest : public ::testing::TestWithParam<TabCase> {};

TEST_P(FormsTabStripTest, UserClickNotifiesChangingWithOldTabThenChanged) {
    const TabCase& c = GetParam();
    TestForm form;
    for (const char* text :
         {"基本設定", "キャラクター", "カウンター", "アクション", "コマンド", "ステータス", "ＣＰＵ"})
        form.tab.InsertItem(form.tab.GetItemCount(), text);
    form.tab.SetCurSel(c.before);
    EXPECT_TRUE(form.log.empty()) << "a program change notifies nothing";
    // Taken after the tabs are inserted and one is chosen, so the click lands in the middle of the
    // tab as it is laid out at that moment.
    const Rect tab = form.tab.GetItemRect(c.click);
    QTest::mouseClick(W(form.tab), Qt::LeftButton, {}, QPoint(tab.x + tab.width / 2, tab.y + tab.height / 2));
    EXPECT_EQ(form.log, c.expected);
    EXPECT_EQ(form.tab.GetCurSel(), c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FormsTabStripTest,
    ::testing::Values(TabCase{"from_none", -1, 0, {"changing -1 1000", "changed 0 1000"}, 0},
                      TabCase{"to_other", 2, 5, {"changing 2 1000", "changed 5 1000"}, 5},
                      TabCase{"same_tab", 3, 3, {}, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FormsTabStrip, CanHaveNoTabAndProgramChangesAreSilent) {
    TestForm form;
    EXPECT_EQ(form.tab.GetCurSel(), -1);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(form.tab.InsertItem(i, "t" + std::to_string(i)), i);
    EXPECT_EQ(form.tab.GetCurSel(), -1) << "inserting tabs chooses none";
    // TabStrip::SetCurSel returns the tab chosen before the call: -1 here, then 4 on the next
    // line.
    EXPECT_EQ(form.tab.SetCurSel(4), -1);
    EXPECT_EQ(form.tab.SetCurSel(-1), 4);
    EXPECT_EQ(form.tab.GetCurSel(), -1);
    // With seven tabs the valid indexes are 0 to 6. As -1 is also the former choice here, the
    // GetCurSel() check that follows is what shows nothing was chosen.
    EXPECT_EQ(form.tab.SetCurSel(9), -1) << "out of range is refused";
    EXPECT_EQ(form.tab.GetCurSel(), -1);
    EXPECT_EQ(form.tab.GetItemText(6), "t6");
    EXPECT_TRUE(form.log.empty());
}

// ---- combo boxes, both styles

class FormsComboTest : public ::testing::TestWithParam<bool> {
  protected:
    // The parameter is true for the simple style and false for the drop-down, so the tests of this
    // fixture run once against each.
    ComboBox& Combo(TestForm& form) { return GetParam() ? form.simple : form.drop; }
    int Id() { return GetParam() ? SIMPLE : DROP; }
};

TEST_P(FormsComboTest, FillsInInsertOrderAndProgramChangesAreSilent) {
    TestForm form;
    ComboBox& combo = Combo(form);
    // An index of -1 appends, and the result is the index the new item got.
    EXPECT_EQ(combo.InsertString(-1, "通常"), 0);
    EXPECT_EQ(combo.InsertString(-1, "abc"), 1);
    EXPECT_EQ(combo.InsertString(-1, "Aaa"), 2);
    EXPECT_EQ(combo.InsertString(0, "zz"), 0);
    // The order is now "zz", "通常", "abc", "Aaa". Index 9 lies past the end, so the item is refused
    // with -1 and the count stays at 4.
    EXPECT_EQ(combo.InsertString(9, "far"), -1);
    ASSERT_EQ(combo.GetCount(), 4);
    EXPECT_EQ(combo.GetLBText(0), "zz");
    EXPECT_EQ(combo.GetLBText(1), "通常");
    EXPECT_EQ(combo.GetLBText(3), "Aaa") << "no sorting";
    EXPECT_EQ(combo.GetCurSel(), -1) << "filling chooses nothing";
    EXPECT_EQ(combo.GetWindowText(), "");

    // Unlike the tab strip's, this SetCurSel returns the index now chosen, or -1 when the choice
    // is cleared or the index is out of range.
    EXPECT_EQ(combo.SetCurSel(2), 2);
    EXPECT_EQ(combo.GetWindowText(), "abc");
    EXPECT_EQ(combo.SetCurSel(-1), -1);
    EXPECT_EQ(combo.GetCurSel(), -1);
    EXPECT_EQ(combo.GetWindowText(), "") << "clearing the choice clears the edit field";
    EXPECT_EQ(combo.SetCurSel(4), -1);
    EXPECT_EQ(combo.GetCurSel(), -1);

    combo.SetCurSel(1);
    // DeleteString returns the number of items left. "通常" was chosen at index 1, and removing "zz"
    // before it moves both the item and the choice to 0.
    EXPECT_EQ(combo.DeleteString(0), 3);
    EXPECT_EQ(combo.GetCurSel(), 0) << "the choice follows its item";
    // Puts text in the field that matches no item, so the checks below show that ResetContent
    // empties the field as well as the list.
    combo.SetWindowText("typed by program");
    combo.ResetContent();
    EXPECT_EQ(combo.GetCount(), 0);
    EXPECT_EQ(combo.GetCurSel(), -1);
    EXPECT_EQ(combo.GetWindowText(), "");
    EXPECT_TRUE(form.log.empty());
}

TEST_P(FormsComboTest, TypingOnlyChangesTheTextAndNotifiesEditChange) {
    TestForm form;
    ComboBox& combo = Combo(form);
    // "abc" and "abd" both begin with the "ab" typed below, so a completing edit field would show
    // itself by adding a third letter.
    for (const char* item : {"abc", "abd", "通常"}) combo.InsertString(-1, item);
    combo.SetCurSel(2);
    // The chosen text "通常" has two characters, so End followed by two Backspaces empties the field
    // before the typing starts.
    QTest::keyClick(EditOf(combo), Qt::Key_End);
    QTest::keyClick(EditOf(combo), Qt::Key_Backspace);
    QTest::keyClick(EditOf(combo), Qt::Key_Backspace);
    QTest::keyClicks(EditOf(combo), "ab");
    EXPECT_EQ(combo.GetWindowText(), "ab") << "no completion";
    EXPECT_EQ(combo.GetCurSel(), -1) << "typed text chooses no item";
    EXPECT_EQ(combo.GetCount(), 3) << "no insertion";
    // One notice for each change of text: two Backspaces and two letters make four. End moves just
    // the cursor and sends nothing.
    EXPECT_EQ(form.log, Log(4, "editchange " + std::to_string(Id())));
    QTest::keyClick(EditOf(combo), Qt::Key_Return);
    EXPECT_EQ(combo.GetCurSel(), -1) << "Enter chooses nothing either";
    EXPECT_EQ(combo.GetCount(), 3);
}

TEST_P(FormsComboTest, ArrowKeysChooseAndNotify) {
    TestForm form;
    ComboBox& combo = Combo(form);
    for (const char* item : {"a", "b"}) combo.InsertString(-1, item);
    // With nothing chosen, the first Down takes item 0. The keys go to the edit field, which has
    // to pass them on to the list.
    QTest::keyClick(EditOf(combo), Qt::Key_Down);
    EXPECT_EQ(combo.GetCurSel(), 0);
    QTest::keyClick(EditOf(combo), Qt::Key_Down);
    QTest::keyClick(EditOf(combo), Qt::Key_Down);
    EXPECT_EQ(combo.GetCurSel(), 1);
    EXPECT_EQ(combo.GetWindowText(), "b");
    // Three presses but two changes: -1 to 0, then 0 to 1. The field's text changes as well, yet
    // no "editchange" is logged, since that notice is for typed text.
    EXPECT_EQ(form.log, Log(2, "selchange " + std::to_string(Id()))) << "no notice at the end of the list";
}

INSTANTIATE_TEST_SUITE_P(Styles, FormsComboTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "simple" : "dropdown"; });

TEST(FormsSimpleCombo, ListIsAlwaysOpenAndAClickChooses) {
    TestForm form;
    for (const char* item : {"通常", "ジャンプ", "しゃがみ"}) form.simple.InsertString(-1, item);
    QListWidget* list = ListOf(form.simple);
    EXPECT_TRUE(list->isVisible());
    // The constructor gave this combo 100 by 230 pixels. The edit field takes the top 20, which
    // leaves the list 210, in coordinates relative to the combo.
    EXPECT_EQ(list->geometry(), QRect(0, 20, 100, 210)) << "edit field over the list";
    ClickItem(list, 1);
    EXPECT_EQ(form.simple.GetCurSel(), 1);
    EXPECT_EQ(form.simple.GetWindowText(), "ジャンプ");
    // The item is already chosen, but the click still counts, unlike a click on the current tab of
    // the tab strip.
    ClickItem(list, 1);
    EXPECT_EQ(form.log, Log(2, "selchange 1263")) << "every click on an item notifies";
}

TEST(FormsDropDownCombo, ArrowDropsTheListAndAClickChoosesAndCloses) {
    TestForm form;
    for (const char* item : {"動き", "分岐"}) form.drop.InsertString(-1, item);
    // The closed widget is shorter than the place it was given: its real height is 20, while
    // GetWindowRect() still reports the 230 that include the list.
    EXPECT_EQ(W(form.drop)->height(), 20) << "only the edit field shows";
    EXPECT_EQ(form.drop.GetWindowRect(), (Rect{110, 120, 100, 230})) << "the place as given";
    auto* combo = static_cast<detail::ComboWidget*>(W(form.drop));
    QTest::mousePress(combo->Arrow(), Qt::LeftButton);
    QTest::mouseRelease(combo->Arrow(), Qt::LeftButton);
    // The list must outlast the release of the button. This is an assertion because the item click
    // below needs an open list.
    ASSERT_TRUE(combo->IsDropped());
    EXPECT_EQ(combo->List()->height(), 210);
    ClickItem(combo->List(), 1);
    EXPECT_FALSE(combo->IsDropped());
    EXPECT_EQ(form.drop.GetCurSel(), 1);
    EXPECT_EQ(form.drop.GetWindowText(), "分岐");
    // A single notice: opening and closing the list and filling the edit field add no entries.
    EXPECT_EQ(form.log, Log{"selchange 1258"});
}

// ---- list box

TEST(FormsListBox, ClicksChooseAndNotifyProgramChangesDoNot) {
    TestForm form;
    for (const char* item : {"a", "b", "c"}) EXPECT_GE(form.list.InsertString(-1, item), 0);
    EXPECT_EQ(form.list.InsertString(1, "x"), 1);
    EXPECT_EQ(form.list.GetText(1), "x");
    EXPECT_EQ(form.list.GetCurSel(), -1);
    form.list.SetCurSel(2);
    EXPECT_EQ(form.list.GetCurSel(), 2);
    EXPECT_EQ(form.list.SetCurSel(-1), -1);
    EXPECT_EQ(form.list.GetCurSel(), -1);
    EXPECT_TRUE(form.log.empty());

    auto* list = static_cast<QListWidget*>(W(form.list));
    // Inserting "x" at 1 made the order a, x, b, c, so row 3 is "c", the last item.
    ClickItem(list, 3);
    EXPECT_EQ(form.list.GetCurSel(), 3);
    // Below the last item: nothing changes, nothing is sent.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(20, list->viewport()->height() - 3));
    EXPECT_EQ(form.list.GetCurSel(), 3);
    QTest::keyClick(list, Qt::Key_Up);
    EXPECT_EQ(form.list.GetCurSel(), 2);
    // One entry is from the click on row 3 and one from the Up key, which moved the choice to row
    // 2.
    EXPECT_EQ(form.log, (Log{"selchange 1120", "selchange 1120"}));
    EXPECT_EQ(form.list.DeleteString(0), 3);
    form.list.ResetContent();
    EXPECT_EQ(form.list.GetCount(), 0);
    EXPECT_EQ(form.list.GetCurSel(), -1);
}

// ---- edit

TEST(FormsEdit, LimitBindsTypingButNotTheProgramsText) {
    TestForm form;
    form.name.LimitText(5);
    QTest::keyClicks(W(form.name), "abcdefg");
    EXPECT_EQ(form.name.GetWindowText(), "abcde");
    // Ten characters, twice the limit of five. The limit holds back typing but does not cut what
    // the program sets.
    form.name.SetWindowText("あいうえおかきくけこ");
    EXPECT_EQ(form.name.GetWindowText(), "あいうえおかきくけこ") << "program text is kept whole";
    QTest::keyClick(W(form.name), Qt::Key_End);
    QTest::keyClicks(W(form.name), "z");
    EXPECT_EQ(form.name.GetWindowText(), "あいうえおかきくけこ") << "no typing beyond the limit";
    // Backspace leaves nine characters, still above the limit of five, so the "z" that follows is
    // refused again.
    QTest::keyClick(W(form.name), Qt::Key_Backspace);
    QTest::keyClicks(W(form.name), "z");
    EXPECT_EQ(form.name.GetWindowText(), "あいうえおかきくけ") << "shortened text does not grow back";
}

// ---- buttons

TEST(FormsButton, CheckButtonTogglesOnClickAndSetCheckIsSilent) {
    TestForm form;
    form.check.SetCheck(1);
    EXPECT_EQ(form.check.GetCheck(), 1);
    // Back to unchecked, so that the mouse click below has to be what sets the check to 1.
    form.check.SetCheck(0);
    EXPECT_TRUE(form.log.empty());
    QTest::mouseClick(W(form.check), Qt::LeftButton);
    EXPECT_EQ(form.check.GetCheck(), 1);
    QTest::mouseClick(W(form.push), Qt::LeftButton);
    EXPECT_EQ(form.push.GetCheck(), 0) << "a push button never stays down";
    EXPECT_EQ(form.log, (Log{"clicked 1260", "clicked 1029"}));
    form.push.SetWindowText("キャラ追加");
    EXPECT_EQ(form.push.GetWindowText(), "キャラ追加");
}

// ---- up-down buttons

struct SpinCase {
    const char* name;
    // The range may be given reversed. With lower 10 and upper 0 the up arrow heads for 0, so "5"
    // becomes "4".
    int lower, upper;
    int pos;  // set before the text
    const char* text;
    bool up;
    const char* expected;
};

void PrintTo(const SpinCase& c, std::ostream* out) {
    *out << c.name;
}

class FormsSpinTest : public ::testing::TestWithParam<SpinCase> {};

TEST_P(FormsSpinTest, ArrowParsesStepsClampsAndWritesDigits) {
    const SpinCase& c = GetParam();
    TestForm form;
    form.spin.SetRange(c.lower, c.upper);
    form.spin.SetPos(c.pos);
    // Has to come after SetPos(), which writes its number into the buddy edit and would overwrite
    // this text.
    form.edit.SetWindowText(c.text);
    auto* spin = static_cast<detail::SpinWidget*>(W(form.spin));
    QTest::mouseClick(c.up ? spin->UpArrow() : spin->DownArrow(), Qt::LeftButton);
    EXPECT_EQ(form.edit.GetWindowText(), c.expected);
}

// The step comes before the clamp: "-3" up gives -2, which is raised to 0, and "20000" down gives
// 19999, which is cut to 10000. Clamping first would end at 1 and 9999. Text that is no number
// falls back on the position set earlier, so "abc" with position 7 steps up to 8. Results are
// plain digits without a thousands separator, hence "10000" and not "10,000".
INSTANTIATE_TEST_SUITE_P(Cases, FormsSpinTest,
                         ::testing::Values(SpinCase{"step_up", 0, 10000, 0, "5", true, "6"},
                                           SpinCase{"step_down", 0, 10000, 0, "5", false, "4"},
                                           SpinCase{"at_top", 0, 10000, 0, "10000", true, "10000"},
                                           SpinCase{"plain_digits", 0, 10000, 0, "9999", true, "10000"},
                                           SpinCase{"below_range", 0, 10000, 0, "-3", true, "0"},
                                           SpinCase{"above_range", 0, 10000, 0, "20000", false, "10000"},
                                           SpinCase{"blanks", 0, 10000, 0, " 12 ", false, "11"},
                                           SpinCase{"not_a_number", 0, 10000, 7, "abc", true, "8"},
                                           SpinCase{"reversed_range", 10, 0, 0, "5", true, "4"},
                                           SpinCase{"negative_range", -160, 160, 0, "-160", false, "-160"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FormsSpinButton, BuddyAcceptsAnyTextAndArrowKeysStep) {
    TestForm form;
    form.spin.SetRange(0, 10000);
    EXPECT_EQ(form.spin.GetBuddy(), W(form.edit)) << "the edit before it in the template";
    form.edit.SetWindowText("");
    // Both a number above the range and a letter get through, as the range takes effect when
    // stepping or setting the position, not while typing.
    QTest::keyClicks(W(form.edit), "99999x");
    EXPECT_EQ(form.edit.GetWindowText(), "99999x") << "the range does not check typing";
    form.edit.SetWindowText("41");
    // The key is sent to the edit, not to the spin button, and the step reads the edit's own text:
    // 41 becomes 42, and GetPos() follows.
    QTest::keyClick(W(form.edit), Qt::Key_Up);
    EXPECT_EQ(form.edit.GetWindowText(), "42");
    EXPECT_EQ(form.spin.GetPos(), 42);
    // The keypad's arrows (NumLock off) are arrow keys too.
    QTest::keyClick(W(form.edit), Qt::Key_Up, Qt::KeypadModifier);
    EXPECT_EQ(form.edit.GetWindowText(), "43");
    QTest::keyClick(W(form.edit), Qt::Key_Down, Qt::KeypadModifier);
    QTest::keyClick(W(form.edit), Qt::Key_Down, Qt::KeypadModifier);
    EXPECT_EQ(form.edit.GetWindowText(), "41");
    // Clamped to the upper end of 0 to 10000 and written into the buddy at once, without a click
    // or key.
    form.spin.SetPos(20000);
    EXPECT_EQ(form.edit.GetWindowText(), "10000");
}

// ---- scroll bars

QRect PartOf(QScrollBar* bar, QStyle::SubControl part) {
    // Rebuilds the option the bar draws itself with, since QScrollBar::initStyleOption() is
    // protected, and asks the style where a part lies in the bar's own pixels. Range, page step
    // and position must match the bar, or the thumb and the page areas beside it would be computed
    // elsewhere and clicks would miss them.
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = bar->orientation();
    if (bar->orientation() == Qt::Horizontal) option.state |= QStyle::State_Horizontal;
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    option.subControls = QStyle::SC_All;
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, part, bar);
}

struct ScrollCase {
    const char* name;
    QStyle::SubControl part;
    ScrollCode code;
};

void PrintTo(const ScrollCase& c, std::ostream* out) {
    *out << c.name;
}

class FormsScrollTest : public ::testing::TestWithParam<ScrollCase> {};

TEST_P(FormsScrollTest, UserActionNotifiesButLeavesThePosition) {
    const ScrollCase& c = GetParam();
    TestForm form;
    form.hbar.SetScrollRange(-160, 160);
    // 0 is the middle of -160 to 160, which leaves page area on both sides of the thumb for the
    // page cases to click.
    form.hbar.SetScrollPos(0);
    auto* bar = static_cast<QScrollBar*>(W(form.hbar));
    const QRect part = PartOf(bar, c.part);
    // An empty rectangle would mean the style gives this part no room, and its center would be no
    // place to click.
    ASSERT_FALSE(part.isEmpty());
    QTest::mouseClick(bar, Qt::LeftButton, {}, part.center());
    // One click makes two records, the code of the part and then the end of scrolling. Asserted,
    // because both entries are indexed below.
    ASSERT_EQ(form.scrolls.size(), 2u);
    EXPECT_EQ(form.scrolls[0].code, c.code);
    EXPECT_EQ(form.scrolls[0].id, H_BAR);
    EXPECT_EQ(form.scrolls[1].code, ScrollCode::END_SCROLL);
    // TestForm's scroll handlers record the call without setting a position, so the bar must still
    // be where the program put it.
    EXPECT_EQ(form.hbar.GetScrollPos(), 0) << "only the owner moves it";
}

// On a horizontal bar the "up" codes mean left and the "down" codes mean right.
INSTANTIATE_TEST_SUITE_P(
    Parts, FormsScrollTest,
    ::testing::Values(ScrollCase{"line_left", QStyle::SC_ScrollBarSubLine, ScrollCode::LINE_UP},
                      ScrollCase{"line_right", QStyle::SC_ScrollBarAddLine, ScrollCode::LINE_DOWN},
                      ScrollCase{"page_left", QStyle::SC_ScrollBarSubPage, ScrollCode::PAGE_UP},
                      ScrollCase{"page_right", QStyle::SC_ScrollBarAddPage, ScrollCode::PAGE_DOWN}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FormsScrollBar, ThumbDragTracksThenReportsItsPositionAndSnapsBack) {
    TestForm form;
    form.vbar.SetScrollRange(-60, 320);
    form.vbar.SetScrollPos(0);
    auto* bar = static_cast<QScrollBar*>(W(form.vbar));
    const QRect thumb = PartOf(bar, QStyle::SC_ScrollBarSlider);
    QTest::mousePress(bar, Qt::LeftButton, {}, thumb.center());
    QTest::mouseMove(bar, thumb.center() + QPoint(0, 15));
    QTest::mouseRelease(bar, Qt::LeftButton, {}, thumb.center() + QPoint(0, 15));
    // The smallest complete drag: one tracking notice, the final position and the end of
    // scrolling.
    ASSERT_GE(form.scrolls.size(), 3u);
    EXPECT_EQ(form.scrolls.front().code, ScrollCode::THUMB_TRACK);
    // Tracking notices can vary in number, so the final position is found by counting from the
    // back.
    const auto& position = form.scrolls[form.scrolls.size() - 2];
    EXPECT_EQ(position.code, ScrollCode::THUMB_POSITION);
    EXPECT_GT(position.pos, 0);
    EXPECT_EQ(form.scrolls.back().code, ScrollCode::END_SCROLL);
    EXPECT_EQ(form.vbar.GetScrollPos(), 0);
    EXPECT_EQ(bar->sliderPosition(), 0) << "the thumb goes back where the owner keeps it";
    // Returns the position held before the call, 0, which confirms again that the drag left
    // nothing behind. 999 is then cut to the upper end, 320.
    EXPECT_EQ(form.vbar.SetScrollPos(999), 0);
    EXPECT_EQ(form.vbar.GetScrollPos(), 320) << "kept inside the range";
}

// ---- statics

TEST(FormsStatic, PictureFrameIsDrawnOutsidePaintAndLetsClicksThrough) {
    TestForm form;
    EXPECT_EQ(form.picture.GetClientSize(), (Size{160, 120}));
    // This draws outside a paint event, so the frame has to keep the pixels itself for GetPixel()
    // and later paints to find them.
    form.picture.FillSolid({0, 135, 0});
    form.picture.DrawLine({0, 50}, {10, 50}, {0, 0, 0});
    EXPECT_EQ(form.picture.GetPixel({9, 50}), (Rgb{0, 0, 0}));
    EXPECT_EQ(form.picture.GetPixel({10, 50}), (Rgb{0, 135, 0})) << "the end point is not drawn";
    // The frame is 120 pixels high, so row 119 is the last one the line can reach on its way to
    // 200.
    form.picture.DrawLine({5, 0}, {5, 200}, {255, 0, 0});
    EXPECT_EQ(form.picture.GetPixel({5, 119}), (Rgb{255, 0, 0})) << "cut at the edge, no overrun";
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(QColor(1, 2, 3));
    // The 4 by 4 image would cover x 158 to 161 and y -2 to 1. Just x 158 to 159 and y 0 to 1 fall
    // inside the 160 by 120 frame, so (159, 0) takes the image's color and (159, 2) stays green.
    form.picture.DrawImage({158, -2}, image, {0, 0, 4, 4});
    EXPECT_EQ(form.picture.GetPixel({159, 0}), (Rgb{1, 2, 3}));
    EXPECT_EQ(form.picture.GetPixel({159, 2}), (Rgb{0, 135, 0}));
    QTest::qWait(1);
    EXPECT_EQ(W(form.picture)->grab().toImage().pixelColor(9, 50), QColor(0, 0, 0)) << "what the frame shows";

    // The constructor gives the group box no position, so it gets one here, before its click is
    // checked.
    form.group.MoveWindow(300, 400, 200, 60);
    form.group.SetWindowText("攻撃");
    EXPECT_EQ(form.group.GetWindowText(), "攻撃");
    // Clicks are given in the control's pixels and logged in the form's: the picture sits at (320,
    // 120), so (7, 9) becomes 327,129. Likewise the label at (10, 40) gives 11,41 and the group
    // box at (300, 400) gives 350,430.
    QTest::mouseClick(W(form.picture), Qt::LeftButton, {}, QPoint(7, 9));
    QTest::mouseClick(W(form.label), Qt::LeftButton, {}, QPoint(1, 1));
    QTest::mouseClick(W(form.group), Qt::LeftButton, {}, QPoint(50, 30));
    EXPECT_EQ(form.log, (Log{"ldown 327,129", "ldown 11,41", "ldown 350,430"}))
        << "the form gets the click in its own pixels";
}

TEST(FormsWindow, MoveShowEnableAndText) {
    TestForm form;
    form.label.MoveWindow(10, 65, 120, 20);
    EXPECT_EQ(form.label.GetWindowRect(), (Rect{10, 65, 120, 20}));
    EXPECT_EQ(W(form.label)->geometry(), QRect(10, 65, 120, 20));
    form.label.SetWindowText("最大ＨＰ");
    EXPECT_EQ(form.label.GetWindowText(), "最大ＨＰ");
    form.label.ShowWindow(false);
    EXPECT_FALSE(form.label.IsWindowVisible());
    form.label.ShowWindow(true);
    EXPECT_TRUE(form.label.IsWindowVisible());
    form.push.EnableWindow(false);
    EXPECT_FALSE(form.push.IsWindowEnabled());
    QTest::mouseClick(W(form.push), Qt::LeftButton);
    EXPECT_TRUE(form.log.empty()) << "a disabled button takes no click";
    // font() repeats the family that was asked for, while QFontInfo tells which one Qt really
    // matched. The second check therefore fails on a machine without the font.
    EXPECT_EQ(W(form.label)->font().family(), "Noto Sans CJK JP");
    EXPECT_EQ(QFontInfo(W(form.label)->font()).family(), "Noto Sans CJK JP") << "the font is installed";
}

}  // namespace
}  // namespace forms_test

namespace forms_test {
namespace {

TEST(FormsSnapshot, FormRendersToAPngWithItsControlsWhereTheyWerePlaced) {
    TestForm form;
    form.picture.FillSolid({0, 135, 0});
    for (const char* text :
         {"基本設定", "キャラクター", "カウンター", "アクション", "コマンド", "ステータス", "ＣＰＵ"})
        form.tab.InsertItem(form.tab.GetItemCount(), text);
    form.tab.SetCurSel(1);
    form.label.SetWindowText("フォルダ指定");
    form.name.SetWindowText("/home/user/キャラ/data");
    form.edit.SetWindowText("1000");
    for (const char* item : {"通常", "ジャンプ", "しゃがみ"}) {
        form.simple.AddString(item);
        form.drop.AddString(item);
        form.list.AddString(item);
    }
    form.drop.SetCurSel(0);
    form.list.SetCurSel(1);
    form.push.SetWindowText("キャラ追加");
    form.check.SetWindowText("攻撃矩形１(A)");
    form.check.SetCheck(1);
    // A relative path: the image is written to the working directory and stays there after the
    // test.
    const std::string path = "forms_snapshot.png";
    ASSERT_TRUE(form.SaveSnapshot(path));
    QImage shot(QString::fromStdString(path));
    ASSERT_EQ(shot.size(), QSize(640, 480));
    // The middle of the 160 by 120 picture frame. The check after it looks five pixels left of the
    // frame, where the fill must not reach.
    EXPECT_EQ(shot.pixelColor(320 + 80, 120 + 60), QColor(0, 135, 0)) << "the picture frame at (320, 120)";
    EXPECT_NE(shot.pixelColor(320 - 5, 120 + 60), QColor(0, 135, 0));
}

}  // namespace
}  // namespace forms_test

namespace forms_test {
namespace {

// Draws into a child control from the form's own paint handler. If that drawing invalidated the
// form, one paint would cause the next without end, and paints would keep growing.
class PaintingForm : public TestForm {
  public:
    void OnPaint() override {
        ++paints;
        picture.FillSolid({0, 135, 0});
        picture.DrawLine({0, 80}, {160, 80}, {0, 0, 0});
    }
    int paints = 0;
};

TEST(FormsFormView, DrawingIntoAPictureWhilePaintingDoesNotRepaintTheFormAgain) {
    PaintingForm form;
    // The base constructor already shows the form, and a paint during it would run the base
    // class's OnPaint, not this override. Asking for a new paint makes sure there is one to count.
    form.Invalidate();
    // A busy machine may take a while for the first paint; the test is about what follows it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.paints >= 1; }, 5000));
    // An endless repaint would paint on every turn of the event loop; a late expose on a busy
    // machine may bring one more paint.
    const int first = form.paints;
    QTest::qWait(300);
    EXPECT_LE(form.paints, first + 2) << "no endless repaint";
    // Row 80 is where OnPaint draws its black line, so this shows the drawing did reach the frame.
    EXPECT_EQ(form.picture.Widget()->grab().toImage().pixelColor(3, 80), QColor(0, 0, 0));
}

}  // namespace
}  // namespace forms_test
