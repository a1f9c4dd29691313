/*
 * Keeps a row of equally wide tabs and at most one chosen tab, drawn as push buttons. The widget
 * holds the texts and the chosen index sel_, which is -1 or a valid index after Insert, Clear and
 * SetCurSel. Clicks and arrow keys meet in UserChoose, which notifies the host, while changes
 * through the facade set the same state without a notification. TabRect serves both painting and
 * hit testing, so the two agree.
 */
#include "compat/forms/tab_strip.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <algorithm>

#include "compat/forms/qt_support.h"

namespace compat::forms {

using detail::FromQt;
using detail::ToQt;

// ---- TabStrip

void TabStrip::Attach(QWidget* widget, int id) {
    tabs_ = detail::Expect<detail::TabStripWidget>(widget, id, "a tab strip");
    Window::Attach(widget, id);
}

int TabStrip::InsertItem(int index, const std::string& text) {
    return tabs_->Insert(index, ToQt(text));
}

bool TabStrip::DeleteAllItems() {
    tabs_->Clear();
    return true;
}

int TabStrip::GetItemCount() const {
    return tabs_->Count();
}

std::string TabStrip::GetItemText(int index) const {
    // TabText throws for an index out of range, so such an index is answered with an empty text
    // here.
    if (index < 0 || index >= tabs_->Count()) return {};
    return FromQt(tabs_->TabText(index));
}

int TabStrip::GetCurSel() const {
    return tabs_->CurSel();
}
int TabStrip::SetCurSel(int index) {
    return tabs_->SetCurSel(index);
}

Rect TabStrip::GetItemRect(int index) const {
    const QRect r = tabs_->TabRect(index);
    return {r.x(), r.y(), r.width(), r.height()};
}

namespace detail {

// ---- TabStripWidget

TabStripWidget::TabStripWidget(QWidget* parent, ControlHost* host, const TemplateItem& item)
    : QWidget(parent), ControlBase(host, item.id, item.kind) {
    // The Tab key can bring the focus here; a mouse click does not.
    setFocusPolicy(Qt::TabFocus);
}

QRect TabStripWidget::TabRect(int index) const {
    // Plain arithmetic, with no check that the tab exists: index 2 starts at 2 * (96 + 3) = 198.
    return QRect(index * (TAB_WIDTH + TAB_GAP), 0, TAB_WIDTH, height());
}

int TabStripWidget::Insert(int index, const QString& text) {
    if (index < 0) return -1;
    // An index past the end appends: 7 with three tabs becomes 3.
    index = std::min(index, Count());
    tabs_.insert(tabs_.begin() + index, text);
    // Keep the same tab chosen when it shifts right: with tab 1 chosen, an insert at 0 makes it 2.
    // With none chosen, -1 is below any index and stays.
    if (sel_ >= index) ++sel_;
    update();
    return index;
}

void TabStripWidget::Clear() {
    tabs_.clear();
    sel_ = -1;
    update();
}

int TabStripWidget::SetCurSel(int index) {
    // A refused index changes nothing and returns -1, the same value as when no tab was chosen
    // before.
    if (index < -1 || index >= Count()) return -1;
    const int previous = sel_;
    sel_ = index;
    update();
    return previous;
}

void TabStripWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    for (int i = 0; i < Count(); ++i) {
        QStyleOptionButton option;
        option.initFrom(this);
        // initFrom sets the rectangle to the whole strip, so each tab needs its own.
        option.rect = TabRect(i);
        option.text = TabText(i);
        // The strip's focus would otherwise mark every tab as focused.
        option.state &= ~QStyle::State_HasFocus;
        option.state |= (i == sel_) ? (QStyle::State_Sunken | QStyle::State_On) : QStyle::State_Raised;
        style()->drawControl(QStyle::CE_PushButton, &option, &painter, this);
    }
}

void TabStripWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    for (int i = 0; i < Count(); ++i) {
        // A click in the gap hits no tab: tab 0 covers x 0 to 95 and tab 1 starts at 99.
        if (TabRect(i).contains(event->position().toPoint())) {
            UserChoose(i);
            return;
        }
    }
}

void TabStripWidget::keyPressEvent(QKeyEvent* event) {
    if (Count() == 0) return;
    if (event->key() == Qt::Key_Right) {
        // With no tab chosen either arrow key picks the first. At the ends the index stays the
        // same, and UserChoose then does nothing.
        UserChoose(sel_ < 0 ? 0 : std::min(sel_ + 1, Count() - 1));
    } else if (event->key() == Qt::Key_Left) {
        UserChoose(sel_ < 0 ? 0 : std::max(sel_ - 1, 0));
    } else {
        QWidget::keyPressEvent(event);
    }
}

void TabStripWidget::UserChoose(int index) {
    if (index == sel_) return;
    // Sent before sel_ changes, so a handler that asks for the current tab still gets the old one.
    Send(Notify::TAB_CHANGING);
    sel_ = index;
    update();
    Send(Notify::TAB_CHANGED);
}

}  // namespace detail
}  // namespace compat::forms
