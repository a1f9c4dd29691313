#pragma once
// EditorDocument: the document with its three File menu commands. The
// records and their list operations are CNadriDoc's; this adds the dialogs,
// the remembered path, the caption and the messages around reading and
// writing the work file and the game file.
//
// Kept on purpose: the document never counts as modified, so nothing asks to
// save before the window closes or another work file is opened.

#include <string>

#include "compat/forms/command_target.h"
#include "fighterdata/NadriDoc.h"

class CNadriApp;
class CMainFrame;
class CNadriView;

// The command target comes first: the records are megabytes large, too far
// for a second base to sit behind them.
class EditorDocument : public compat::forms::CommandTarget, public CNadriDoc {
  public:
    enum class OpenResult {
        LOADED,
        NOT_NADRI_FILE,  // refused by its header; the document is unchanged
        CANNOT_OPEN,    // could not be opened; reported, nothing else changed
        READ_FAILED,    // opened but not read whole; reported, nothing else changed
    };

    EditorDocument();
    ~EditorDocument() override;

    void Bind(CNadriApp* app, CMainFrame* frame, CNadriView* view);

    void OnFileOpen();
    void OnFileSaveAs();
    void OnCreateGameFile();
    // Reads a chosen work file into the document, as the open command does
    // once its dialog has answered.
    OpenResult OpenWorkFile(const std::string& path);
    void UpdateAllViews();

  private:
    void ShowFileTitle(const std::string& path);

    CNadriApp* m_pApp = nullptr;
    CMainFrame* m_pFrame = nullptr;
    CNadriView* m_pView = nullptr;
};
