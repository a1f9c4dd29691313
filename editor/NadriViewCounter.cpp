// The counter page: the selector of counters, adding and deleting them, and
// the three values of the selected counter.

#include "compat/forms/controls.h"
#include "editor/NadriView.h"
#include "editor/PageSelection.h"
#include "fighterdata/NadriDoc.h"

using compat::forms::Notify;
using compat::forms::Rect;

namespace {

constexpr int MAX_COUNTER_VALUE = 10000;

// One row of the counter's fields. The screen shows initial, minimum,
// maximum; the record holds initial, maximum, minimum.
struct CounterRow {
    int label;
    Rect labelPlace;
    const char* caption;
    int edit;
    Rect editPlace;
    int spin;
    Rect spinPlace;
    std::int32_t CCounter::*field;
};

const CounterRow COUNTER_ROWS[] = {
    {1001, {110, 40, 60, 20}, "初期値", 1223, {175, 40, 60, 20}, 1224, {235, 40, 20, 20}, &CCounter::initial},
    {1002, {110, 65, 60, 20}, "最小値", 1225, {175, 65, 60, 20}, 1264, {235, 65, 20, 20}, &CCounter::minimum},
    {1003, {110, 90, 60, 20}, "最大値", 1226, {175, 90, 60, 20}, 1265, {235, 90, 20, 20}, &CCounter::maximum},
};

}  // namespace

void CNadriView::RegisterCounterHandlers() {
    OnNotify(1284, Notify::SELECTION_CHANGED, [this] { OnSelchangeCounterCombo(); });
    OnNotify(1284, Notify::EDIT_CHANGED, [this] { OnEditchangeCounterCombo(); });
    OnNotify(1031, Notify::CLICKED, [this] { OnAddCounter(); });
    OnNotify(1032, Notify::CLICKED, [this] { OnDeleteCounter(); });
}

void CNadriView::StoreCounterPage() {
    CNadriDoc& doc = *GetDocument();
    if (!nadri::Selects(m_nCurCounter, doc.m_nCounterCount)) return;
    // Kept on purpose: nothing is clamped and a minimum above the maximum is
    // stored as typed; the game keeps the value between the two.
    CCounter& counter = *doc.m_pCounter[m_nCurCounter];
    for (const CounterRow& row : COUNTER_ROWS) counter.*row.field = *NumberValue(row.edit);
}

void CNadriView::OnSelchangeCounterCombo() {
    StorePage();
    UpdateData(true);
    CNadriDoc& doc = *GetDocument();
    m_nCurCounter = nadri::CheckedSelection(m_cmbCounter.GetCurSel(), doc.m_nCounterCount);
    if (m_nCurCounter == NONE) {
        HideCounterFields();
    } else {
        const CCounter& counter = *doc.m_pCounter[m_nCurCounter];
        for (const CounterRow& row : COUNTER_ROWS) {
            Control(row.label)->MoveWindow(row.labelPlace);
            Control(row.label)->SetWindowText(row.caption);
            Control(row.label)->ShowWindow(true);
            Control(row.edit)->MoveWindow(row.editPlace);
            *NumberValue(row.edit) = counter.*row.field;
            Control(row.edit)->ShowWindow(true);
            auto& spin = static_cast<compat::forms::SpinButton&>(*Control(row.spin));
            spin.MoveWindow(row.spinPlace);
            spin.SetRange(0, MAX_COUNTER_VALUE);
            spin.ShowWindow(true);
        }
    }
    UpdateData(false);
}

void CNadriView::OnEditchangeCounterCombo() {
    StorePage();
    HideCounterFields();
}

void CNadriView::OnAddCounter() {
    // The computer-play page gives this button a role of its own.
    if (m_tabPage.GetCurSel() != nadri::PAGE_COUNTER) return;
    StorePage();
    UpdateData(true);
    CNadriDoc& doc = *GetDocument();
    const std::string name = m_cmbCounter.GetWindowText();
    if (!name.empty() && doc.m_nCounterCount < MAX_COUNTERS) {
        doc.AddCounter(name);
        // The list shows the name as the document keeps it.
        m_cmbCounter.InsertString(-1, doc.m_strCounterName[doc.m_nCounterCount - 1]);
    }
    m_cmbCounter.SetCurSel(-1);
    m_cmbCounter.SetWindowText("");
    HideCounterFields();
    UpdateData(false);
}

void CNadriView::OnDeleteCounter() {
    // The computer-play page gives this button a role of its own.
    if (m_tabPage.GetCurSel() != nadri::PAGE_COUNTER) return;
    CNadriDoc& doc = *GetDocument();
    if (!nadri::Selects(m_nCurCounter, doc.m_nCounterCount)) return;
    const int deleted = m_nCurCounter;
    doc.DeleteCounter(deleted);
    m_cmbCounter.DeleteString(deleted);
    FixCounterRefs(deleted);
    HideCounterFields();
}
