// The File menu: work files opened and saved and game files written through
// answered dialogs, with the caption, the remembered path and the bytes.

#include <sys/stat.h>
#include <unistd.h>

#include <QFileDialog>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <cstring>
#include <fstream>
#include <iterator>

#include "compat/text/text.h"
#include "editor/Resources.h"
#include "fighterdata/GameFileWriter.h"
#include "fighterdata/WorkFile.h"
#include "tests/compat_forms/real_modals.h"
#include "tests/editor/EditorFixture.h"
#include "tests/support/ordinary_user.h"

namespace nadri_test {
namespace {

using compat::forms::FileDialogRequest;
using compat::forms::ShownModal;

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string, so callers compare sizes or contents and need no separate check.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    // The temporary stream is closed at the end of this statement, so the bytes are on disk before
    // the caller lets the editor open the file.
    std::ofstream(path, std::ios::binary) << bytes;
}

// The marker a work file starts with, in UTF-8 here. The file holds it in code page 932, so tests
// convert it before they compare.
const std::string HEADER = "__________ＮＡＤＲＩ ＶＥＲＳＩＯＮ １．００__________";

class EditorFileCommands : public EditorTest {
  protected:
    // A work file of a fighter with two characters and a data folder.
    std::string MakeWorkFile(const std::string& name) {
        auto doc = std::make_unique<CNadriDoc>();  // too large for the stack
        // A new document already holds one character, 通常, so the one added next is at index 1 and
        // makes the count two.
        doc->OnNewDocument();
        doc->AddCharacter("変身");
        doc->AddCounter("気力");
        doc->m_strFolder = "fighter\\hero";
        doc->m_Basic.maxHp = 1234;
        const std::string path = Temp().File(name);
        // EXPECT and not ASSERT, because ASSERT needs a function that returns void.
        EXPECT_EQ(fighterdata::SaveWorkFile(*doc, path), fighterdata::WorkFileStatus::OK);
        return path;
    }
    const FileDialogRequest& LastFileRequest() {
        // Searched from the newest backwards, since a message box may have been shown after the
        // file dialog.
        for (auto it = Modals().Shown().rbegin(); it != Modals().Shown().rend(); ++it) {
            if (it->kind == ShownModal::Kind::FILE) return it->file;
        }
        // ADD_FAILURE records the failure and goes on, so a reference is still returned; the
        // static object keeps it valid.
        static const FileDialogRequest none;
        ADD_FAILURE() << "no file dialog was shown";
        return none;
    }
};

TEST_F(EditorFileCommands, SaveWritesTheWorkFileWithTheShownPageAndRemembersThePath) {
    ASSERT_TRUE(Start());
    ClickTab(nadri::PAGE_BASIC);
    // The text is typed and no other page is clicked afterwards, so finding it in the file shows
    // that saving stores the shown page first.
    TypeInto(View().m_editFolder, "hero");
    const std::string path = Temp().File("hero.nrd");
    // The answer is queued before the command, because the dialog opens and is answered inside
    // ChooseMenuCommand.
    Modals().AnswerFile(path);
    ASSERT_TRUE(Frame().ChooseMenuCommand(nadri::ID_FILE_SAVE_AS));

    FileDialogRequest expected;
    expected.open = false;
    expected.defaultExtension = "nrd";
    expected.fileName = "*.nrd";
    expected.filter = "Nadriﾌｧｲﾙ(*.nrd)|*.nrd||";
    expected.hideReadOnly = true;
    expected.overwritePrompt = true;
    expected.title = "名前を付けて保存";
    EXPECT_EQ(LastFileRequest(), expected);
    // The caption takes the file name without folder and extension, while the profile and the
    // document keep the full path.
    EXPECT_EQ(Frame().GetWindowText(), "hero - Nadri");
    EXPECT_EQ(ProfileDefaultFolder(), path);
    EXPECT_EQ(Doc().m_strFilePath, path);
    // The profile: the application's key under the organisation, the editor's section.
    const std::string profile =
        ReadBytes(Temp().File("profile/Local AppWizard-Generated Applications/Nadri.ini"));
    EXPECT_NE(profile.find("[Nadri_Section]"), std::string::npos);
    EXPECT_NE(profile.find("Default_Folder="), std::string::npos);

    const std::string bytes = ReadBytes(path);
    const std::string header = compat::text::Utf8ToCp932(HEADER).value();
    // Room for the header's length byte, the header and the five bytes of the folder, so the reads
    // below stay in range.
    ASSERT_GT(bytes.size(), 1 + header.size() + 5);
    // The header's length in code page 932: full-width characters take two bytes, so 10 + 10 + 1 +
    // 14 + 1 + 8 + 10 = 54.
    EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 54);
    EXPECT_EQ(bytes.substr(1, header.size()), header);
    EXPECT_EQ(bytes.substr(1 + header.size(), 5), std::string("\x04hero", 5));  // the typed folder
    // Saving the same document directly must give the same bytes, so the command adds nothing of
    // its own and the document matches what was written.
    const std::string reference = Temp().File("reference.nrd");
    ASSERT_EQ(fighterdata::SaveWorkFile(Doc(), reference), fighterdata::WorkFileStatus::OK);
    EXPECT_EQ(bytes, ReadBytes(reference));
    EXPECT_TRUE(Modals().MessageTexts().empty());
}

