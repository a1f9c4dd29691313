#include "compat/forms/edit.h"

#include <QKeyEvent>
#include <algorithm>

#include "compat/forms/keys.h"
#include "compat/forms/spin_button.h"

namespace compat::forms {

// ---- Edit

void Edit::Attach(QWidget* widget, int id) {
    edit_ = detail::Expect<detail::EditWidget>(widget, id, "an edit");
    Window::Attach(widget, id);
}

void Edit::SetWindowText(const std::string& text) {
    edit_->SetText(text);
}
std::string Edit::GetWindowText() const {
    return edit_->Text();
}
void Edit::LimitText(int characters) {
    edit_->SetLimit(characters);
}
int Edit::GetLimitText() const {
    return edit_->Limit();
}

void Edit::SetSel(int start, int end) {
    const int length = static_cast<int>(edit_->text().length());
    if (start < 0) {
        edit_->deselect();
        return;
    }
    if (end < 0 || end > length) end = length;
    edit_->setSelection(start, end - start);
}

void Edit::SetReadOnly(bool readOnly) {
    edit_->setReadOnly(readOnly);
}

namespace detail {

// ---- EditWidget

EditWidget::EditWidget(QWidget* parent, ControlHost* host, const TemplateItem& item)
    : QLineEdit(parent), ControlBase(host, item.id, item.kind) {
    setMaxLength(limit_);
    setText(ToQt(item.caption));
    connect(this, &QLineEdit::textEdited, this, [this] { AfterUserEdit(); });
}

void EditWidget::SetText(const std::string& text) {
    const QString value = ToQt(text);
    // The limit binds typing only: text the program puts is kept whole.
    setMaxLength(std::max<int>(limit_, static_cast<int>(value.length())));
    setText(value);
}

void EditWidget::SetLimit(int characters) {
    limit_ = (characters <= 0 || characters > 32767) ? 32767 : characters;
    setMaxLength(std::max<int>(limit_, static_cast<int>(text().length())));
}

void EditWidget::AfterUserEdit() {
    // Once the user shortens a long text, typing may not make it grow again.
    setMaxLength(std::max<int>(limit_, static_cast<int>(text().length())));
}

void EditWidget::keyPressEvent(QKeyEvent* event) {
    // Taken as the layer's keys, so the keypad's arrows step too.
    const KeyStroke stroke = KeyStrokeOf(*event);
    if (spin_ && stroke.modifiers == Modifier::NONE && (stroke.key == Key::UP || stroke.key == Key::DOWN)) {
        spin_->Step(stroke.key == Key::UP ? 1 : -1);
        return;
    }
    QLineEdit::keyPressEvent(event);
}

}  // namespace detail
}  // namespace compat::forms
