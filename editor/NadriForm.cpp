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
    // Both ends are included, so a single control has first equal to last.
    int first;
    int last;
    ControlKind kind;
};

// Creation order after the 44 pairs of numeric edit and up-down.
constexpr Run RUNS[] = {
    {1000, 1000, ControlKind::TAB_STRIP},      {1001, 1023, ControlKind::LABEL},
    {1024, 1024, ControlKind::GROUP_BOX},      {1026, 1028, ControlKind::GROUP_BOX},
    {1035, 1035, ControlKind::GROUP_BOX},      {1049, 1061, ControlKind::LABEL},
    {1102, 1102, ControlKind::PICTURE_FRAME},  {1104, 1104, ControlKind::GROUP_BOX},
    {1105, 1112, ControlKind::LABEL},         {1120, 1120, ControlKind::LIST_BOX},
    {1178, 1178, ControlKind::PICTURE_FRAME},  {1256, 1256, ControlKind::DROP_DOWN_COMBO},
    {1336, 1336, ControlKind::DROP_DOWN_COMBO}, {1257, 1257, ControlKind::EDIT},
    {1337, 1338, ControlKind::EDIT},          {1258, 1258, ControlKind::DROP_DOWN_COMBO},
    {1339, 1375, ControlKind::DROP_DOWN_COMBO}, {1260, 1260, ControlKind::CHECK_BUTTON},
    {1376, 1384, ControlKind::CHECK_BUTTON},   {1261, 1261, ControlKind::CHECK_BUTTON},
    {1385, 1393, ControlKind::CHECK_BUTTON},   {1029, 1029, ControlKind::PUSH_BUTTON},
    {1043, 1043, ControlKind::PUSH_BUTTON},    {1031, 1032, ControlKind::PUSH_BUTTON},
    {1103, 1103, ControlKind::PUSH_BUTTON},    {1115, 1118, ControlKind::PUSH_BUTTON},
    {1174, 1174, ControlKind::PUSH_BUTTON},    {1263, 1263, ControlKind::SIMPLE_COMBO},
    {1284, 1284, ControlKind::SIMPLE_COMBO},   {1394, 1394, ControlKind::SIMPLE_COMBO},
    {1395, 1395, ControlKind::H_SCROLL_BAR},    {1397, 1397, ControlKind::V_SCROLL_BAR},
    {1025, 1025, ControlKind::LABEL},         {1030, 1030, ControlKind::LABEL},
    {1033, 1033, ControlKind::LABEL},         {1398, 1398, ControlKind::PICTURE_FRAME},
    {1399, 1399, ControlKind::LIST_BOX},       {1400, 1400, ControlKind::SIMPLE_COMBO},
    {1401, 1401, ControlKind::LIST_BOX},       {1175, 1177, ControlKind::PUSH_BUTTON},
    {1179, 1181, ControlKind::PUSH_BUTTON},    {1402, 1409, ControlKind::CHECK_BUTTON},
    {1413, 1414, ControlKind::PUSH_BUTTON},    {1415, 1415, ControlKind::LIST_BOX},
    {1416, 1416, ControlKind::PICTURE_FRAME},  {1259, 1259, ControlKind::DROP_DOWN_COMBO},
    {1262, 1262, ControlKind::DROP_DOWN_COMBO}, {1309, 1310, ControlKind::DROP_DOWN_COMBO},
    {1417, 1418, ControlKind::PUSH_BUTTON},    {1419, 1419, ControlKind::PICTURE_FRAME},
    {1410, 1410, ControlKind::SIMPLE_COMBO},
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

// The table is searched by id before the kind is looked at: label 1105 gets its own caption, label
// 1001 falls back to "Static", and an unlisted button or group box stays blank.
std::string DesignCaption(int id, ControlKind kind) {
    const auto& captions = DesignCaptions();
    auto found = captions.find(id);
    if (found != captions.end()) return found->second;
    return kind == ControlKind::LABEL ? "Static" : "";
}

// Items are appended, so the order of the calls is the creation order.
void Add(FormTemplate& form, int id, ControlKind kind) {
    form.items.push_back({id, kind, DesignCaption(id, kind), {}});
}

FormTemplate MakeForm() {
    FormTemplate form;
    // The size is designed in dialog units, 582 by 441; only the converted width and height are
    // kept.
    const auto size = DialogUnitsToPixels({0, 0, 582, 441});
    form.size = {size.width, size.height};
    // Each id expands to its number and a comma; the comma left after the last one is allowed in
    // an initializer.
    const int edits[] = {
#define NADRI_ID_ITEM(id) id,
        NADRI_NUMERIC_EDIT_IDS(NADRI_ID_ITEM)};
    const int spins[] = {NADRI_SPIN_IDS(NADRI_ID_ITEM)};
#undef NADRI_ID_ITEM
    // The loop below indexes both arrays with one counter, so an id added to only one of the two
    // lists has to stop the build.
    static_assert(std::size(edits) == std::size(spins));
    // An up-down belongs to the edit created just before it, so the two must alternate: 1223,
    // 1224, 1225, 1264 and so on.
    for (std::size_t i = 0; i < std::size(edits); ++i) {
        Add(form, edits[i], ControlKind::EDIT);
        Add(form, spins[i], ControlKind::SPIN_BUTTON);
    }
    for (const Run& run : RUNS) {
        for (int id = run.first; id <= run.last; ++id) Add(form, id, run.kind);
    }
    return form;
}

}  // namespace

const FormTemplate& NadriFormTemplate() {
    // Initialised on the first call; the reference stays valid until the program ends.
    static const FormTemplate form = MakeForm();
    return form;
}

bool FormHasControl(int id) {
    // Gathered from the template once, at the first question. An id in a gap between the runs,
    // such as 1034, answers false.
    static const std::set<int> ids = [] {
        std::set<int> all;
        for (const auto& item : NadriFormTemplate().items) all.insert(item.id);
        return all;
    }();
    return ids.count(id) != 0;
}

int SpinOfEdit(int editId) {
#define NADRI_PUSH_ID(id) id,
    static constexpr int EDITS[] = {NADRI_NUMERIC_EDIT_IDS(NADRI_PUSH_ID)};
    static constexpr int SPINS[] = {NADRI_SPIN_IDS(NADRI_PUSH_ID)};
#undef NADRI_PUSH_ID
    static_assert(std::size(EDITS) == std::size(SPINS), "each numeric edit has its up-down");
    for (std::size_t i = 0; i < std::size(EDITS); ++i) {
        if (EDITS[i] == editId) return SPINS[i];
    }
    return 0;
}

}  // namespace nadri