TEST_F(EditorFileCommands, CancelledSaveChangesNothing) {
    ASSERT_TRUE(Start());
    // An answer without a path stands for the user pressing Cancel.
    Modals().AnswerFile(std::nullopt);
    ASSERT_TRUE(Frame().ChooseMenuCommand(nadri::ID_FILE_SAVE_AS));
    EXPECT_EQ(Frame().GetWindowText(), "無題 - Nadri");
    EXPECT_EQ(ProfileDefaultFolder(), "<none>");
    EXPECT_EQ(Doc().m_strFilePath, "");
    int workFiles = 0;
    // The profile folder lies in the same temporary folder, so files are counted by extension and
    // not by their mere presence.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Temp().Path())) {
        if (entry.path().extension() == ".nrd") ++workFiles;
    }
    EXPECT_EQ(workFiles, 0);
}

// Guard: a work file that cannot be written is reported; caption and
// remembered path stay.
TEST_F(EditorFileCommands, FailedSaveShowsAMessageAndKeepsCaptionAndPath) {
    ASSERT_TRUE(Start());
    // The folders in this path do not exist and saving does not create them, so the file cannot be
    // opened for writing.
    const std::string path = Temp().File("missing/folder/x.nrd");
    Modals().AnswerFile(path);
    ASSERT_TRUE(Frame().ChooseMenuCommand(nadri::ID_FILE_SAVE_AS));
    // Comparing the whole list also checks that there is one message and no more.
    EXPECT_EQ(Modals().MessageTexts(),
              std::vector<std::string>{nadri::FormatMessage(nadri::FILE_WRITE_FAILED_MESSAGE, path)});
    EXPECT_EQ(Frame().GetWindowText(), "無題 - Nadri");
    EXPECT_EQ(ProfileDefaultFolder(), "<none>");
}

TEST_F(EditorFileCommands, TextTheWorkFileCannotHoldIsReportedAndNothingIsWritten) {
    ASSERT_TRUE(Start());
    Doc().m_strFolder = "한글";  // no such characters in code page 932
    const std::string path = Temp().File("korean.nrd");
    Modals().AnswerFile(path);
    ASSERT_TRUE(Frame().ChooseMenuCommand(nadri::ID_FILE_SAVE_AS));
    EXPECT_EQ(Modals().MessageTexts(),
              std::vector<std::string>{nadri::FormatMessage(nadri::UNENCODABLE_TEXT_MESSAGE, path)});
    // An empty or half-written file left at the path would fail here too.
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(Frame().GetWindowText(), "無題 - Nadri");
    EXPECT_EQ(ProfileDefaultFolder(), "<none>");
}

