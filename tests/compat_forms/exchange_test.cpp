// Data exchange: conversions in both directions and the framework's way of
// stopping at the first bad field.

#include <gtest/gtest.h>

#include <QLineEdit>

#include "compat/forms/scripted_modals.h"
#include "tests/compat_forms/test_form.h"

namespace forms_test {
namespace {

// Checks how form values travel between members and controls, starting with ParseInteger on its
// own. UpdateData(false) copies members into controls; UpdateData(true) reads them back in a fixed
// order and gives up at the first field that fails, after one message. UpdateDataQuietly reads the
// same fields but carries on past a bad one in silence. ScriptedModals records what would have
// been shown, so no test waits for a person.
struct ParseCase {
    const char* text;
    bool ok;
    int value;
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ParseCase. Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const ParseCase& c, std::ostream* out) {
    *out << '"' << c.text << '"';
}

class FormsParseIntegerTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(FormsParseIntegerTest, AcceptsOnlyWholeIntegers) {
    const ParseCase& c = GetParam();
    // None of the cases parses to -12345, so finding it afterwards proves that a failed parse
    // wrote nothing.
    int value = -12345;
    EXPECT_EQ(ParseInteger(c.text, value), c.ok) << c.text;
    EXPECT_EQ(value, c.ok ? c.value : -12345) << "a failed parse leaves the value";
}

// The two ends of int pass and 2147483648, one past the top, fails. The lowest value is written as
// -2147483647 - 1 because the literal 2147483648 does not fit an int before the minus applies. The
// last case uses full-width digits, which are not accepted as digits.
INSTANTIATE_TEST_SUITE_P(Cases, FormsParseIntegerTest,
                         ::testing::Values(ParseCase{"12", true, 12}, ParseCase{" -7 ", true, -7},
                                           ParseCase{"+3", true, 3}, ParseCase{"007", true, 7},
                                           ParseCase{"-2147483648", true, -2147483647 - 1},
                                           ParseCase{"2147483647", true, 2147483647}, ParseCase{"", false, 0},
                                           ParseCase{"  ", false, 0}, ParseCase{"-", false, 0},
                                           ParseCase{"abc", false, 0}, ParseCase{"1.5", false, 0},
                                           ParseCase{"12abc", false, 0}, ParseCase{"1 2", false, 0},
                                           ParseCase{"2147483648", false, 0}, ParseCase{"１２", false, 0}));

class FormsExchangeTest : public ::testing::Test {
  protected:
    void SetUp() override { form.exchangeValues = true; }
    // Declared before form, so it is built first and destroyed last, and outlives the form that
    // may show messages.
    ScriptedModals modals;
    TestForm form;
};

TEST_F(FormsExchangeTest, LoadWritesMembersIntoControlsAndSaveReadsThemBack) {
    // The range is set before the load so that the position 40 lies inside it.
    form.hbar.SetScrollRange(-160, 160);
    form.checked = 1;
    form.number = -25;
    form.number2 = 10000;
    form.text = "C:\\データ";
    form.scrollX = 40;
    ASSERT_TRUE(form.UpdateData(false));
    EXPECT_EQ(form.check.GetCheck(), 1);
    EXPECT_EQ(form.edit.GetWindowText(), "-25");
    EXPECT_EQ(form.edit2.GetWindowText(), "10000");
    EXPECT_EQ(form.name.GetWindowText(), "C:\\データ");
    EXPECT_EQ(form.hbar.GetScrollPos(), 40);
    EXPECT_EQ(form.name.GetLimitText(), 128) << "the limit is set on the way in";

    // Wiping the members makes sure that the values compared below can only have come from the
    // controls.
    form.checked = 0;
    form.number = form.number2 = form.scrollX = 0;
    form.text.clear();
    ASSERT_TRUE(form.UpdateData(true));
    EXPECT_EQ(form.checked, 1);
    EXPECT_EQ(form.number, -25);
    EXPECT_EQ(form.number2, 10000);
    EXPECT_EQ(form.text, "C:\\データ");
    EXPECT_EQ(form.scrollX, 40);
    EXPECT_TRUE(modals.Shown().empty());
}

TEST_F(FormsExchangeTest, CheckValuesOutsideZeroToTwoLoadAsUnchecked) {
    // Only the first element names std::pair; the type of the others is deduced from it. 2 is a
    // valid value but shows as plain checked, so it reads back as 1, while 5 and -1 fall to 0.
    for (auto [value, shown] : {std::pair{0, 0}, {1, 1}, {2, 1}, {5, 0}, {-1, 0}}) {
        form.checked = value;
        form.UpdateData(false);
        EXPECT_EQ(form.check.GetCheck(), shown) << value;
    }
}

TEST_F(FormsExchangeTest, FirstBadFieldShowsOneMessageTakesFocusAndStops) {
    form.checked = 0;
    form.number = 1;
    form.number2 = 2;
    form.text = "old";
    form.UpdateData(false);
    // The user ticks the box, types into every field, one of them badly.
    QTest::mouseClick(form.check.Widget(), Qt::LeftButton);
    form.edit.SetWindowText("5");
    // The load put "2" here; clearing it first leaves exactly "1x" after the typing.
    form.edit2.SetWindowText("");
    QTest::keyClicks(form.edit2.Widget(), "1x");
    form.name.SetWindowText("new");

    // The fields are read in the order check, number, number2, text, so the failure in number2
    // comes after two good reads and before the last.
    EXPECT_FALSE(form.UpdateData(true));
    EXPECT_EQ(modals.MessageTexts(), std::vector<std::string>{"整数を入力してください。"});
    ASSERT_EQ(modals.Shown().size(), 1u);
    EXPECT_EQ(modals.Shown()[0].message.icon, MessageIcon::EXCLAMATION);
    EXPECT_EQ(form.checked, 1) << "members before the bad field are updated";
    EXPECT_EQ(form.number, 5);
    EXPECT_EQ(form.number2, 2) << "the bad field keeps its value";
    EXPECT_EQ(form.text, "old") << "members after it keep theirs";
    EXPECT_TRUE(form.edit2.Widget()->hasFocus());
    // The whole bad text is selected, so the next key the user types replaces it.
    EXPECT_EQ(static_cast<QLineEdit*>(form.edit2.Widget())->selectedText(), "1x");

    // The caller goes on and puts the members back: the bad text is replaced.
    form.UpdateData(false);
    EXPECT_EQ(form.edit2.GetWindowText(), "2");
    EXPECT_EQ(form.name.GetWindowText(), "old");
}

TEST_F(FormsExchangeTest, EmptyNumberFails) {
    // The first number already fails here, so the exchange never gets as far as the later fields,
    // whatever they hold.
    form.edit.SetWindowText("");
    EXPECT_FALSE(form.UpdateData(true));
    EXPECT_EQ(modals.MessageTexts().size(), 1u);
}

TEST_F(FormsExchangeTest, QuietExchangePassesOverABadFieldWithoutMessageOrFocus) {
    form.number = 3;
    form.number2 = 4;
    form.text = "old";
    form.UpdateData(false);
    form.edit.SetWindowText("8");
    form.edit2.SetWindowText("bad");
    form.name.SetWindowText("new");
    // The focus starts away from the bad field, so a quiet exchange that moved it would be noticed
    // below.
    form.name.SetFocus();
    EXPECT_FALSE(form.UpdateDataQuietly());
    EXPECT_TRUE(modals.Shown().empty());
    EXPECT_EQ(form.number, 8);
    EXPECT_EQ(form.number2, 4) << "the bad field keeps its value";
    EXPECT_EQ(form.text, "new") << "the fields after it are still taken";
    EXPECT_EQ(form.edit2.GetWindowText(), "bad") << "the control is left as typed";
    EXPECT_TRUE(form.name.Widget()->hasFocus());

    // A failure does not stick: once the text is a number, the same call succeeds and takes it.
    form.edit2.SetWindowText("9");
    EXPECT_TRUE(form.UpdateDataQuietly());
    EXPECT_EQ(form.number2, 9);
}

TEST_F(FormsExchangeTest, TypedTextOverTheLimitFailsWithTheCharacterCount) {
    // Before any load the edit has no limit yet, so the user can type more.
    form.edit.SetWindowText("0");
    // Both numbers come before the text in the exchange. Unless they parse, it would stop there
    // and never reach the length check.
    form.edit2.SetWindowText("0");
    TypeText(form.name.Widget(), QString(130, QChar(u'あ')));
    form.text = "old";
    EXPECT_FALSE(form.UpdateData(true));
    EXPECT_EQ(modals.MessageTexts(), std::vector<std::string>{"128 文字以内で入力してください。"});
    // Each あ takes three bytes in UTF-8, so 130 characters give 390 bytes. Unlike a bad number,
    // text that is too long does replace the member, here "old", although the call returns false.
    EXPECT_EQ(form.text.size(), 130u * 3) << "the value is read before its check";
    EXPECT_TRUE(form.name.Widget()->hasFocus());
}

TEST_F(FormsExchangeTest, LongTextFromTheProgramNeverFailsLaterExchanges) {
    // 200 is well above the limit of 128, yet the load must neither cut the text nor make the next
    // save fail.
    form.text = std::string(200, 'f');
    form.UpdateData(false);
    EXPECT_EQ(form.name.GetWindowText().size(), 200u);
    EXPECT_TRUE(form.UpdateData(true));
    EXPECT_EQ(form.text.size(), 200u);
    QTest::keyClick(form.name.Widget(), Qt::Key_End);
    // One character less leaves 199, still over 128, so this edit must not bring the length check
    // back.
    QTest::keyClick(form.name.Widget(), Qt::Key_Backspace);
    EXPECT_TRUE(form.UpdateData(true)) << "also after the user shortened it";
    EXPECT_EQ(form.text.size(), 199u);
    EXPECT_TRUE(modals.Shown().empty());
}

TEST_F(FormsExchangeTest, LimitCountsCharactersNotBytes) {
    // This load sets the limit, so of the 140 characters typed next the edit takes 128 and drops
    // 12. They fill 384 bytes, which a limit counted in bytes would have refused.
    form.UpdateData(false);
    TypeText(form.name.Widget(), QString(140, QChar(u'字')));
    EXPECT_EQ(QString::fromStdString(form.name.GetWindowText()).length(), 128);
    EXPECT_TRUE(form.UpdateData(true));
    EXPECT_EQ(form.text.size(), 128u * 3);
}

TEST_F(FormsExchangeTest, ControlOfTheWrongKindIsAProgrammingError) {
    class Wrong : public TestForm {
      public:
        // Replaces the exchange of TestForm entirely, so binding an Edit to the control TAB is its
        // only step.
        void DoDataExchange(DataExchange& dx) override { DDX_Control(dx, TAB, extra); }
        Edit extra;
    };
    Wrong wrong;
    // A mismatch between code and form is thrown, not reported to the user like a bad entry.
    EXPECT_THROW(wrong.UpdateData(false), std::logic_error);
}

}  // namespace
}  // namespace forms_test
