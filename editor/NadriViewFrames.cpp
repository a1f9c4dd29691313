// The action page's frame list and the frame editors of CNadriView: adding
// and deleting frames, selecting one, and showing and storing it through its
// kind's table (editor/FrameEditors.h).

#include <algorithm>

#include "compat/forms/controls.h"
#include "editor/FrameEditors.h"
#include "editor/NadriView.h"
#include "editor/PageSelection.h"
#include "fighterdata/NadriDoc.h"

using compat::forms::ComboBox;
using compat::forms::Notify;
using compat::forms::ScrollBar;
using compat::forms::SpinButton;
using nadri::EditorFill;
using nadri::EditorItem;
using nadri::EditorStore;

namespace {

// The computer-play page registers a handler for this same id, 1120, which is why
// OnSelchangeFrameList tests the current tab.
constexpr int IDC_FRAME_LIST = 1120;
constexpr int IDC_ADD_FRAME = 1116;
constexpr int IDC_DELETE_FRAME = 1117;
constexpr int IDC_PREVIEW_X = 1395;

// Red takes the lowest byte, then green, then blue; the top byte stays 0. Red 1, green 2 and blue
// 3 give 1 + 512 + 196608 = 197121.
int32_t PackColour(compat::forms::Rgb colour) {
    return colour.red | (colour.green << 8) | (colour.blue << 16);
}

// The reverse of PackColour. Whatever the top byte holds is dropped, so a value sent through both
// functions can come back changed.
compat::forms::Rgb UnpackColour(int32_t value) {
    return {static_cast<std::uint8_t>(value & 0xff), static_cast<std::uint8_t>((value >> 8) & 0xff),
            static_cast<std::uint8_t>((value >> 16) & 0xff)};
}

}  // namespace

void CNadriView::RegisterFrameHandlers() {
    OnNotify(IDC_FRAME_LIST, Notify::SELECTION_CHANGED, [this] { OnSelchangeFrameList(); });
    OnNotify(IDC_ADD_FRAME, Notify::CLICKED, [this] { OnAddFrame(); });
    OnNotify(IDC_DELETE_FRAME, Notify::CLICKED, [this] { OnDeleteFrame(); });
}

// Finds the member behind a check box by its control id; the macro makes one case per id and
// pastes the id into the member's name. An id outside both lists gives nullptr, and the frame
// editor code dereferences the result directly, so a check box used in an editor table must be in
// one of them.
int* CNadriView::CheckValue(int id) {
    switch (id) {
#define NADRI_CHECK_CASE(id) \
    case id:                 \
        return &m_bCheck##id;
        // An id present twice across the two lists would produce a duplicate case, which does not
        // compile.
        NADRI_CHECK_IDS_FIRST(NADRI_CHECK_CASE)
        NADRI_CHECK_IDS_LAST(NADRI_CHECK_CASE)
#undef NADRI_CHECK_CASE
        default:
            return nullptr;
    }
}

// Gives a borrowed pointer to the frame named by the two selection members, or nullptr if they
// name none. The document keeps ownership, so the pointer must not be used after the frame is
// deleted.
CActionFrame* CNadriView::SelectedFrame() {
    CNadriDoc& doc = *GetDocument();
    // Guard: both selections are checked against the document before use.
    if (!nadri::Selects(m_nCurAction, doc.m_nActionCount)) return nullptr;
    // The frame count is indexed by action, so this test may only follow the one on the action.
    if (!nadri::Selects(m_nCurFrame, doc.m_nFrameCount[m_nCurAction])) return nullptr;
    return doc.m_pFrame[m_nCurAction][m_nCurFrame].get();
}

void CNadriView::OnSelchangeFrameList() {
    // On the computer-play page the same list holds the characters; that
    // page handles it.
    if (m_tabPage.GetCurSel() != nadri::PAGE_ACTION) return;
    StorePage();
    UpdateData(true);
    // Hide routines can set selection members to NONE, so the new selections are read after this
    // call, and the store above needs the old ones before it.
    HideActionFields();
    m_nCurAction = m_cmbAction.GetCurSel();
    m_nCurFrame = m_lstFrame.GetCurSel();
    if (CActionFrame* frame = SelectedFrame()) {
        ShowFrameEditor(*frame);
    } else {
        // Guard: with no frame (or one the document does not have) nothing is
        // shown, so nothing may be stored either.
        m_nCurAction = NONE;
        m_nCurFrame = NONE;
    }
    UpdateData(false);
    DrawPreview();
}