TEST_F(EditorFileCommands, OpenReadsTheFileResetsTheFormAndProposesTheLastPathNextTime) {
    // MakeWorkFile uses a document of its own and the folder from SetUp, so it can run before the
    // editor is started.
    const std::string path = MakeWorkFile("two.nrd");
    ASSERT_TRUE(Start());
    // A page is shown before the open, so the selection of -1 checked further down proves that
    // opening resets the form.
    ClickTab(nadri::PAGE_CHARACTER);
    Modals().AnswerFile(path);
    ASSERT_TRUE(Frame().ChooseMenuCommand(nadri::ID_FILE_OPEN));

    FileDialogRequest expected;
    expected.open = true;
    // Nothing is remembered in the fresh profile yet, so the pattern is proposed instead of a
    // path.
    expected.fileName = "*.nrd";
    expected.filter = "Nadriﾌｧｲﾙ(*.nrd)|*.nrd||";
    expected.hideReadOnly = true;
    expected.overwritePrompt = true;
    expected.title = "開く";
    EXPECT_EQ(LastFileRequest(), expected);
    EXPECT_EQ(Doc().m_nCharacterCount, 2);
    EXPECT_EQ(Doc().m_strCharacterName[1], "変身");
    EXPECT_EQ(Doc().m_strFolder, "fighter\\hero");
    EXPECT_EQ(Doc().m_Basic.maxHp, 1234);
    EXPECT_EQ(Frame().GetWindowText(), "two - Nadri");
    EXPECT_EQ(ProfileDefaultFolder(), path);
    EXPECT_EQ(View().m_tabPage.GetCurSel(), -1);
    // With no page selected the tab strip is the one control left on the form.
    EXPECT_EQ(VisibleControls(), std::vector<int>{nadri::IDC_TAB_PAGE});
    EXPECT_TRUE(Modals().MessageTexts().empty());

    // Cancelling the next open changes only the path the dialog proposed.
    Modals().AnswerFile(std::nullopt);
    ASSERT_TRUE(Frame().ChooseMenuCommand(nadri::ID_FILE_OPEN));
    EXPECT_EQ(LastFileRequest().fileName, path);
    EXPECT_EQ(Doc().m_nCharacterCount, 2);
    EXPECT_EQ(Frame().GetWindowText(), "two - Nadri");
}

TEST_F(EditorFileCommands, CancelledOpenChangesOnlyTheProposedPath) {
    ASSERT_TRUE(Start());
    // A recognisable value, so the test can see the cancelled command replace it.
    Doc().m_strFilePath = "before";
    Modals().AnswerFile(std::nullopt);
    ASSERT_TRUE(Frame().ChooseMenuCommand(nadri::ID_FILE_OPEN));
    // The proposed name is put into the document's path even when the dialog is cancelled. With no
    // remembered path that name is the pattern.
    EXPECT_EQ(Doc().m_strFilePath, "*.nrd");
    EXPECT_EQ(Doc().m_nCharacterCount, 1);
    EXPECT_EQ(Frame().GetWindowText(), "無題 - Nadri");
    EXPECT_EQ(ProfileDefaultFolder(), "<none>");
}

TEST_F(EditorFileCommands, ForeignFileIsRefusedButCaptionAndPathFollowIt) {
    const std::string path = Temp().File("other.nrd");
    // A length byte of 5 and a complete "hello": the first string can be read but is not the
    // header, which makes the file foreign and not damaged. The explicit size counts the length
    // byte and 14 characters.
    WriteBytes(path, std::string("\x05hello and more", 15));
    ASSERT_TRUE(Start());
    Modals().AnswerFile(path);
    ASSERT_TRUE(Frame().ChooseMenuCommand(nadri::ID_FILE_OPEN));
    EXPECT_EQ(Modals().MessageTexts(), std::vector<std::string>{"NADRIのﾌｧｲﾙではありません"});
    // The message box comes after the file dialog, so it is the last modal shown.
    EXPECT_EQ(Modals().Shown().back().message.icon, compat::forms::MessageIcon::EXCLAMATION);
    EXPECT_EQ(Doc().m_nCharacterCount, 1);
    EXPECT_EQ(Doc().m_strCharacterName[0], "通常");
    // Unlike a failed read, a refused file still changes the caption and the remembered path; the
    // document keeps its single default character.
    EXPECT_EQ(Frame().GetWindowText(), "other - Nadri");
    EXPECT_EQ(ProfileDefaultFolder(), path);
}

