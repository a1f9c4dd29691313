/*
 * Runs a single-selection list box on top of QListWidget. The facade works with row indexes and
 * answers a bad one with -1 or an empty text, while the widget holds the rows and the selection.
 * SELECTION_CHANGED is sent from the mouse and key handlers alone, so the facade's own calls do
 * not send it. Attach has to run first, as it sets the pointer the other facade methods use.
 */
#include "compat/forms/list_box.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include "compat/forms/qt_support.h"

namespace compat::forms {

using detail::FromQt;
using detail::ToQt;

// ---- ListBox

void ListBox::Attach(QWidget* widget, int id) {
    list_ = detail::Expect<detail::ListWidget>(widget, id, "a list box");
    Window::Attach(widget, id);
}

int ListBox::GetCount() const {
    return list_->count();
}
int ListBox::GetCurSel() const {
    return list_->CurSel();
}

int ListBox::SetCurSel(int index) {
    list_->SetCurSel(index);
    return (index < 0 || index >= list_->count()) ? -1 : index;
}

int ListBox::InsertString(int index, const std::string& text) {
    // An index equal to the count is valid and appends: with 3 rows, 0 to 3 and -1 are accepted.
    if (index < -1 || index > list_->count()) return -1;
    if (index == -1) index = list_->count();
    list_->insertItem(index, ToQt(text));
    return index;
}

int ListBox::DeleteString(int index) {
    if (index < 0 || index >= list_->count()) return -1;
    // takeItem hands the item over to the caller, so it has to be deleted here.
    delete list_->takeItem(index);
    return list_->count();
}

void ListBox::ResetContent() {
    list_->clear();
}

std::string ListBox::GetText(int index) const {
    if (index < 0 || index >= list_->count()) return {};
    return FromQt(list_->item(index)->text());
}

int ListBox::GetTopIndex() const {
    // Probes just inside the corner of the viewport; an empty list has no item there and gives 0.
    QListWidgetItem* top = list_->itemAt(2, 2);
    return top ? list_->row(top) : 0;
}

namespace detail {

// ---- ListWidget

ListWidget::ListWidget(QWidget* parent, ControlHost* host, const TemplateItem& item)
    : QListWidget(parent), ControlBase(host, item.id, item.kind) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setUniformItemSizes(true);
}

int ListWidget::CurSel() const {
    const QList<QListWidgetItem*> chosen = selectedItems();
    return chosen.isEmpty() ? -1 : row(chosen.front());
}

void ListWidget::SetCurSel(int index) {
    if (index < 0 || index >= count()) {
        clearSelection();
        setCurrentRow(-1);
        return;
    }
    setCurrentRow(index);
}

void ListWidget::mousePressEvent(QMouseEvent* event) {
    // A click below the items keeps the selection as it is.
    if (event->button() != Qt::LeftButton || !itemAt(event->position().toPoint())) {
        event->accept();
        return;
    }
    QListWidget::mousePressEvent(event);
    // Recorded before sending, so that a drag that stays on this row does not report it again.
    notified_ = CurSel();
    Send(Notify::SELECTION_CHANGED);
}

void ListWidget::mouseMoveEvent(QMouseEvent* event) {
    QListWidget::mouseMoveEvent(event);
    // A drag from row 2 over 3 to 4 sends once for each new row, however many moves arrive.
    if ((event->buttons() & Qt::LeftButton) && CurSel() != notified_ && CurSel() >= 0) {
        notified_ = CurSel();
        Send(Notify::SELECTION_CHANGED);
    }
}

void ListWidget::keyPressEvent(QKeyEvent* event) {
    const int before = CurSel();
    QListWidget::keyPressEvent(event);
    if (CurSel() != before && CurSel() >= 0) {
        notified_ = CurSel();
        Send(Notify::SELECTION_CHANGED);
    }
}

}  // namespace detail
}  // namespace compat::forms
