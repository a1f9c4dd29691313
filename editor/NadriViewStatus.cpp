// The status display page of CNadriView: the list of the fighter's status
// objects, adding and deleting them, and the fields of the chosen object by
// its kind.

#include <cstdint>
#include <span>
#include <string>

#include "editor/NadriView.h"
#include "editor/PageSelection.h"
#include "fighterdata/NadriDoc.h"

using compat::forms::Notify;
using compat::forms::Window;

namespace {

// A row whose control is the gauge-source combo instead of an edit.
constexpr int SOURCE_ROW = 0;

// One row of an object's fields: its label, its edit (SOURCE_ROW for the
// gauge source) with the up-down range, and the record's int it shows.
struct StatusRow {
    const char* caption;
    int edit;
    int low;
    int high;
    int field;
};

// The record's ints by their place: 0 kind, 1 picture, 2-11 digit pictures,
// 12 count, 13 x, 14 y, 15 gauge source.
enum StatusInt {
    INT_PICTURE = 1,
    // The picture of digit d has number INT_DIGIT_0 + d, so digit 9 is int 11, just before
    // INT_COUNT.
    INT_DIGIT_0 = 2,
    INT_COUNT = 12,
    INT_X = 13,
    INT_Y = 14,
    INT_SOURCE = 15,
};

constexpr int MAX_PICTURE = 1024;
// The game's status display area.
constexpr int AREA_WIDTH = 150;
// Together with the width this equals the 150 by 50 size of preview control 1416 in STATUS_FRAME.
constexpr int AREA_HEIGHT = 50;

// In all these tables the order of the rows decides the place on screen and the label used. One
// table serves both showing and storing, so a change to a row affects both directions alike.
constexpr StatusRow BACKGROUND_ROWS[] = {
    {"画像番号", 1223, 0, MAX_PICTURE, INT_PICTURE},
};
// The source row takes up a line but no edit, so the numbers start with 1223 on the second line.
constexpr StatusRow BAR_ROWS[] = {
    {"指定ｶｳﾝﾀｰ", SOURCE_ROW, 0, 0, INT_SOURCE},
    {"画像番号", 1223, 0, MAX_PICTURE, INT_PICTURE},
    {"座標 X", 1225, 0, AREA_WIDTH, INT_X},
    {"座標 Y", 1226, 0, AREA_HEIGHT, INT_Y},
};
constexpr StatusRow COUNTER_ROWS[] = {
    {"指定ｶｳﾝﾀｰ", SOURCE_ROW, 0, 0, INT_SOURCE}, {"画像番号", 1223, 0, MAX_PICTURE, INT_PICTURE},
    {"座標 X", 1225, 0, AREA_WIDTH, INT_X},      {"座標 Y", 1226, 0, AREA_HEIGHT, INT_Y},
    {"最大数", 1227, 0, 50, INT_COUNT},
};
// The same edits mean other fields here than in the tables above: 1223 is x instead of the
// picture, and 1225 is y instead of x. This is the longest table, with 15 rows, reaching label
// 1015 and y = 445.
constexpr StatusRow NUMBER_ROWS[] = {
    {"指定ｶｳﾝﾀｰ", SOURCE_ROW, 0, 0, INT_SOURCE},       {"座標 X", 1223, 0, AREA_WIDTH, INT_X},
    {"座標 Y", 1225, 0, AREA_HEIGHT, INT_Y},           {"桁数", 1226, 0, 50, INT_COUNT},
    {"画像 空白", 1227, 0, MAX_PICTURE, INT_PICTURE},  {"画像 0", 1228, 0, MAX_PICTURE, INT_DIGIT_0},
    {"画像 1", 1229, 0, MAX_PICTURE, INT_DIGIT_0 + 1}, {"画像 2", 1230, 0, MAX_PICTURE, INT_DIGIT_0 + 2},
    {"画像 3", 1231, 0, MAX_PICTURE, INT_DIGIT_0 + 3}, {"画像 4", 1232, 0, MAX_PICTURE, INT_DIGIT_0 + 4},
    {"画像 5", 1233, 0, MAX_PICTURE, INT_DIGIT_0 + 5}, {"画像 6", 1234, 0, MAX_PICTURE, INT_DIGIT_0 + 6},
    {"画像 7", 1235, 0, MAX_PICTURE, INT_DIGIT_0 + 7}, {"画像 8", 1236, 0, MAX_PICTURE, INT_DIGIT_0 + 8},
    {"画像 9", 1237, 0, MAX_PICTURE, INT_DIGIT_0 + 9},
};

// The rows of a kind; none for a kind outside the six.
std::span<const StatusRow> RowsOfKind(int kind) {
    // The two bar kinds share one table, as do the two counter kinds. The spans point at tables
    // that live as long as the program, so they can be returned freely.
    switch (kind) {
        case STATUS_BACKGROUND:
            return BACKGROUND_ROWS;
        case STATUS_HBAR:
        case STATUS_VBAR:
            return BAR_ROWS;
        case STATUS_HCOUNTER:
        case STATUS_VCOUNTER:
            return COUNTER_ROWS;
        case STATUS_NUMBER:
            return NUMBER_ROWS;
        default:
            // With no rows, nothing is shown for such an object and nothing is written back to it.
            return {};
    }
}

// Gives a reference, so that the list handler can read and StoreStatusPage can write through the
// same mapping.
std::int32_t& StatusField(CStatusObject& object, int field) {
    switch (field) {
        case INT_COUNT:
            return object.count;
        case INT_X:
            return object.x;
        case INT_Y:
            return object.y;
        case INT_SOURCE:
            return object.source;
        case INT_PICTURE:
            return object.picture;
        default:
            // Takes the digit numbers 2 to 11 to the indexes 0 to 9; INT_DIGIT_0 + 7 is 9 and
            // gives index 7. The kind, number 0, must not be passed, as it would index before the
            // array.
            return object.digitPicture[field - INT_DIGIT_0];
    }
}

// Rows stand 25 pixels apart from y = 95, labels from id 1001 on.
constexpr int FIRST_ROW_Y = 95;
// Row 3 of a bar, counted from 0, stands at 95 + 3 * 25 = 170 and uses label 1004. The first row
// begins just below the preview, which ends at y = 90.
constexpr int ROW_STEP = 25;
constexpr int FIRST_ROW_LABEL = 1001;

}  // namespace

