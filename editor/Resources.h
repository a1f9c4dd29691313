#pragma once
// The editor's resources: identifiers, menu, accelerator table, string table,
// the about box and the version texts. Texts are UTF-8.

#include <string>
#include <vector>

#include "compat/forms/form_template.h"
#include "compat/forms/frame_window.h"

namespace nadri {

// Resource identifiers.
inline constexpr int IDR_MAINFRAME = 128;
inline constexpr int IDD_ABOUTBOX = 100;
inline constexpr int IDD_NADRI_FORM = 101;
inline constexpr int ID_CREATE_GAME_FILE = 32771;

// Command identifiers of the framework that the editor uses.
inline constexpr int ID_FILE_NEW = 57600;
inline constexpr int ID_FILE_OPEN = 57601;
inline constexpr int ID_FILE_SAVE = 57603;
inline constexpr int ID_FILE_SAVE_AS = 57604;
inline constexpr int ID_EDIT_COPY = 57634;
inline constexpr int ID_EDIT_CUT = 57635;
inline constexpr int ID_EDIT_PASTE = 57637;
inline constexpr int ID_EDIT_UNDO = 57643;
inline constexpr int ID_APP_ABOUT = 57664;
inline constexpr int ID_NEXT_PANE = 57680;
inline constexpr int ID_PREV_PANE = 57681;

// String table entries the program shows or builds on.
inline constexpr int IDS_DOCUMENT_TEMPLATE = 128;
inline constexpr int AFX_IDS_APP_TITLE = 57344;
inline constexpr int AFX_IDS_IDLEMESSAGE = 57345;
inline constexpr int AFX_IDS_OPENFILE = 61440;
inline constexpr int AFX_IDS_SAVEFILE = 61441;
inline constexpr int AFX_IDS_ALLFILTER = 61442;
inline constexpr int AFX_IDS_UNTITLED = 61443;
inline constexpr int AFX_IDP_PARSE_INT = 61712;
inline constexpr int AFX_IDP_PARSE_STRING_SIZE = 61716;

// The text of a string table entry; empty for an id the table does not hold.
std::string LoadString(int id);
// text with "%1" replaced by argument, as the framework formats its messages.
std::string FormatMessage(const std::string& text, const std::string& argument);

// The work file's refusal of a file that is not its own.
inline constexpr const char* NOT_NADRI_FILE_MESSAGE = "NADRIのﾌｧｲﾙではありません";
// File messages in the framework's manner; "%1" is the file's path.
inline constexpr const char* FILE_OPEN_FAILED_MESSAGE = "%1 を開けません。";
inline constexpr const char* FILE_READ_FAILED_MESSAGE = "%1 の読み込み中にエラーが発生しました。";
inline constexpr const char* FILE_WRITE_FAILED_MESSAGE = "%1 への書き込み中にエラーが発生しました。";
inline constexpr const char* GAME_FILE_FAILED_MESSAGE = "ゲームファイル %1 を作成できません。";
// A name or the data folder holds a character the work file cannot store.
inline constexpr const char* UNENCODABLE_TEXT_MESSAGE =
    "%1 に保存できない文字が名前かフォルダ指定に含まれています。";

// The application's name: the window title and the profile's sub-key.
inline constexpr const char* APP_NAME = "Nadri";
// The profile lives under this key, with the application's name below it.
inline constexpr const char* REGISTRY_KEY = "Local AppWizard-Generated Applications";
// The editor's own profile section and the value that remembers the last path.
inline constexpr const char* NADRI_SECTION = "Nadri_Section";
inline constexpr const char* DEFAULT_FOLDER_ENTRY = "Default_Folder";

// Version texts.
inline constexpr const char* ABOUT_VERSION_LINE = "Nadri Version 1.03";
inline constexpr const char* PRODUCT_VERSION = "1.04";
inline constexpr const char* FILE_DESCRIPTION = "Kyv キャラクターエディタ";

// The one menu of the program.
compat::forms::MenuSpec MainMenu();
// The ten keys of the accelerator table.
std::vector<compat::forms::Accelerator> MainAccelerators();
// The about dialog IDD_ABOUTBOX, positions in pixels.
compat::forms::FormTemplate AboutBoxTemplate();

}  // namespace nadri
