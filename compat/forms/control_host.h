#pragma once
// What forms and dialogs share: the controls made from a template, the
// notifications the owner handles by control id, and data exchange.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "compat/forms/form_template.h"

class QWidget;

namespace compat::forms {

class DataExchange;

// Notifications of the user's own actions.
enum class Notify {
    CLICKED,           // buttons
    SELECTION_CHANGED,  // combo boxes and list boxes
    EDIT_CHANGED,       // the edit field of a combo box
    TAB_CHANGING,       // the tab strip, old tab still current
    TAB_CHANGED,        // the tab strip, new tab current
};

class ControlHost {
  public:
    using Handler = std::function<void()>;

    ControlHost(const ControlHost&) = delete;
    ControlHost& operator=(const ControlHost&) = delete;
    virtual ~ControlHost();

    // The form or dialog widget; the controls are its children.
    QWidget* Widget() const { return widget_; }
    QWidget* GetDlgItem(int id) const;
    ControlKind KindOf(int id) const;
    const FormTemplate& Template() const { return template_; }
    // Every control in template order (several may share the id -1).
    const std::vector<QWidget*>& Controls() const { return all_; }

    // Registers the handler of a control's notification (one per pair).
    void OnNotify(int id, Notify code, Handler handler);
    // The handler registered for the pair, empty when there is none (so a
    // handler can be wrapped by one that serves a case of its own first).
    Handler NotifyHandler(int id, Notify code) const;
    // Called by the controls when the user acts.
    void Notified(int id, Notify code);

    // Moves values between the members and the controls. Saving stops at the
    // first field that fails: its message is shown, it takes the focus, later
    // members keep their values, and the result is false.
    bool UpdateData(bool saveAndValidate = true);
    // Saving every field that converts: a failing one keeps its member's value,
    // shows no message and leaves the focus where it is; the later fields are
    // still taken. False when any field failed. For callers that run while
    // painting or dragging, where a message would come back with every event.
    bool UpdateDataQuietly();
    virtual void DoDataExchange(DataExchange& dx);

    // Renders the form as it shows now (pending paints included) into a PNG file.
    bool SaveSnapshot(const std::string& path) const;

  protected:
    // Makes the host widget (owned by parent, or top-level when parent is null)
    // and the template's controls, all visible, in template order.
    ControlHost(FormTemplate formTemplate, QWidget* hostWidget);

  private:
    void CreateControls();

    FormTemplate template_;
    QWidget* widget_ = nullptr;
    std::vector<QWidget*> all_;
    std::map<int, QWidget*> controls_;
    std::map<int, ControlKind> kinds_;
    std::map<std::pair<int, Notify>, Handler> handlers_;
};

}  // namespace compat::forms