// Lays out the editor for the frame's kind from its table: one switch fills the control, the other
// loads the value from the frame's ints. Numbers and checks land in members, so the caller must
// finish with UpdateData(false).
void CNadriView::ShowFrameEditor(CActionFrame& frame) {
    const int32_t* ints = frame.Ints();
    // Until a colour is picked for this frame, StoreFramePage leaves the stored int untouched.
    m_bFlashChosen = false;
    for (const EditorItem& item : nadri::FrameEditor(frame.kind)) {
        compat::forms::Window& control = *Control(item.id);
        control.MoveWindow(item.place);
        switch (item.fill) {
            case EditorFill::PLAIN:
                break;
            case EditorFill::CAPTION:
                control.SetWindowText(item.caption);
                break;
            case EditorFill::CHOICES: {
                auto& combo = static_cast<ComboBox&>(control);
                combo.ResetContent();
                for (const char* choice : item.choices) combo.InsertString(-1, choice);
                break;
            }
            // FillNames appends to what is already there, so the names of the last use are cleared
            // first.
            case EditorFill::NAMES:
                static_cast<ComboBox&>(control).ResetContent();
                FillNames(control, item.names);
                break;
            // The spin is set against the right edge of its edit: an edit at x 100 with width 60
            // puts it at 160.
            case EditorFill::RANGE: {
                auto& spin = static_cast<SpinButton&>(*Control(nadri::SpinOfEdit(item.id)));
                spin.MoveWindow(item.place.x + item.place.width, item.place.y, 20, 20);
                spin.SetRange(item.low, item.high);
                spin.ShowWindow(true);
                break;
            }
            case EditorFill::SCROLL:
                static_cast<ScrollBar&>(control).SetScrollRange(item.low, item.high);
                (item.id == IDC_PREVIEW_X ? m_nScrollX : m_nScrollY) = 0;
                break;
        }
        // The value comes after the fill because a combo needs its entries before one can be
        // selected, and CHOICE passes the number of entries to ListPosition.
        switch (item.store) {
            case EditorStore::NONE:
                break;
            case EditorStore::NUMBER:
            case EditorStore::SPRITE_FRAME:
                *NumberValue(item.id) = ints[item.field];
                break;
            case EditorStore::CHECK:
                *CheckValue(item.id) = ints[item.field] != 0 ? 1 : 0;
                break;
            case EditorStore::CHOICE: {
                auto& combo = static_cast<ComboBox&>(control);
                const int value = ints[item.field];
                combo.SetCurSel(nadri::ListPosition(value, combo.GetCount()));
                break;
            }
            // One int is shown as a check box and a number: 5 gives a tick and 5, NONE gives no
            // tick and 0. On the way back an unticked box stores NONE whatever the number says.
            case EditorStore::OPTIONAL: {
                const int value = ints[item.field];
                *CheckValue(item.id) = value != NONE ? 1 : 0;
                *NumberValue(item.pair) = value != NONE ? value : 0;
                break;
            }
            case EditorStore::ORDERED:
                *NumberValue(item.id) = ints[item.field];
                *NumberValue(item.pair) = ints[item.field2];
                break;
            case EditorStore::FLASH_COLOR:
                m_crFlash = UnpackColour(ints[item.field]);
                break;
        }
        control.ShowWindow(true);
    }
}