// Guard: a file that cannot be read is reported; caption and remembered path stay.
TEST_F(EditorFileCommands, MissingFileShowsAMessageAndKeepsCaptionAndPath) {
    ASSERT_TRUE(Start());
    const std::string path = Temp().File("gone.nrd");
    Modals().AnswerFile(path);
    ASSERT_TRUE(Frame().ChooseMenuCommand(nadri::ID_FILE_OPEN));
    // The size is asserted before the first message is indexed. Of the text just the path is
    // checked, so the wording around it is free.
    ASSERT_EQ(Modals().MessageTexts().size(), 1u);
    EXPECT_NE(Modals().MessageTexts()[0].find(path), std::string::npos);
    EXPECT_EQ(Doc().m_nCharacterCount, 1);
    EXPECT_EQ(Frame().GetWindowText(), "無題 - Nadri");
    EXPECT_EQ(ProfileDefaultFolder(), "<none>");
}

// Guard: a work file cut short is reported like one that cannot be read; the
// document, the shown page, the caption and the remembered path all stay.
TEST_F(EditorFileCommands, WorkFileCutShortShowsAMessageAndChangesNothing) {
    const std::string whole = ReadBytes(MakeWorkFile("whole.nrd"));
    const std::string path = Temp().File("short.nrd");
    // Half of a valid file begins as a work file does and then ends too early.
    WriteBytes(path, whole.substr(0, whole.size() / 2));
    ASSERT_TRUE(Start());
    ClickTab(nadri::PAGE_BASIC);
    Modals().AnswerFile(path);
    ASSERT_TRUE(Frame().ChooseMenuCommand(nadri::ID_FILE_OPEN));
    EXPECT_EQ(Modals().MessageTexts(),
              std::vector<std::string>{nadri::FormatMessage(nadri::FILE_READ_FAILED_MESSAGE, path)});
    EXPECT_EQ(Doc().m_nCharacterCount, 1);
    EXPECT_EQ(Doc().m_strCharacterName[0], "通常");
    // The file holds 1234 for this number. A partly loaded document would no longer agree with the
    // value behind the page that is still shown.
    EXPECT_EQ(Doc().m_Basic.maxHp, View().m_nNum1223);
    EXPECT_EQ(View().m_tabPage.GetCurSel(), nadri::PAGE_BASIC);
    EXPECT_EQ(Frame().GetWindowText(), "無題 - Nadri");
    EXPECT_EQ(ProfileDefaultFolder(), "<none>");
}

// A file too short for the first string it starts with fails as a read, not
// as a foreign file: the read message, and the caption and remembered path stay.
TEST_F(EditorFileCommands, FileTooShortForItsFirstStringGivesTheReadMessage) {
    ASSERT_TRUE(Start());
    // Three ways to end early: no length byte at all, a length of 54 (hex 36) with ten characters
    // behind it, and the bytes FF 00 10 with nothing after them. The sizes are explicit because a
    // zero byte would otherwise end the third string.
    for (const std::string& bytes :
         {std::string(), std::string("\x36__________", 11), std::string("\xff\x00\x10", 3)}) {
        // The sizes 0, 11 and 3 differ, so a failure message tells which file it came from.
        SCOPED_TRACE(bytes.size());
        const std::string path = Temp().File("tiny.nrd");
        WriteBytes(path, bytes);
        // Forgets the modals of the round before; otherwise the message list below would grow with
        // the rounds.
        Modals().Clear();
        Modals().AnswerFile(path);
        ASSERT_TRUE(Frame().ChooseMenuCommand(nadri::ID_FILE_OPEN));
        EXPECT_EQ(Modals().MessageTexts(),
                  std::vector<std::string>{nadri::FormatMessage(nadri::FILE_READ_FAILED_MESSAGE, path)});
        EXPECT_EQ(Modals().Shown().back().message.icon, compat::forms::MessageIcon::EXCLAMATION);
        EXPECT_EQ(Doc().m_strCharacterName[0], "通常");
        EXPECT_EQ(Frame().GetWindowText(), "無題 - Nadri");
        EXPECT_EQ(ProfileDefaultFolder(), "<none>");
    }
}

