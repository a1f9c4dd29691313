#include "editor/EditorDocument.h"

#include "compat/forms/modal.h"
#include "editor/DataFolder.h"
#include "editor/MainFrame.h"
#include "editor/NadriApp.h"
#include "editor/NadriView.h"
#include "editor/Resources.h"
#include "fighterdata/GameFileWriter.h"
#include "fighterdata/WorkFile.h"

using compat::forms::FileDialogRequest;
using compat::forms::MessageIcon;

namespace {

constexpr const char* WORK_FILE_FILTER = "Nadriﾌｧｲﾙ(*.nrd)|*.nrd||";
constexpr const char* WORK_FILE_PATTERN = "*.nrd";
constexpr const char* GAME_FILE_FILTER = "KYVｷｬﾗｸﾀｰﾌｧｲﾙ(*.kyv)|*.kyv||";
constexpr const char* GAME_FILE_NAME = "SetUp.kyv";

// The dialog of a file command, titled from the string table. Every one carries
// the overwrite prompt, which only saving uses; only saving has a default extension.
FileDialogRequest FileRequest(bool open, std::string fileName, const char* filter,
                              std::string extension = "") {
    FileDialogRequest request;
    request.open = open;
    request.defaultExtension = std::move(extension);
    request.fileName = std::move(fileName);
    request.filter = filter;
    request.hideReadOnly = true;
    request.overwritePrompt = true;
    request.title = nadri::LoadString(open ? nadri::AFX_IDS_OPENFILE : nadri::AFX_IDS_SAVEFILE);
    return request;
}

void ShowFileMessage(const char* text, const std::string& path) {
    compat::forms::ShowMessageBox(nadri::FormatMessage(text, path), MessageIcon::EXCLAMATION);
}

}  // namespace

EditorDocument::EditorDocument() {
    OnCommand(nadri::ID_FILE_OPEN, [this] { OnFileOpen(); });
    OnCommand(nadri::ID_FILE_SAVE_AS, [this] { OnFileSaveAs(); });
    OnCommand(nadri::ID_CREATE_GAME_FILE, [this] { OnCreateGameFile(); });
}

EditorDocument::~EditorDocument() = default;

void EditorDocument::Bind(CNadriApp* app, CMainFrame* frame, CNadriView* view) {
    m_pApp = app;
    m_pFrame = frame;
    m_pView = view;
}

void EditorDocument::UpdateAllViews() {
    if (m_pView) m_pView->Invalidate();
}

void EditorDocument::ShowFileTitle(const std::string& path) {
    if (m_pFrame) m_pFrame->SetWindowText(compat::forms::FileTitleOf(path) + " - " + nadri::APP_NAME);
}

void EditorDocument::OnFileOpen() {
    m_strFilePath =
        m_pApp->GetProfileString(nadri::NADRI_SECTION, nadri::DEFAULT_FOLDER_ENTRY, WORK_FILE_PATTERN);
    auto chosen = compat::forms::RunFileDialog(FileRequest(true, m_strFilePath, WORK_FILE_FILTER));
    if (!chosen) return;
    OpenWorkFile(*chosen);
}

EditorDocument::OpenResult EditorDocument::OpenWorkFile(const std::string& path) {
    m_strFilePath = path;
    OpenResult result = OpenResult::LOADED;
    switch (fighterdata::OpenWorkFile(*this, path)) {
        case fighterdata::WorkFileStatus::OK:
            break;
        case fighterdata::WorkFileStatus::NOT_NADRI_FILE:
            compat::forms::ShowMessageBox(nadri::NOT_NADRI_FILE_MESSAGE, MessageIcon::EXCLAMATION);
            result = OpenResult::NOT_NADRI_FILE;
            break;
        case fighterdata::WorkFileStatus::CANNOT_OPEN:
            // Guard: a file that cannot be read is reported and, as when the
            // framework's own exception ends the command, the caption and the
            // remembered path stay as they were.
            ShowFileMessage(nadri::FILE_OPEN_FAILED_MESSAGE, path);
            return OpenResult::CANNOT_OPEN;
        default:
            ShowFileMessage(nadri::FILE_READ_FAILED_MESSAGE, path);
            return OpenResult::READ_FAILED;
    }
    m_pApp->WriteProfileString(nadri::NADRI_SECTION, nadri::DEFAULT_FOLDER_ENTRY, m_strFilePath);
    ShowFileTitle(path);
    if (m_pView) m_pView->OnInitialUpdate();
    UpdateAllViews();
    return result;
}

void EditorDocument::OnFileSaveAs() {
    auto chosen =
        compat::forms::RunFileDialog(FileRequest(false, WORK_FILE_PATTERN, WORK_FILE_FILTER, "nrd"));
    if (!chosen) return;
    m_strFilePath = *chosen;
    const auto status = fighterdata::SaveWorkFile(*this, m_strFilePath);
    if (status != fighterdata::WorkFileStatus::OK) {
        // Guard: as for reading, a failed write leaves the caption and the
        // remembered path unchanged.
        ShowFileMessage(status == fighterdata::WorkFileStatus::UNENCODABLE_TEXT
                            ? nadri::UNENCODABLE_TEXT_MESSAGE
                            : nadri::FILE_WRITE_FAILED_MESSAGE,
                        m_strFilePath);
        return;
    }
    m_pApp->WriteProfileString(nadri::NADRI_SECTION, nadri::DEFAULT_FOLDER_ENTRY, m_strFilePath);
    ShowFileTitle(m_strFilePath);
    UpdateAllViews();
}

void EditorDocument::OnCreateGameFile() {
    // The data folder is found as the pages find it, whatever the case of its names.
    std::string proposed = m_strFolder.empty() ? std::string(GAME_FILE_NAME)
                                               : nadri::DataFolderFilePath(m_strFolder, GAME_FILE_NAME);
    auto chosen = compat::forms::RunFileDialog(FileRequest(false, proposed, GAME_FILE_FILTER, "kyv"));
    if (!chosen) return;
    m_strFilePath = *chosen;
    if (!fighterdata::WriteGameFile(*this, m_strFilePath)) {
        // Guard: a game file that cannot be created or written is reported;
        // silence would let the user believe the fighter was written.
        ShowFileMessage(nadri::GAME_FILE_FAILED_MESSAGE, m_strFilePath);
    }
    UpdateAllViews();
}
