// The page frames, the hide routines and the page store of CNadriView.

#include "compat/forms/controls.h"
#include "compat/text/text.h"
#include "editor/DataFolder.h"
#include "editor/NadriView.h"
#include "editor/PageSelection.h"
#include "fighterdata/NadriDoc.h"

using compat::forms::ComboBox;
using compat::forms::ListBox;
using compat::forms::SpinButton;
using compat::forms::Window;
using nadri::FrameContent;
using nadri::FrameRow;
using nadri::HideRoutineId;
using nadri::NameSource;

namespace {

// The control's real type decides which insert is called; a control that is neither a combo nor a
// list box is left alone. Position -1 appends.
void InsertAtEnd(Window& control, const std::string& text) {
    if (auto* combo = dynamic_cast<ComboBox*>(&control)) combo->InsertString(-1, text);
    if (auto* list = dynamic_cast<ListBox*>(&control)) list->InsertString(-1, text);
}

void Empty(Window& control) {
    if (auto* combo = dynamic_cast<ComboBox*>(&control)) combo->ResetContent();
    if (auto* list = dynamic_cast<ListBox*>(&control)) list->ResetContent();
}

// Returns a reference into the record, so a caller could write through it as well as read. Any
// field without a case of its own ends up at initialMp.
std::int32_t& BasicField(CBasicData& basic, int field) {
    switch (field) {
        case nadri::BASIC_PICTURE_COUNT:
            return basic.pictureCount;
        case nadri::BASIC_SOUND_COUNT:
            return basic.soundCount;
        case nadri::BASIC_MAX_HP:
            return basic.maxHp;
        case nadri::BASIC_MAX_MP:
            return basic.maxMp;
        case nadri::BASIC_INITIAL_HP:
            return basic.initialHp;
        default:
            return basic.initialMp;
    }
}

}  // namespace

std::string CNadriView::StatusKindName(int kind) const {
    // Guard: a kind read from a file may lie outside the table; it shows an
    // empty name instead of reading past the six names.
    if (!nadri::Selects(kind, static_cast<int>(std::size(m_strStatusKindName)))) return {};
    return m_strStatusKindName[kind];
}

// Appends the names of one source and does not clear the control, so callers that refill must
// empty it first. Entries follow the document's order, which makes a list position usable as an
// index.
void CNadriView::FillNames(Window& control, NameSource source) {
    CNadriDoc& doc = *GetDocument();
    switch (source) {
        case NameSource::NONE:
            break;
        case NameSource::CHARACTERS:
            for (int i = 0; i < doc.m_nCharacterCount; ++i) InsertAtEnd(control, doc.m_strCharacterName[i]);
            break;
        case NameSource::COUNTERS:
            for (int i = 0; i < doc.m_nCounterCount; ++i) InsertAtEnd(control, doc.m_strCounterName[i]);
            break;
        case NameSource::ACTIONS:
            for (int i = 0; i < doc.m_nActionCount; ++i) InsertAtEnd(control, doc.m_strActionName[i]);
            break;
        case NameSource::FRAME_KINDS:
            for (const auto& name : m_strFrameKindName) InsertAtEnd(control, name);
            break;
        case NameSource::STATUS_KINDS:
            for (const auto& name : m_strStatusKindName) InsertAtEnd(control, name);
            break;
        case NameSource::STATUS_OBJECTS:
            // Status objects are listed under the name of their kind, so two of one kind look
            // alike and are told apart by position. A kind outside the table still adds an empty
            // entry, which keeps the later positions right.
            for (int i = 0; i < doc.m_nStatusObjectCount; ++i) {
                InsertAtEnd(control, StatusKindName(doc.m_pStatusObject[i]->kind));
            }
            break;
    }
}

// Carries out one row of a page's layout table: move, fill, then show, so that the control appears
// with its content in place.
void CNadriView::LayOutRow(const FrameRow& row) {
    Window& control = *Control(row.id);
    control.MoveWindow(row.place);
    switch (row.content) {
        case FrameContent::KEEP_CAPTION:
        case FrameContent::EMPTY:
        case FrameContent::PREVIEW:
            break;
        case FrameContent::CAPTION:
            control.SetWindowText(row.caption);
            break;
        case FrameContent::NAMES:
            FillNames(control, row.names);
            break;
        // The text goes to the member as well as the control. ShowPage ends by copying members to
        // controls, and a stale member would overwrite the folder shown here.
        case FrameContent::FOLDER_TEXT:
            m_strFolderText = GetDocument()->m_strFolder;
            control.SetWindowText(m_strFolderText);
            break;
        case FrameContent::NEW_NAME_TEXT:
            control.SetWindowText(m_strNewName);
            break;
        case FrameContent::BASIC_VALUE:
            *NumberValue(row.id) = BasicField(GetDocument()->m_Basic, row.basicField);
            break;
        case FrameContent::SPIN_RANGE:
            static_cast<SpinButton&>(control).SetRange(row.rangeLow, row.rangeHigh);
            break;
    }
    control.ShowWindow(true);
}

// Lays out the page of the current tab. The first exchange brings the members up to date with the
// controls; without it the closing one would put old values back into fields no row sets.
void CNadriView::ShowPage() {
    UpdateData(true);
    for (const FrameRow& row : nadri::PageFrame(m_tabPage.GetCurSel())) LayOutRow(row);
    UpdateData(false);
}

