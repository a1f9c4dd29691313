// The shell: menu and command routing with update handlers, accelerators
// that swallow their keys, the application's profile and command line, and
// the modal hook with its dialogs.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include "compat/forms/application.h"
#include "compat/forms/dialog.h"
#include "compat/forms/frame_window.h"
#include "compat/forms/scripted_modals.h"
#include "tests/compat_forms/real_modals.h"
#include "tests/compat_forms/test_form.h"

namespace forms_test {
namespace {

// Tests the shell end to end through live Qt widgets: key presses, clicks and menu openings go in,
// and the tests check which handler ran, in what order, and what the widgets then show. The frame
// tests mostly build a Shell, which puts a key-recording form and a document target into one shown
// frame. The application tests drive a TestApp against a profile in a temporary folder. The dialog
// tests take one of two paths: a ScriptedModals hook whose queued answers stand in for the user,
// or, with no hook, real dialogs worked by a timer that must be set before the blocking call.
enum Command {
    OPEN = 57601,
    SAVE_AS = 57604,
    CREATE = 32771,
    ABOUT = 57664,
    COPY = 57634,
    NEXT_PANE = 57680
};

// Keeps every key the hook hands over, in order and with repeats, so a key delivered twice shows
// up as two entries. The hook returns nothing, so recording a key cannot stop it from going on to
// the focused widget.
class KeyForm : public TestForm {
  public:
    void PreTranslateKeyDown(Key key) override { keys.push_back(key); }
    std::vector<Key> keys;
};

// A shown frame with its menu, accelerators, view and document already joined. Each test builds
// its own, so handlers and recorded keys never carry over from one test to the next.
struct Shell {
    Shell() {
        // The entry with empty text and id 0 becomes a separator. It takes up a position in the
        // popup, so CREATE sits at index 3, which the tests use when they look up actions by
        // index.
        frame.LoadMenu({{"ﾌｧｲﾙ(&F)",
                         {{"開く(&O)...", OPEN},
                          {"作業ﾌｧｲﾙの保存(&S)", SAVE_AS},
                          {"", 0},
                          {"ｹﾞｰﾑﾌｧｲﾙの作成(&G)", CREATE}}},
                        {"ﾍﾙﾌﾟ(&H)", {{"Nadri のﾊﾞｰｼﾞｮﾝ情報(&A)...", ABOUT}}}});
        // COPY + 1 and COPY + 3 (57635 and 57637) appear in no menu and get no handler in these
        // tests. They give the cut and paste keys an accelerator to hit, which the test of
        // swallowed keys depends on.
        frame.LoadAccelerators({{{Key::C, Modifier::CONTROL}, COPY},
                                {{Key::V, Modifier::CONTROL}, COPY + 3},
                                {{Key::X, Modifier::CONTROL}, COPY + 1},
                                {{Key::INSERT, Modifier::SHIFT}, COPY + 3},
                                {{Key::F6}, NEXT_PANE}});
        frame.SetView(&view);
        frame.SetDocumentTarget(&document);
        frame.SetTitle("Nadri");
        frame.SetDocumentTitle("無題");
        frame.ShowWindow(true);
        // Asked for after the frame is shown; a separate test covers the opposite order.
        view.ResizeParentToFit(true);
        (void)QTest::qWaitForWindowExposed(frame.Widget());
    }
    // Members are destroyed in reverse order, so the frame goes before the document and the view
    // whose addresses it holds. Keep the frame declared after both.
    KeyForm view;
    CommandTarget document;
    FrameWindow frame;
    std::vector<std::string> log;
};

TEST(FormsFrameWindow, MenuTextsCaptionAndSizeToTheForm) {
    Shell shell;
    // The caption is joined from the two titles set in Shell: the document's, then " - ", then the
    // frame's.
    EXPECT_EQ(shell.frame.GetWindowText(), "無題 - Nadri");
    ASSERT_EQ(shell.frame.PopupCount(), 2);
    QMenuBar* bar = shell.frame.Widget()->menuBar();
    EXPECT_EQ(bar->actions()[0]->text(), "ﾌｧｲﾙ(&F)");
    EXPECT_EQ(bar->actions()[1]->text(), "ﾍﾙﾌﾟ(&H)");
    std::vector<std::string> items;
    // Separators have no useful text, so they are written as "-" to keep their position in the
    // comparison.
    for (QAction* action : shell.frame.PopupMenu(0)->actions())
        items.push_back(action->isSeparator() ? "-" : action->text().toStdString());
    EXPECT_EQ(items,
              (std::vector<std::string>{"開く(&O)...", "作業ﾌｧｲﾙの保存(&S)", "-", "ｹﾞｰﾑﾌｧｲﾙの作成(&G)"}));
    EXPECT_EQ(shell.frame.GetClientSize(), (Size{640, 480})) << "shrunk to the form";
    // Setting the window text replaces the whole caption, not just one of its two halves.
    shell.frame.SetWindowText("work - Nadri");
    EXPECT_EQ(shell.frame.GetWindowText(), "work - Nadri");
}

// A frame has its client size only once it is laid out: a fit asked for
// before it shows is done as it shows.
TEST(FormsFrameWindow, FitAskedForBeforeTheFrameShowsIsDoneAsItShows) {
    // Shell is not used here because it fits the view after showing the frame. Nothing asks for a
    // fit after ShowWindow in this test, so the size can only come from the earlier request.
    KeyForm view;
    FrameWindow frame;
    frame.SetView(&view);
    view.ResizeParentToFit(true);
    frame.ShowWindow(true);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.Widget()));
    EXPECT_EQ(frame.GetClientSize(), (Size{640, 480}));
}

