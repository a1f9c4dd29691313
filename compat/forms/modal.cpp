#include "compat/forms/modal.h"

#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

#include "compat/forms/application.h"
#include "compat/forms/dialog.h"
#include "compat/forms/qt_support.h"

namespace compat::forms {

using detail::FromQt;
using detail::ToQt;

namespace {

// Borrowed, never deleted here: a hook has to stay alive until another one, or nullptr, replaces
// it.
ModalHook* g_hook = nullptr;

// Null while no window of the program is active; the dialog then opens without a parent.
QWidget* ActiveParent() {
    QWidget* active = QApplication::activeWindow();
    return active;
}

// Accepts both ".nrd" and "nrd", so that the dot is not doubled when one is put in front.
std::string ExtensionWithoutDot(const std::string& extension) {
    return !extension.empty() && extension.front() == '.' ? extension.substr(1) : extension;
}

// The dialog opens in the proposed path's folder with its name; a proposed
// pattern ("*.nrd") names no file, so only its folder is taken.
void Propose(QFileDialog& dialog, const QString& proposed) {
    // Qt takes a relative name against the dialog's own folder (the last one
    // any dialog showed); the program means its current folder, as for the
    // files it opens itself.
    if (proposed.isEmpty()) {
        dialog.setDirectory(QDir::currentPath());
        return;
    }
    const QFileInfo info(QDir::current(), proposed);
    const QString name = info.fileName();
    const bool pattern = name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?'));
    if (!info.absoluteDir().exists()) {
        // A folder yet to be made: the name as proposed, from the current folder.
        dialog.setDirectory(QDir::currentPath());
        if (!pattern) dialog.selectFile(proposed);
        return;
    }
    dialog.setDirectory(info.absolutePath());
    if (!pattern) dialog.selectFile(name);
}

// The real dialogs, for a program without a test hook.
class QtModals : public ModalHook {
  public:
    std::optional<std::string> RunFileDialog(const FileDialogRequest& request) override {
        QFileDialog dialog(ActiveParent(), ToQt(request.title));
        // Qt's own dialog on every desktop: it adds the default extension to a
        // typed name before it asks whether to replace the file.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        // Qt asks about overwriting unless told not to, hence the negation.
        dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.overwritePrompt);
        // The filter's name as written, without Qt's copy of its patterns.
        dialog.setOption(QFileDialog::HideNameFilterDetails);
        dialog.setAcceptMode(request.open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
        dialog.setFileMode(request.open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
        dialog.setDefaultSuffix(ToQt(ExtensionWithoutDot(request.defaultExtension)));
        dialog.setNameFilters(
            ToQt(QtFilterOf(request.filter)).split(QStringLiteral(";;"), Qt::SkipEmptyParts));
        Propose(dialog, ToQt(request.fileName));
        if (dialog.exec() != QDialog::Accepted) return std::nullopt;
        const QStringList chosen = dialog.selectedFiles();
        if (chosen.isEmpty()) return std::nullopt;
        return FromQt(chosen.front());
    }

    std::optional<Rgb> RunColorDialog(Rgb initial) override {
        const QColor chosen =
            QColorDialog::getColor(QColor(initial.red, initial.green, initial.blue), ActiveParent());
        // getColor answers a cancel with an invalid colour.
        if (!chosen.isValid()) return std::nullopt;
        return Rgb{static_cast<std::uint8_t>(chosen.red()), static_cast<std::uint8_t>(chosen.green()),
                   static_cast<std::uint8_t>(chosen.blue())};
    }

    void RunMessageBox(const MessageRequest& request) override {
        QMessageBox box(ActiveParent());
        box.setWindowTitle(ToQt(request.caption));
        box.setText(ToQt(request.text));
        box.setFont(detail::FormFont());
        switch (request.icon) {
            case MessageIcon::NONE:
                break;
            case MessageIcon::EXCLAMATION:
                box.setIcon(QMessageBox::Warning);
                break;
            case MessageIcon::STOP:
                box.setIcon(QMessageBox::Critical);
                break;
            case MessageIcon::INFORMATION:
                box.setIcon(QMessageBox::Information);
                break;
            case MessageIcon::QUESTION:
                box.setIcon(QMessageBox::Question);
                break;
        }
        box.setStandardButtons(QMessageBox::Ok);
        box.exec();
    }

    DialogResult RunDialog(Dialog& dialog) override { return dialog.RunEventLoop(); }
};

ModalHook& Hook() {
    static QtModals real;
    return g_hook ? *g_hook : real;
}

std::string AppCaption() {
    if (Application* app = Application::Current()) return app->AppName();
    return FromQt(QCoreApplication::applicationName());
}

}  // namespace

ModalHook* SetModalHook(ModalHook* hook) {
    ModalHook* previous = g_hook;
    g_hook = hook;
    return previous;
}

ModalHook* GetModalHook() {
    return g_hook;
}

std::optional<std::string> RunFileDialog(const FileDialogRequest& request) {
    std::optional<std::string> chosen = Hook().RunFileDialog(request);
    if (!chosen || chosen->empty()) return std::nullopt;
    // A hook answers with the name as typed; the real dialog has added the
    // extension itself, before its question about replacing the file.
    if (g_hook && !request.open && !request.defaultExtension.empty()) {
        const QFileInfo info(ToQt(*chosen));
        if (info.suffix().isEmpty())
            chosen->append(".").append(ExtensionWithoutDot(request.defaultExtension));
    }
    return chosen;
}

std::string FileTitleOf(const std::string& path) {
    std::string name = path;
    const size_t slash = name.find_last_of("/\\");
    if (slash != std::string::npos) name.erase(0, slash + 1);
    const size_t dot = name.find_last_of('.');
    // Only the last extension goes, "a.b.nrd" giving "a.b"; a name that starts with its only dot,
    // such as ".nrd", is kept whole.
    if (dot != std::string::npos && dot > 0) name.erase(dot);
    return name;
}

std::optional<Rgb> ChooseColor(Rgb initial) {
    return Hook().RunColorDialog(initial);
}

void ShowMessageBox(const std::string& text, MessageIcon icon) {
    // The empty caption makes the other overload fill in the application's name.
    ShowMessageBox(MessageRequest{text, "", icon});
}

void ShowMessageBox(const MessageRequest& request) {
    MessageRequest shown = request;
    if (shown.caption.empty()) shown.caption = AppCaption();
    Hook().RunMessageBox(shown);
}

std::string QtFilterOf(const std::string& filter) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : filter) {
        if (c == '|') {
            parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    // A filter without a closing bar still keeps its last part.
    if (!part.empty()) parts.push_back(part);
    std::string result;
    // Takes the parts in pairs: "A(*.a)|*.a|B|*.b;*.c||" splits into four texts and an empty one,
    // which has no partner and is left out.
    for (size_t i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].empty() && parts[i + 1].empty()) break;
        std::string patterns = parts[i + 1];
        for (char& c : patterns) {
            // Qt separates patterns with spaces and whole filters with ";;", so "*.b;*.c" becomes
            // "*.b *.c".
            if (c == ';') c = ' ';
        }
        if (!result.empty()) result += ";;";
        result += parts[i] + " (" + patterns + ")";
    }
    return result;
}

}  // namespace compat::forms
