/*
 * Runs the life of a program: the constructor sets up Qt and registers the object as current, then
 * Run goes through InitInstance, the event loop and ExitInstance. Profile values live in an INI
 * file chosen by organisation and application name, and each access opens its own QSettings. The
 * recent-file list is held in memory between LoadStdProfileSettings and the save in ExitInstance.
 */
#include "compat/forms/application.h"

#include <QApplication>
#include <QSettings>

#include "compat/forms/qt_support.h"

namespace compat::forms {

using detail::FromQt;
using detail::ToQt;

namespace {

Application* g_current = nullptr;
constexpr const char* RECENT_SECTION = "Recent File List";
constexpr const char* SETTINGS_SECTION = "Settings";

QString KeyOf(const std::string& section, const std::string& entry) {
    return ToQt(section + "/" + entry);
}

}  // namespace

Application::Application(std::string appName, std::vector<std::string> args)
    : appName_(std::move(appName)), args_(std::move(args)) {
    if (!QApplication::instance()) {
        // QApplication takes argc by reference and keeps using argv, so both are members and not
        // locals. Only the program name is passed: Qt never sees args_.
        qtArgv_[0] = appName_.data();
        ownQt_ = std::make_unique<QApplication>(qtArgc_, qtArgv_);
    }
    QCoreApplication::setApplicationName(ToQt(appName_));
    g_current = this;
}

Application::~Application() {
    // A newer Application may have taken over g_current; only the registered one may clear it.
    if (g_current == this) g_current = nullptr;
}

Application* Application::Current() {
    return g_current;
}

void Application::SetAppVersion(const std::string& version) {
    QCoreApplication::setApplicationVersion(ToQt(version));
}

int Application::ExitInstance() {
    // Without a load, previewPages_ is still 0 and saving would overwrite the stored value. An
    // override must call this version to keep the saving.
    if (stdProfileLoaded_) SaveStdProfileSettings();
    return 0;
}

int Application::Run() {
    if (!InitInstance()) {
        // ExitInstance runs after a failed start too, but its result is dropped and the exit code
        // is 1.
        ExitInstance();
        return 1;
    }
    // The event loop's own return code is ignored; ExitInstance decides the exit code.
    QApplication::exec();
    return ExitInstance();
}

void Application::SetRegistryKey(const std::string& organisation) {
    // Only stores the name. Call it before LoadStdProfileSettings, or the list is read from one
    // file and saved to another.
    organisation_ = organisation;
}

void Application::SetProfileFolder(const std::string& folder) {
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, ToQt(folder));
}

std::string Application::GetProfileString(const std::string& section, const std::string& entry,
                                          const std::string& fallback) const {
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, ToQt(organisation_), ToQt(appName_));
    const QVariant value = settings.value(KeyOf(section, entry));
    // Only a missing key gives the fallback; a value stored as empty comes back empty.
    return value.isValid() ? FromQt(value.toString()) : fallback;
}

bool Application::WriteProfileString(const std::string& section, const std::string& entry,
                                     const std::string& value) {
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, ToQt(organisation_), ToQt(appName_));
    settings.setValue(KeyOf(section, entry), ToQt(value));
    // Writes to disk now, so that status() can report a failed write.
    settings.sync();
    return settings.status() == QSettings::NoError;
}

int Application::GetProfileInt(const std::string& section, const std::string& entry, int fallback) const {
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, ToQt(organisation_), ToQt(appName_));
    bool ok = false;
    const int value = settings.value(KeyOf(section, entry)).toInt(&ok);
    // ok is false both for a missing key and for text that is not a number.
    return ok ? value : fallback;
}

bool Application::WriteProfileInt(const std::string& section, const std::string& entry, int value) {
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, ToQt(organisation_), ToQt(appName_));
    settings.setValue(KeyOf(section, entry), value);
    settings.sync();
    return settings.status() == QSettings::NoError;
}

void Application::LoadStdProfileSettings(int recentFiles) {
    recentCount_ = recentFiles;
    recent_.clear();
    for (int i = 1; i <= recentFiles; ++i) {
        const std::string path = GetProfileString(RECENT_SECTION, "File" + std::to_string(i));
        // Empty slots are skipped, so gaps close up: "a", "", "b" loads as a, b and is saved back
        // as File1 and File2.
        if (!path.empty()) recent_.push_back(path);
    }
    previewPages_ = GetProfileInt(SETTINGS_SECTION, "PreviewPages", 0);
    stdProfileLoaded_ = true;
}

void Application::SaveStdProfileSettings() {
    // Writes all recentCount_ slots, blank ones past the end of the list, so that old entries do
    // not return at the next load.
    for (int i = 1; i <= recentCount_; ++i) {
        const size_t at = static_cast<size_t>(i - 1);
        WriteProfileString(RECENT_SECTION, "File" + std::to_string(i),
                           at < recent_.size() ? recent_[at] : "");
    }
    WriteProfileInt(SETTINGS_SECTION, "PreviewPages", previewPages_);
}

void Application::AddToRecentFileList(const std::string& path) {
    // The count is 0 until LoadStdProfileSettings sets it, so nothing is recorded before that.
    if (recentCount_ <= 0) return;
    // Removing the old entry first moves a known path to the front: with a, b, c, adding c gives
    // c, a, b. The comparison is exact, so two spellings of one path are two entries.
    std::erase(recent_, path);
    recent_.insert(recent_.begin(), path);
    if (recent_.size() > static_cast<size_t>(recentCount_)) recent_.resize(static_cast<size_t>(recentCount_));
}

void Application::ParseCommandLine(CommandLineInfo& info) const {
    info = {};
    for (const std::string& arg : args_) {
        // For "-v", "a.txt", "b.txt" the result is FILE_OPEN with a.txt. With no such argument,
        // info keeps its default, FILE_NEW.
        if (arg.empty() || arg[0] == '-') continue;
        info.command = CommandLineInfo::Shell::FILE_OPEN;
        info.fileName = arg;
        break;
    }
}

bool Application::ProcessShellCommand(const CommandLineInfo& info) {
    if (info.command == CommandLineInfo::Shell::FILE_NEW) return OnFileNew();
    if (!OpenDocumentFile(info.fileName)) return false;
    AddToRecentFileList(info.fileName);
    return true;
}

}  // namespace compat::forms
