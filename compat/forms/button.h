#pragma once
// Push buttons, check buttons and group boxes: the facade `Button` and its
// widgets.

#include <QGroupBox>
#include <QPushButton>
#include <string>

#include "compat/forms/qt_support.h"
#include "compat/forms/window.h"

namespace compat::forms {

// Push button, check button (drawn as a push button) or group box.
class Button : public Window {
  public:
    void Attach(QWidget* widget, int id) override;
    int GetCheck() const;        // 0 or 1
    void SetCheck(int checked);  // 0 or 1; no notification
};

namespace detail {

class ButtonWidget : public QPushButton, public ControlBase {
  public:
    ButtonWidget(QWidget* parent, ControlHost* host, const TemplateItem& item);
    QWidget* AsWidget() override { return this; }
    std::string Text() const override { return FromQt(text()); }
    void SetText(const std::string& text) override { setText(ToQt(text)); }
};

class GroupWidget : public QGroupBox, public ControlBase {
  public:
    GroupWidget(QWidget* parent, ControlHost* host, const TemplateItem& item);
    QWidget* AsWidget() override { return this; }
    std::string Text() const override { return FromQt(title()); }
    void SetText(const std::string& text) override { setTitle(ToQt(text)); }
};

}  // namespace detail
}  // namespace compat::forms
