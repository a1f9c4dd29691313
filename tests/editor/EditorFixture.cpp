/*
 * Runs the editor for a test and works its widgets with synthetic mouse and key events. One
 * QApplication is registered for the whole program, since widgets need it before they are made.
 * Around a test, SetUp makes the temporary folder, points the profile into it and creates the
 * modal script; Start then builds the application on top of these. The helpers that go through
 * View() or App() dereference that application, so a test calls Start first.
 */
#include "tests/editor/EditorFixture.h"

#include <unistd.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QTest>
#include <atomic>
#include <chrono>

#include "compat/forms/application.h"
#include "editor/NadriForm.h"
#include "editor/Resources.h"

namespace nadri_test {

namespace {

// One Qt application for the whole test program.
class QtEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        // QApplication keeps referring to argc and argv after its constructor, so they are static.
        static int argc = 1;
        static char name[] = "editor_tests";
        static char* argv[] = {name, nullptr};
        app_ = std::make_unique<QApplication>(argc, argv);
    }
    void TearDown() override { app_.reset(); }

  private:
    std::unique_ptr<QApplication> app_;
};

// GoogleTest takes ownership of the environment, so nothing here deletes it.
[[maybe_unused]] const auto* g_environment = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

}  // namespace

TempFolder::TempFolder() {
    static std::atomic<int> counter{0};
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    // The counter separates folders made by one process within the same clock tick.
    path_ =
        std::filesystem::temp_directory_path() / ("nadri_test_" + std::to_string(getpid()) + "_" +
                                                  std::to_string(stamp) + "_" + std::to_string(counter++));
    std::filesystem::create_directories(path_);
}

TempFolder::~TempFolder() {
    // With an error code, remove_all reports failure without throwing out of the destructor.
    std::error_code error;
    std::filesystem::remove_all(path_, error);
}

void EditorTest::SetUp() {
    temp_ = std::make_unique<TempFolder>();
    compat::forms::Application::SetProfileFolder(temp_->File("profile"));
    modals_ = std::make_unique<compat::forms::ScriptedModals>();
}

void EditorTest::TearDown() {
    // Reverse order of creation: the application goes while its modals and profile folder still
    // exist.
    app_.reset();
    modals_.reset();
    temp_.reset();
}

bool EditorTest::Start(std::vector<std::string> args) {
    app_ = std::make_unique<CNadriApp>(std::move(args));
    const bool started = app_->InitInstance();
    return started;
}

void EditorTest::ClickTab(int page) {
    auto& tabs = View().m_tabPage;
    const compat::forms::Rect item = tabs.GetItemRect(page);
    QTest::mouseClick(tabs.Widget(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(item.x + item.width / 2, item.y + item.height / 2));
}

void EditorTest::TypeInto(compat::forms::Window& edit, const std::string& text) {
    QWidget* widget = edit.Widget();
    widget->setFocus(Qt::MouseFocusReason);
    // End, then Shift+Home, selects the whole line for Delete, so an empty text leaves the edit
    // empty.
    QTest::keyClick(widget, Qt::Key_End);
    QTest::keyClick(widget, Qt::Key_Home, Qt::ShiftModifier);
    QTest::keyClick(widget, Qt::Key_Delete);
    for (QChar c : QString::fromStdString(text)) {
        if (c.unicode() < 0x80) {
            QTest::keyClick(widget, static_cast<char>(c.unicode()));
            continue;
        }
        // QTest types only ASCII; other characters come as key events with text.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QApplication::sendEvent(widget, &release);
    }
}

std::vector<int> EditorTest::VisibleControls() {
    std::vector<int> ids;
    for (const auto& item : nadri::NadriFormTemplate().items) {
        if (View().Control(item.id)->IsWindowVisible()) ids.push_back(item.id);
    }
    return ids;
}

compat::forms::Rect EditorTest::PlaceOf(int id) {
    return View().Control(id)->GetWindowRect();
}

std::string EditorTest::ProfileDefaultFolder() {
    return App().GetProfileString(nadri::NADRI_SECTION, nadri::DEFAULT_FOLDER_ENTRY, "<none>");
}

}  // namespace nadri_test
