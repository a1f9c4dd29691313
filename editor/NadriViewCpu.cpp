// The computer-play page of CNadriView: per character the settings, the
// patterns (added, deleted, moved up and down) and each pattern's items.

#include <algorithm>
#include <string>

#include "editor/NadriView.h"
#include "editor/PageSelection.h"
#include "fighterdata/NadriDoc.h"

using compat::forms::ComboBox;
using compat::forms::Notify;
using compat::forms::SpinButton;
using compat::forms::Window;

namespace {

// These bounds are handed to the spin buttons' SetRange; StoreCpuPage copies the number members
// without comparing them with any of them. BOX_LIMIT serves with both signs, so a box edge runs
// from -10000 to 10000 on its spin.
constexpr int MAX_DISTANCE = 10000;
constexpr int MAX_GUARD_RATE = 100;
constexpr int BOX_LIMIT = 10000;
constexpr int MAX_ITEM_FRAMES = 10000;

// The same controls serve several layouts: label 1007 captions the top edge of a pattern's box and
// also the frames of an item. Position and visibility are therefore set anew on each use instead
// of being relied on from the last one.
void Place(Window& control, int x, int y, int width, int height) {
    control.MoveWindow(x, y, width, height);
    control.ShowWindow(true);
}

void Label(Window& label, const char* caption, int x, int y, int width) {
    label.SetWindowText(caption);
    Place(label, x, y, width, 20);
}

// The caller passes the right edge of the matching edit as x, so the two touch: an edit at 320
// with width 80 gets its spin at 400.
void Spin(SpinButton& spin, int x, int y, int low, int high) {
    spin.SetRange(low, high);
    Place(spin, x, y, 20, 20);
}

// Turns the combo's negative "nothing chosen" result into NONE, the value the document uses for no
// action. There is no upper check, because the position comes from the combo's own entries.
int SelectionOrNone(const ComboBox& combo) {
    const int chosen = combo.GetCurSel();
    return chosen < 0 ? NONE : chosen;
}

}  // namespace

// The ids registered through RouteOnPage carry the page along, as some of them have a second role
// elsewhere: 1031 and 1032 add and delete counters on the counter page, and 1120 lists the frames
// on the action page. The handlers over there test the current tab themselves.
void CNadriView::RegisterCpuHandlers() {
    RouteOnPage(nadri::PAGE_CPU, 1415, Notify::SELECTION_CHANGED, [this] { OnSelchangeCpuItem(); });
    OnNotify(1410, Notify::SELECTION_CHANGED, [this] { OnSelchangePatternCombo(); });
    OnNotify(1410, Notify::EDIT_CHANGED, [this] { OnEditchangePatternCombo(); });
    RouteOnPage(nadri::PAGE_CPU, 1120, Notify::SELECTION_CHANGED, [this] { OnSelchangeCpuCharacter(); });
    RouteOnPage(nadri::PAGE_CPU, 1029, Notify::CLICKED, [this] { OnAddCpuPattern(); });
    RouteOnPage(nadri::PAGE_CPU, 1043, Notify::CLICKED, [this] { OnDeleteCpuPattern(); });
    RouteOnPage(nadri::PAGE_CPU, 1031, Notify::CLICKED, [this] { OnMoveCpuPatternUp(); });
    RouteOnPage(nadri::PAGE_CPU, 1032, Notify::CLICKED, [this] { OnMoveCpuPatternDown(); });
    RouteOnPage(nadri::PAGE_CPU, 1103, Notify::CLICKED, [this] { OnAddCpuItem(); });
    RouteOnPage(nadri::PAGE_CPU, 1115, Notify::CLICKED, [this] { OnDeleteCpuItem(); });
}