TEST_F(EditorFileCommands, GameFileIsProposedInTheDataFolderAndWrittenWithTheShownPage) {
    ASSERT_TRUE(Start());
    Modals().AnswerFile(std::nullopt);
    ASSERT_TRUE(Frame().ChooseMenuCommand(nadri::ID_CREATE_GAME_FILE));
    FileDialogRequest expected;
    expected.open = false;
    expected.defaultExtension = "kyv";
    // The data folder is still empty, so the bare file name is proposed.
    expected.fileName = "SetUp.kyv";
    expected.filter = "KYVｷｬﾗｸﾀｰﾌｧｲﾙ(*.kyv)|*.kyv||";
    expected.hideReadOnly = true;
    expected.overwritePrompt = true;
    expected.title = "名前を付けて保存";
    EXPECT_EQ(LastFileRequest(), expected);
    EXPECT_EQ(Doc().m_strFilePath, "");  // cancelled: nothing chosen, nothing written
    // The proposed name is relative, so a file written in spite of the cancel would land in the
    // working directory.
    EXPECT_FALSE(std::filesystem::exists("SetUp.kyv"));

    ClickTab(nadri::PAGE_BASIC);
    TypeInto(View().m_editFolder, "fighter\\hero");
    TypeInto(View().m_editNum1223, "321");
    const std::string path = Temp().File("hero.kyv");
    Modals().AnswerFile(path);
    ASSERT_TRUE(Frame().ChooseMenuCommand(nadri::ID_CREATE_GAME_FILE));
    // The folder was just typed and not yet stored by a page change, so the page is stored before
    // the name is built. The typed backslash comes out as a forward slash.
    EXPECT_EQ(LastFileRequest().fileName, "fighter/hero/SetUp.kyv");
    // The document takes the chosen path, but the caption and the remembered path stay: those
    // follow work files.
    EXPECT_EQ(Doc().m_strFilePath, path);
    EXPECT_EQ(ProfileDefaultFolder(), "<none>");
    EXPECT_EQ(Frame().GetWindowText(), "無題 - Nadri");

    const std::string bytes = ReadBytes(path);
    // At least 32 bytes, so the reads at offsets 0 and 12 and of the last four bytes stay inside
    // the data.
    ASSERT_GE(bytes.size(), 4u + 24u + 4u);
    EXPECT_EQ(bytes.substr(0, 4), std::string(4, '\0'));  // the basic tag
    std::int32_t maxHp = 0;
    // The number stands at offset 4 + 8 = 12. It is copied out because a position inside a string
    // need not be aligned for an integer; on a little-endian machine 321 is stored as 41 01 00 00.
    std::memcpy(&maxHp, bytes.data() + 4 + 8, 4);
    EXPECT_EQ(maxHp, 321);
    EXPECT_EQ(bytes.substr(bytes.size() - 4), std::string(4, '\0'));  // the end tag
    const std::string reference = Temp().File("reference.kyv");
    // The direct writer gets the same document, so equal bytes show that the command wrote the
    // values from the page.
    ASSERT_TRUE(fighterdata::WriteGameFile(Doc(), reference));
    EXPECT_EQ(bytes, ReadBytes(reference));
    EXPECT_TRUE(Modals().MessageTexts().empty());
}

// Guard: a game file that cannot be written is reported.
TEST_F(EditorFileCommands, GameFileThatCannotBeWrittenShowsAWarning) {
    ASSERT_TRUE(Start());
    // As with the work file, the missing folders make the write fail, and the path must still be
    // absent afterwards.
    const std::string path = Temp().File("no/such/folder/x.kyv");
    Modals().AnswerFile(path);
    ASSERT_TRUE(Frame().ChooseMenuCommand(nadri::ID_CREATE_GAME_FILE));
    EXPECT_EQ(Modals().MessageTexts(),
              std::vector<std::string>{nadri::FormatMessage(nadri::GAME_FILE_FAILED_MESSAGE, path)});
    EXPECT_FALSE(std::filesystem::exists(path));
}

