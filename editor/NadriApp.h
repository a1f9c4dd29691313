#pragma once
// CNadriApp: the editor's application object. It makes the one document, the
// main frame and the form view, processes the command line and shows the window.

#include <memory>
#include <string>
#include <vector>

#include "compat/forms/application.h"

class CMainFrame;
class CNadriView;
class EditorDocument;

class CNadriApp : public compat::forms::Application {
  public:
    explicit CNadriApp(std::vector<std::string> args);
    ~CNadriApp() override;

    bool InitInstance() override;
    bool OnFileNew() override;
    bool OpenDocumentFile(const std::string& path) override;
    void OnAppAbout();

    EditorDocument* Document() const { return m_pDocument.get(); }
    CMainFrame* MainFrame() const { return m_pFrame.get(); }
    CNadriView* View() const { return m_pView.get(); }

  private:
    // The single-document shell: one document, frame and view for the whole run.
    void CreateShell();

    std::unique_ptr<EditorDocument> m_pDocument;
    std::unique_ptr<CNadriView> m_pView;
    std::unique_ptr<CMainFrame> m_pFrame;
};