TEST(FormsFrameWindow, OpeningThePopupRunsUpdateHandlersThenTheCommandRoutes) {
    Shell shell;
    std::vector<std::string>& log = shell.log;
    // SAVE_AS has its update handler on the view and its command handler on the document, so one
    // command has to find both along its route. OPEN is handled by the document and by the frame,
    // which shows who is asked first.
    shell.view.OnUpdateCommand(SAVE_AS, [&](CommandState&) { log.push_back("update save"); });
    shell.document.OnCommand(SAVE_AS, [&] { log.push_back("doc save"); });
    shell.document.OnCommand(OPEN, [&] { log.push_back("doc open"); });
    shell.frame.OnCommand(OPEN, [&] { log.push_back("frame open"); });
    QMenu* file = shell.frame.PopupMenu(0);
    // QMenu::popup returns at once, unlike exec, so the test can look at the items and trigger one
    // while the menu is still open.
    file->popup(shell.frame.Widget()->mapToGlobal(QPoint(0, 0)));
    EXPECT_EQ(log, std::vector<std::string>{"update save"}) << "opening the menu runs the update";
    EXPECT_FALSE(file->actions()[3]->isEnabled()) << "no handler: greyed";
    EXPECT_TRUE(file->actions()[1]->isEnabled()) << "the update handler leaves it enabled";
    file->actions()[0]->trigger();
    file->hide();
    EXPECT_EQ(log.back(), "doc open") << "the document's handler comes before the frame's";
    log.clear();
    // Choosing a command runs its update handler first and the command after it, as opening the
    // menu and clicking would. The log is cleared beforehand so that these two entries stand
    // alone. A command without a handler is refused with false.
    EXPECT_TRUE(shell.frame.ChooseMenuCommand(SAVE_AS));
    EXPECT_EQ(log, (std::vector<std::string>{"update save", "doc save"}));
    EXPECT_FALSE(shell.frame.ChooseMenuCommand(CREATE));
}

