/*
 * Runs a template-made dialog modally, either in its own event loop or through an installed modal
 * hook. OK and Cancel clicks arrive as notifications, Escape and the close box through reject, and
 * each way ends in EndDialog, which stores the result and stops the loop.
 */
#include "compat/forms/dialog.h"

#include <QDialog>
#include <QEventLoop>

#include "compat/forms/qt_support.h"

namespace compat::forms {

namespace {

class DialogWidget : public QDialog {
  public:
    DialogWidget(const FormTemplate& dialogTemplate) {
        setWindowTitle(detail::ToQt(dialogTemplate.caption));
        setFixedSize(dialogTemplate.size.width, dialogTemplate.size.height);
        setModal(true);
    }
    Dialog* owner = nullptr;

    // Escape and the close box cancel through the owner.
    void reject() override {
        // While running, cancelling goes through the virtual OnCancel, so an override can keep the
        // dialog open.
        if (owner && owner->IsRunning()) {
            owner->OnCancel();
        } else {
            QDialog::reject();
        }
    }
};

}  // namespace

class Dialog::Loop : public QEventLoop {};

Dialog::Dialog(FormTemplate dialogTemplate) : ControlHost(dialogTemplate, new DialogWidget(dialogTemplate)) {
    static_cast<DialogWidget*>(Widget())->owner = this;
    OnNotify(ID_OK, Notify::CLICKED, [this] { OnOK(); });
    OnNotify(ID_CANCEL, Notify::CLICKED, [this] { OnCancel(); });
}

Dialog::~Dialog() {
    static_cast<DialogWidget*>(Widget())->owner = nullptr;
    delete Widget();
}

void Dialog::OnInitDialog() {
    UpdateData(false);
}

void Dialog::OnOK() {
    // A failed save leaves the dialog running, with the focus on the refused field.
    if (UpdateData(true)) EndDialog(DialogResult::OK);
}

void Dialog::OnCancel() {
    EndDialog(DialogResult::CANCEL);
}

void Dialog::EndDialog(DialogResult result) {
    result_ = result;
    running_ = false;
    ended_ = true;
    if (loop_) loop_->quit();
}

DialogResult Dialog::DoModal() {
    // Reset on each run, so a reused dialog does not return its previous result.
    result_ = DialogResult::CANCEL;
    ended_ = false;
    OnInitDialog();
    running_ = true;
    ModalHook* hook = GetModalHook();
    const DialogResult answer = hook ? hook->RunDialog(*this) : RunEventLoop();
    running_ = false;
    Widget()->hide();
    // A result set by EndDialog outranks whatever the hook returned.
    return ended_ ? result_ : answer;
}

DialogResult Dialog::RunEventLoop() {
    Widget()->show();
    Widget()->raise();
    Loop loop;
    loop_ = &loop;
    // EndDialog may already have run during show, when loop_ was still null; starting the loop
    // then would leave nothing to quit it.
    if (running_) loop.exec(QEventLoop::DialogExec);
    loop_ = nullptr;
    Widget()->hide();
    return result_;
}

}  // namespace compat::forms