// Ties a selection bit of the hide tables to the member it stands for. An unknown bit gives
// nullptr, which ApplyHideRoutine does not test for.
int* CNadriView::Selection(unsigned bit) {
    switch (bit) {
        case nadri::SEL_CHARACTER:
            return &m_nCurCharacter;
        case nadri::SEL_COUNTER:
            return &m_nCurCounter;
        case nadri::SEL_ACTION:
            return &m_nCurAction;
        case nadri::SEL_FRAME:
            return &m_nCurFrame;
        case nadri::SEL_COMMAND:
            return &m_nCurCommand;
        case nadri::SEL_STATUS_OBJECT:
            return &m_nCurStatusObject;
        case nadri::SEL_CPU_CHARACTER:
            return &m_nCurCpuCharacter;
        case nadri::SEL_CPU_PATTERN:
            return &m_nCurCpuPattern;
        case nadri::SEL_CPU_ITEM:
            return &m_nCurCpuItem;
        default:
            return nullptr;
    }
}

// Does the work of all the Hide methods below, driven by a table: it forgets selections, empties
// lists and hides controls. Callers that still need a selection or the visibility of a field must
// use it before this runs.
void CNadriView::ApplyHideRoutine(HideRoutineId id) {
    const nadri::HideRoutine& routine = nadri::HideRoutineTable(id);
    // The loop ends at the first bit missing from SEL_ALL, so the selection bits must start at 1
    // and leave no gap. A mask of 7 visits 1, 2 and 4 and stops at 8.
    for (unsigned bit = 1; bit & nadri::SEL_ALL; bit <<= 1) {
        // A new bit in SEL_ALL needs its own case in Selection, or this line dereferences nullptr.
        if (routine.selections & bit) *Selection(bit) = NONE;
    }
    for (int control : routine.emptied) Empty(*Control(control));
    for (int control : routine.hidden) Control(control)->ShowWindow(false);
}

void CNadriView::HideAll() {
    ApplyHideRoutine(HideRoutineId::ALL);
}
void CNadriView::HideCharacterFields() {
    ApplyHideRoutine(HideRoutineId::CHARACTER_FIELDS);
}
void CNadriView::HideCounterFields() {
    ApplyHideRoutine(HideRoutineId::COUNTER_FIELDS);
}
void CNadriView::HideActionFields() {
    ApplyHideRoutine(HideRoutineId::ACTION_FIELDS);
}
void CNadriView::HideFrameFields() {
    ApplyHideRoutine(HideRoutineId::FRAME_FIELDS);
}
void CNadriView::HideCommandFields() {
    ApplyHideRoutine(HideRoutineId::COMMAND_FIELDS);
}
void CNadriView::HideStatusFields() {
    ApplyHideRoutine(HideRoutineId::STATUS_FIELDS);
}
void CNadriView::HideCpuFields() {
    ApplyHideRoutine(HideRoutineId::CPU_FIELDS);
}

// Saves the fields of the current page to the document. Handlers call it before they change a
// selection, because the store methods use the selection members to find the record to write.
void CNadriView::StorePage() {
    // Kept on purpose: a failed exchange is not looked at; the members before
    // the bad field hold their new values, it and the later ones their old.
    UpdateData(true);
    switch (m_tabPage.GetCurSel()) {
        case nadri::PAGE_BASIC:
            StoreBasicPage();
            break;
        case nadri::PAGE_CHARACTER:
            StoreCharacterPage();
            break;
        // The action's own fields and those of the selected frame share this page, so both are
        // stored; the second call returns at once when no frame is selected.
        case nadri::PAGE_ACTION:
            StoreActionPage();
            StoreFramePage();
            break;
        case nadri::PAGE_COUNTER:
            StoreCounterPage();
            break;
        case nadri::PAGE_COMMAND:
            StoreCommandPage();
            break;
        case nadri::PAGE_STATUS:
            StoreStatusPage();
            break;
        case nadri::PAGE_CPU:
            StoreCpuPage();
            break;
        default:
            break;
    }
    // Puts on screen what storing changed in the members, such as a trigger box with its edges
    // sorted or a normalised folder name.
    UpdateData(false);
}

void CNadriView::StoreBasicPage() {
    CNadriDoc& doc = *GetDocument();
    // Stored and shown as a file holds it: a typed ¥ is the separator '\'.
    m_strFolderText = compat::text::NormalizeForCp932(m_strFolderText);
    doc.m_strFolder = m_strFolderText;
    // Guard: the files are counted by listing the folders, names compared
    // without case; a wildcard built from the typed text could match
    // elsewhere than the folder meant.
    doc.m_Basic.pictureCount = nadri::CountDataFiles(m_strFolderText, "Bmp", "Gpc", ".bmp");
    // Picture and sound counts come from the folder and not from a field, so each store of this
    // page counts the files again. The count uses the normalised text, which is why that step
    // comes first.
    doc.m_Basic.soundCount = nadri::CountDataFiles(m_strFolderText, "Wav", "Snd", ".wav");
    // These number members are shared between pages: 1226 is the maximum MP here and a box edge or
    // a frame count on the computer-play page. They may be read this way just while the basic page
    // is current, which the switch in StorePage ensures.
    doc.m_Basic.maxHp = m_nNum1223;
    doc.m_Basic.initialHp = m_nNum1225;
    doc.m_Basic.maxMp = m_nNum1226;
    doc.m_Basic.initialMp = m_nNum1227;
}