TEST(FormsFrameWindow, AcceleratorsSwallowTheirKeysAfterTheViewSawThem) {
    Shell shell;
    // The clipboard and the field hold different texts, so a key that slips through is visible
    // either way: a cut would put "abc" on the clipboard, and a paste would put "pasted" into the
    // field.
    QApplication::clipboard()->setText("pasted");
    auto* edit = static_cast<QLineEdit*>(shell.view.name.Widget());
    edit->setFocus();
    QTest::keyClicks(edit, "abc");
    // Without a selection a cut changes nothing, and the check below would pass even if Ctrl+X
    // reached the edit.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_X, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(edit->text(), "abc") << "neither cut nor paste";
    EXPECT_EQ(QApplication::clipboard()->text(), "pasted");
    // QTest presses the modifier as a key of its own, so Ctrl+X is recorded as CONTROL, then X.
    // Three letters and three such pairs give nine entries.
    EXPECT_EQ(shell.view.keys, (std::vector<Key>{Key::A, Key::B, Key::C, Key::CONTROL, Key::X, Key::CONTROL,
                                                 Key::V, Key::SHIFT, Key::INSERT}))
        << "every key once, modifier keys and letters of accelerators included";
    // The accelerators above were swallowed although no handler was set for them. This one has a
    // handler, so the key must also run it.
    bool paned = false;
    shell.frame.OnCommand(NEXT_PANE, [&] { paned = true; });
    QTest::keyClick(edit, Qt::Key_F6);
    EXPECT_TRUE(paned) << "a handled accelerator runs its command";
}

// Each key is looked at once, also when the next one goes to a parent of the
// widget that took the last (the focus moved from an edit to the form).
TEST(FormsFrameWindow, EveryKeyReachesTheKeyHookWhereverTheFocusIs) {
    Shell shell;
    auto* edit = static_cast<QLineEdit*>(shell.view.name.Widget());
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A);
    // From here the keys go to the form, which is a parent of the edit. An unhandled key event
    // travels from a widget up to its parents in Qt, so one press can pass several widgets and
    // must still be recorded once.
    shell.view.Widget()->setFocus();
    QTest::keyClick(shell.view.Widget(), Qt::Key_S);
    QTest::keyClick(shell.view.Widget(), Qt::Key_D);
    EXPECT_EQ(shell.view.keys, (std::vector<Key>{Key::A, Key::S, Key::D}));
    // The same change of focus again, now with an accelerator: B goes to the edit, then Ctrl+C to
    // the form.
    bool copied = false;
    shell.frame.OnCommand(COPY, [&] { copied = true; });
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_B);
    shell.view.Widget()->setFocus();
    QTest::keyClick(shell.view.Widget(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(copied) << "the form's accelerator works after a key in the edit";
}

// A dropped list is a window of its own; its keys are the frame's keys all the same.
TEST(FormsFrameWindow, KeysInADroppedListReachTheKeyHookAndTheAccelerators) {
    Shell shell;
    auto* combo = static_cast<detail::ComboWidget*>(shell.view.drop.Widget());
    shell.view.drop.InsertString(-1, "動き");
    shell.view.drop.SetFocus();
    // The list has to be open first, because the keys below are sent to the list's own widget and
    // not to the combo.
    combo->DropDown(true);
    ASSERT_TRUE(combo->IsDropped());
    bool paned = false;
    shell.frame.OnCommand(NEXT_PANE, [&] { paned = true; });
    // A is a plain key and F6 an accelerator. Both must be recorded, and F6 must run its command
    // as well.
    QTest::keyClick(combo->List(), Qt::Key_A);
    QTest::keyClick(combo->List(), Qt::Key_F6);
    EXPECT_EQ(shell.view.keys, (std::vector<Key>{Key::A, Key::F6}));
    EXPECT_TRUE(paned);
    combo->DropDown(false);
    // An open menu is not the form: its keys stay with it.
    QMenu* file = shell.frame.PopupMenu(0);
    file->popup(shell.frame.Widget()->mapToGlobal(QPoint(0, 0)));
    QTest::keyClick(file, Qt::Key_D);
    file->hide();
    // Still only A and F6: the D sent to the menu was not recorded.
    EXPECT_EQ(shell.view.keys.size(), 2u);
}

// Alt combinations are system keys: they never reach the view's key hook.
TEST(FormsFrameWindow, KeysHeldWithAltSkipTheViewsKeyHook) {
    Shell shell;
    auto* edit = static_cast<QLineEdit*>(shell.view.name.Widget());
    edit->setFocus();
    // The plain D that follows shows that the hook still works. The single entry expected must
    // come from it, since neither Alt nor Alt+D may be recorded.
    QTest::keyClick(edit, Qt::Key_D, Qt::AltModifier);
    QTest::keyClick(edit, Qt::Key_D);
    EXPECT_EQ(shell.view.keys, std::vector<Key>{Key::D});
}

TEST(FormsFrameWindow, ViewAndFrameMayGoInEitherOrder) {
    {
        // The view dies while the frame lives, so the frame has to drop its pointer and report no
        // active view.
        auto view = std::make_unique<KeyForm>();
        FrameWindow frame;
        frame.SetView(view.get());
        view.reset();
        EXPECT_EQ(frame.GetActiveView(), nullptr);
    }
    {
        // Now the frame dies first. The view must forget it, and Invalidate must still work on a
        // view without a frame.
        KeyForm view;
        auto frame = std::make_unique<FrameWindow>();
        frame->SetView(&view);
        frame.reset();
        EXPECT_EQ(view.GetParentFrame(), nullptr);
        view.Invalidate();
    }
}

// ---- application

class TestApp : public Application {
  public:
    // The arguments hold no program name: the first entry is already the first real argument.
    explicit TestApp(std::vector<std::string> args) : Application("Nadri", std::move(args)) {}
    bool OnFileNew() override {
        calls.push_back("new");
        return true;
    }
    // Records the path exactly as it arrives and reports openSucceeds, so a test can play a failed
    // load without any file on disk.
    bool OpenDocumentFile(const std::string& path) override {
        calls.push_back("open " + path);
        return openSucceeds;
    }
    std::vector<std::string> calls;
    bool openSucceeds = true;
};

// The profile folder is set through a static call, so it applies to each application built
// afterwards and must be set before the first one. Google Test makes a new fixture object per
// test, so every test starts with an empty profile.
class FormsApplicationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        EnsureQt();
        ASSERT_TRUE(folder.isValid());
        Application::SetProfileFolder(folder.path().toStdString());
    }
    QTemporaryDir folder;
};

