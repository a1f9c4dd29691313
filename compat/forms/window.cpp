/*
 * Gives all controls their common operations by forwarding from the facade to the bound Qt widget.
 * Placement and text go through ControlBase when the widget has one, so a control can override
 * them; other widgets fall back to plain QWidget geometry and have no text here. Visibility, focus
 * and enabling go straight to Qt. Attach must come before these calls, which use widget_
 * unchecked.
 */
#include "compat/forms/window.h"

#include <QWidget>

namespace compat::forms {

// ---- Window

void Window::Attach(QWidget* widget, int id) {
    widget_ = widget;
    id_ = id;
}

void Window::ShowWindow(bool show) {
    widget_->setVisible(show);
}

// The control's own visibility, whether or not its form is on screen.
bool Window::IsWindowVisible() const {
    return !widget_->isHidden();
}

void Window::MoveWindow(int x, int y, int width, int height) {
    if (auto* base = detail::BaseOf(widget_)) {
        // Place is virtual: a picture frame, for one, also refits its canvas here.
        base->Place({x, y, width, height});
    } else {
        widget_->setGeometry(x, y, width, height);
    }
}

Rect Window::GetWindowRect() const {
    // The place as it was given, which can differ from the widget's real geometry; GetClientSize
    // reports the real size.
    if (auto* base = detail::BaseOf(widget_)) return base->Placed();
    const QRect r = widget_->geometry();
    return {r.x(), r.y(), r.width(), r.height()};
}

Size Window::GetClientSize() const {
    return {widget_->width(), widget_->height()};
}

void Window::EnableWindow(bool enable) {
    widget_->setEnabled(enable);
}
bool Window::IsWindowEnabled() const {
    // Qt also counts the parents: a control on a disabled form reports false.
    return widget_->isEnabled();
}

void Window::SetWindowText(const std::string& text) {
    if (auto* base = detail::BaseOf(widget_)) base->SetText(text);
}

std::string Window::GetWindowText() const {
    if (auto* base = detail::BaseOf(widget_)) return base->Text();
    return {};
}

void Window::SetFocus() {
    widget_->setFocus(Qt::OtherFocusReason);
}
bool Window::HasFocus() const {
    // A widget with a focus proxy hands its focus on, so the proxy has to be asked as well.
    return widget_->hasFocus() || (widget_->focusProxy() && widget_->focusProxy()->hasFocus());
}
void Window::Invalidate() {
    widget_->update();
}

namespace detail {

// ---- ControlBase

void ControlBase::Place(const Rect& place) {
    placed_ = place;
    AsWidget()->setGeometry(place.x, place.y, place.width, place.height);
    // Qt skips the repaint when the geometry is unchanged, so ask for it explicitly.
    AsWidget()->update();
}

std::string ControlBase::Text() const {
    return {};
}
void ControlBase::SetText(const std::string&) {}

void ControlBase::Send(Notify code) {
    // A control without a host drops its notifications.
    if (host_) host_->Notified(id_, code);
}

ControlBase* BaseOf(QWidget* widget) {
    // A cast across to the widget's other base class; null when the widget is null or has no
    // ControlBase.
    return dynamic_cast<ControlBase*>(widget);
}

}  // namespace detail
}  // namespace compat::forms
