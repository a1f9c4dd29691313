// The character page: the shadow and the action references of a character,
// adding and deleting characters.

#include <cstdint>
#include <span>

#include "compat/forms/controls.h"
#include "editor/NadriView.h"
#include "editor/PageSelection.h"
#include "fighterdata/NadriDoc.h"

using compat::forms::ComboBox;
using compat::forms::Notify;
using compat::forms::Rect;

namespace {

// Shadow pictures are numbered from this; the store keeps a number below the
// picture count plus this base and writes the base itself otherwise.
constexpr int SHADOW_PICTURE_BASE = 100;

// Also the drop from a shadow label to its edit, so a change here moves the shadow numbers as well
// as the reference rows.
constexpr int ROW_STEP = 25;
constexpr int COMBO_WIDTH = 140;
constexpr int COMBO_HEIGHT = 120;

// One action reference: its label, its combo and the character's int.
struct ReferenceRow {
    int label;
    const char* text;
    int combo;
    // An index into the array returned by CCharacter::Ints(), counted in ints and not in bytes.
    // The tables below use 492 to 535, each once; a repeated number would let the later row
    // overwrite the earlier one in StoreCharacterPage.
    int field;
};

// A column of reference rows inside a group box.
struct ReferenceColumn {
    // Coordinates are in the same space as the group boxes' places and not relative to the box:
    // the ground column at x 345 lies in the box that starts at 340.
    int labelX;
    int labelWidth;
    int comboX;
    int firstY;
    std::span<const ReferenceRow> rows;
    int32_t none;  // stored when nothing is chosen
};

// These three combos lie outside the run 1339 to 1375, so OnSelchangeCharacterCombo lists them by
// number for emptying. A row given another combo outside that run must be added there too.
constexpr ReferenceRow EVENT_ROWS[] = {
    {1004, "開始時", 1256, 533},
    {1005, "勝ち", 1336, 534},
    {1006, "勝ち（空中）", 1258, 535},
};
constexpr ReferenceRow GROUND_ROWS[] = {
    {1007, "通常", 1339, 492},       {1008, "歩き", 1340, 493},       {1009, "上ジャンプ", 1341, 494},
    {1010, "前ジャンプ", 1342, 495}, {1011, "後ジャンプ", 1343, 496}, {1012, "しゃがみ", 1344, 497},
    {1013, "空中落下", 1345, 498},
};
constexpr ReferenceRow AIR_ROWS[] = {
    {1014, "通常", 1346, 499},   {1015, "左右移動", 1347, 500},   {1016, "上移動", 1348, 501},
    {1017, "下移動", 1349, 502}, {1018, "斜め上移動", 1350, 503}, {1019, "斜め下移動", 1351, 504},
};
constexpr ReferenceRow HIT_ROWS[] = {
    {1020, "上段強やられ", 1352, 505}, {1021, "下段強やられ", 1353, 506}, {1022, "上段弱やられ", 1354, 507},
    {1023, "下段弱やられ", 1355, 508}, {1049, "上吹っ飛び", 1356, 509},   {1050, "前のめり", 1357, 510},
    {1051, "後ろ吹っ飛び", 1358, 511}, {1052, "浮き", 1359, 512},         {1053, "空中弱やられ", 1360, 513},
    {1054, "空中強やられ", 1361, 514},
};
constexpr ReferenceRow CROUCH_HIT_ROWS[] = {
    {1055, "しゃがみ弱やられ", 1362, 515},
    {1056, "しゃがみ強やられ", 1363, 516},
};
constexpr ReferenceRow IMAGE_ROWS[] = {
    {1057, "上段強やられ", 1364, 517}, {1058, "下段強やられ", 1365, 518}, {1059, "上段弱やられ", 1366, 519},
    {1060, "下段弱やられ", 1367, 520}, {1061, "上段強右回転", 1368, 521}, {1105, "下段強右回転", 1369, 522},
    {1106, "上段弱右回転", 1370, 523}, {1107, "下段弱右回転", 1371, 524},
};
// The upside-down images (ints 529-532) stand above the left rotations (525-528).
constexpr ReferenceRow IMAGE_SECOND_ROWS[] = {
    {1108, "上段強上下反転", 1372, 529}, {1109, "下段強上下反転", 1373, 530},
    {1110, "上段弱上下反転", 1374, 531}, {1111, "下段弱上下反転", 1375, 532},
    {1112, "上段強左回転", 1259, 525},   {1025, "下段強左回転", 1262, 526},
    {1030, "上段弱左回転", 1309, 527},   {1033, "下段弱左回転", 1310, 528},
};

// The last value differs by column: an image reference left without a choice is stored as 0, which
// is the first list entry, while the other columns keep NONE. The hit and crouch columns share box
// 1035, and the two image columns share box 1104.
constexpr ReferenceColumn REFERENCE_COLUMNS[] = {
    {115, 70, 190, 240, EVENT_ROWS, NONE},       {345, 70, 420, 60, GROUND_ROWS, NONE},
    {575, 70, 650, 60, AIR_ROWS, NONE},          {10, 80, 95, 345, HIT_ROWS, NONE},
    {240, 100, 345, 345, CROUCH_HIT_ROWS, NONE}, {500, 80, 585, 345, IMAGE_ROWS, 0},
    {730, 100, 835, 345, IMAGE_SECOND_ROWS, 0},
};

struct GroupRow {
    int id;
    const char* text;
    Rect place;
};
constexpr GroupRow CHARACTER_GROUPS[] = {
    {1024, "影の設定", {110, 40, 225, 175}},      {1026, "イベントアクション", {110, 220, 225, 100}},
    {1027, "通常移動", {340, 40, 225, 280}},      {1028, "空中移動", {570, 40, 225, 280}},
    {1035, "共通アクション", {5, 325, 485, 275}}, {1104, "共通やられイメージ", {495, 325, 485, 275}},
};

// The shadow's three numbers: label, edit, up-down and its range.
struct ShadowRow {
    int label;
    const char* text;
    int labelY;
    int edit;
    int spin;
    int low;
    int high;
};
// The order must match the shadow array in ShowCharacterFields, which is paired with these rows by
// index. StoreCharacterPage reads the edits 1223, 1225 and 1226 back through members, so a changed
// edit number has to be changed there too.
constexpr ShadowRow SHADOW_ROWS[] = {
    {1001, "画像番号", 60, 1223, 1224, 0, 1024},
    {1002, "Ｘ座標", 110, 1225, 1264, -10000, 10000},
    {1003, "Ｙ座標", 160, 1226, 1265, -10000, 10000},
};

}  // namespace

