/*
 * Implements both combo styles, with ComboBox as a thin facade that forwards to ComboWidget. The
 * widget keeps the items, the selected index, the edit field and the Qt list in step. User input
 * from the mouse or the arrow keys ends in UserPicked, which updates all of them and then
 * notifies; the program's calls, such as SetCurSel, change the same state without notifying.
 * Typing drops the selection and sends its own notification.
 */
#include "compat/forms/combo_box.h"

#include <QKeyEvent>
#include <algorithm>

namespace compat::forms {

using detail::FromQt;
using detail::ToQt;

// ---- ComboBox

void ComboBox::Attach(QWidget* widget, int id) {
    // The other facade methods use combo_ without a check, so Attach has to come first.
    combo_ = detail::Expect<detail::ComboWidget>(widget, id, "a combo box");
    Window::Attach(widget, id);
}

void ComboBox::SetWindowText(const std::string& text) {
    combo_->SetText(text);
}
std::string ComboBox::GetWindowText() const {
    return combo_->Text();
}
int ComboBox::GetCount() const {
    return combo_->Count();
}
int ComboBox::GetCurSel() const {
    return combo_->CurSel();
}
int ComboBox::SetCurSel(int index) {
    return combo_->SetCurSel(index);
}
int ComboBox::InsertString(int index, const std::string& text) {
    return combo_->Insert(index, ToQt(text));
}
int ComboBox::DeleteString(int index) {
    return combo_->Delete(index);
}
void ComboBox::ResetContent() {
    combo_->Reset();
}

std::string ComboBox::GetLBText(int index) const {
    // Checked here because Item() throws for a bad index.
    if (index < 0 || index >= combo_->Count()) return {};
    return FromQt(combo_->Item(index));
}

int ComboBox::FindStringExact(int startAfter, const std::string& text) const {
    const QString wanted = ToQt(text);
    const int count = combo_->Count();
    for (int step = 1; step <= count; ++step) {
        // Starts behind startAfter and wraps round, so that item itself is tried last: with 4
        // items and startAfter 2 the order is 3, 0, 1, 2. Any negative start begins at item 0.
        // With no items the loop does not run, which also avoids a modulo by zero.
        const int index = ((startAfter < 0 ? -1 : startAfter) + step) % count;
        if (combo_->Item(index).compare(wanted, Qt::CaseInsensitive) == 0) return index;
    }
    return -1;
}

void ComboBox::LimitText(int characters) {
    // Zero or less restores QLineEdit's default maximum. Qt cuts text already in the field if it
    // is longer than the new limit.
    combo_->EditField()->setMaxLength(characters <= 0 ? 32767 : characters);
}

namespace detail {

// ---- ComboWidget

ComboWidget::ComboWidget(QWidget* parent, ControlHost* host, const TemplateItem& item)
    : QWidget(parent), ControlBase(host, item.id, item.kind) {
    edit_ = new QLineEdit(this);
    edit_->setText(ToQt(item.caption));
    edit_->installEventFilter(this);
    if (IsSimple()) {
        list_ = new QListWidget(this);
    } else {
        list_ = new QListWidget(this);
        // The popup flag makes the list a window of its own that can extend beyond the combo; it
        // keeps its parent and is deleted with it.
        list_->setWindowFlags(Qt::Popup);
        // The click that closes the list must not reopen it through the arrow.
        list_->setAttribute(Qt::WA_NoMouseReplay);
        // Lets eventFilter handle keys while the popup is open and notice when it is hidden.
        list_->installEventFilter(this);
        arrow_ = new QToolButton(this);
        arrow_->setArrowType(Qt::DownArrow);
        arrow_->setFocusPolicy(Qt::NoFocus);
        connect(arrow_, &QToolButton::pressed, this, [this] { DropDown(!dropped_); });
    }
    list_->setFocusPolicy(Qt::NoFocus);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    list_->setUniformItemSizes(true);
    if (IsSimple()) {
        connect(list_, &QListWidget::itemPressed, this,
                [this](QListWidgetItem* chosen) { UserPicked(list_->row(chosen), false); });
    } else {
        connect(list_, &QListWidget::itemClicked, this,
                [this](QListWidgetItem* chosen) { UserPicked(list_->row(chosen), true); });
    }
    // Typing changes only the text: nothing is chosen, completed or inserted.
    connect(edit_, &QLineEdit::textEdited, this, [this] {
        sel_ = -1;
        ShowSelectionInList();
        Send(Notify::EDIT_CHANGED);
    });
    // Focus given to the combo goes to the edit field, the only part that accepts it.
    setFocusProxy(edit_);
}

void ComboWidget::Place(const Rect& place) {
    placed_ = place;
    if (IsSimple()) {
        setGeometry(place.x, place.y, place.width, place.height);
    } else {
        // The height given includes the dropped list.
        const int shown = std::min(place.height, EDIT_HEIGHT);
        // A place 120 high gives a 20 pixel field and a 100 pixel list. At 30 high only 10 would
        // be left, so the list gets the minimum of 40.
        dropHeight_ = std::max(place.height - shown, 2 * EDIT_HEIGHT);
        setGeometry(place.x, place.y, place.width, shown);
    }
    Layout();
    update();
}

void ComboWidget::resizeEvent(QResizeEvent*) {
    Layout();
}

void ComboWidget::Layout() {
    if (IsSimple()) {
        const int editHeight = std::min(height(), EDIT_HEIGHT);
        edit_->setGeometry(0, 0, width(), editHeight);
        list_->setGeometry(0, editHeight, width(), std::max(0, height() - editHeight));
    } else {
        // In a combo narrower than 16 pixels the arrow takes the full width and the edit field
        // gets none, never a negative width.
        const int arrowWidth = std::min(16, width());
        edit_->setGeometry(0, 0, width() - arrowWidth, height());
        arrow_->setGeometry(width() - arrowWidth, 0, arrowWidth, height());
    }
}

void ComboWidget::DropDown(bool show) {
    if (IsSimple()) return;
    if (show) {
        // The list is a window, so its position must be in screen coordinates. It is worked out at
        // each drop because the form may have moved.
        list_->setGeometry(QRect(mapToGlobal(QPoint(0, height())), QSize(width(), dropHeight_)));
        ShowSelectionInList();
        list_->show();
        dropped_ = true;
    } else {
        list_->hide();
        dropped_ = false;
    }
}

bool ComboWidget::eventFilter(QObject* watched, QEvent* event) {
    // Qt closes a popup by itself on a click outside it. Without this, dropped_ would stay true
    // and the next press of the arrow would hide a list that is already hidden.
    if (watched == list_ && event->type() == QEvent::Hide) dropped_ = false;
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool alt = key->modifiers() & Qt::AltModifier;
        if (!IsSimple() && (key->key() == Qt::Key_F4 || (alt && key->key() == Qt::Key_Down))) {
            DropDown(!dropped_);
            return true;
        }
        if (watched == list_ && (key->key() == Qt::Key_Escape)) {
            DropDown(false);
            return true;
        }
        if (watched == list_ && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            // With no current row, Enter is still consumed and the list stays open.
            if (list_->currentRow() >= 0) UserPicked(list_->currentRow(), true);
            return true;
        }
        if (!alt && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
            // Returning true keeps the key from the edit field or the list, which would otherwise
            // handle it a second time.
            UserStep(key->key() == Qt::Key_Up ? -1 : 1);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ComboWidget::UserPicked(int index, bool closeList) {
    if (index < 0 || index >= Count()) return;
    sel_ = index;
    edit_->setText(Item(index));
    edit_->selectAll();
    ShowSelectionInList();
    if (closeList) DropDown(false);
    // Sent last, so a handler already finds the new index and text, and the list closed if asked
    // for. Picking the item that is already chosen notifies again.
    Send(Notify::SELECTION_CHANGED);
}

void ComboWidget::UserStep(int delta) {
    if (Count() == 0) return;
    // With nothing chosen, either arrow key takes item 0. At the last of 3 items, Down gives 3,
    // clamped back to 2, and the next line returns without a notification.
    const int next = sel_ < 0 ? 0 : std::clamp(sel_ + delta, 0, Count() - 1);
    if (next == sel_) return;
    UserPicked(next, false);
}

void ComboWidget::ShowSelectionInList() {
    if (sel_ < 0) {
        list_->clearSelection();
        list_->setCurrentRow(-1);
    } else {
        list_->setCurrentRow(sel_);
    }
}

int ComboWidget::SetCurSel(int index) {
    // Any index out of range clears the selection and the text, not just -1.
    if (index < 0 || index >= Count()) {
        sel_ = -1;
        edit_->clear();
        ShowSelectionInList();
        return -1;
    }
    sel_ = index;
    edit_->setText(Item(index));
    ShowSelectionInList();
    return index;
}

int ComboWidget::Insert(int index, const QString& text) {
    if (index < -1 || index > Count()) return -1;
    if (index == -1) index = Count();
    items_.insert(items_.begin() + index, text);
    list_->insertItem(index, text);
    // An insertion at or before the chosen item moves it down one, so the index must follow: with
    // 2 chosen, inserting at 0 makes it 3. The value -1 is never touched, as index is at least 0
    // here.
    if (sel_ >= index) ++sel_;
    return index;
}

int ComboWidget::Delete(int index) {
    if (index < 0 || index >= Count()) return -1;
    items_.erase(items_.begin() + index);
    // takeItem removes the row and hands over ownership, so the item must be deleted here.
    delete list_->takeItem(index);
    if (index == sel_) {
        // Deleting the chosen item drops the selection but leaves its text in the edit field.
        sel_ = -1;
    } else if (index < sel_) {
        --sel_;
    }
    // QListWidget may move its current row when one is taken out; this sets it back to sel_.
    ShowSelectionInList();
    return Count();
}

void ComboWidget::Reset() {
    items_.clear();
    list_->clear();
    sel_ = -1;
    edit_->clear();
}

}  // namespace detail
}  // namespace compat::forms
