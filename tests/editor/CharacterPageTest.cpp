// The character page: a character shown and stored by its fields' rules,
// characters added and deleted.

#include <string>

#include "fighterdata/WorkFile.h"
#include "tests/editor/EditorFixture.h"
#include "tests/editor/PageInput.h"

namespace nadri_test {
namespace {

using compat::forms::ComboBox;

// The tests share one round trip: change the record, show it, edit the controls, leave, then read
// the record. Record changes have to come before ShowCharacter, because showing fills the controls
// from the record and leaving writes the controls back over it.
class EditorCharacterPage : public EditorTest {
  protected:
    // The document's records (the shell's document hides the frame pointer).
    CNadriDoc& Rec() { return Doc(); }
    // The cast is unchecked, so the id must be that of a combo box.
    ComboBox& Combo(int id) { return *static_cast<ComboBox*>(View().Control(id)); }
    // Looked up afresh on each call: after a deletion the same index gives the character that
    // moved into that slot.
    CCharacter& Character(int i) { return *Doc().m_pCharacter[i]; }
    void AddActions(int count) {
        for (int i = 0; i < count; ++i) Doc().AddAction("act" + std::to_string(i));
    }
    // Has to be called again after each Leave before the fields can be edited, since leaving goes
    // to another page.
    void ShowCharacter(int i) {
        ClickTab(nadri::PAGE_CHARACTER);
        PickFromSelector(View().m_cmbCharacter, i);
    }
    // Leaving the page stores it.
    void Leave() { ClickTab(nadri::PAGE_COUNTER); }
};

TEST_F(EditorCharacterPage, ShowsTheShadowAndEveryActionReferenceInItsPlace) {
    ASSERT_TRUE(Start());
    AddActions(3);
    CCharacter& c = Character(0);
    c.shadowPicture = 105;
    c.shadowX = 7;
    c.shadowY = -3;
    c.neutralAction = 1;
    c.walkAction = NONE;
    c.hitActions[0] = 5;  // past the actions: no selection
    // Entry 8 of the hit images is the one combo 1259 shows. The store test below ties the same
    // combo to int 525, which is 517 + 8.
    c.hitImageActions[8] = 2;
    c.winAction = 2;
    ShowCharacter(0);
    ASSERT_EQ(View().m_nCurCharacter, 0);

    EXPECT_EQ(View().m_editNum1223.GetWindowText(), "105");
    EXPECT_EQ(View().m_editNum1225.GetWindowText(), "7");
    EXPECT_EQ(View().m_editNum1226.GetWindowText(), "-3");
    int low = 0, high = 0;
    // The same arrows stop at 10000 on the basic page, so their range depends on the page shown.
    View().m_spin1224.GetRange(low, high);
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 1024);
    struct Shown {
        int combo;
        int selection;
    };
    // In order: neutral action 1, walk action NONE, hit action 5 with only three actions, hit
    // image 2, win action 2. Both NONE and an index past the list show as selection -1, while the
    // list itself still holds all three actions.
    for (const Shown& s :
         {Shown{1339, 1}, Shown{1340, -1}, Shown{1352, -1}, Shown{1259, 2}, Shown{1336, 2}}) {
        EXPECT_EQ(Combo(s.combo).GetCurSel(), s.selection) << s.combo;
        EXPECT_EQ(Combo(s.combo).GetCount(), 3) << s.combo;
        EXPECT_EQ(Combo(s.combo).GetLBText(2), "act2") << s.combo;
    }
    struct Placed {
        int id;
        compat::forms::Rect place;
        const char* caption;  // nullptr: not checked
    };
    // Places are left, top, width, height. Label 1006 starts at 115 and is 70 wide, so it ends at
    // 185, and its combo 1258 starts 5 further on at 190.
    const Placed placed[] = {
        {1024, {110, 40, 225, 175}, "影の設定"},
        {1104, {495, 325, 485, 275}, "共通やられイメージ"},
        {1001, {115, 60, 60, 20}, "画像番号"},
        {1223, {115, 85, 40, 20}, nullptr},
        {1265, {155, 185, 20, 20}, nullptr},
        {1102, {180, 60, 145, 145}, nullptr},
        {1006, {115, 290, 70, 20}, "勝ち（空中）"},
        {1258, {190, 290, 140, 120}, nullptr},  // a drop-down's place includes its list
        {1013, {345, 210, 70, 20}, "空中落下"},
        {1019, {575, 185, 70, 20}, "斜め下移動"},
        {1054, {10, 570, 80, 20}, "空中強やられ"},
        {1056, {240, 370, 100, 20}, "しゃがみ強やられ"},
        {1363, {345, 370, 140, 120}, nullptr},
        {1107, {500, 520, 80, 20}, "下段弱右回転"},
        {1108, {730, 345, 100, 20}, "上段強上下反転"},
        {1033, {730, 520, 100, 20}, "下段弱左回転"},
        {1310, {835, 520, 140, 120}, nullptr},
    };
    for (const Placed& p : placed) {
        EXPECT_EQ(PlaceOf(p.id), p.place) << p.id;
        EXPECT_TRUE(View().Control(p.id)->IsWindowVisible()) << p.id;
        if (p.caption) {
            EXPECT_EQ(View().Control(p.id)->GetWindowText(), p.caption) << p.id;
        }
    }
}

TEST_F(EditorCharacterPage, StoresTheShadowPictureBelowTheCountPlus100ElseWrites100) {
    struct Case {
        const char* typed;
        int32_t stored;
    };
    ASSERT_TRUE(Start());
    AddActions(2);
    // The limit is 12 + 100 = 112, so 111 is the highest number kept, 112 and 5000 both turn into
    // 100, and 0 stays 0.
    Doc().m_Basic.pictureCount = 12;
    for (const Case& c : {Case{"111", 111}, Case{"112", 100}, Case{"5000", 100}, Case{"0", 0}}) {
        SCOPED_TRACE(c.typed);
        ShowCharacter(0);
        TypeInto(View().m_editNum1223, c.typed);
        // Valid values go into the other fields in every round, to show that a replaced picture
        // number does not keep the rest from being stored.
        TypeInto(View().m_editNum1225, "-40");
        TypeInto(View().m_editNum1226, "25");
        Combo(1339).SetCurSel(1);
        Leave();
        EXPECT_EQ(Character(0).shadowPicture, c.stored);
        EXPECT_EQ(Character(0).shadowX, -40);
        EXPECT_EQ(Character(0).shadowY, 25);
        EXPECT_EQ(Character(0).neutralAction, 1);
        EXPECT_EQ(Character(0).action, Character(0).neutralAction);
    }
}

// Guard: with a picture count near the int limit, as a work file may hold
// it, every typed shadow picture lies below the count plus 100 and is kept.
TEST_F(EditorCharacterPage, AShadowPictureBelowAHugePictureCountIsStoredAsTyped) {
    auto doc = std::make_unique<CNadriDoc>();  // too large for the stack
    doc->OnNewDocument();
    // Adding 100 gives 2147483737, which is 90 more than a 32-bit int can hold. A limit computed
    // in that type would overflow, and the comparison could then refuse even 5.
    doc->m_Basic.pictureCount = 2147483637;
    const std::string path = Temp().File("count.nrd");
    ASSERT_EQ(fighterdata::SaveWorkFile(*doc, path), fighterdata::WorkFileStatus::OK);
    ASSERT_TRUE(Start({path}));
    // Makes sure the count survived saving and loading; with a smaller one the cases below would
    // meet a different limit.
    ASSERT_EQ(Doc().m_Basic.pictureCount, 2147483637);
    for (const char* typed : {"5", "111", "2000", "2147483647", "-2147483648"}) {
        SCOPED_TRACE(typed);
        ShowCharacter(0);
        TypeInto(View().m_editNum1223, typed);
        // Not the basic page: its store would count the pictures again.
        Leave();
        EXPECT_EQ(Character(0).shadowPicture, std::stoll(typed));
    }
}

TEST_F(EditorCharacterPage, StoresEachComboAsItsActionOrItsNoneValue) {
    ASSERT_TRUE(Start());
    AddActions(4);
    Character(0).action = 3;
    ShowCharacter(0);
    // Every combo chosen: combo id -> int of the record.
    struct Field {
        int combo;
        int field;
    };
    // The table covers ints 492 to 535 without a gap. Combo ids mostly rise with the fields, but
    // the four for 525 to 528 lie outside the run and are listed by hand.
    std::vector<Field> fields = {{1256, 533}, {1336, 534}, {1258, 535}};
    for (int i = 0; i < 25; ++i) fields.push_back({1339 + i, 492 + i});
    for (int i = 0; i < 8; ++i) fields.push_back({1364 + i, 517 + i});
    for (int i = 0; i < 4; ++i) fields.push_back({1372 + i, 529 + i});
    const int leftRotations[] = {1259, 1262, 1309, 1310};
    for (int i = 0; i < 4; ++i) fields.push_back({leftRotations[i], 525 + i});
    // 3 + 25 + 8 + 4 + 4 fields, the same number as 535 - 492 + 1.
    ASSERT_EQ(fields.size(), 44u);
    // Neighbouring table entries get different actions, so a combo stored into the next one's
    // field is noticed.
    for (std::size_t i = 0; i < fields.size(); ++i) Combo(fields[i].combo).SetCurSel(static_cast<int>(i % 4));
    Leave();
    // The record seen as a flat array of ints. The pointer is used again after the second store,
    // which relies on the page writing into the same record.
    const int32_t* ints = Character(0).Ints();
    for (std::size_t i = 0; i < fields.size(); ++i)
        EXPECT_EQ(ints[fields[i].field], static_cast<int32_t>(i % 4)) << fields[i].combo;
    EXPECT_EQ(Character(0).action, Character(0).neutralAction);
    // Combo 1339 is at index 3 of the table, and 3 % 4 is 3.
    EXPECT_EQ(Character(0).action, 3);

    // Nothing chosen: NONE for the actions, 0 for the hit images.
    ShowCharacter(0);
    for (const Field& f : fields) Combo(f.combo).SetCurSel(-1);
    Leave();
    // Ints 517 to 532 are the sixteen hit images. Their empty value 0 is also the index of the
    // first action, so the record cannot tell the two apart.
    for (const Field& f : fields)
        EXPECT_EQ(ints[f.field], (f.field >= 517 && f.field <= 532) ? 0 : NONE) << f.combo;
    EXPECT_EQ(Character(0).action, NONE);
}

TEST_F(EditorCharacterPage, WithNoActionsEveryComboIsEmptyAndTheStoreWritesTheNoneValues) {
    ASSERT_TRUE(Start());
    int32_t* ints = Character(0).Ints();
    // 7 lies past the empty action list, so no combo can select it and the store has to replace it
    // everywhere.
    for (int i = 492; i <= 535; ++i) ints[i] = 7;
    ShowCharacter(0);
    for (int id : {1256, 1336, 1258, 1259, 1262, 1309, 1310}) EXPECT_EQ(Combo(id).GetCount(), 0) << id;
    for (int id = 1339; id <= 1375; ++id) EXPECT_EQ(Combo(id).GetCount(), 0) << id;
    Leave();
    for (int i = 492; i <= 535; ++i) EXPECT_EQ(ints[i], (i >= 517 && i <= 532) ? 0 : NONE) << i;
}

TEST_F(EditorCharacterPage, AddsUpToFiveCharactersAndClearsTheTypedNameEveryTime) {
    ASSERT_TRUE(Start());
    ClickTab(nadri::PAGE_CHARACTER);
    auto& selector = View().m_cmbCharacter;
    const auto* edit = static_cast<compat::forms::detail::ComboWidget*>(selector.Widget())->EditField();
    TypeIntoSelector(selector, "");
    ClickButton(View().m_btnAddCharacter);  // an empty name adds nothing
    EXPECT_EQ(Doc().m_nCharacterCount, 1);
    // The document starts with one character, so the fourth name fills the fifth place and the
    // last is refused, yet its text is cleared too. The repeated name shows that duplicates are
    // accepted.
    for (const char* name : {"二", "三", "三", "五", "六"}) {
        SCOPED_TRACE(name);
        TypeIntoSelector(selector, name);
        ClickButton(View().m_btnAddCharacter);
        EXPECT_TRUE(edit->text().isEmpty());
        EXPECT_EQ(selector.GetCurSel(), -1);
        EXPECT_EQ(View().m_nCurCharacter, NONE);
    }
    ASSERT_EQ(Doc().m_nCharacterCount, 5);
    const char* names[] = {"通常", "二", "三", "三", "五"};  // the sixth was refused
    ASSERT_EQ(selector.GetCount(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(Doc().m_strCharacterName[i], names[i]);
        EXPECT_EQ(selector.GetLBText(i), names[i]);
    }
}

TEST_F(EditorCharacterPage, DeletingTheFirstOfThreeMovesTheOthersAndTheFramesNamingThem) {
    ASSERT_TRUE(Start());
    Doc().AddCharacter("B");
    Doc().AddCharacter("C");
    Character(1).shadowX = 11;
    Character(2).shadowX = 22;
    Doc().AddAction("change");
    for (int target : {0, 1, 2}) {
        // Position -1 appends, so the frame added in each round is found at index target.
        Doc().AddFrame(0, -1, FRAME_CHARACTER_CHANGE);
        Rec().m_pFrame[0][target]->character = target;
    }
    Doc().AddFrame(0, -1, FRAME_SOUND);
    Rec().m_pFrame[0][3]->character = 2;  // not a character change: left alone
    ShowCharacter(0);
    ClickButton(View().m_btnDeleteCharacter);

    ASSERT_EQ(Doc().m_nCharacterCount, 2);
    EXPECT_EQ(Doc().m_strCharacterName[0], "B");
    EXPECT_EQ(Doc().m_strCharacterName[1], "C");
    EXPECT_EQ(Character(0).shadowX, 11);
    EXPECT_EQ(Character(1).shadowX, 22);
    ASSERT_EQ(View().m_cmbCharacter.GetCount(), 2);
    EXPECT_EQ(View().m_cmbCharacter.GetLBText(0), "B");
    EXPECT_EQ(View().m_cmbCharacter.GetLBText(1), "C");
    EXPECT_EQ(View().m_cmbCharacter.GetCurSel(), -1);
    EXPECT_EQ(View().m_nCurCharacter, NONE);
    EXPECT_FALSE(View().m_grpBox1024.IsWindowVisible());
    EXPECT_EQ(Rec().m_pFrame[0][0]->character, 0);  // the deleted one: the first character
    EXPECT_EQ(Rec().m_pFrame[0][1]->character, 0);
    // References above the deleted index move down by one: 2 becomes 1, which is where C now
    // stands.
    EXPECT_EQ(Rec().m_pFrame[0][2]->character, 1);
    EXPECT_EQ(Rec().m_pFrame[0][3]->character, 2);

    // Down to one character nothing more is deleted.
    PickFromSelector(View().m_cmbCharacter, 1);
    ClickButton(View().m_btnDeleteCharacter);
    // The deletion before this cleared the selection. Without a new pick, the refusal could come
    // from having nothing selected instead of from the last character being kept.
    PickFromSelector(View().m_cmbCharacter, 0);
    ClickButton(View().m_btnDeleteCharacter);
    EXPECT_EQ(Doc().m_nCharacterCount, 1);
    EXPECT_EQ(Doc().m_strCharacterName[0], "B");
}

TEST_F(EditorCharacterPage, TypingANameHidesTheFieldsAfterStoringThem) {
    ASSERT_TRUE(Start());
    ShowCharacter(0);
    TypeInto(View().m_editNum1225, "9");
    // Typing drops the selection, so the 9 must reach character 0 before m_nCurCharacter becomes
    // NONE; after that there is no character left to store into.
    TypeIntoSelector(View().m_cmbCharacter, "x");
    EXPECT_EQ(Character(0).shadowX, 9);
    EXPECT_EQ(View().m_nCurCharacter, NONE);
    EXPECT_FALSE(View().m_editNum1225.IsWindowVisible());
    EXPECT_TRUE(View().m_btnAddCharacter.IsWindowVisible());
}

}  // namespace
}  // namespace nadri_test