TEST_F(FormsApplicationTest, ProfileLivesUnderTheRegistryKeyNames) {
    TestApp app({});
    app.SetRegistryKey("Local AppWizard-Generated Applications");
    // Nothing has been written yet, so the default passed in comes back. The same holds for
    // PreviewPages and its 7 below.
    EXPECT_EQ(app.GetProfileString("Nadri_Section", "Default_Folder", "*.nrd"), "*.nrd");
    EXPECT_TRUE(app.WriteProfileString("Nadri_Section", "Default_Folder", "/home/u/キャラ.nrd"));
    EXPECT_EQ(app.GetProfileString("Nadri_Section", "Default_Folder"), "/home/u/キャラ.nrd");
    EXPECT_EQ(app.GetProfileInt("Settings", "PreviewPages", 7), 7);
    EXPECT_TRUE(QFile::exists(folder.filePath("Local AppWizard-Generated Applications/Nadri.ini")));
    // The first application is still alive and has not run ExitInstance, so a written string must
    // be visible to another instance without waiting for exit.
    TestApp again({});
    again.SetRegistryKey("Local AppWizard-Generated Applications");
    EXPECT_EQ(again.GetProfileString("Nadri_Section", "Default_Folder"), "/home/u/キャラ.nrd") << "kept";
}

