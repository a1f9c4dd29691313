/*
 * Sets up the form view, routes its notifications and carries values between controls and members.
 * The constructor fills the kind names, then maps control ids to member controls and numeric
 * values, and then registers the handlers page by page. Data exchange uses the id map to bind the
 * windows first and exchanges the values afterwards. A tab switch stores the page being left,
 * hides the shared controls and shows the next page; updating a save command stores the page too.
 */
#include "editor/NadriView.h"

#include <utility>

#include "compat/audio/audio_device.h"
#include "compat/forms/data_exchange.h"
#include "compat/forms/frame_window.h"
#include "editor/FrameEditors.h"
#include "editor/Resources.h"
#include "fighterdata/NadriDoc.h"

using compat::forms::DataExchange;
using compat::forms::Notify;
using compat::forms::Window;

namespace {

// Names longer than this are refused by data exchange.
constexpr int MAX_NAME_CHARACTERS = 128;

// Each id listed or generated here must also be registered in RegisterControls, because
// DoDataExchange dereferences Control(id) without a null test. An id left out is not bound by that
// loop.
std::vector<int> MakeControlExchangeOrder() {
    std::vector<int> order = {1410, 1419, 1418, 1417, 1310, 1309, 1262, 1259, 1416, 1413, 1415, 1414};
    for (int id = 1409; id >= 1402; --id) order.push_back(id);
    for (int id : {1181, 1180, 1179, 1177, 1176, 1175, 1400, 1401, 1399, 1398, 1033, 1030, 1025, 1395, 1397,
                   1394, 1284, 1263, 1043, 1029, 1031, 1032, 1103, 1115, 1116, 1117, 1118, 1174, 1260}) {
        order.push_back(id);
    }
    for (int id = 1376; id <= 1384; ++id) order.push_back(id);
    order.push_back(1261);
    for (int id = 1385; id <= 1393; ++id) order.push_back(id);
    for (int id : {1256, 1336, 1258}) order.push_back(id);
    for (int id = 1339; id <= 1375; ++id) order.push_back(id);
    for (int id : {1104, 1035, 1028, 1027, 1026, 1024, 1000, 1338, 1337, 1257, 1178, 1102, 1120}) {
        order.push_back(id);
    }
#define NADRI_PUSH_ID(id) order.push_back(id);
    NADRI_SPIN_IDS(NADRI_PUSH_ID)
    NADRI_NUMERIC_EDIT_IDS(NADRI_PUSH_ID)
#undef NADRI_PUSH_ID
    for (int id = 1112; id >= 1105; --id) order.push_back(id);
    for (int id = 1061; id >= 1049; --id) order.push_back(id);
    for (int id : {1009, 1008, 1006, 1007, 1005, 1004, 1003, 1023, 1022, 1021, 1020, 1002})
        order.push_back(id);
    for (int id = 1019; id >= 1010; --id) order.push_back(id);
    order.push_back(1001);
    return order;
}

}  // namespace

CNadriView::CNadriView() : FormView(nadri::NadriFormTemplate()) {
    for (int kind = 0; kind < static_cast<int>(std::size(m_strFrameKindName)); ++kind) {
        m_strFrameKindName[kind] = FrameKindName(kind);
    }
    for (int kind = 0; kind < static_cast<int>(std::size(m_strStatusKindName)); ++kind) {
        m_strStatusKindName[kind] = StatusObjectKindName(kind);
    }
    RegisterControls();
    RegisterHandlers();
}

// An open preview is closed before the members holding its device and voice are destroyed.
// Destroying those unique_ptr members needs AudioDevice and Voice as complete types in this file.
CNadriView::~CNadriView() {
    if (m_bSoundOpen) CloseSound();
}

