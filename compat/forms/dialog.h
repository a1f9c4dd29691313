#pragma once
// A modal dialog made from a template. DoModal goes through the modal hook.

#include "compat/forms/control_host.h"
#include "compat/forms/modal.h"

namespace compat::forms {

inline constexpr int ID_OK = 1;
inline constexpr int ID_CANCEL = 2;

class Dialog : public ControlHost {
  public:
    explicit Dialog(FormTemplate dialogTemplate);
    ~Dialog() override;

    // Exchanges the data into the controls and runs the dialog until OK or
    // Cancel (Enter, Escape and the close box included). A hook that ends the
    // dialog through its buttons gets the dialog's own result.
    DialogResult DoModal();
    // Ends the running dialog with the result.
    void EndDialog(DialogResult result);
    bool IsRunning() const { return running_; }

    // OK: saves the data and ends only when that succeeds.
    virtual void OnOK();
    virtual void OnCancel();
    virtual void OnInitDialog();

    // Used by the hook's default: runs the widget's own event loop.
    DialogResult RunEventLoop();

  private:
    bool running_ = false;
    bool ended_ = false;
    DialogResult result_ = DialogResult::CANCEL;
    class Loop;
    Loop* loop_ = nullptr;
};

}  // namespace compat::forms
