#pragma once
// Every modal the editor shows (file dialogs, the colour dialog, message boxes
// and its own dialogs) goes through one hook. Without a hook installed the
// real Qt dialogs run; tests install a hook that answers (scripted_modals.h).

#include <optional>
#include <string>

#include "compat/forms/geometry.h"

namespace compat::forms {

class Dialog;

enum class MessageIcon { NONE, EXCLAMATION, STOP, INFORMATION, QUESTION };

enum class DialogResult { OK = 1, CANCEL = 2 };

struct FileDialogRequest {
    bool open = true;              // false: a save dialog
    std::string defaultExtension;  // without the dot; appended to a name that has none
    std::string fileName;          // proposed name or path ("*.nrd" proposes a pattern)
    std::string filter;            // "Text(*.txt)|*.txt||": pairs of caption and patterns
    bool hideReadOnly = false;
    bool overwritePrompt = false;  // ask before an existing file is chosen for saving
    std::string title;             // empty: the platform's own
    bool operator==(const FileDialogRequest&) const = default;
};

struct MessageRequest {
    std::string text;     // UTF-8
    std::string caption;  // the application's name unless given
    MessageIcon icon = MessageIcon::NONE;
};

class ModalHook {
  public:
    virtual ~ModalHook() = default;
    // The path chosen, as the dialog returns it; nullopt for cancel.
    virtual std::optional<std::string> RunFileDialog(const FileDialogRequest& request) = 0;
    virtual std::optional<Rgb> RunColorDialog(Rgb initial) = 0;
    virtual void RunMessageBox(const MessageRequest& request) = 0;
    // The dialog's widget exists (Dialog::Widget) and its data are exchanged
    // before this is called; the hook ends it with a result.
    virtual DialogResult RunDialog(Dialog& dialog) = 0;
};

// Installs a hook (nullptr: the real dialogs); returns the one it replaces.
ModalHook* SetModalHook(ModalHook* hook);
ModalHook* GetModalHook();

// A file dialog. The dialog adds the default extension to a name typed without
// one before it asks about replacing a file; a hook's answer without an
// extension gets it here. Returns the full path, nullopt when cancelled.
std::optional<std::string> RunFileDialog(const FileDialogRequest& request);
// The name of a path without its folder and extension ("C:/a/b.nrd" -> "b").
std::string FileTitleOf(const std::string& path);

// The colour dialog, started on initial; nullopt when cancelled.
std::optional<Rgb> ChooseColor(Rgb initial);

// A message box with one OK button, titled with the application's name.
void ShowMessageBox(const std::string& text, MessageIcon icon = MessageIcon::EXCLAMATION);
void ShowMessageBox(const MessageRequest& request);

// Turns "A(*.a)|*.a|B|*.b;*.c||" into Qt's "A(*.a) (*.a);;B (*.b *.c)"; the
// dialog shows only the names ("A(*.a)", "B").
std::string QtFilterOf(const std::string& filter);

}  // namespace compat::forms
