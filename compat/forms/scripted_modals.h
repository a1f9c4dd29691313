#pragma once
// A modal hook for tests: it records every modal the program shows and
// answers from queues. With an empty queue a file or colour dialog is
// cancelled, a dialog ends with Cancel and a message box with OK.

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "compat/forms/modal.h"

namespace compat::forms {

struct ShownModal {
    enum class Kind { FILE, COLOR, MESSAGE, DIALOG } kind = Kind::MESSAGE;
    FileDialogRequest file;
    Rgb initialColor;
    MessageRequest message;
    std::string dialogCaption;
    std::vector<std::string> dialogTexts;  // captions of the dialog's controls
};

class ScriptedModals : public ModalHook {
  public:
    ScriptedModals();            // installs itself
    ~ScriptedModals() override;  // puts back the hook it replaced

    void AnswerFile(std::optional<std::string> path) { files_.push_back(std::move(path)); }
    void AnswerColor(std::optional<Rgb> colour) { colours_.push_back(colour); }
    // The dialog answer may act on the running dialog (type, click) first.
    void AnswerDialog(std::function<DialogResult(Dialog&)> answer) { dialogs_.push_back(std::move(answer)); }
    void AnswerDialog(DialogResult result) {
        dialogs_.push_back([result](Dialog&) { return result; });
    }

    const std::vector<ShownModal>& Shown() const { return shown_; }
    std::vector<std::string> MessageTexts() const;
    void Clear() { shown_.clear(); }

    std::optional<std::string> RunFileDialog(const FileDialogRequest& request) override;
    std::optional<Rgb> RunColorDialog(Rgb initial) override;
    void RunMessageBox(const MessageRequest& request) override;
    DialogResult RunDialog(Dialog& dialog) override;

  private:
    ModalHook* previous_ = nullptr;
    std::deque<std::optional<std::string>> files_;
    std::deque<std::optional<Rgb>> colours_;
    std::deque<std::function<DialogResult(Dialog&)>> dialogs_;
    std::vector<ShownModal> shown_;
};

}  // namespace compat::forms
