/*
 * Implements the button facade and the widgets behind it. Button casts its widget at each call, so
 * one facade serves push buttons, check buttons and group boxes.
 */
#include "compat/forms/button.h"

namespace compat::forms {

// ---- Button

void Button::Attach(QWidget* widget, int id) {
    // QGroupBox is not a QAbstractButton, so it is let through before the check.
    if (!dynamic_cast<detail::GroupWidget*>(widget)) detail::Expect<QAbstractButton>(widget, id, "a button");
    Window::Attach(widget, id);
}

int Button::GetCheck() const {
    auto* button = dynamic_cast<QAbstractButton*>(widget_);
    // A group box fails the cast and reads as 0.
    return button && button->isChecked() ? 1 : 0;
}

void Button::SetCheck(int checked) {
    if (auto* button = dynamic_cast<QAbstractButton*>(widget_)) button->setChecked(checked != 0);
}

namespace detail {

// ---- ButtonWidget

ButtonWidget::ButtonWidget(QWidget* parent, ControlHost* host, const TemplateItem& item)
    : QPushButton(ToQt(item.caption), parent), ControlBase(host, item.id, item.kind) {
    setCheckable(item.kind == ControlKind::CHECK_BUTTON);
    // Inside a QDialog, Qt makes push buttons auto-default, and Enter could then press one that is
    // not the default.
    setAutoDefault(false);
    if (item.kind == ControlKind::DEFAULT_PUSH_BUTTON) setDefault(true);
    setFocusPolicy(Qt::StrongFocus);
    // clicked() comes from the user only (or click()), never from setChecked().
    connect(this, &QPushButton::clicked, this, [this] { Send(Notify::CLICKED); });
}

// ---- GroupWidget

GroupWidget::GroupWidget(QWidget* parent, ControlHost* host, const TemplateItem& item)
    : QGroupBox(ToQt(item.caption), parent), ControlBase(host, item.id, item.kind) {
    // Lets clicks through to controls under the frame. Qt applies this to child widgets too, so
    // controls parented to the box would get no mouse input.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

}  // namespace detail
}  // namespace compat::forms