// Stores the old character's values while the selection members still name it, then reads the new
// choice and fills the settings from it. Changing the members before StorePage would write the
// fields of one character into another.
void CNadriView::OnSelchangeCpuCharacter() {
    StorePage();
    UpdateData(true);
    HideCpuFields();
    CNadriDoc& doc = *GetDocument();
    // On this page the frame list holds the characters. The count is capped at MAX_CHARACTERS, the
    // same bound the other handlers here test the character index against.
    m_nCurCpuCharacter =
        nadri::CheckedSelection(m_lstFrame.GetCurSel(), std::min(doc.m_nCharacterCount, MAX_CHARACTERS));
    m_cmbCpuPattern.ResetContent();
    // Pattern and item indices count within one character, so they mean nothing for the next one.
    // With the pattern at NONE, StoreCpuPage saves the settings and stops there.
    m_nCurCpuPattern = NONE;
    m_nCurCpuItem = NONE;
    // Guard: the items of the pattern chosen before go too; left listed, they
    // would stand for a pattern of another character.
    m_lstStatusObject.ResetContent();
    m_lstStatusObject.SetCurSel(-1);
    if (m_nCurCpuCharacter != NONE) {
        const int c = m_nCurCpuCharacter;
        // Entries are added in document order, so a position in the combo is also the index of the
        // pattern.
        for (int p = 0; p < doc.m_nCpuPatternCount[c]; ++p)
            m_cmbCpuPattern.InsertString(-1, doc.m_strCpuPatternName[c][p]);
        CCpuSettings& settings = doc.m_CpuSettings[c];

        Label(m_stLabel1001, "ターゲット", 320, 40, 100);
        // This combo is shared with the action page, where OnAddFrame reads a frame kind from it,
        // so its entries are replaced here. StoreCpuPage writes the position back as the target
        // rule: the first entry is 0, the second is 1, and reordering them would change the
        // meaning of stored data.
        m_cmbKind.ResetContent();
        m_cmbKind.InsertString(-1, "ＨＰが少ない");
        m_cmbKind.InsertString(-1, "ＨＰが多い");
        m_cmbKind.SetCurSel(nadri::ListPosition(settings.targetRule, m_cmbKind.GetCount()));
        Place(m_cmbKind, 320, 65, 100, 230);

        Label(m_stLabel1002, "間合い", 320, 90, 100);
        // Numbers go into the member, not into the edit; they reach the screen through
        // UpdateData(false) at the end of the method.
        m_nNum1223 = settings.distance;
        Place(m_editNum1223, 320, 115, 80, 20);
        Spin(m_spin1224, 400, 115, 0, MAX_DISTANCE);

        // Three action choices differ just in label, caption, height and value, so a local table
        // holds references to their controls. The combo sits 25 below its label: the row at 140
        // puts its combo at 165.
        struct ActionField {
            Window& label;
            const char* caption;
            int y;
            ComboBox& combo;
            int action;
        };
        const ActionField actions[] = {
            {m_stLabel1006, "ライン移動", 140, m_cmbField1258, settings.lineMoveAction},
            {m_stLabel1015, "上段ガード", 190, m_cmbField1339, settings.highGuardAction},
            {m_stLabel1013, "下段ガード", 240, m_cmbField1340, settings.lowGuardAction},
        };
        for (const ActionField& field : actions) {
            Label(field.label, field.caption, 320, field.y, 100);
            field.combo.ResetContent();
            // The list is rebuilt from the current action names, so that a position equals an
            // action index. StoreCpuPage depends on that when it saves the position as the action.
            for (int a = 0; a < doc.m_nActionCount; ++a) field.combo.InsertString(-1, doc.m_strActionName[a]);
            field.combo.SetCurSel(nadri::ListPosition(field.action, field.combo.GetCount()));
            Place(field.combo, 320, field.y + 25, 100, 255);
        }

        // Kept on purpose: a guard rate of NONE becomes 0 in the document as
        // soon as the character is chosen.
        if (settings.guardRate == NONE) settings.guardRate = 0;
        Label(m_stLabel1014, "防御率", 320, 290, 100);
        m_nNum1231 = settings.guardRate;
        Place(m_editNum1231, 320, 315, 80, 20);
        Spin(m_spin1270, 400, 315, 0, MAX_GUARD_RATE);
    }
    UpdateData(false);
    DrawPreview();
}

// StorePage must run while m_nCurCpuPattern still names the pattern being left; ShowCpuPattern
// then takes the new one from the combo.
void CNadriView::OnSelchangePatternCombo() {
    StorePage();
    // Hiding has to wait for the store: StoreCpuPage looks at whether the preview is visible to
    // decide if the pattern's fields hold anything to save.
    HideCpuFields();
    UpdateData(true);
    ShowCpuPattern();
}

