#pragma once
// The application object: the Qt application, the profile settings, the
// recent-file list and the start-up command line of a single-document program.

#include <memory>
#include <string>
#include <vector>

#include "compat/forms/command_target.h"

class QApplication;

namespace compat::forms {

class FrameWindow;

struct CommandLineInfo {
    enum class Shell { FILE_NEW, FILE_OPEN };
    Shell command = Shell::FILE_NEW;
    std::string fileName;  // UTF-8 path for FileOpen
};

class Application : public CommandTarget {
  public:
    // args: the command line without the program name. Creates the Qt
    // application unless one exists already (tests make their own).
    Application(std::string appName, std::vector<std::string> args);
    ~Application() override;
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application* Current();
    const std::string& AppName() const { return appName_; }
    // The program's version as the desktop shows it.
    void SetAppVersion(const std::string& version);

    // Start-up and shut-down; Run calls InitInstance, the event loop, ExitInstance.
    virtual bool InitInstance() { return true; }
    virtual int ExitInstance();
    int Run();

    // The profile lives under organisation/application (QSettings).
    void SetRegistryKey(const std::string& organisation);
    const std::string& RegistryKey() const { return organisation_; }
    // Reads the recent-file list of that many entries ("Recent File List",
    // "File1"...) and "Settings"/"PreviewPages"; ExitInstance writes them back.
    void LoadStdProfileSettings(int recentFiles = 4);
    void SaveStdProfileSettings();
    void AddToRecentFileList(const std::string& path);
    const std::vector<std::string>& RecentFiles() const { return recent_; }

    std::string GetProfileString(const std::string& section, const std::string& entry,
                                 const std::string& fallback = "") const;
    bool WriteProfileString(const std::string& section, const std::string& entry, const std::string& value);
    int GetProfileInt(const std::string& section, const std::string& entry, int fallback) const;
    bool WriteProfileInt(const std::string& section, const std::string& entry, int value);
    // Keeps every profile under this folder instead of the user's (tests).
    static void SetProfileFolder(const std::string& folder);

    // The first argument that is not an option names a file to open.
    void ParseCommandLine(CommandLineInfo& info) const;
    // FileNew runs OnFileNew; FileOpen runs OpenDocumentFile and, when it
    // succeeds, adds the path to the recent-file list.
    bool ProcessShellCommand(const CommandLineInfo& info);
    virtual bool OnFileNew() { return false; }
    virtual bool OpenDocumentFile(const std::string& /*path*/) { return false; }

    void SetMainWnd(FrameWindow* frame) { mainWnd_ = frame; }
    FrameWindow* GetMainWnd() const { return mainWnd_; }

  private:
    std::unique_ptr<QApplication> ownQt_;
    int qtArgc_ = 1;
    char* qtArgv_[2] = {nullptr, nullptr};
    std::string appName_;
    std::vector<std::string> args_;
    std::string organisation_;
    int recentCount_ = 0;
    std::vector<std::string> recent_;
    int previewPages_ = 0;
    bool stdProfileLoaded_ = false;
    FrameWindow* mainWnd_ = nullptr;
};

}  // namespace compat::forms
