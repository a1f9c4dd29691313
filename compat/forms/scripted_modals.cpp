/*
 * Replaces the program's modals with recorded calls and queued answers for as long as the object
 * lives. Each Run method first appends a record to shown_, so a modal is recorded even when no
 * answer waits for it. File, colour and dialog modals then take the front of their own queue, so
 * answers must be queued before the modal runs and are used in that order within one kind.
 */
#include "compat/forms/scripted_modals.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QWidget>

#include "compat/forms/dialog.h"
#include "compat/forms/qt_support.h"
#include "compat/forms/window.h"

namespace compat::forms {

ScriptedModals::ScriptedModals() {
    previous_ = SetModalHook(this);
}

ScriptedModals::~ScriptedModals() {
    // Hooks nest like a stack: destroy these objects in reverse order of construction, or a hook
    // that is already gone may be put back.
    SetModalHook(previous_);
}

std::vector<std::string> ScriptedModals::MessageTexts() const {
    std::vector<std::string> texts;
    for (const ShownModal& shown : shown_) {
        if (shown.kind == ShownModal::Kind::MESSAGE) texts.push_back(shown.message.text);
    }
    return texts;
}

std::optional<std::string> ScriptedModals::RunFileDialog(const FileDialogRequest& request) {
    ShownModal shown;
    shown.kind = ShownModal::Kind::FILE;
    shown.file = request;
    shown_.push_back(shown);
    // An empty queue and a queued nullopt look the same to the caller: cancelled.
    if (files_.empty()) return std::nullopt;
    std::optional<std::string> answer = files_.front();
    files_.pop_front();
    return answer;
}

std::optional<Rgb> ScriptedModals::RunColorDialog(Rgb initial) {
    ShownModal shown;
    shown.kind = ShownModal::Kind::COLOR;
    shown.initialColor = initial;
    shown_.push_back(shown);
    if (colours_.empty()) return std::nullopt;
    std::optional<Rgb> answer = colours_.front();
    colours_.pop_front();
    return answer;
}

void ScriptedModals::RunMessageBox(const MessageRequest& request) {
    ShownModal shown;
    shown.kind = ShownModal::Kind::MESSAGE;
    shown.message = request;
    shown_.push_back(shown);
}

DialogResult ScriptedModals::RunDialog(Dialog& dialog) {
    ShownModal shown;
    shown.kind = ShownModal::Kind::DIALOG;
    shown.dialogCaption = detail::FromQt(dialog.Widget()->windowTitle());
    // Read the texts before the answer runs, as the answer may change them. Widgets without a
    // ControlBase are skipped.
    for (QWidget* control : dialog.Controls()) {
        if (detail::ControlBase* base = detail::BaseOf(control)) shown.dialogTexts.push_back(base->Text());
    }
    shown_.push_back(shown);
    if (dialogs_.empty()) return DialogResult::CANCEL;
    // Take the answer off the queue before calling it, so that a dialog opened from within it gets
    // the next answer.
    auto answer = std::move(dialogs_.front());
    dialogs_.pop_front();
    return answer(dialog);
}

}  // namespace compat::forms