void CNadriView::RegisterStatusHandlers() {
    OnNotify(1413, Notify::CLICKED, [this] { OnAddStatusObject(); });
    OnNotify(1414, Notify::CLICKED, [this] { OnDeleteStatusObject(); });
    RouteOnPage(nadri::PAGE_STATUS, 1415, Notify::SELECTION_CHANGED,
                [this] { OnSelchangeStatusObjectList(); });
}

void CNadriView::OnSelchangeStatusObjectList() {
    StorePage();
    UpdateData(true);
    m_cmbCpuAction.ResetContent();
    m_cmbField1258.ResetContent();
    for (int id = 1339; id <= 1375; ++id) static_cast<compat::forms::ComboBox*>(Control(id))->ResetContent();
    HideStatusFields();

    CNadriDoc& doc = *GetDocument();
    m_nCurStatusObject = nadri::CheckedSelection(m_lstStatusObject.GetCurSel(), doc.m_nStatusObjectCount);
    if (m_nCurStatusObject != NONE) {
        CStatusObject& object = *doc.m_pStatusObject[m_nCurStatusObject];
        const auto rows = RowsOfKind(object.kind);
        for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
            const StatusRow& row = rows[r];
            const int y = FIRST_ROW_Y + ROW_STEP * r;
            Window& label = *Control(FIRST_ROW_LABEL + r);
            label.SetWindowText(row.caption);
            label.MoveWindow(110, y, 80, 20);
            label.ShowWindow(true);
            if (row.edit == SOURCE_ROW) {
                m_cmbCpuAction.InsertString(-1, "ＨＰ");
                m_cmbCpuAction.InsertString(-1, "ＭＰ");
                for (int i = 0; i < doc.m_nCounterCount; ++i)
                    m_cmbCpuAction.InsertString(-1, doc.m_strCounterName[i]);
                // Kept on purpose: a source beyond the list (a counter deleted
                // since) shows no selection; storing then writes HP.
                m_cmbCpuAction.SetCurSel(nadri::ListPosition(object.source, m_cmbCpuAction.GetCount()));
                m_cmbCpuAction.MoveWindow(195, y, 100, 200);
                m_cmbCpuAction.ShowWindow(true);
                continue;
            }
            *NumberValue(row.edit) = StatusField(object, row.field);
            Control(row.edit)->MoveWindow(195, y, 50, 20);
            Control(row.edit)->ShowWindow(true);
            auto& spin = static_cast<compat::forms::SpinButton&>(*Control(nadri::SpinOfEdit(row.edit)));
            spin.SetRange(row.low, row.high);
            spin.MoveWindow(245, y, 20, 20);
            spin.ShowWindow(true);
        }
    }
    UpdateData(false);
}

void CNadriView::OnAddStatusObject() {
    StorePage();
    UpdateData(true);
    const int kind = m_cmbKind.GetCurSel();
    if (kind < 0) {
        UpdateData(false);
        return;
    }
    CNadriDoc& doc = *GetDocument();
    if (doc.m_nStatusObjectCount < MAX_STATUS_OBJECTS) {
        // Guard: a chosen object beyond the list appends, as the document does.
        const bool insert = nadri::Selects(m_nCurStatusObject, doc.m_nStatusObjectCount);
        doc.AddStatusObject(insert ? m_nCurStatusObject : -1, kind);
        m_lstStatusObject.InsertString(insert ? m_nCurStatusObject : -1, StatusKindName(kind));
    }
    HideStatusFields();
    m_nCurStatusObject = NONE;
    m_lstStatusObject.SetCurSel(-1);
    m_cmbKind.SetCurSel(-1);
    m_cmbKind.SetWindowText("");
    UpdateData(false);
}

void CNadriView::OnDeleteStatusObject() {
    CNadriDoc& doc = *GetDocument();
    if (nadri::Selects(m_nCurStatusObject, doc.m_nStatusObjectCount)) {
        doc.DeleteStatusObject(m_nCurStatusObject);
        m_lstStatusObject.DeleteString(m_nCurStatusObject);
        HideStatusFields();
    }
    m_nCurStatusObject = NONE;
    m_lstStatusObject.SetCurSel(-1);
}

void CNadriView::StoreStatusPage() {
    CNadriDoc& doc = *GetDocument();
    if (!nadri::Selects(m_nCurStatusObject, doc.m_nStatusObjectCount)) return;
    CStatusObject& object = *doc.m_pStatusObject[m_nCurStatusObject];
    for (const StatusRow& row : RowsOfKind(object.kind)) {
        if (row.edit == SOURCE_ROW) {
            const int source = m_cmbCpuAction.GetCurSel();
            object.source = source < 0 ? 0 : source;
        } else {
            StatusField(object, row.field) = *NumberValue(row.edit);
        }
    }
}