// Picking an entry of combo 1263 loads that character, while typing in it puts the fields away,
// since the text may then be a new name.
void CNadriView::RegisterCharacterHandlers() {
    OnNotify(1263, Notify::SELECTION_CHANGED, [this] { OnSelchangeCharacterCombo(); });
    OnNotify(1263, Notify::EDIT_CHANGED, [this] { OnEditchangeCharacterCombo(); });
    OnNotify(1029, Notify::CLICKED, [this] { OnAddCharacter(); });
    OnNotify(1043, Notify::CLICKED, [this] { OnDeleteCharacter(); });
}

// StorePage has to come first, while m_nCurCharacter still names the old character and the combos
// still hold its choices. Once they are emptied, a store would read no selection and overwrite the
// references with the columns' none values.
void CNadriView::OnSelchangeCharacterCombo() {
    StorePage();
    UpdateData(true);
    m_nCurCharacter = nadri::CheckedSelection(m_cmbCharacter.GetCurSel(), GetDocument()->m_nCharacterCount);
    // These seven and the run 1339 to 1375 are together the 44 combos of the reference tables.
    for (int id : {1256, 1336, 1258, 1259, 1262, 1309, 1310})
        static_cast<ComboBox*>(Control(id))->ResetContent();
    for (int id = 1339; id <= 1375; ++id) static_cast<ComboBox*>(Control(id))->ResetContent();
    if (m_nCurCharacter == NONE) {
        HideCharacterFields();
    } else {
        ShowCharacterFields();
    }
    // ShowCharacterFields puts the shadow numbers into the bound values; as in MFC, this call
    // carries them on to the edits.
    UpdateData(false);
    DrawPreview();
}