// Rebuilds the item list and the pattern's fields from the document, taking character and pattern
// from the lists on screen. It stores nothing itself, so callers must have saved any edits they
// want to keep before calling it.
void CNadriView::ShowCpuPattern() {
    CNadriDoc& doc = *GetDocument();
    m_nCurCpuCharacter =
        nadri::CheckedSelection(m_lstFrame.GetCurSel(), std::min(doc.m_nCharacterCount, MAX_CHARACTERS));
    // The pattern count is indexed by character, so it is read after the character is known to
    // exist; with NONE the index would lie outside the array.
    m_nCurCpuPattern = m_nCurCpuCharacter == NONE
                           ? NONE
                           : nadri::CheckedSelection(m_cmbCpuPattern.GetCurSel(),
                                                     doc.m_nCpuPatternCount[m_nCurCpuCharacter]);
    // No item is chosen after this method, which lets StoreCpuPage go on to the pattern's fields
    // instead of taking the item's branch.
    m_nCurCpuItem = NONE;
    m_lstStatusObject.ResetContent();
    if (m_nCurCpuPattern != NONE) {
        const int c = m_nCurCpuCharacter;
        const int p = m_nCurCpuPattern;
        // Each item gets an entry, even one whose action has no name, so that list position and
        // item index stay equal for OnSelchangeCpuItem and OnDeleteCpuItem.
        for (int i = 0; i < doc.m_nCpuItemCount[c][p]; ++i) {
            const int action = doc.m_pCpuItem[c][p][i]->action;
            // An action beyond the names shows an empty entry.
            m_lstStatusObject.InsertString(
                -1, nadri::Selects(action, doc.m_nActionCount) ? doc.m_strActionName[action] : "");
        }
        // Showing the preview also marks the pattern's fields as live: StoreCpuPage tests its
        // visibility before saving them.
        Place(m_picCpuRange, 425, 40, 320, 240);
        const CCpuPattern& pattern = *doc.m_pCpuPattern[c][p];
        Label(m_stLabel1011, "左", 425, 285, 35);
        // The box is kept as left, top, right, bottom at indices 0 to 3, matching edits 1226 to
        // 1229 in that order, although the screen puts left beside right and top beside bottom.
        m_nNum1226 = pattern.box[0];
        Place(m_editNum1226, 465, 285, 60, 20);
        Spin(m_spin1265, 525, 285, -BOX_LIMIT, BOX_LIMIT);
        Label(m_stLabel1007, "上", 425, 310, 35);
        m_nNum1227 = pattern.box[1];
        Place(m_editNum1227, 465, 310, 60, 20);
        Spin(m_spin1266, 525, 310, -BOX_LIMIT, BOX_LIMIT);
        Label(m_stLabel1008, "右", 550, 285, 35);
        m_nNum1228 = pattern.box[2];
        Place(m_editNum1228, 590, 285, 60, 20);
        Spin(m_spin1267, 650, 285, -BOX_LIMIT, BOX_LIMIT);
        Label(m_stLabel1009, "下", 550, 310, 35);
        m_nNum1229 = pattern.box[3];
        Place(m_editNum1229, 590, 310, 60, 20);
        Spin(m_spin1268, 650, 310, -BOX_LIMIT, BOX_LIMIT);
        Label(m_stLabel1010, "発生率", 425, 335, 80);
        m_nNum1230 = pattern.rate;
        Place(m_editNum1230, 510, 335, 60, 20);
        Spin(m_spin1269, 570, 335, -BOX_LIMIT, BOX_LIMIT);
        Label(m_stLabel1012, "判定矩形", 425, 360, 80);
        m_cmbField1341.ResetContent();
        for (const char* kind : {"やられ矩形", "画像矩形", "攻撃矩形", "ガード矩形"})
            m_cmbField1341.InsertString(-1, kind);
        // The position in this list is what StoreCpuPage saves as rectKind, so the order of the
        // four entries above is part of the data's meaning.
        m_cmbField1341.SetCurSel(nadri::ListPosition(pattern.rectKind, m_cmbField1341.GetCount()));
        Place(m_cmbField1341, 510, 360, 100, 80);
    }
    UpdateData(false);
    DrawPreview();
}

