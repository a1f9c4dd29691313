/*
 * Splits a list box in two: program code calls the facade with zero-based rows and std::string
 * text, and the Qt widget behind it holds the items and reports what the user selects.
 */
#pragma once
// List boxes: the facade `ListBox` and its widget.

#include <QListWidget>
#include <string>

#include "compat/forms/window.h"

namespace compat::forms {

namespace detail {
class ListWidget;
}

class ListBox : public Window {
  public:
    void Attach(QWidget* widget, int id) override;
    int GetCount() const;
    int GetCurSel() const;                                 // -1 when nothing is chosen
    int SetCurSel(int index);                              // -1 clears; returns -1 when out of range
    int InsertString(int index, const std::string& text);  // -1 appends
    int AddString(const std::string& text) { return InsertString(-1, text); }
    // Returns the number of rows left, or -1 when index is out of range.
    int DeleteString(int index);
    void ResetContent();
    std::string GetText(int index) const;
    int GetTopIndex() const;

  private:
    detail::ListWidget* list_ = nullptr;
};

namespace detail {

class ListWidget : public QListWidget, public ControlBase {
  public:
    ListWidget(QWidget* parent, ControlHost* host, const TemplateItem& item);
    QWidget* AsWidget() override { return this; }
    int CurSel() const;
    void SetCurSel(int index);

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    // The row last announced after a click, drag or key; a drag compares with it to skip repeats.
    int notified_ = -1;
};

}  // namespace detail
}  // namespace compat::forms