// Needs m_nCurCharacter to be a checked index, because it is used on m_pCharacter directly. The
// caller empties the combos before and calls UpdateData(false) after.
void CNadriView::ShowCharacterFields() {
    const CNadriDoc& doc = *GetDocument();
    const CCharacter& character = *doc.m_pCharacter[m_nCurCharacter];
    for (const GroupRow& group : CHARACTER_GROUPS) {
        Control(group.id)->MoveWindow(group.place);
        Control(group.id)->SetWindowText(group.text);
        Control(group.id)->ShowWindow(true);
    }
    const int32_t shadow[] = {character.shadowPicture, character.shadowX, character.shadowY};
    // The picture number, for example, has its label at y 60 and its edit at 85; the up-down at x
    // 155 touches the right end of the edit, which is 40 wide from 115.
    for (std::size_t i = 0; i < std::size(SHADOW_ROWS); ++i) {
        const ShadowRow& row = SHADOW_ROWS[i];
        Control(row.label)->MoveWindow(115, row.labelY, 60, 20);
        Control(row.label)->SetWindowText(row.text);
        Control(row.edit)->MoveWindow(115, row.labelY + ROW_STEP, 40, 20);
        *NumberValue(row.edit) = shadow[i];
        auto& spin = *static_cast<compat::forms::SpinButton*>(Control(row.spin));
        spin.MoveWindow(155, row.labelY + ROW_STEP, 20, 20);
        spin.SetRange(row.low, row.high);
        for (int id : {row.label, row.edit, row.spin}) Control(id)->ShowWindow(true);
    }
    m_picShadow.MoveWindow(180, 60, 145, 145);
    m_picShadow.ShowWindow(true);
    const int32_t* ints = character.Ints();
    for (const ReferenceColumn& column : REFERENCE_COLUMNS) {
        // Each column counts from its own top: the seventh ground row ends up at 60 + 6 * 25 =
        // 210.
        int y = column.firstY;
        for (const ReferenceRow& row : column.rows) {
            Control(row.label)->MoveWindow(column.labelX, y, column.labelWidth, 20);
            Control(row.label)->SetWindowText(row.text);
            Control(row.label)->ShowWindow(true);
            auto& combo = *static_cast<ComboBox*>(Control(row.combo));
            combo.MoveWindow(column.comboX, y, COMBO_WIDTH, COMBO_HEIGHT);
            // The names must be in the list before SetCurSel, as a position can be selected only
            // once its entry exists.
            FillNames(combo, nadri::NameSource::ACTIONS);
            // NONE and an index past the list show no selection.
            combo.SetCurSel(ints[row.field]);
            combo.ShowWindow(true);
            y += ROW_STEP;
        }
    }
}

void CNadriView::OnEditchangeCharacterCombo() {
    StorePage();
    HideCharacterFields();
}

