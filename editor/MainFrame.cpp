#include "editor/MainFrame.h"

#include "editor/Resources.h"

CMainFrame::CMainFrame() {
    LoadMenu(nadri::MainMenu());
    // Kept on purpose: the clipboard and pane keys have no handler anywhere,
    // so the table swallows them, in the form's edits too.
    LoadAccelerators(nadri::MainAccelerators());
    SetTitle(nadri::LoadString(nadri::AFX_IDS_APP_TITLE));
}

CMainFrame::~CMainFrame() = default;