// Switches the page from the pattern's fields to the single field of an item. The store comes
// first, while m_nCurCpuItem still tells whether an item or the pattern is being left.
void CNadriView::OnSelchangeCpuItem() {
    StorePage();
    UpdateData(true);
    HideCpuFields();
    CNadriDoc& doc = *GetDocument();
    m_nCurCpuCharacter =
        nadri::CheckedSelection(m_lstFrame.GetCurSel(), std::min(doc.m_nCharacterCount, MAX_CHARACTERS));
    m_nCurCpuPattern = m_nCurCpuCharacter == NONE
                           ? NONE
                           : nadri::CheckedSelection(m_cmbCpuPattern.GetCurSel(),
                                                     doc.m_nCpuPatternCount[m_nCurCpuCharacter]);
    // Each level is looked up after the one above it proved valid, since the item counts are
    // indexed by both character and pattern.
    m_nCurCpuItem = m_nCurCpuPattern == NONE
                        ? NONE
                        : nadri::CheckedSelection(m_lstStatusObject.GetCurSel(),
                                                  doc.m_nCpuItemCount[m_nCurCpuCharacter][m_nCurCpuPattern]);
    if (m_nCurCpuItem != NONE) {
        Label(m_stLabel1007, "次のアクションまで", 425, 40, 100);
        // Member 1226 now carries the item's frames; with a pattern on show it carries the left
        // edge of the box. StoreCpuPage has to tell the two uses apart.
        m_nNum1226 = doc.m_pCpuItem[m_nCurCpuCharacter][m_nCurCpuPattern][m_nCurCpuItem]->frames;
        Place(m_editNum1226, 425, 65, 80, 20);
        Spin(m_spin1265, 505, 65, 0, MAX_ITEM_FRAMES);
    }
    UpdateData(false);
}

// Typing in the combo means a new name rather than a chosen pattern. The old pattern is stored and
// let go, while the typed text stays for OnAddCpuPattern to read.
void CNadriView::OnEditchangePatternCombo() {
    StorePage();
    m_lstStatusObject.ResetContent();
    m_nCurCpuPattern = NONE;
    m_nCurCpuItem = NONE;
    m_lstStatusObject.SetCurSel(-1);
    HideCpuFields();
}

void CNadriView::OnAddCpuPattern() {
    StorePage();
    UpdateData(true);
    CNadriDoc& doc = *GetDocument();
    const std::string name = m_cmbCpuPattern.GetWindowText();
    if (nadri::Selects(m_nCurCpuCharacter, MAX_CHARACTERS)) {
        const int c = m_nCurCpuCharacter;
        // An empty name or a full list adds nothing, yet the selection and the typed text are
        // cleared below all the same.
        if (!name.empty() && doc.m_nCpuPatternCount[c] < MAX_CPU_PATTERNS) {
            doc.AddCpuPattern(c, name);
            // After the add the new pattern is the last one, at count - 1. Its name is read back
            // from the document so that the combo shows what was kept.
            m_cmbCpuPattern.InsertString(-1, doc.m_strCpuPatternName[c][doc.m_nCpuPatternCount[c] - 1]);
        }
        HideCpuFields();
        m_lstStatusObject.ResetContent();
        m_lstStatusObject.SetCurSel(-1);
        m_nCurCpuPattern = NONE;
        m_nCurCpuItem = NONE;
        m_cmbCpuPattern.SetCurSel(-1);
        m_cmbCpuPattern.SetWindowText("");
    }
    UpdateData(false);
}