// Guard: both save commands report a file the user may not write, or a pipe in
// the place of the file, with their failure message and leave it as it was;
// the work file's caption and remembered path stay too.
TEST_F(EditorFileCommands, SavesOverAReadOnlyFileOrAPipeFailWithTheirMessage) {
    ASSERT_TRUE(Start());
    namespace fs = std::filesystem;
    const fs::path folder = Temp().Path() / "fighter";
    fs::create_directories(folder);
    ASSERT_EQ(::chown(folder.c_str(), ordinary_user::OrdinaryUid(), ordinary_user::OrdinaryGid()), 0);
    fs::permissions(folder, fs::perms(0777));
    struct Command {
        int id;
        const char* extension;
        const char* message;
    };
    for (const Command command :
         {Command{nadri::ID_FILE_SAVE_AS, ".nrd", nadri::FILE_WRITE_FAILED_MESSAGE},
          Command{nadri::ID_CREATE_GAME_FILE, ".kyv", nadri::GAME_FILE_FAILED_MESSAGE}}) {
        const std::string readOnly = (folder / "kept").string() + command.extension;
        WriteBytes(readOnly, "previous");
        ASSERT_EQ(::chown(readOnly.c_str(), ordinary_user::OrdinaryUid(), ordinary_user::OrdinaryGid()), 0);
        ASSERT_EQ(::chmod(readOnly.c_str(), 0444), 0);
        const std::string pipe = (folder / "pipe").string() + command.extension;
        ASSERT_EQ(::mkfifo(pipe.c_str(), 0666), 0);
        for (const std::string& path : {readOnly, pipe}) {
            SCOPED_TRACE(path);
            // Run as root, the command runs in a child process: the answer is given there.
            const auto reported = [&] {
                Modals().Clear();
                Modals().AnswerFile(path);
                return Frame().ChooseMenuCommand(command.id) &&
                       Modals().MessageTexts() ==
                           std::vector<std::string>{nadri::FormatMessage(command.message, path)} &&
                       Frame().GetWindowText() == "無題 - Nadri" && ProfileDefaultFolder() == "<none>";
            };
            const std::optional<bool> shown = ordinary_user::Run(reported);
            ASSERT_TRUE(shown.has_value()) << "the command could not run as an ordinary user";
            EXPECT_TRUE(*shown) << "the message, the caption and the remembered path";
            EXPECT_EQ(ReadBytes(readOnly), "previous");
            EXPECT_TRUE(fs::is_fifo(pipe));
        }
        fs::remove(readOnly);
        fs::remove(pipe);
        EXPECT_TRUE(fs::is_empty(folder)) << "no temporary is left";
    }
}

// The data folder as typed names a folder whose names differ in case: the
// game file is proposed in that folder, as the pages find their pictures there.
TEST_F(EditorFileCommands, GameFileIsProposedInTheDataFolderWhateverTheCaseOfItsNames) {
    std::filesystem::create_directories(Temp().Path() / "Fighter" / "HERO");
    forms_test::InFolder started(QString::fromStdString(Temp().Path().string()));
    ASSERT_TRUE(Start());
    ClickTab(nadri::PAGE_BASIC);
    TypeInto(View().m_editFolder, "fighter\\hero");
    Modals().AnswerFile(std::nullopt);
    ASSERT_TRUE(Frame().ChooseMenuCommand(nadri::ID_CREATE_GAME_FILE));
    EXPECT_EQ(LastFileRequest().fileName, "Fighter/HERO/SetUp.kyv");
}