// The maps hold plain pointers to members of this view and own nothing. Code that fetches a
// control by id casts it to its concrete class, so an id has to stay registered with a member of
// that class.
void CNadriView::RegisterControls() {
    const std::pair<int, Window*> fixed[] = {
        {1000, &m_tabPage},
        {1263, &m_cmbCharacter},
        {1284, &m_cmbCounter},
        {1394, &m_cmbAction},
        {1400, &m_cmbCommand},
        {1410, &m_cmbCpuPattern},
        {1256, &m_cmbKind},
        {1336, &m_cmbCpuAction},
        {1120, &m_lstFrame},
        {1399, &m_lstCommandCharacter},
        {1401, &m_lstStep},
        {1415, &m_lstStatusObject},
        {1029, &m_btnAddCharacter},
        {1043, &m_btnDeleteCharacter},
        {1031, &m_btnAddCounter},
        {1032, &m_btnDeleteCounter},
        {1103, &m_btnAddAction},
        {1115, &m_btnDeleteAction},
        {1116, &m_btnAddFrame},
        {1117, &m_btnDeleteFrame},
        {1118, &m_btnPlay},
        {1174, &m_btnChooseColor},
        {1175, &m_btnAddCommand},
        {1176, &m_btnDeleteCommand},
        {1177, &m_btnMoveCommandUp},
        {1179, &m_btnMoveCommandDown},
        {1180, &m_btnAddStep},
        {1181, &m_btnDeleteStep},
        {1413, &m_btnAddStatusObject},
        {1414, &m_btnDeleteStatusObject},
        {1417, &m_btnRename},
        {1418, &m_btnCopyAction},
        {1257, &m_editFolder},
        {1337, &m_editName},
        {1338, &m_edit1338},
        {1102, &m_picShadow},
        {1178, &m_picFrame},
        {1398, &m_picFlashColor},
        {1416, &m_picStatus},
        {1419, &m_picCpuRange},
        {1395, &m_sbPreviewX},
        {1397, &m_sbPreviewY},
    };
    for (const auto& [id, control] : fixed) m_controls[id] = control;
// The id is pasted onto the member prefix. For the numeric edit 1223 this gives m_controls[1223] =
// &m_editNum1223 and m_numbers[1223] = &m_nNum1223.
#define NADRI_REGISTER(id, member) m_controls[id] = &member##id;
#define NADRI_REGISTER_LABEL(id) NADRI_REGISTER(id, m_stLabel)
#define NADRI_REGISTER_GROUP_BOX(id) NADRI_REGISTER(id, m_grpBox)
#define NADRI_REGISTER_SPIN(id) NADRI_REGISTER(id, m_spin)
#define NADRI_REGISTER_CHECK(id) NADRI_REGISTER(id, m_chk)
#define NADRI_REGISTER_FIELD_COMBO(id) NADRI_REGISTER(id, m_cmbField)
#define NADRI_REGISTER_NUMERIC_EDIT(id) \
    NADRI_REGISTER(id, m_editNum)       \
    m_numbers[id] = &m_nNum##id;
    NADRI_LABEL_IDS(NADRI_REGISTER_LABEL)
    NADRI_GROUP_BOX_IDS(NADRI_REGISTER_GROUP_BOX)
    NADRI_SPIN_IDS(NADRI_REGISTER_SPIN)
    NADRI_CHECK_IDS_FIRST(NADRI_REGISTER_CHECK)
    NADRI_CHECK_IDS_LAST(NADRI_REGISTER_CHECK)
    NADRI_FIELD_COMBO_IDS(NADRI_REGISTER_FIELD_COMBO)
    NADRI_NUMERIC_EDIT_IDS(NADRI_REGISTER_NUMERIC_EDIT)
#undef NADRI_REGISTER_NUMERIC_EDIT
#undef NADRI_REGISTER_FIELD_COMBO
#undef NADRI_REGISTER_CHECK
#undef NADRI_REGISTER_SPIN
#undef NADRI_REGISTER_GROUP_BOX
#undef NADRI_REGISTER_LABEL
#undef NADRI_REGISTER
}

void CNadriView::RegisterHandlers() {
    OnNotify(nadri::IDC_TAB_PAGE, Notify::TAB_CHANGING, [this] { OnSelchangingTab(); });
    OnNotify(nadri::IDC_TAB_PAGE, Notify::TAB_CHANGED, [this] { OnSelchangeTab(); });
    auto update = [this](compat::forms::CommandState& state) { OnUpdateFileSave(state); };
    OnUpdateCommand(nadri::ID_FILE_SAVE, update);
    OnUpdateCommand(nadri::ID_FILE_SAVE_AS, update);
    RegisterCharacterHandlers();
    RegisterActionHandlers();
    RegisterFrameHandlers();
    RegisterServiceHandlers();
    RegisterCounterHandlers();
    RegisterCommandHandlers();
    RegisterStatusHandlers();
    // Last: it routes shared controls on top of the handlers registered before it.
    RegisterCpuHandlers();
}

// The earlier handler is fetched before OnNotify installs the wrapper and travels inside it, so a
// handler registered later for the same id and code is not part of the chain. The page is compared
// when the notification arrives, not at registration.
void CNadriView::RouteOnPage(int page, int id, Notify code, std::function<void()> handler) {
    std::function<void()> others = NotifyHandler(id, code);
    OnNotify(id, code, [this, page, handler = std::move(handler), others = std::move(others)] {
        if (m_tabPage.GetCurSel() == page) {
            handler();
        } else if (others) {
            // Calling an empty std::function throws, so a control without an earlier handler does
            // nothing on the other pages.
            others();
        }
    });
}