void CNadriView::OnDeleteCpuPattern() {
    CNadriDoc& doc = *GetDocument();
    const int c = m_nCurCpuCharacter;
    if (nadri::Selects(c, MAX_CHARACTERS) && nadri::Selects(m_nCurCpuPattern, doc.m_nCpuPatternCount[c])) {
        // The document and the combo must lose the same position to stay aligned, so
        // m_nCurCpuPattern is set to NONE after both have used it. The cleanup below the condition
        // runs even if nothing was deleted.
        doc.DeleteCpuPattern(c, m_nCurCpuPattern);
        m_cmbCpuPattern.DeleteString(m_nCurCpuPattern);
        HideCpuFields();
    }
    m_lstStatusObject.ResetContent();
    m_nCurCpuItem = NONE;
    m_lstStatusObject.SetCurSel(-1);
    m_cmbCpuPattern.SetCurSel(-1);
    m_nCurCpuPattern = NONE;
    m_cmbCpuPattern.SetWindowText("");
}

void CNadriView::OnMoveCpuPatternUp() {
    StorePage();
    UpdateData(true);
    CNadriDoc& doc = *GetDocument();
    const int c = m_nCurCpuCharacter;
    const int p = m_nCurCpuPattern;
    // The first pattern has nothing above it, hence p >= 1 on top of the range check.
    if (nadri::Selects(c, MAX_CHARACTERS) && p >= 1 && nadri::Selects(p, doc.m_nCpuPatternCount[c])) {
        // The swap comes before the combo is changed, because the name inserted is read from the
        // pattern's new place. With p = 2, patterns 2 and 1 change places, entry 2 is removed and
        // the moved name goes in at 1.
        doc.SwapCpuPatterns(c, p, p - 1);
        m_cmbCpuPattern.DeleteString(p);
        m_cmbCpuPattern.InsertString(p - 1, doc.m_strCpuPatternName[c][p - 1]);
        m_cmbCpuPattern.SetCurSel(p - 1);
        // The items moved with their pattern: the list and its choice stay.
        m_nCurCpuPattern = p - 1;
    }
    UpdateData(false);
}

void CNadriView::OnMoveCpuPatternDown() {
    // Guard: stored first, as moving up does, so values typed into the
    // pattern's fields go with it.
    StorePage();
    UpdateData(true);
    CNadriDoc& doc = *GetDocument();
    const int c = m_nCurCpuCharacter;
    const int p = m_nCurCpuPattern;
    // The last pattern can't move down, so the bound is one less than the count: of three
    // patterns, 0 and 1 pass and 2 is refused.
    if (nadri::Selects(c, MAX_CHARACTERS) && nadri::Selects(p, doc.m_nCpuPatternCount[c] - 1)) {
        doc.SwapCpuPatterns(c, p + 1, p);
        m_cmbCpuPattern.DeleteString(p);
        // Removing entry p shifts the later ones up by one, so inserting at p + 1 lands just after
        // the former neighbour. With p = 0, the old entry 1 becomes 0 and the moved name becomes
        // 1.
        m_cmbCpuPattern.InsertString(p + 1, doc.m_strCpuPatternName[c][p + 1]);
        m_cmbCpuPattern.SetCurSel(p + 1);
        m_nCurCpuPattern = p + 1;
        // The listed items still belong to the moved pattern and stay; just the choice among them
        // is dropped.
        m_lstStatusObject.SetCurSel(-1);
        m_nCurCpuItem = NONE;
    }
    UpdateData(false);
}

// Appends the action chosen in m_cmbCpuAction to the current pattern. If a selection is absent or
// the pattern is full, nothing is added, but the page still returns to the pattern's fields.
void CNadriView::OnAddCpuItem() {
    StorePage();
    UpdateData(true);
    CNadriDoc& doc = *GetDocument();
    const int c = m_nCurCpuCharacter;
    const int p = m_nCurCpuPattern;
    const int action = nadri::CheckedSelection(m_cmbCpuAction.GetCurSel(), doc.m_nActionCount);
    if (nadri::Selects(c, MAX_CHARACTERS) && nadri::Selects(p, doc.m_nCpuPatternCount[c]) && action != NONE) {
        const std::string name = m_cmbCpuAction.GetWindowText();
        if (!name.empty() && doc.m_nCpuItemCount[c][p] < MAX_CPU_ITEMS) {
            doc.AddCpuItem(c, p, action);
            m_lstStatusObject.InsertString(-1, name);
        }
    }
    HideCpuFields();
    m_nCurCpuItem = NONE;
    m_lstStatusObject.SetCurSel(-1);
    // Shown again from the document, without a second store: adding an item
    // leaves the pattern as the store above left it.
    ShowCpuPattern();
}

