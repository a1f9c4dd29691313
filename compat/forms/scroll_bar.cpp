/*
 * Turns the user's actions on a Qt scroll bar into scroll codes for the owning form, while the
 * bar's value stays where the owner put it. The widget listens to Qt's action, drag and release
 * signals, puts the slider back to value() after a step or a release, and passes a code on through
 * Deliver. The owner answers by calling SetScrollPos on the facade, which needs Attach first.
 */
#include "compat/forms/scroll_bar.h"

#include <QWheelEvent>

#include "compat/forms/form_view.h"

namespace compat::forms {

// ---- ScrollBar

void ScrollBar::Attach(QWidget* widget, int id) {
    // Check the type first: if this throws, the facade keeps its old binding.
    bar_ = detail::Expect<detail::ScrollWidget>(widget, id, "a scroll bar");
    Window::Attach(widget, id);
}

void ScrollBar::SetScrollRange(int minimum, int maximum) {
    bar_->setRange(minimum, maximum);
}

void ScrollBar::GetScrollRange(int& minimum, int& maximum) const {
    minimum = bar_->minimum();
    maximum = bar_->maximum();
}

int ScrollBar::SetScrollPos(int pos) {
    const int previous = bar_->value();
    // Qt clamps the value, so 150 in the range 0 to 100 becomes 100.
    bar_->setValue(pos);
    return previous;
}

int ScrollBar::GetScrollPos() const {
    return bar_->value();
}
bool ScrollBar::IsHorizontal() const {
    return bar_->orientation() == Qt::Horizontal;
}

namespace detail {

// ---- ScrollWidget

ScrollWidget::ScrollWidget(QWidget* parent, ControlHost* host, const TemplateItem& item)
    : QScrollBar(item.kind == ControlKind::H_SCROLL_BAR ? Qt::Horizontal : Qt::Vertical, parent),
      ControlBase(host, item.id, item.kind) {
    setRange(0, 100);
    setPageStep(10);
    // The thumb follows a drag, but the position moves only when the owner sets it.
    setTracking(false);
    // Its menu would move the position behind the owner's back.
    setContextMenuPolicy(Qt::NoContextMenu);
    connect(this, &QScrollBar::actionTriggered, this, [this](int action) { UserAction(action); });
    connect(this, &QScrollBar::sliderMoved, this,
            [this](int pos) { Deliver(static_cast<int>(ScrollCode::THUMB_TRACK), pos); });
    connect(this, &QScrollBar::sliderReleased, this, [this] {
        // Read the drop position before resetting the slider, which overwrites it. With value 40
        // and a drop at 55, the slider returns to 40 and the owner gets THUMB_POSITION with 55;
        // the bar stays at 40 unless the owner sets it.
        const int pos = sliderPosition();
        setSliderPosition(value());
        Deliver(static_cast<int>(ScrollCode::THUMB_POSITION), pos);
        Deliver(static_cast<int>(ScrollCode::END_SCROLL), 0);
    });
}

// Runs when Qt has moved the slider but not yet the value, so value() is still the old position.
// With value 40 and a page step of 10, a page down arrives with the slider at 50 and leaves it at
// 40.
void ScrollWidget::UserAction(int action) {
    ScrollCode code;
    switch (action) {
        case SliderSingleStepSub:
            code = ScrollCode::LINE_UP;
            break;
        case SliderSingleStepAdd:
            code = ScrollCode::LINE_DOWN;
            break;
        case SliderPageStepSub:
            code = ScrollCode::PAGE_UP;
            break;
        case SliderPageStepAdd:
            code = ScrollCode::PAGE_DOWN;
            break;
        case SliderToMinimum:
            code = ScrollCode::TO_TOP;
            break;
        case SliderToMaximum:
            code = ScrollCode::TO_BOTTOM;
            break;
        default:
            // Any other action is undone without a notification.
            setSliderPosition(value());
            return;
    }
    // Undo the bar's own step before the owner decides.
    setSliderPosition(value());
    Deliver(static_cast<int>(code), 0);
    Deliver(static_cast<int>(ScrollCode::END_SCROLL), 0);
}

void ScrollWidget::Deliver(int code, int pos) {
    // A host that is not a FormView, or no host, gets no scroll notifications.
    if (auto* view = dynamic_cast<FormView*>(host_))
        view->ScrollNotified(id_, static_cast<ScrollCode>(code), pos);
}

void ScrollWidget::wheelEvent(QWheelEvent* event) {
    // Ignoring the event leaves the bar still and lets the parent widget have the wheel.
    event->ignore();
}

}  // namespace detail
}  // namespace compat::forms