// Started in the game folder with a work file named from there, the real
// dialogs open where the names lead, whatever folder a dialog showed before:
// File > Open in the game folder with the work file, the game file's in the
// fighter's folder; accepting them opens and writes those files.
TEST_F(EditorFileCommands, RealDialogsOpenInTheFoldersTheNamesLeadTo) {
    const std::filesystem::path game = Temp().Path() / "game";
    std::filesystem::create_directories(game / "fighter" / "Aoi");
    std::filesystem::create_directories(Temp().Path() / "elsewhere");
    {
        auto doc = std::make_unique<CNadriDoc>();
        doc->OnNewDocument();
        doc->m_strFolder = "fighter\\Aoi";
        ASSERT_EQ(fighterdata::SaveWorkFile(*doc, (game / "Aoi.nrd").string()),
                  fighterdata::WorkFileStatus::OK);
    }
    forms_test::InFolder started(QString::fromStdString(game.string()));
    ASSERT_TRUE(Start({"Aoi.nrd"}));
    compat::forms::SetModalHook(nullptr);  // the real dialogs
    struct Step {
        int command;
        std::filesystem::path folder;
        const char* name;
    };
    for (const Step& step : {Step{nadri::ID_FILE_OPEN, game, "Aoi.nrd"},
                             Step{nadri::ID_CREATE_GAME_FILE, game / "fighter" / "Aoi", "SetUp.kyv"}}) {
        SCOPED_TRACE(step.name);
        // A dialog elsewhere first: Qt starts its next dialog in the last folder shown.
        forms_test::WhenShown<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); });
        compat::forms::RunFileDialog({true, "", Temp().File("elsewhere/x.nrd"), "", true, true, ""});

        std::string folder, name;
        forms_test::WhenShown<QFileDialog>([&](QFileDialog* dialog) {
            folder = dialog->directory().absolutePath().toStdString();
            name = forms_test::FileNameField(dialog)->text().toStdString();
            forms_test::AcceptFileDialog(dialog);
        });
        ASSERT_TRUE(Frame().ChooseMenuCommand(step.command));
        EXPECT_EQ(folder, step.folder.string());
        EXPECT_EQ(name, step.name);
        EXPECT_EQ(Doc().m_strFilePath, (step.folder / step.name).string());
    }
    compat::forms::SetModalHook(&Modals());
    EXPECT_EQ(Frame().GetWindowText(), "Aoi - Nadri");
    EXPECT_TRUE(std::filesystem::exists(game / "fighter" / "Aoi" / "SetUp.kyv"));
    EXPECT_TRUE(Modals().MessageTexts().empty());
}