void CNadriView::OnDeleteCpuItem() {
    CNadriDoc& doc = *GetDocument();
    const int c = m_nCurCpuCharacter;
    const int p = m_nCurCpuPattern;
    const int i = m_nCurCpuItem;
    // The order of the tests matters: the pattern count needs a valid character, and the item
    // count needs a valid character and pattern.
    if (nadri::Selects(c, MAX_CHARACTERS) && nadri::Selects(p, doc.m_nCpuPatternCount[c]) &&
        nadri::Selects(i, doc.m_nCpuItemCount[c][p])) {
        doc.DeleteCpuItem(c, p, i);
        m_lstStatusObject.DeleteString(i);
        HideCpuFields();
    }
    m_nCurCpuItem = NONE;
    // With the item gone, the pattern's fields take the place of its frames field, and the list is
    // refilled with the new numbering.
    ShowCpuPattern();
}

// StorePage calls this after UpdateData(true), so the number members hold what is on screen. The
// character's settings are saved first; then either the item's frames or the pattern's fields
// follow, not both.
void CNadriView::StoreCpuPage() {
    CNadriDoc& doc = *GetDocument();
    const int c = m_nCurCpuCharacter;
    if (!nadri::Selects(c, MAX_CHARACTERS)) return;
    CCpuSettings& settings = doc.m_CpuSettings[c];
    // Kept on purpose: with no target rule chosen the rule becomes -1.
    settings.targetRule = m_cmbKind.GetCurSel();
    settings.distance = m_nNum1223;
    // Guard: int 3 has no field on this page; it keeps its value instead of
    // taking an edit another page filled.
    settings.lineMoveAction = SelectionOrNone(m_cmbField1258);
    settings.highGuardAction = SelectionOrNone(m_cmbField1339);
    settings.lowGuardAction = SelectionOrNone(m_cmbField1340);
    settings.guardRate = m_nNum1231;

    const int p = m_nCurCpuPattern;
    if (!nadri::Selects(p, doc.m_nCpuPatternCount[c])) return;
    // The fields are on show from the handler that showed them until a hide
    // routine hides them: the preview stands with the pattern's fields, the
    // item's frames edit alone with the item's field.
    const bool patternShown = m_picCpuRange.IsWindowVisible();
    const bool itemShown = !patternShown && m_editNum1226.IsWindowVisible();
    const int i = m_nCurCpuItem;
    // A chosen item ends the store here. Member 1226 then holds frames, and going on would write
    // them into the left edge of the pattern's box.
    if (i >= 0) {
        if (itemShown && i < doc.m_nCpuItemCount[c][p]) doc.m_pCpuItem[c][p][i]->frames = m_nNum1226;
        return;
    }
    if (!patternShown) return;
    CCpuPattern& pattern = *doc.m_pCpuPattern[c][p];
    // Guard: the trigger box is stored smaller end first on each axis, however
    // it was typed or dragged; the fields then show what was stored.
    const int left = std::min(m_nNum1226, m_nNum1228);
    // Typing left 50 and right -30 stores -30 in box[0] and 50 in box[2].
    const int right = std::max(m_nNum1226, m_nNum1228);
    const int top = std::min(m_nNum1227, m_nNum1229);
    const int bottom = std::max(m_nNum1227, m_nNum1229);
    // The sorted values go back into the members, and UpdateData(false) in StorePage puts them on
    // screen.
    m_nNum1226 = left;
    m_nNum1227 = top;
    m_nNum1228 = right;
    m_nNum1229 = bottom;
    pattern.box[0] = m_nNum1226;
    pattern.box[1] = m_nNum1227;
    pattern.box[2] = m_nNum1228;
    pattern.box[3] = m_nNum1229;
    pattern.rate = m_nNum1230;
    const int kind = m_cmbField1341.GetCurSel();
    // No choice is stored as the first kind, 0, unlike the action combos above, which store NONE.
    pattern.rectKind = kind < 0 ? 0 : kind;
}
