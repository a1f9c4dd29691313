#pragma once
// An edit field: the facade `Edit` and its widget.

#include <QLineEdit>
#include <string>

#include "compat/forms/qt_support.h"
#include "compat/forms/window.h"

namespace compat::forms {

namespace detail {
class EditWidget;
}

class Edit : public Window {
  public:
    void Attach(QWidget* widget, int id) override;
    void SetWindowText(const std::string& text) override;
    std::string GetWindowText() const override;
    // The most characters typing may enter; text the program sets is kept whole.
    void LimitText(int characters);
    int GetLimitText() const;
    void SetSel(int start, int end);  // end -1: to the end of the text
    void SetReadOnly(bool readOnly);

  private:
    detail::EditWidget* edit_ = nullptr;
};

namespace detail {

class SpinWidget;

class EditWidget : public QLineEdit, public ControlBase {
  public:
    EditWidget(QWidget* parent, ControlHost* host, const TemplateItem& item);
    QWidget* AsWidget() override { return this; }
    std::string Text() const override { return FromQt(text()); }
    void SetText(const std::string& text) override;
    void SetLimit(int characters);
    int Limit() const { return limit_; }
    // True while the text is longer than the limit because the program put it there.
    bool HoldsProgramText() const { return text().length() > limit_; }
    // The up-down whose buddy this edit is: its arrow keys step it.
    void SetSpin(SpinWidget* spin) { spin_ = spin; }

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void AfterUserEdit();
    int limit_ = 30000;
    SpinWidget* spin_ = nullptr;
};

}  // namespace detail
}  // namespace compat::forms
