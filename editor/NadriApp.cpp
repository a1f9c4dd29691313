#include "editor/NadriApp.h"

#include "editor/AboutDlg.h"
#include "editor/EditorDocument.h"
#include "editor/MainFrame.h"
#include "editor/NadriView.h"
#include "editor/Resources.h"

CNadriApp::CNadriApp(std::vector<std::string> args)
    : Application(nadri::LoadString(nadri::AFX_IDS_APP_TITLE), std::move(args)) {
    SetAppVersion(nadri::PRODUCT_VERSION);
    OnCommand(nadri::ID_APP_ABOUT, [this] { OnAppAbout(); });
    OnCommand(nadri::ID_FILE_NEW, [this] { OnFileNew(); });
}

CNadriApp::~CNadriApp() {
    // The frame hands the view's widget back as it goes, so it goes first.
    m_pFrame.reset();
    m_pView.reset();
    m_pDocument.reset();
}

bool CNadriApp::InitInstance() {
    SetRegistryKey(nadri::REGISTRY_KEY);
    LoadStdProfileSettings(4);
    compat::forms::CommandLineInfo commandLine;
    ParseCommandLine(commandLine);
    if (!ProcessShellCommand(commandLine)) return false;
    m_pFrame->ShowWindow(true);
    return true;
}

void CNadriApp::CreateShell() {
    if (m_pFrame) return;
    m_pDocument = std::make_unique<EditorDocument>();
    m_pFrame = std::make_unique<CMainFrame>();
    m_pView = std::make_unique<CNadriView>();
    m_pView->SetDocument(m_pDocument.get());
    m_pFrame->SetView(m_pView.get());
    m_pFrame->SetDocumentTarget(m_pDocument.get());
    m_pFrame->SetApplicationTarget(this);
    m_pDocument->Bind(this, m_pFrame.get(), m_pView.get());
    SetMainWnd(m_pFrame.get());
}

bool CNadriApp::OnFileNew() {
    CreateShell();
    if (!m_pDocument->OnNewDocument()) return false;
    m_pFrame->SetDocumentTitle(nadri::LoadString(nadri::AFX_IDS_UNTITLED));
    m_pView->OnInitialUpdate();
    return true;
}

bool CNadriApp::OpenDocumentFile(const std::string& path) {
    CreateShell();
    if (!m_pDocument->OnNewDocument()) return false;
    m_pFrame->SetDocumentTitle(nadri::LoadString(nadri::AFX_IDS_UNTITLED));
    m_pView->OnInitialUpdate();
    // Guard: a work file named on the command line is read like one chosen
    // in the File menu; an empty read would leave a document without any
    // character, which no page can edit. As there, a file that cannot be
    // read whole is reported and the editor goes on; only a file that cannot
    // be opened ends it.
    return m_pDocument->OpenWorkFile(path) != EditorDocument::OpenResult::CANNOT_OPEN;
}

void CNadriApp::OnAppAbout() {
    CAboutDlg about;
    about.DoModal();
}