// Writes the editor back through the same table that showed it, so each row must name the same
// field in both directions. Without a selected frame it does nothing, which is how other handlers
// switch the store off: they set a selection to NONE.
void CNadriView::StoreFramePage() {
    CActionFrame* frame = SelectedFrame();
    if (!frame) return;
    CNadriDoc& doc = *GetDocument();
    int32_t* ints = frame->Ints();
    for (const EditorItem& item : nadri::FrameEditor(frame->kind)) {
        switch (item.store) {
            case EditorStore::NONE:
                break;
            case EditorStore::NUMBER:
                ints[item.field] = *NumberValue(item.id);
                break;
            case EditorStore::CHECK:
                ints[item.field] = *CheckValue(item.id) != 0 ? 1 : 0;
                break;
            case EditorStore::CHOICE: {
                const int chosen = static_cast<ComboBox&>(*Control(item.id)).GetCurSel();
                // What an empty choice means differs between rows, so the table supplies the value
                // for it.
                ints[item.field] = chosen >= 0 ? chosen : item.none;
                break;
            }
            case EditorStore::OPTIONAL:
                ints[item.field] = *CheckValue(item.id) != 0 ? *NumberValue(item.pair) : NONE;
                break;
            // Both numbers are read before either is stored, and the smaller goes into the first
            // field: 9 and 4 are saved as 4 and 9.
            case EditorStore::ORDERED: {
                const int first = *NumberValue(item.id);
                const int second = *NumberValue(item.pair);
                ints[item.field] = std::min(first, second);
                ints[item.field2] = std::max(first, second);
                break;
            }
            case EditorStore::SPRITE_FRAME: {
                // Guard: the start frame must name a frame of the sprite's
                // action (stored just before); any other value starts it at 0.
                const int action = ints[item.field2];
                // An unknown action counts as having 0 frames, so any typed number falls back to
                // 0. With four frames, 3 is kept and 4 becomes 0. The row that stores the action
                // must precede this one in the table.
                const int count = nadri::Selects(action, doc.m_nActionCount) ? doc.m_nFrameCount[action] : 0;
                const int typed = *NumberValue(item.id);
                ints[item.field] = nadri::Selects(typed, count) ? typed : 0;
                break;
            }
            case EditorStore::FLASH_COLOR:
                // Guard: the swatch holds red, green and blue only; an int the
                // user left alone keeps its top byte.
                if (m_bFlashChosen) ints[item.field] = PackColour(m_crFlash);
                break;
        }
    }
}

// Adds a frame of the kind chosen in m_cmbKind. The edited frame is stored first, because the
// action is then read again from the selector and the insertion shifts frame positions.
void CNadriView::OnAddFrame() {
    StorePage();
    CNadriDoc& doc = *GetDocument();
    m_nCurAction = m_cmbAction.GetCurSel();
    // Guard: the selector's position is checked against the action count.
    if (!nadri::Selects(m_nCurAction, doc.m_nActionCount)) {
        m_nCurAction = NONE;
        return;
    }
    UpdateData(true);
    const int kind = m_cmbKind.GetCurSel();
    // Guard: only a kind of the list adds a frame.
    if (nadri::Selects(kind, FRAME_KIND_COUNT)) {
        const int count = doc.m_nFrameCount[m_nCurAction];
        if (count < MAX_FRAMES) {
            const std::string& name = m_strFrameKindName[kind];
            // With a frame selected the new one takes its position and pushes it down; otherwise
            // -1 appends. Document and list get the same position so that their indices keep
            // matching.
            if (nadri::Selects(m_nCurFrame, count)) {
                doc.AddFrame(m_nCurAction, m_nCurFrame, kind);
                m_lstFrame.InsertString(m_nCurFrame, name);
            } else {
                doc.AddFrame(m_nCurAction, -1, kind);
                m_lstFrame.InsertString(-1, name);
            }
        }
        // Afterwards nothing is selected, so SelectedFrame returns nullptr and the next StorePage
        // writes no fields into a frame whose index may have shifted.
        HideFrameFields();
        m_nCurFrame = NONE;
        m_nCurAction = NONE;
        m_lstFrame.SetCurSel(-1);
    }
    UpdateData(false);
}

// Kept on purpose: adding or deleting a frame renumbers no branch into the action.
void CNadriView::OnDeleteFrame() {
    if (SelectedFrame()) {
        // Both deletions use m_nCurFrame, so hiding, which may reset selections, and the reset
        // below come after them.
        GetDocument()->DeleteFrame(m_nCurAction, m_nCurFrame);
        m_lstFrame.DeleteString(m_nCurFrame);
        HideActionFields();
        HideFrameFields();
    }
    m_nCurFrame = NONE;
    m_lstFrame.SetCurSel(-1);
}
