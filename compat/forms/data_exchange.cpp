/*
 * Moves single values between members and controls, in the direction the DataExchange carries.
 * Each DDX function for a value first records its control with PrepareControl, so that Fail and a
 * following DDV check know which field is meant. On a bad value the function asks PassOver: a
 * quiet exchange notes the failure and goes on, any other calls Fail, which throws to end the
 * whole sequence. Wrong ids or control types are programming errors and throw std::logic_error
 * instead.
 */
#include "compat/forms/data_exchange.h"

#include <QAbstractButton>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <stdexcept>

#include "compat/forms/combo_box.h"
#include "compat/forms/control_host.h"
#include "compat/forms/edit.h"
#include "compat/forms/modal.h"
#include "compat/forms/qt_support.h"
#include "compat/forms/scroll_bar.h"
#include "compat/forms/window.h"

namespace compat::forms {

namespace {

QWidget* ControlOf(DataExchange& dx, int id) {
    QWidget* widget = dx.Host().GetDlgItem(id);
    if (!widget) throw std::logic_error("no control " + std::to_string(id) + " on the form");
    return widget;
}

detail::ControlBase* BaseOfId(DataExchange& dx, int id) {
    detail::ControlBase* base = detail::BaseOf(ControlOf(dx, id));
    if (!base) throw std::logic_error("control " + std::to_string(id) + " has no text");
    return base;
}

}  // namespace

// Blocks in the message box first, then moves the focus, so the user returns to the field with its
// text selected for retyping. The throw skips the remaining calls in DoDataExchange. An id that is
// not on the form only loses the focus step.
void DataExchange::Fail(const std::string& message) {
    ShowMessageBox(message, MessageIcon::EXCLAMATION);
    if (QWidget* widget = host_.GetDlgItem(lastControl_)) {
        widget->setFocus(Qt::OtherFocusReason);
        if (auto* edit = dynamic_cast<QLineEdit*>(widget)) edit->selectAll();
        if (auto* combo = dynamic_cast<detail::ComboWidget*>(widget)) combo->EditField()->selectAll();
    }
    throw ExchangeStopped{};
}

// Scans blanks, sign, digits and blanks by index, and value is written only on success. For " -42
// " the number starts at 1, its digits at 2, it ends at 4, and the trailing blank brings rest to
// 5, the full size.
bool ParseInteger(const std::string& text, int& value) {
    size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
    size_t digitsFrom = at;
    if (digitsFrom < text.size() && (text[digitsFrom] == '-' || text[digitsFrom] == '+')) ++digitsFrom;
    size_t end = digitsFrom;
    while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
    // Refuses an empty text, blanks alone and a sign without digits.
    if (end == digitsFrom) return false;
    size_t rest = end;
    while (rest < text.size() && (text[rest] == ' ' || text[rest] == '\t')) ++rest;
    // Anything after the trailing blanks refuses the text: "4 2" stops at index 2 of 3.
    if (rest != text.size()) return false;
    const std::string number = text.substr(at, end - at);
    // Guard: a number beyond the int range is refused like any non-integer,
    // where a plain conversion would have stored a wrapped value.
    errno = 0;
    const long long parsed = std::strtoll(number.c_str(), nullptr, 10);
    // ERANGE covers numbers too long even for long long; the comparisons catch the rest, such as
    // 2147483648 with a 32-bit int.
    if (errno == ERANGE || parsed < INT_MIN || parsed > INT_MAX) return false;
    value = static_cast<int>(parsed);
    return true;
}

void DDX_Control(DataExchange& dx, int id, Window& member) {
    // Exchanges run repeatedly and in both directions, so the facade is bound by the first one and
    // left alone afterwards.
    if (!member.IsBound()) member.Attach(ControlOf(dx, id), id);
}

void DDX_Text(DataExchange& dx, int id, int& value) {
    dx.PrepareControl(id);
    detail::ControlBase* control = BaseOfId(dx, id);
    if (dx.SaveAndValidate()) {
        int parsed = 0;
        if (!ParseInteger(control->Text(), parsed)) {
            if (dx.PassOver()) return;
            // Fail never returns, so the assignment below sees only a parsed number.
            dx.Fail(NOT_AN_INTEGER_MESSAGE);
        }
        value = parsed;
    } else {
        const std::string text = std::to_string(value);
        // Writing equal text would still reset an edit's cursor, selection and undo history. A
        // differing form of the same number, such as "007" for 7, is rewritten.
        if (control->Text() != text) control->SetText(text);
    }
}

void DDX_Text(DataExchange& dx, int id, std::string& value) {
    dx.PrepareControl(id);
    detail::ControlBase* control = BaseOfId(dx, id);
    if (dx.SaveAndValidate()) {
        value = control->Text();
    } else if (control->Text() != value) {
        control->SetText(value);
    }
}

void DDX_Check(DataExchange& dx, int id, int& value) {
    dx.PrepareControl(id);
    auto* button = dynamic_cast<QAbstractButton*>(ControlOf(dx, id));
    if (!button) throw std::logic_error("control " + std::to_string(id) + " is not a button");
    if (dx.SaveAndValidate()) {
        value = button->isChecked() ? 1 : 0;
    } else {
        // Both 1 and 2 show as checked, but a checked button saves as 1, so a 2 does not survive a
        // save.
        button->setChecked(value == 1 || value == 2);
    }
}

void DDX_Scroll(DataExchange& dx, int id, int& value) {
    dx.PrepareControl(id);
    auto* bar = dynamic_cast<detail::ScrollWidget*>(ControlOf(dx, id));
    if (!bar) throw std::logic_error("control " + std::to_string(id) + " is not a scroll bar");
    if (dx.SaveAndValidate()) {
        value = bar->value();
    } else {
        bar->setValue(value);
    }
}

// Finds its control through LastControl, so it must come directly after the DDX_Text of the same
// field. When saving, value is the member that call has just stored.
void DDV_MaxChars(DataExchange& dx, const std::string& value, int characters) {
    QWidget* widget = dx.Host().GetDlgItem(dx.LastControl());
    auto* edit = dynamic_cast<detail::EditWidget*>(widget);
    if (dx.SaveAndValidate()) {
        // Counted as the edit counts what is typed.
        if (detail::ToQt(value).length() <= characters) return;
        // Guard: a text the program put into the edit (a long data folder read
        // from a work file) would otherwise fail every later exchange.
        if (edit && edit->HoldsProgramText()) return;
        // Quietly the text stays taken: only a failing number keeps its old value.
        if (dx.PassOver()) return;
        std::string message = TOO_MANY_CHARACTERS_MESSAGE;
        // With a limit of 10, "%1" becomes "10"; the message constant must keep that marker, as
        // replace throws when find has no match.
        message.replace(message.find("%1"), 2, std::to_string(characters));
        dx.Fail(message);
    }
    if (edit) {
        // The limit does not cut text already there: with a limit of 10 and 15 characters shown,
        // the edit's maximum stays 15 until the user shortens it.
        edit->SetLimit(characters);
    } else if (auto* combo = dynamic_cast<detail::ComboWidget*>(widget)) {
        combo->EditField()->setMaxLength(characters);
    }
}

}  // namespace compat::forms