TEST_F(FormsApplicationTest, RecentFilesAreReadAtStartAndWrittenAtExit) {
    {
        // The inner scope plays a complete first run that opens one file; the application after it
        // plays the next start. Both need the same registry key, since it names the folder of the
        // profile, and it is set before the recent files are loaded from there.
        TestApp app({"/w/a.nrd"});
        app.SetRegistryKey("Org");
        app.LoadStdProfileSettings(4);
        CommandLineInfo info;
        app.ParseCommandLine(info);
        EXPECT_TRUE(app.ProcessShellCommand(info));
        app.ExitInstance();
    }
    TestApp app({});
    app.SetRegistryKey("Org");
    app.LoadStdProfileSettings(4);
    EXPECT_EQ(app.RecentFiles(), std::vector<std::string>{"/w/a.nrd"});
    EXPECT_EQ(app.GetProfileString("Recent File List", "File1"), "/w/a.nrd");
    // ExitInstance wrote a 0 here. The default of -1 tells that stored 0 apart from a missing key.
    EXPECT_EQ(app.GetProfileInt("Settings", "PreviewPages", -1), 0);
}

TEST_F(FormsApplicationTest, CommandLineNewOrOpen) {
    // One command line, whether the load succeeds, and what must follow: the calls made, the
    // result and the length of the recent list.
    struct Case {
        std::vector<std::string> args;
        bool openSucceeds;
        std::vector<std::string> calls;
        bool result;
        size_t recent;
    };
    // No argument means a new document. In {"-flag", "y.nrd", "z"} the flag is skipped, y.nrd is
    // opened and z is ignored. A failed open makes the result false and leaves the path out of the
    // recent list.
    for (const Case& c : {Case{{}, true, {"new"}, true, 0}, Case{{"x.nrd"}, true, {"open x.nrd"}, true, 1},
                          Case{{"-flag", "y.nrd", "z"}, true, {"open y.nrd"}, true, 1},
                          Case{{"bad.nrd"}, false, {"open bad.nrd"}, false, 0}}) {
        TestApp app(c.args);
        // All cases share one profile folder and key. None calls ExitInstance, so no recent file
        // is stored and each case starts from an empty list; otherwise the counts would add up
        // from case to case.
        app.SetRegistryKey("Org");
        app.LoadStdProfileSettings(4);
        app.openSucceeds = c.openSucceeds;
        CommandLineInfo info;
        app.ParseCommandLine(info);
        EXPECT_EQ(app.ProcessShellCommand(info), c.result);
        EXPECT_EQ(app.calls, c.calls);
        EXPECT_EQ(app.RecentFiles().size(), c.recent);
    }
}

// ---- modal hook

TEST(FormsModal, FileDialogsRecordTheRequestAndAddTheDefaultExtension) {
    EnsureQt();
    ScriptedModals modals;
    FileDialogRequest save{false, "nrd", "*.nrd", "Nadriﾌｧｲﾙ(*.nrd)|*.nrd||", true, true, "名前を付けて保存"};
    // Answers are used up in the order they are queued. "fighter" gains ".nrd", "fighter.nrd" is
    // not extended twice, and nullopt is a cancel. The fourth call finds the queue empty and is a
    // cancel too, yet it is still recorded.
    modals.AnswerFile("/tmp/work/fighter");
    modals.AnswerFile("/tmp/work/fighter.nrd");
    modals.AnswerFile(std::nullopt);
    EXPECT_EQ(RunFileDialog(save), "/tmp/work/fighter.nrd");
    EXPECT_EQ(RunFileDialog(save), "/tmp/work/fighter.nrd");
    EXPECT_EQ(RunFileDialog(save), std::nullopt);
    EXPECT_EQ(RunFileDialog(save), std::nullopt) << "no answer: cancel";
    ASSERT_EQ(modals.Shown().size(), 4u);
    EXPECT_EQ(modals.Shown()[0].file, save);
    FileDialogRequest open{true, "", "/tmp/x.nrd", "Nadriﾌｧｲﾙ(*.nrd)|*.nrd||", true, true, "開く"};
    modals.AnswerFile("/tmp/work/noext");
    EXPECT_EQ(RunFileDialog(open), "/tmp/work/noext") << "open dialogs add nothing";
}

