#include "editor/NadriForm.h"

#include <algorithm>
#include <map>
#include <set>

namespace nadri {

namespace {

using compat::forms::ControlKind;
using compat::forms::DialogUnitsToPixels;
using compat::forms::FormTemplate;

// A run of controls with consecutive ids and one kind, in creation order.
struct Run {
    int first;
    int last;
    ControlKind kind;
};

// Creation order after the 44 pairs of numeric edit and up-down.
constexpr Run RUNS[] = {
    {1000, 1000, ControlKind::TabStrip},      {1001, 1023, ControlKind::Label},
    {1024, 1024, ControlKind::GroupBox},      {1026, 1028, ControlKind::GroupBox},
    {1035, 1035, ControlKind::GroupBox},      {1049, 1061, ControlKind::Label},
    {1102, 1102, ControlKind::PictureFrame},  {1104, 1104, ControlKind::GroupBox},
    {1105, 1112, ControlKind::Label},         {1120, 1120, ControlKind::ListBox},
    {1178, 1178, ControlKind::PictureFrame},  {1256, 1256, ControlKind::DropDownCombo},
    {1336, 1336, ControlKind::DropDownCombo}, {1257, 1257, ControlKind::Edit},
    {1337, 1338, ControlKind::Edit},          {1258, 1258, ControlKind::DropDownCombo},
    {1339, 1375, ControlKind::DropDownCombo}, {1260, 1260, ControlKind::CheckButton},
    {1376, 1384, ControlKind::CheckButton},   {1261, 1261, ControlKind::CheckButton},
    {1385, 1393, ControlKind::CheckButton},   {1029, 1029, ControlKind::PushButton},
    {1043, 1043, ControlKind::PushButton},    {1031, 1032, ControlKind::PushButton},
    {1103, 1103, ControlKind::PushButton},    {1115, 1118, ControlKind::PushButton},
    {1174, 1174, ControlKind::PushButton},    {1263, 1263, ControlKind::SimpleCombo},
    {1284, 1284, ControlKind::SimpleCombo},   {1394, 1394, ControlKind::SimpleCombo},
    {1395, 1395, ControlKind::HScrollBar},    {1397, 1397, ControlKind::VScrollBar},
    {1025, 1025, ControlKind::Label},         {1030, 1030, ControlKind::Label},
    {1033, 1033, ControlKind::Label},         {1398, 1398, ControlKind::PictureFrame},
    {1399, 1399, ControlKind::ListBox},       {1400, 1400, ControlKind::SimpleCombo},
    {1401, 1401, ControlKind::ListBox},       {1175, 1177, ControlKind::PushButton},
    {1179, 1181, ControlKind::PushButton},    {1402, 1409, ControlKind::CheckButton},
    {1413, 1414, ControlKind::PushButton},    {1415, 1415, ControlKind::ListBox},
    {1416, 1416, ControlKind::PictureFrame},  {1259, 1259, ControlKind::DropDownCombo},
    {1262, 1262, ControlKind::DropDownCombo}, {1309, 1310, ControlKind::DropDownCombo},
    {1417, 1418, ControlKind::PushButton},    {1419, 1419, ControlKind::PictureFrame},
    {1410, 1410, ControlKind::SimpleCombo},
};

// Design captions; labels not listed read "Static", other controls nothing.
const std::map<int, const char*>& DesignCaptions() {
    static const std::map<int, const char*> captions = {
        {1105, "ピクチャー"},
        {1106, "リスト"},
        {1107, "ボタン"},
        {1108, "コンボ"},
        {1109, "コンボ（Ｄ）"},
        {1110, "エディット"},
        {1111, "エディット（数）"},
        {1112, "チェック"},
        {1029, "追加"},
        {1031, "追加"},
        {1043, "削除"},
        {1032, "削除"},
        {1103, "アクション追加"},
        {1115, "アクション削除"},
        {1116, "フレーム追加"},
        {1180, "フレーム追加"},
        {1117, "フレーム削除"},
        {1181, "フレーム削除"},
        {1118, "再生"},
        {1174, "色選択"},
        {1175, "コマンド追加"},
        {1176, "コマンド削除"},
        {1177, "上に移動"},
        {1179, "下に移動"},
        {1413, "オブジェクト追加"},
        {1414, "オブジェクト削除"},
        {1417, "変更"},
        {1418, "コピー"},
    };
    return captions;
}

std::string DesignCaption(int id, ControlKind kind) {
    const auto& captions = DesignCaptions();
    auto found = captions.find(id);
    if (found != captions.end()) return found->second;
    return kind == ControlKind::Label ? "Static" : "";
}

void Add(FormTemplate& form, int id, ControlKind kind) {
    form.items.push_back({id, kind, DesignCaption(id, kind), {}});
}

FormTemplate MakeForm() {
    FormTemplate form;
    const auto size = DialogUnitsToPixels({0, 0, 582, 441});
    form.size = {size.width, size.height};
    const int edits[] = {
#define NADRI_ID_ITEM(id) id,
        NADRI_NUMERIC_EDIT_IDS(NADRI_ID_ITEM)};
    const int spins[] = {NADRI_SPIN_IDS(NADRI_ID_ITEM)};
#undef NADRI_ID_ITEM
    static_assert(std::size(edits) == std::size(spins));
    for (std::size_t i = 0; i < std::size(edits); ++i) {
        Add(form, edits[i], ControlKind::Edit);
        Add(form, spins[i], ControlKind::SpinButton);
    }
    for (const Run& run : RUNS) {
        for (int id = run.first; id <= run.last; ++id) Add(form, id, run.kind);
    }
    return form;
}

}  // namespace

const FormTemplate& NadriFormTemplate() {
    static const FormTemplate form = MakeForm();
    return form;
}

bool FormHasControl(int id) {
    static const std::set<int> ids = [] {
        std::set<int> all;
        for (const auto& item : NadriFormTemplate().items) all.insert(item.id);
        return all;
    }();
    return ids.count(id) != 0;
}

}  // namespace nadri
