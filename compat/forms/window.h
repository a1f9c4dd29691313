#pragma once
// What every control is: the facade `Window`, the member object a form's owner
// binds by DDX_Control and calls by name, and `detail::ControlBase`, what the
// Qt widget behind each control knows. Changes made through the facades never
// notify the owner; only the user's own clicks and keys do.

#include <stdexcept>
#include <string>

#include "compat/forms/control_host.h"
#include "compat/forms/form_template.h"
#include "compat/forms/geometry.h"

class QWidget;

namespace compat::forms {

class Window {
  public:
    Window() = default;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    virtual ~Window() = default;

    bool IsBound() const { return widget_ != nullptr; }
    int GetDlgCtrlID() const { return id_; }
    QWidget* Widget() const { return widget_; }

    void ShowWindow(bool show);
    bool IsWindowVisible() const;
    // Moves and sizes the control (client pixels of its form); always repaints.
    void MoveWindow(int x, int y, int width, int height);
    void MoveWindow(Rect place) { MoveWindow(place.x, place.y, place.width, place.height); }
    Rect GetWindowRect() const;  // in the form's client pixels
    Size GetClientSize() const;
    void EnableWindow(bool enable);
    bool IsWindowEnabled() const;
    virtual void SetWindowText(const std::string& text);
    virtual std::string GetWindowText() const;
    void SetFocus();
    bool HasFocus() const;
    void Invalidate();

    // Used by DDX_Control: binds this member to the host's control of that id.
    virtual void Attach(QWidget* widget, int id);

  protected:
    QWidget* widget_ = nullptr;
    int id_ = 0;
};

namespace detail {

// What every control widget knows: its host, its id and where it was placed.
class ControlBase {
  public:
    ControlBase(ControlHost* host, int id, ControlKind kind) : host_(host), id_(id), kind_(kind) {}
    virtual ~ControlBase() = default;
    int Id() const { return id_; }
    ControlKind Kind() const { return kind_; }
    ControlHost* Host() const { return host_; }
    virtual QWidget* AsWidget() = 0;
    // The place as the owner gave it; a drop-down combo shows only its edit
    // field of it until the list drops.
    virtual void Place(const Rect& place);
    Rect Placed() const { return placed_; }
    virtual std::string Text() const;
    virtual void SetText(const std::string& text);

  protected:
    void Send(Notify code);

    ControlHost* host_;
    int id_;
    ControlKind kind_;
    Rect placed_;
};

ControlBase* BaseOf(QWidget* widget);

// The widget as the control class the facade expects; a programming error
// (std::logic_error naming the control) when it is another kind.
template <typename W>
W* Expect(QWidget* widget, int id, const char* what) {
    auto* typed = dynamic_cast<W*>(widget);
    if (!typed) throw std::logic_error("control " + std::to_string(id) + " is not " + what);
    return typed;
}

}  // namespace detail
}  // namespace compat::forms