const std::vector<int>& CNadriView::ControlExchangeOrder() {
    static const std::vector<int> order = MakeControlExchangeOrder();
    return order;
}

// Uses find because operator[] would add a null entry for each unknown id asked about.
Window* CNadriView::Control(int id) const {
    auto found = m_controls.find(id);
    return found == m_controls.end() ? nullptr : found->second;
}

int* CNadriView::NumberValue(int id) {
    auto found = m_numbers.find(id);
    return found == m_numbers.end() ? nullptr : found->second;
}

void CNadriView::DoDataExchange(DataExchange& dx) {
    FormView::DoDataExchange(dx);
    // Binding the controls cannot fail, so they all come first; the values
    // follow in the order of their members, which decides what a failed
    // exchange has already taken over.
    for (int id : ControlExchangeOrder()) compat::forms::DDX_Control(dx, id, *Control(id));
#define NADRI_EXCHANGE_CHECK(id) compat::forms::DDX_Check(dx, id, m_bCheck##id);
#define NADRI_EXCHANGE_NUMBER(id) compat::forms::DDX_Text(dx, id, m_nNum##id);
    NADRI_CHECK_IDS_FIRST(NADRI_EXCHANGE_CHECK)
    NADRI_NUMERIC_EDIT_IDS(NADRI_EXCHANGE_NUMBER)
    compat::forms::DDX_Text(dx, 1257, m_strFolderText);
    // The length check works on the string that the DDX_Text before it has just exchanged, so the
    // two lines belong together in this order.
    compat::forms::DDV_MaxChars(dx, m_strFolderText, MAX_NAME_CHARACTERS);
    compat::forms::DDX_Text(dx, 1337, m_strNewName);
    compat::forms::DDV_MaxChars(dx, m_strNewName, MAX_NAME_CHARACTERS);
    compat::forms::DDX_Text(dx, 1338, m_str1338);
    compat::forms::DDV_MaxChars(dx, m_str1338, MAX_NAME_CHARACTERS);
    // When one of the names above is refused, the scroll positions and the second group of checks
    // keep their old values, while the first group and the numbers have already been exchanged.
    compat::forms::DDX_Scroll(dx, 1397, m_nScrollY);
    compat::forms::DDX_Scroll(dx, 1395, m_nScrollX);
    NADRI_CHECK_IDS_LAST(NADRI_EXCHANGE_CHECK)
#undef NADRI_EXCHANGE_NUMBER
#undef NADRI_EXCHANGE_CHECK
}

void CNadriView::OnInitialUpdate() {
    FormView::OnInitialUpdate();
    if (auto* frame = GetParentFrame()) frame->RecalcLayout(true);
    // The initial update can run again, and inserting the tabs a second time would double them.
    // The insertion position is also the page number that RouteOnPage compares with GetCurSel.
    if (m_bFirstUpdate) {
        ResizeParentToFit(true);
        for (int page = 0; page < nadri::PAGE_COUNT; ++page)
            m_tabPage.InsertItem(page, nadri::PAGE_TAB_TEXT[page]);
        m_tabPage.MoveWindow(5, 5, 700, 20);
        m_bFirstUpdate = false;
    }
    ResetView();
}

// With -1 no tab is selected, so handlers that test for a certain page do nothing until the user
// picks one.
void CNadriView::ResetView() {
    HideAll();
    m_tabPage.SetCurSel(-1);
    UpdateData(false);
}

// Storing has to come before OnSelchangeTab, which hides the controls and sets them up again for
// the next page.
void CNadriView::OnSelchangingTab() {
    StorePage();
}

void CNadriView::OnSelchangeTab() {
    HideAll();
    ShowPage();
}

// The command state is left alone; the update serves to bring the document up to date with the
// page, after which the members are written back to the controls.
void CNadriView::OnUpdateFileSave(compat::forms::CommandState&) {
    StorePage();
    UpdateData(false);
}

// There is no early exit, so one key arms each rectangle assigned to it, and nothing is disarmed
// here. HIT_RECTANGLES may have at most eight entries, the size of m_bRectArmed.
void CNadriView::PreTranslateKeyDown(compat::forms::Key key) {
    for (std::size_t rectangle = 0; rectangle < nadri::HIT_RECTANGLES.size(); ++rectangle) {
        if (key == nadri::HIT_RECTANGLES[rectangle].key) m_bRectArmed[rectangle] = 1;
    }
}
