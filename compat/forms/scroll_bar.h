#pragma once
// Scroll bars: the facade `ScrollBar` and its widget.

#include <QScrollBar>

#include "compat/forms/window.h"

namespace compat::forms {

namespace detail {
class ScrollWidget;
}

// A scroll bar whose position moves only when the owner sets it: the user's
// actions reach the owner as scroll notifications (FormView::OnHScroll,
// FormView::OnVScroll).
class ScrollBar : public Window {
  public:
    void Attach(QWidget* widget, int id) override;
    void SetScrollRange(int minimum, int maximum);
    void GetScrollRange(int& minimum, int& maximum) const;
    int SetScrollPos(int pos);  // kept inside the range; returns the previous position
    int GetScrollPos() const;
    bool IsHorizontal() const;

  private:
    detail::ScrollWidget* bar_ = nullptr;
};

namespace detail {

class ScrollWidget : public QScrollBar, public ControlBase {
  public:
    ScrollWidget(QWidget* parent, ControlHost* host, const TemplateItem& item);
    QWidget* AsWidget() override { return this; }

  protected:
    void wheelEvent(QWheelEvent* event) override;

  private:
    void UserAction(int action);
    void Deliver(int code, int pos);
};

}  // namespace detail
}  // namespace compat::forms
