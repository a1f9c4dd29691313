#pragma once
// Up-down arrows: the facade `SpinButton` and its widget.

#include <QToolButton>
#include <QWidget>

#include "compat/forms/window.h"

namespace compat::forms {

namespace detail {
class SpinWidget;
class EditWidget;
}  // namespace detail

// Up-down arrows bound to the edit before them. An arrow reads the buddy's
// text as an integer (its last position when the text is none), steps by one,
// keeps the result in the range and writes it back as plain digits. Typed text
// is never checked against the range.
class SpinButton : public Window {
  public:
    void Attach(QWidget* widget, int id) override;
    // The up arrow moves towards upper, also when upper < lower.
    void SetRange(int lower, int upper);
    void GetRange(int& lower, int& upper) const;
    void SetPos(int pos);  // clamped into the range, written to the buddy
    int GetPos() const;    // the buddy's integer, else the last position
    QWidget* GetBuddy() const;

  private:
    detail::SpinWidget* spin_ = nullptr;
};

namespace detail {

class SpinWidget : public QWidget, public ControlBase {
  public:
    SpinWidget(QWidget* parent, ControlHost* host, const TemplateItem& item, EditWidget* buddy);
    QWidget* AsWidget() override { return this; }
    void SetRange(int lower, int upper);
    int Lower() const { return lower_; }
    int Upper() const { return upper_; }
    void SetPos(int pos);
    int Pos() const;
    EditWidget* Buddy() const { return buddy_; }
    // One arrow step: +1 is the up arrow.
    void Step(int direction);
    QToolButton* UpArrow() const { return up_; }
    QToolButton* DownArrow() const { return down_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    int Clamp(int value) const;
    EditWidget* buddy_;
    QToolButton* up_;
    QToolButton* down_;
    int lower_ = 100;  // the platform's default range runs backwards
    int upper_ = 0;
    int pos_ = 0;
};

}  // namespace detail
}  // namespace compat::forms
