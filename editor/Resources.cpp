/*
 * Supplies the editor's fixed interface data: texts looked up by id, and the menu, key and about
 * box descriptions, which are built anew on each call and returned by value. The text table is the
 * one thing kept between calls, and it is constant. A message with an argument takes two steps:
 * get the text, then pass it through FormatMessage.
 */
#include "editor/Resources.h"

#include <map>

#include "compat/forms/data_exchange.h"
#include "compat/forms/dialog.h"

namespace nadri {

namespace {

using compat::forms::ControlKind;
using compat::forms::DialogUnitsToPixels;

const std::map<int, std::string>& StringTable() {
    // Built on the first call and kept for the rest of the run, so later lookups cost only the
    // search.
    static const std::map<int, std::string> table = {
        {IDS_DOCUMENT_TEMPLATE, "Nadri\n\nNadri\n\n\nNadri.Document\nNadri Document"},
        {AFX_IDS_APP_TITLE, "Nadri"},
        {AFX_IDS_IDLEMESSAGE, "ﾚﾃﾞｨ"},
        {AFX_IDS_OPENFILE, "開く"},
        {AFX_IDS_SAVEFILE, "名前を付けて保存"},
        {AFX_IDS_ALLFILTER, "すべてのﾌｧｲﾙ (*.*)"},
        {AFX_IDS_UNTITLED, "無題"},
        {AFX_IDP_PARSE_INT, compat::forms::NOT_AN_INTEGER_MESSAGE},
        {AFX_IDP_PARSE_STRING_SIZE, compat::forms::TOO_MANY_CHARACTERS_MESSAGE},
    };
    return table;
}

}  // namespace

std::string LoadString(int id) {
    const auto& table = StringTable();
    auto found = table.find(id);
    return found == table.end() ? std::string() : found->second;
}

// Only the first "%1" is replaced, and the argument is not scanned again, so a path that itself
// contains "%1" stays as it is. A text without the mark comes back unchanged.
std::string FormatMessage(const std::string& text, const std::string& argument) {
    std::string result = text;
    auto at = result.find("%1");
    if (at != std::string::npos) result.replace(at, 2, argument);
    return result;
}

compat::forms::MenuSpec MainMenu() {
    return {
        {"ﾌｧｲﾙ(&F)",
         {
             {"開く(&O)...", ID_FILE_OPEN},
             {"作業ﾌｧｲﾙの保存(&S)", ID_FILE_SAVE_AS},
             {"", 0},
             {"ｹﾞｰﾑﾌｧｲﾙの作成(&G)", ID_CREATE_GAME_FILE},
         }},
        {"ﾍﾙﾌﾟ(&H)", {{"Nadri のﾊﾞｰｼﾞｮﾝ情報(&A)...", ID_APP_ABOUT}}},
    };
}

std::vector<compat::forms::Accelerator> MainAccelerators() {
    using compat::forms::Key;
    constexpr auto CONTROL = compat::forms::Modifier::CONTROL;
    constexpr auto SHIFT = compat::forms::Modifier::SHIFT;
    constexpr auto ALT = compat::forms::Modifier::ALT;
    // Each edit command has two rows, such as Ctrl+C and Ctrl+Insert for copy, so a change to one
    // command's id must be made in both.
    return {
        {{Key::C, CONTROL}, ID_EDIT_COPY},  {{Key::INSERT, CONTROL}, ID_EDIT_COPY},
        {{Key::V, CONTROL}, ID_EDIT_PASTE}, {{Key::INSERT, SHIFT}, ID_EDIT_PASTE},
        {{Key::X, CONTROL}, ID_EDIT_CUT},   {{Key::DELETE, SHIFT}, ID_EDIT_CUT},
        {{Key::Z, CONTROL}, ID_EDIT_UNDO},  {{Key::BACKSPACE, ALT}, ID_EDIT_UNDO},
        {{Key::F6}, ID_NEXT_PANE},          {{Key::F6, SHIFT}, ID_PREV_PANE},
    };
}

compat::forms::FormTemplate AboutBoxTemplate() {
    compat::forms::FormTemplate about;
    about.caption = "Nadriのﾊﾞｰｼﾞｮﾝ情報";
    const auto size = DialogUnitsToPixels({0, 0, 235, 55});
    about.size = {size.width, size.height};
    // The icon and the two texts share the id -1, so only the OK button can be told apart by its
    // id.
    about.items = {
        {-1, ControlKind::ICON, "", DialogUnitsToPixels({11, 17, 20, 20})},
        {-1, ControlKind::PLAIN_TEXT, ABOUT_VERSION_LINE, DialogUnitsToPixels({40, 10, 119, 8})},
        {-1, ControlKind::PLAIN_TEXT, "(C) Nadri の開発者", DialogUnitsToPixels({40, 25, 119, 8})},
        {compat::forms::ID_OK, ControlKind::DEFAULT_PUSH_BUTTON, "OK", DialogUnitsToPixels({178, 7, 50, 14})},
    };
    return about;
}

}  // namespace nadri