// The real dialog adds the default extension to the typed name before it asks
// whether to replace the file, and shows the title and the filter's name.
TEST(FormsModal, RealSaveDialogAsksBeforeReplacingANameTypedWithoutExtension) {
    EnsureQt();
    // A hook would answer the request itself, and no real dialog would appear for WhenShown to act
    // on.
    ASSERT_EQ(GetModalHook(), nullptr);
    QTemporaryDir folder;
    const QString existing = folder.filePath("hero.nrd");
    {
        // The scope closes the file before the dialog runs. The file has to exist, or there would
        // be no question about replacing it.
        QFile file(existing);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("old");
    }
    const FileDialogRequest save{false,
                                 "nrd",
                                 (folder.path() + "/*.nrd").toStdString(),
                                 "Nadriﾌｧｲﾙ(*.nrd)|*.nrd||",
                                 true,
                                 true,
                                 "名前を付けて保存"};
    for (const QMessageBox::StandardButton answer : {QMessageBox::No, QMessageBox::Yes}) {
        std::string title, question;
        std::vector<std::string> filters;
        bool stillOpen = false;
        // RunFileDialog blocks, so the action is set up before the call and runs inside the
        // dialog's event loop. It writes to the locals above by reference, which are still alive
        // because the call has not returned.
        WhenShown<QFileDialog>([&](QFileDialog* dialog) {
            title = dialog->windowTitle().toStdString();
            filters = ShownFilters(dialog);
            // Set up before accept for the same reason: accept blocks in the message box's own
            // loop, where this inner action has to run.
            WhenShown<QMessageBox>([&](QMessageBox* box) {
                question = box->text().toStdString();
                box->button(answer)->click();
            });
            FileNameField(dialog)->setText("hero");
            // QFileDialog makes accept protected, while QDialog has it public. The call is
            // virtual, so the file dialog's own checks still run through the cast.
            static_cast<QDialog*>(dialog)->accept();  // returns once the question is answered
            stillOpen = dialog->isVisible();
            // After No the dialog is still open and RunFileDialog would never return. Rejecting it
            // ends the call with nullopt.
            if (stillOpen) dialog->reject();
        });
        const auto chosen = RunFileDialog(save);
        EXPECT_EQ(title, "名前を付けて保存");
        EXPECT_EQ(filters, std::vector<std::string>{"Nadriﾌｧｲﾙ(*.nrd)"}) << "the name once, as written";
        EXPECT_NE(question.find("hero.nrd"), std::string::npos) << question;
        if (answer == QMessageBox::No) {
            EXPECT_TRUE(stillOpen) << "not replaced: the dialog stays";
            EXPECT_EQ(chosen, std::nullopt);
        } else {
            EXPECT_EQ(chosen, existing.toStdString());
        }
    }
}

