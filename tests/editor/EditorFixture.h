#pragma once
// A running editor for tests: the real application, frame and form view
// under Qt's offscreen platform, with every modal answered by a script and
// the profile kept in a folder of the test's own.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QPoint>
#include <QWidget>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "compat/forms/scripted_modals.h"
#include "editor/EditorDocument.h"
#include "editor/MainFrame.h"
#include "editor/NadriApp.h"
#include "editor/NadriView.h"

namespace nadri_test {

// A folder under the system's temporary folder, removed with the object.
class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    const std::filesystem::path& Path() const { return path_; }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

  private:
    std::filesystem::path path_;
};

class EditorTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    // Starts the editor with that command line (without the program name).
    bool Start(std::vector<std::string> args = {});

    CNadriApp& App() { return *app_; }
    CMainFrame& Frame() { return *app_->MainFrame(); }
    CNadriView& View() { return *app_->View(); }
    EditorDocument& Doc() { return *app_->Document(); }
    compat::forms::ScriptedModals& Modals() { return *modals_; }
    const TempFolder& Temp() const { return *temp_; }

    // The user clicks the tab of a page.
    void ClickTab(int page);
    // The user replaces the text of an edit by typing.
    void TypeInto(compat::forms::Window& edit, const std::string& text);
    // The ids of the form's controls that are shown, tab strip included.
    std::vector<int> VisibleControls();
    // Where a control stands in the form's client pixels.
    compat::forms::Rect PlaceOf(int id);
    std::string ProfileDefaultFolder();

  private:
    std::unique_ptr<TempFolder> temp_;
    std::unique_ptr<compat::forms::ScriptedModals> modals_;
    std::unique_ptr<CNadriApp> app_;
};

}  // namespace nadri_test