// The shadow numbers come from bound members, the references straight from the combos. Without a
// selected character nothing is written.
void CNadriView::StoreCharacterPage() {
    CNadriDoc& doc = *GetDocument();
    if (!nadri::Selects(m_nCurCharacter, doc.m_nCharacterCount)) return;
    CCharacter& character = *doc.m_pCharacter[m_nCurCharacter];
    // Guard: compared in 64 bits, so a picture count near the int's end (a
    // work file may hold any) cannot wrap the bound and refuse every number.
    const bool listed = int64_t{m_nNum1223} < int64_t{doc.m_Basic.pictureCount} + SHADOW_PICTURE_BASE;
    // With 5 pictures the bound is 105: 104 is kept, while 105 is stored as 100. A number below
    // 100 passes the test too and is kept as entered.
    character.shadowPicture = listed ? m_nNum1223 : SHADOW_PICTURE_BASE;
    character.shadowX = m_nNum1225;
    character.shadowY = m_nNum1226;
    int32_t* ints = character.Ints();
    // Walks the same table as ShowCharacterFields, so each combo is written back to the int it was
    // filled from.
    for (const ReferenceColumn& column : REFERENCE_COLUMNS) {
        for (const ReferenceRow& row : column.rows) {
            const int chosen = static_cast<ComboBox*>(Control(row.combo))->GetCurSel();
            // A reference past the end of the list is shown without a selection, so storing the
            // page replaces it by the column's none value.
            ints[row.field] = chosen < 0 ? column.none : chosen;
        }
    }
    // Set anew on each store, so another value of action does not outlast a store of this page.
    character.action = character.neutralAction;
}

void CNadriView::OnAddCharacter() {
    // On the computer-play page the same button adds a pattern.
    if (m_tabPage.GetCurSel() != nadri::PAGE_CHARACTER) return;
    StorePage();
    UpdateData(true);
    CNadriDoc& doc = *GetDocument();
    const std::string name = m_cmbCharacter.GetWindowText();
    // An empty name or a full table adds nothing, but the typed text and the selection are still
    // cleared below.
    if (!name.empty() && doc.m_nCharacterCount < MAX_CHARACTERS) {
        doc.AddCharacter(name);
        // The count has already grown: after adding to 3 characters the new name is at index 3.
        // Appending it keeps list positions equal to character indices.
        m_cmbCharacter.InsertString(-1, doc.m_strCharacterName[doc.m_nCharacterCount - 1]);
    }
    m_cmbCharacter.SetCurSel(-1);
    m_cmbCharacter.SetWindowText("");
    // With the selection cleared, this finds no character, empties the reference combos and hides
    // the fields.
    OnSelchangeCharacterCombo();
    UpdateData(false);
}

void CNadriView::OnDeleteCharacter() {
    // On the computer-play page the same button deletes a pattern.
    if (m_tabPage.GetCurSel() != nadri::PAGE_CHARACTER) return;
    CNadriDoc& doc = *GetDocument();
    const int deleted = m_nCurCharacter;
    // The last remaining character cannot be deleted, so index 0, the fallback used by
    // FixCharacterRefs, still names a character afterwards.
    if (!nadri::Selects(deleted, doc.m_nCharacterCount) || doc.m_nCharacterCount < 2) return;
    // Both calls take the index in the old numbering. The page is not stored first, as its values
    // belong to the character being removed.
    FixCharacterRefs(deleted);
    doc.DeleteCharacter(deleted);
    m_cmbCharacter.DeleteString(deleted);
    m_cmbCharacter.SetCurSel(-1);
    m_cmbCharacter.SetWindowText("");
    HideCharacterFields();
}

// When character 2 is deleted, a reference to 4 becomes 3, one to 2 becomes 0 and one to 1 stays.
void CNadriView::FixCharacterRefs(int deleted) {
    CNadriDoc& doc = *GetDocument();
    // Guard: a character change frame naming a character that moved or went
    // away follows it, or falls back to the first character.
    for (int a = 0; a < doc.m_nActionCount; ++a) {
        for (int f = 0; f < doc.m_nFrameCount[a]; ++f) {
            CActionFrame& frame = *doc.m_pFrame[a][f];
            // Frames of other kinds keep their character value untouched.
            if (frame.kind == FRAME_CHARACTER_CHANGE) FixReference(&frame.character, deleted, 0);
        }
    }
}