TEST(FormsModal, RealOpenDialogShowsItsTitleAndReturnsTheChosenFile) {
    EnsureQt();
    QTemporaryDir folder;
    const QString existing = folder.filePath("hero.nrd");
    {
        // An open dialog does not accept a name that is missing on disk, so the file is created,
        // though left empty.
        QFile file(existing);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const FileDialogRequest open{true, "",    existing.toStdString(), "Nadriﾌｧｲﾙ(*.nrd)|*.nrd||", true,
                                 true, "開く"};
    std::string title;
    WhenShown<QFileDialog>([&](QFileDialog* dialog) {
        title = dialog->windowTitle().toStdString();
        static_cast<QDialog*>(dialog)->accept();
    });
    EXPECT_EQ(RunFileDialog(open), existing.toStdString()) << "the proposed path is chosen";
    EXPECT_EQ(title, "開く");
}

// A relative proposed path means the current folder, whatever folder a dialog
// showed before: the dialog opens in the path's folder with its name, and
// accepting it gives that file.
TEST(FormsModal, RealDialogsTakeARelativeProposedPathInTheCurrentFolder) {
    EnsureQt();
    ASSERT_EQ(GetModalHook(), nullptr);
    QTemporaryDir game, elsewhere;
    // Only fighter/Aoi is made. That fighter/New does not exist is what the last case depends on.
    ASSERT_TRUE(QDir(game.path()).mkpath(QStringLiteral("fighter/Aoi")));
    {
        QFile work(game.filePath(QStringLiteral("Aoi.nrd")));
        ASSERT_TRUE(work.open(QIODevice::WriteOnly));
    }
    // Declared after the temporary folders, so the old current folder is restored before they are
    // removed.
    InFolder started(game.path());
    struct Case {
        bool open;
        const char* proposed;
        const char* folder;  // below the game folder, where the dialog opens
        const char* name;    // in the dialog's name field
        const char* chosen;  // what accepting gives; nullptr: a pattern, nothing to accept
    };
    const Case cases[] = {
        {false, "fighter/Aoi/SetUp.kyv", "fighter/Aoi", "SetUp.kyv", "fighter/Aoi/SetUp.kyv"},
        {true, "Aoi.nrd", "", "Aoi.nrd", "Aoi.nrd"},
        {false, "fighter/*.kyv", "fighter", "", nullptr},
        {false, "*.nrd", "", "", nullptr},
        // A folder not made yet: the current folder, with the path as proposed.
        {false, "fighter/New/SetUp.kyv", "", "fighter/New/SetUp.kyv", "fighter/New/SetUp.kyv"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.proposed);
        // A dialog elsewhere first: Qt starts its next dialog in the last folder shown.
        WhenShown<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); });
        RunFileDialog(
            {false, "kyv", (elsewhere.path() + "/x.kyv").toStdString(), "K|*.kyv||", true, true, ""});

        QString folder, name;
        WhenShown<QFileDialog>([&](QFileDialog* dialog) {
            // Read before accepting or rejecting, while the dialog still shows what it opened
            // with.
            folder = dialog->directory().absolutePath();
            name = FileNameField(dialog)->text();
            if (c.chosen) {
                AcceptFileDialog(dialog);
            } else {
                dialog->reject();
            }
        });
        const auto chosen =
            RunFileDialog({c.open, c.open ? "" : "kyv", c.proposed, "K|*.kyv;*.nrd||", true, true, ""});
        // cleanPath drops the trailing slash left by an empty folder, so "<game>/" compares equal
        // to "<game>".
        EXPECT_EQ(folder.toStdString(), QDir::cleanPath(game.path() + "/" + c.folder).toStdString());
        EXPECT_EQ(name.toStdString(), c.name);
        if (c.chosen) {
            EXPECT_EQ(chosen, (game.path() + "/" + c.chosen).toStdString());
        } else {
            EXPECT_EQ(chosen, std::nullopt);
        }
    }
}

TEST(FormsModal, FileTitlesAndFilters) {
    // Both kinds of slash end the folder part. A dot counts as the start of an extension only
    // after the last slash, so "/a.b/c" gives "c", and a leading dot belongs to the name, as in
    // ".hidden".
    for (auto [path, title] : {std::pair{"/a/b/work.nrd", "work"},
                               {"work", "work"},
                               {"/a.b/c", "c"},
                               {"C:\\x\\y.kyv", "y"},
                               {"/a/.hidden", ".hidden"}})
        EXPECT_EQ(FileTitleOf(path), title) << path;
    // Brackets inside the name are plain text, so the pattern is added once more in the form Qt
    // reads.
    EXPECT_EQ(QtFilterOf("Nadriﾌｧｲﾙ(*.nrd)|*.nrd||"), "Nadriﾌｧｲﾙ(*.nrd) (*.nrd)");
    // The parts are read in pairs of name and patterns. Semicolons between patterns become spaces,
    // ";;" separates the entries, and the closing "||" adds none.
    EXPECT_EQ(QtFilterOf("A|*.a;*.b|B|*.c||"), "A (*.a *.b);;B (*.c)");
}

