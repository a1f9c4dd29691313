#pragma once
// The main frame: a top-level window with the menu bar, the accelerator table
// and the one form view. Opening a popup menu runs the update handlers of its
// items first; commands route from the view to the document's target, the
// frame and the application.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "compat/forms/command_target.h"
#include "compat/forms/geometry.h"
#include "compat/forms/keys.h"

class QMainWindow;
class QMenu;

namespace compat::forms {

class FormView;

struct MenuItem {
    std::string text;  // "&" marks the access key; empty for a separator
    int command = 0;
};

struct Popup {
    std::string text;
    std::vector<MenuItem> items;
};

using MenuSpec = std::vector<Popup>;

struct Accelerator {
    KeyStroke keys;
    int command = 0;
};

class FrameWindow : public CommandTarget {
  public:
    FrameWindow();
    ~FrameWindow() override;
    FrameWindow(const FrameWindow&) = delete;
    FrameWindow& operator=(const FrameWindow&) = delete;

    QMainWindow* Widget() const { return window_.get(); }

    void LoadMenu(const MenuSpec& menu);
    // Keys of the table perform their command (or nothing, without a handler)
    // and never reach the control that has the focus.
    void LoadAccelerators(std::vector<Accelerator> table);

    // Places the view in the frame (the frame does not own it).
    void SetView(FormView* view);
    // Called by a view that goes away before its frame.
    void DetachView(FormView* view);
    FormView* GetActiveView() const { return view_; }
    // The document's commands come between the view's and the frame's.
    void SetDocumentTarget(CommandTarget* target) { document_ = target; }
    void SetApplicationTarget(CommandTarget* target) { application_ = target; }

    // The caption: "<document title> - <title>" once a document title is set.
    void SetTitle(const std::string& title);
    void SetDocumentTitle(const std::string& documentTitle);
    void SetWindowText(const std::string& caption);
    std::string GetWindowText() const;

    void RecalcLayout(bool notify = true);
    void ShowWindow(bool show);
    Size GetClientSize() const;
    void SetClientSize(Size size);
    // Sizes the client area to the view; shrinkOnly never makes it larger. A
    // frame not shown yet has no client size: it is fitted as it is shown.
    void FitToView(bool shrinkOnly);

    // Routes a command as the menu would; false when nobody handles it.
    bool RouteCommand(int id);
    // Runs the update handlers of one popup, as opening it does.
    void RunPopupUpdates(int popupIndex);
    // The user opens the popup that holds the command and chooses it.
    bool ChooseMenuCommand(int id);

    QMenu* PopupMenu(int popupIndex) const;
    int PopupCount() const;

  private:
    class EventFilter;
    bool HandleKey(KeyStroke keys);
    void RunPendingFit();

    std::unique_ptr<QMainWindow> window_;
    std::unique_ptr<EventFilter> eventFilter_;
    std::vector<Accelerator> accelerators_;
    std::vector<QMenu*> popups_;
    std::vector<std::vector<int>> popupCommands_;
    FormView* view_ = nullptr;
    CommandTarget* document_ = nullptr;
    CommandTarget* application_ = nullptr;
    std::string title_;
    std::string documentTitle_;
    std::optional<bool> pendingFit_;  // shrinkOnly of the fit waiting for the first show
};

}  // namespace compat::forms
