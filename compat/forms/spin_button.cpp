/*
 * Steps an integer with two arrow buttons and keeps it in step with an optional buddy edit. The
 * buddy's text takes precedence over pos_, which serves as the fallback when the text is no
 * integer or there is no buddy. SetPos and Step clamp their result and write it to both places,
 * while SetRange changes only the limits. The facade forwards to the widget and needs Attach
 * first.
 */
#include "compat/forms/spin_button.h"

#include <algorithm>
#include <cstdint>

#include "compat/forms/data_exchange.h"
#include "compat/forms/edit.h"

namespace compat::forms {

// ---- SpinButton

void SpinButton::Attach(QWidget* widget, int id) {
    spin_ = detail::Expect<detail::SpinWidget>(widget, id, "an up-down control");
    Window::Attach(widget, id);
}

void SpinButton::SetRange(int lower, int upper) {
    spin_->SetRange(lower, upper);
}

void SpinButton::GetRange(int& lower, int& upper) const {
    lower = spin_->Lower();
    upper = spin_->Upper();
}

void SpinButton::SetPos(int pos) {
    spin_->SetPos(pos);
}
int SpinButton::GetPos() const {
    return spin_->Pos();
}
// Null when the control was created without a buddy.
QWidget* SpinButton::GetBuddy() const {
    return spin_->Buddy();
}

namespace detail {

// ---- SpinWidget

SpinWidget::SpinWidget(QWidget* parent, ControlHost* host, const TemplateItem& item, EditWidget* buddy)
    : QWidget(parent), ControlBase(host, item.id, item.kind), buddy_(buddy) {
    up_ = new QToolButton(this);
    up_->setArrowType(Qt::UpArrow);
    down_ = new QToolButton(this);
    down_->setArrowType(Qt::DownArrow);
    for (QToolButton* arrow : {up_, down_}) {
        // Holding an arrow down repeats the step; without a focus policy the arrows leave the
        // keyboard focus where it was.
        arrow->setAutoRepeat(true);
        arrow->setFocusPolicy(Qt::NoFocus);
    }
    connect(up_, &QToolButton::clicked, this, [this] { Step(1); });
    connect(down_, &QToolButton::clicked, this, [this] { Step(-1); });
    if (buddy_) buddy_->SetSpin(this);
}

void SpinWidget::resizeEvent(QResizeEvent*) {
    const int half = height() / 2;
    up_->setGeometry(0, 0, width(), half);
    // The lower arrow takes the odd pixel: a height of 21 gives 10 and 11.
    down_->setGeometry(0, half, width(), height() - half);
}

int SpinWidget::Clamp(int value) const {
    // std::clamp needs its limits in order, and the range may run backwards: 100 to 0 clamps
    // between 0 and 100.
    return std::clamp(value, std::min(lower_, upper_), std::max(lower_, upper_));
}

// The position and the buddy's text stay as they are, even outside the new range, until the next
// SetPos or Step.
void SpinWidget::SetRange(int lower, int upper) {
    lower_ = lower;
    upper_ = upper;
}

void SpinWidget::SetPos(int pos) {
    pos_ = Clamp(pos);
    if (buddy_) buddy_->SetText(std::to_string(pos_));
}

int SpinWidget::Pos() const {
    int value = 0;
    // Typed text is returned unclamped, so the result can lie outside the range.
    if (buddy_ && ParseInteger(buddy_->Text(), value)) return value;
    return pos_;
}

void SpinWidget::Step(int direction) {
    int current = pos_;
    if (buddy_) {
        int typed = 0;
        if (ParseInteger(buddy_->Text(), typed)) current = typed;
    }
    // In a range from 100 to 0 the up arrow subtracts: 5 becomes 4.
    const int towardsUpper = upper_ >= lower_ ? direction : -direction;
    // The 64-bit sum cannot overflow when the current value is at an int limit. The clamp also
    // brings typed values back: 500 in a range of 0 to 10 steps to 10.
    const std::int64_t next = static_cast<std::int64_t>(current) + towardsUpper;
    const std::int64_t low = std::min(lower_, upper_);
    const std::int64_t high = std::max(lower_, upper_);
    pos_ = static_cast<int>(std::clamp(next, low, high));
    if (buddy_) buddy_->SetText(std::to_string(pos_));
}

}  // namespace detail
}  // namespace compat::forms