TEST(FormsModal, MessageBoxesAndColourGoThroughTheHook) {
    EnsureQt();
    // Never used by name again, but this application carries the name that the message box is
    // expected to show as its caption.
    TestApp app({});
    ScriptedModals modals;
    ShowMessageBox("NADRIのﾌｧｲﾙではありません");
    ASSERT_EQ(modals.Shown().size(), 1u);
    EXPECT_EQ(modals.Shown()[0].message.caption, "Nadri");
    EXPECT_EQ(modals.Shown()[0].message.icon, MessageIcon::EXCLAMATION);
    modals.AnswerColor(Rgb{1, 2, 3});
    EXPECT_EQ(ChooseColor({255, 255, 255}), (Rgb{1, 2, 3}));
    // Message boxes and colour choices are recorded in one list, so the colour request comes
    // second. The call after it has no answer left and counts as a cancel.
    EXPECT_EQ(modals.Shown()[1].initialColor, (Rgb{255, 255, 255}));
    EXPECT_EQ(ChooseColor({255, 255, 255}), std::nullopt);
}

class AboutBox : public Dialog {
  public:
    // Controls with id -1 are not looked up by these tests; only the button needs a real id.
    // Positions are given in dialog units and converted to pixels: the button's {178, 7, 50, 14}
    // becomes 267, 10, 75, 21, at 1.5 pixels a unit with 10.5 cut to 10.
    AboutBox()
        : Dialog({"Nadriのﾊﾞｰｼﾞｮﾝ情報",
                  {DialogUnitsToPixelsX(235), DialogUnitsToPixelsY(55)},
                  {{-1, ControlKind::ICON, "", DialogUnitsToPixels({11, 17, 20, 20})},
                   {-1, ControlKind::PLAIN_TEXT, "Nadri Version 1.03", DialogUnitsToPixels({40, 10, 119, 8})},
                   {ID_OK, ControlKind::DEFAULT_PUSH_BUTTON, "OK", DialogUnitsToPixels({178, 7, 50, 14})}}}) {}
};

TEST(FormsDialog, HookSeesTheDialogAndItsButtonsEndIt) {
    EnsureQt();
    ScriptedModals modals;
    AboutBox about;
    // The click on OK and the returned CANCEL disagree, which shows which one decides: a button
    // that ended the dialog beats the answer's return value. The Escape case below is the same
    // with the roles swapped.
    modals.AnswerDialog([](Dialog& dialog) {
        QTest::mouseClick(dialog.GetDlgItem(ID_OK), Qt::LeftButton);
        return DialogResult::CANCEL;
    });
    EXPECT_EQ(about.DoModal(), DialogResult::OK) << "the OK button's result wins";
    ASSERT_EQ(modals.Shown().size(), 1u);
    EXPECT_EQ(modals.Shown()[0].dialogCaption, "Nadriのﾊﾞｰｼﾞｮﾝ情報");
    // Texts are listed in the order of the template, with an empty one for the icon.
    EXPECT_EQ(modals.Shown()[0].dialogTexts, (std::vector<std::string>{"", "Nadri Version 1.03", "OK"}));
    EXPECT_EQ(about.GetDlgItem(ID_OK)->geometry(), QRect(267, 10, 75, 21));
    modals.AnswerDialog([](Dialog& dialog) {
        QTest::keyClick(dialog.Widget(), Qt::Key_Escape);
        return DialogResult::OK;
    });
    EXPECT_EQ(about.DoModal(), DialogResult::CANCEL) << "Escape cancels";
    EXPECT_EQ(about.DoModal(), DialogResult::CANCEL) << "no answer: cancel";
}

TEST(FormsDialog, RealLoopRunsUntilOk) {
    EnsureQt();
    ASSERT_EQ(GetModalHook(), nullptr);
    AboutBox about;
    // Queued before DoModal blocks and run by the dialog's own event loop. The button is looked up
    // only then, not when the timer is set.
    QTimer::singleShot(0, [&] { QTest::mouseClick(about.GetDlgItem(ID_OK), Qt::LeftButton); });
    EXPECT_EQ(about.DoModal(), DialogResult::OK);
    // Ending the loop hides the dialog but does not destroy its widget, so it can still be asked.
    EXPECT_FALSE(about.Widget()->isVisible());
}

}  // namespace
}  // namespace forms_test