// Both save commands through the real dialog: a name typed without its
// extension, where the file with it exists, asks before replacing it.
struct RealSaveCase {
    const char* name;
    // The menu command that opens the dialog.
    int command;
    // Without the dot; the test adds it when it builds the file name.
    const char* extension;
    // The filter as the dialog lists it, pattern included.
    const char* filterName;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name; without it a
// failure would show the raw bytes of the struct.
void PrintTo(const RealSaveCase& c, std::ostream* out) {
    *out << c.name;
}

class EditorRealSaveDialog : public EditorTest, public ::testing::WithParamInterface<RealSaveCase> {};

TEST_P(EditorRealSaveDialog, NameTypedWithoutExtensionAsksBeforeReplacingTheFile) {
    const RealSaveCase& c = GetParam();
    ASSERT_TRUE(Start());
    const std::string existing = Temp().File(std::string("hero.") + c.extension);
    // Known contents, so a replaced file can be told from an untouched one.
    WriteBytes(existing, "old");
    std::string title, question;
    std::vector<std::string> filters;
    // Set up before the command, which does not return until the dialog has closed. The callbacks
    // write to this test's local variables by reference, so they have to run before it ends.
    forms_test::WhenShown<QFileDialog>([&](QFileDialog* dialog) {
        title = dialog->windowTitle().toStdString();
        filters = forms_test::ShownFilters(dialog);
        // Prepared before accept(), because the question opens inside that call and waits there
        // for its answer.
        forms_test::WhenShown<QMessageBox>([&](QMessageBox* box) {
            question = box->text().toStdString();
            box->button(QMessageBox::No)->click();
        });
        forms_test::FileNameField(dialog)->setText(QString::fromStdString(Temp().File("hero")));
        // QFileDialog makes accept() protected; through QDialog it is public and, being virtual,
        // still runs the file dialog's version.
        static_cast<QDialog*>(dialog)->accept();
        // After No the file dialog can stay open for another name. Rejecting it ends its event
        // loop, so the menu command can return.
        if (dialog->isVisible()) dialog->reject();
    });
    compat::forms::SetModalHook(nullptr);  // the real dialogs
    ASSERT_TRUE(Frame().ChooseMenuCommand(c.command));
    // Puts the script back, so later modals are answered by it again.
    compat::forms::SetModalHook(&Modals());
    // The name typed was "hero", so the extension in the question shows that it was added before
    // the check for an existing file.
    EXPECT_NE(question.find(std::string("hero.") + c.extension), std::string::npos) << question;
    EXPECT_EQ(ReadBytes(existing), "old") << "answered no: not replaced";
    EXPECT_EQ(title, "名前を付けて保存");
    EXPECT_EQ(filters, std::vector<std::string>{c.filterName}) << "the filter's name once";
    EXPECT_EQ(Frame().GetWindowText(), "無題 - Nadri");
}

// The last argument names the instances after the case, which is why the names hold letters and
// underscores but no spaces.
INSTANTIATE_TEST_SUITE_P(
    Commands, EditorRealSaveDialog,
    ::testing::Values(RealSaveCase{"work_file", nadri::ID_FILE_SAVE_AS, "nrd", "Nadriﾌｧｲﾙ(*.nrd)"},
                      RealSaveCase{"game_file", nadri::ID_CREATE_GAME_FILE, "kyv", "KYVｷｬﾗｸﾀｰﾌｧｲﾙ(*.kyv)"}),
    [](const auto& info) { return std::string(info.param.name); });

// Guard: a work file on the command line is read as the File menu reads it.
TEST_F(EditorFileCommands, CommandLineWorkFileIsReadWithItsCharacters) {
    const std::string path = MakeWorkFile("start.nrd");
    // Start returns what InitInstance returns, and the file is read within that call, so it has to
    // exist beforehand.
    ASSERT_TRUE(Start({path}));
    EXPECT_EQ(Doc().m_nCharacterCount, 2);
    EXPECT_EQ(Doc().m_strCharacterName[1], "変身");
    EXPECT_EQ(Frame().GetWindowText(), "start - Nadri");
    EXPECT_EQ(View().m_tabPage.GetCurSel(), -1);
    // Asserted first, since front() on an empty list is undefined.
    ASSERT_FALSE(App().RecentFiles().empty());
    EXPECT_EQ(App().RecentFiles().front(), path);
}

TEST_F(EditorFileCommands, CommandLineForeignFileIsRefusedAndTheEditorGoesOn) {
    const std::string path = Temp().File("foreign.nrd");
    // A length byte of 14 with 15 characters behind it: the first string is complete but is not
    // the header, so the file counts as foreign.
    WriteBytes(path, std::string("\x0enot a work file", 16));
    ASSERT_TRUE(Start({path}));
    EXPECT_EQ(Modals().MessageTexts(), std::vector<std::string>{"NADRIのﾌｧｲﾙではありません"});
    EXPECT_EQ(Doc().m_nCharacterCount, 1);
    EXPECT_EQ(Doc().m_strCharacterName[0], "通常");
    EXPECT_EQ(Frame().GetWindowText(), "foreign - Nadri");  // as the File menu's refusal does
}

// A damaged work file is read as File > Open reads it: reported, and the
// editor goes on with its new document. Only a file it cannot open ends it.
TEST_F(EditorFileCommands, CommandLineDamagedWorkFileIsReportedAndTheEditorGoesOn) {
    const std::string whole = ReadBytes(MakeWorkFile("whole.nrd"));
    const std::string path = Temp().File("damaged.nrd");
    WriteBytes(path, whole.substr(0, whole.size() / 2));
    ASSERT_TRUE(Start({path}));
    EXPECT_EQ(Modals().MessageTexts(),
              std::vector<std::string>{nadri::FormatMessage(nadri::FILE_READ_FAILED_MESSAGE, path)});
    EXPECT_EQ(Doc().m_nCharacterCount, 1);
    EXPECT_EQ(Doc().m_strCharacterName[0], "通常");
    EXPECT_EQ(Frame().GetWindowText(), "無題 - Nadri");
    // Start returning true and the window still being visible together show that the editor keeps
    // running.
    EXPECT_TRUE(Frame().Widget()->isVisible());
}

TEST_F(EditorFileCommands, CommandLineFileThatCannotBeOpenedEndsTheProgram) {
    // No file was made under this name. A false result from InitInstance ends the program, here
    // after one message.
    EXPECT_FALSE(Start({Temp().File("absent.nrd")}));
    EXPECT_EQ(Modals().MessageTexts().size(), 1u);
}

}  // namespace
}  // namespace nadri_test
